/*
 * Sends MIDI messages to an ALSA sequencer port. AlsaAusgabePorts lists the writable MIDI ports of
 * other clients, and AlsaSender makes a Sender for one of them. Its Öffnen opens its own client,
 * creates a readable output port and connects it to the target. Senden turns raw channel-message
 * bytes into ALSA events delivered at once to subscribers. Each sequencer opened here first
 * silences ALSA's error printing, once per process.
 */
#include "midi/alsa_ausgabe.h"

#include <alsa/asoundlib.h>

#include <mutex>

#include "texts/meldungen.h"

namespace midi {

namespace {

// ALSA prints its failures to stderr; the program reports them itself.
void StillerFehler(const char*, int, const char*, int, const char*, ...) {}

snd_seq_t* SequenzerÖffnen() {
  static std::once_flag einmal;
  // call_once installs the silent handler a single time even when several threads open sequencers;
  // nullptr when no default sequencer can be opened for output.
  std::call_once(einmal, [] { snd_lib_error_set_handler(StillerFehler); });
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
  snd_seq_set_client_name(seq, "Korvalin");
  return seq;
}

class Sender final : public MidiSender {
 public:
  explicit Sender(AlsaPort ziel) : ziel_(std::move(ziel)) {}
  ~Sender() override {
    if (seq_) snd_seq_close(seq_);
  }

  // On any failure the message text names the target and false is returned; a sequencer opened
  // before a failing port step stays in seq_ until the destructor closes it.
  bool Öffnen(std::string& fehler) override {
    seq_ = SequenzerÖffnen();
    if (seq_) {
      eigen_ = snd_seq_create_simple_port(seq_, "Ausgabe", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
      if (eigen_ >= 0 && snd_seq_connect_to(seq_, eigen_, ziel_.client, ziel_.port) >= 0) return true;
    }
    fehler = texts::TextMitArgumenten(983, {ziel_.name});
    return false;
  }

  void Senden(const MidiNachricht& n) override {
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // The low nibble is the channel and the high nibble the message kind, e.g. 0x93 is note on,
    // channel 3; system messages (0xF0) and bytes below 0x80 are dropped.
    const int kanal = n.status & 0x0F;
    switch (n.status & 0xF0) {
      case 0x80:
        snd_seq_ev_set_noteoff(&ev, kanal, n.daten1, n.daten2);
        break;
      case 0x90:
        snd_seq_ev_set_noteon(&ev, kanal, n.daten1, n.daten2);
        break;
      case 0xA0:
        snd_seq_ev_set_keypress(&ev, kanal, n.daten1, n.daten2);
        break;
      case 0xB0:
        snd_seq_ev_set_controller(&ev, kanal, n.daten1, n.daten2);
        break;
      case 0xC0:
        snd_seq_ev_set_pgmchange(&ev, kanal, n.daten1);
        break;
      case 0xD0:
        snd_seq_ev_set_chanpress(&ev, kanal, n.daten1);
        break;
      case 0xE0:
        // Two 7-bit bytes form a 14-bit value centred on zero: daten1 0, daten2 64 gives 8192 −
        // 8192 = 0 (no bend), and 0x7F, 0x7F gives 8191.
        snd_seq_ev_set_pitchbend(&ev, kanal, (n.daten1 | (n.daten2 << 7)) - 8192);
        break;
      default:
        return;
    }
    Direkt(ev);
  }

  void AllesAus() override {
    // Controller 123 goes to all 16 channels, since a sender does not track which channels
    // sounded.
    for (int kanal = 0; kanal < 16; ++kanal) {
      snd_seq_event_t ev;
      snd_seq_ev_clear(&ev);
      snd_seq_ev_set_controller(&ev, kanal, 123, 0);  // all notes off
      Direkt(ev);
    }
  }

 private:
  // Events leave from the own port to all subscribers, the connected target among them, without a
  // queue, so all timing is the caller's.
  void Direkt(snd_seq_event_t& ev) {
    if (!seq_) return;
    snd_seq_ev_set_source(&ev, eigen_);
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    snd_seq_event_output_direct(seq_, &ev);
  }

  AlsaPort ziel_;
  snd_seq_t* seq_ = nullptr;
  int eigen_ = -1;
};

}  // namespace

// Uses a temporary client of its own, closed before returning; the system client and that
// temporary client are skipped.
std::vector<AlsaPort> AlsaAusgabePorts() {
  std::vector<AlsaPort> ports;
  snd_seq_t* seq = SequenzerÖffnen();
  if (!seq) return ports;
  const int selbst = snd_seq_client_id(seq);
  snd_seq_client_info_t* client = nullptr;
  snd_seq_port_info_t* port = nullptr;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    const int nummer = snd_seq_client_info_get_client(client);
    if (nummer == SND_SEQ_CLIENT_SYSTEM || nummer == selbst) continue;
    snd_seq_port_info_set_client(port, nummer);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) {
      // Both write capabilities are required so the port can be written to and subscribed; ports
      // without the generic MIDI type are skipped too.
      const unsigned int nötig = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
      if ((snd_seq_port_info_get_capability(port) & nötig) != nötig) continue;
      if ((snd_seq_port_info_get_type(port) & SND_SEQ_PORT_TYPE_MIDI_GENERIC) == 0) continue;
      ports.push_back({nummer, snd_seq_port_info_get_port(port), snd_seq_port_info_get_name(port)});
    }
  }
  snd_seq_close(seq);
  return ports;
}

std::unique_ptr<MidiSender> AlsaSender(const AlsaPort& port) { return std::make_unique<Sender>(port); }

}  // namespace midi
