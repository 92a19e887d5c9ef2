// The only place that talks to libsmf.

#include <glib.h>
// glib first: smf.h uses its types without including it.
#include <smf.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>

#include "midi/smf_lesen.h"

namespace midi {

namespace {

// libsmf reports through glib's log. A handler for its domain hands the messages to the reader
// running on the same thread; other messages of the domain are dropped.
thread_local std::vector<std::string>* meldungen = nullptr;

void Sammeln(const gchar* /*domain*/, GLogLevelFlags /*stufe*/, const gchar* text, gpointer /*daten*/) {
  if (meldungen != nullptr) meldungen->emplace_back(text != nullptr ? text : "");
}

void HandlerEinrichten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    g_log_set_handler("libsmf", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                      Sammeln, nullptr);
  });
}

struct SmfLöschen {
  void operator()(smf_t* s) const { smf_delete(s); }
};

void Vlq(std::string& aus, uint32_t wert) {
  char teile[5];
  int n = 0;
  teile[n++] = static_cast<char>(wert & 0x7F);
  while ((wert >>= 7) != 0) teile[n++] = static_cast<char>(0x80 | (wert & 0x7F));
  while (n > 0) aus.push_back(teile[--n]);
}

// One event as a track holds it; libsmf keeps a SysEx without its length.
bool EreignisAnhängen(std::string& spur, const smf_event_t& e) {
  if (e.midi_buffer_length <= 0 || e.midi_buffer == nullptr || e.delta_time_pulses < 0) return false;
  const auto* b = e.midi_buffer;
  const auto länge = static_cast<uint32_t>(e.midi_buffer_length);
  if (b[0] > 0xF0 && b[0] != 0xFF) return false;
  Vlq(spur, static_cast<uint32_t>(e.delta_time_pulses));
  if (b[0] == 0xF0) {
    spur.push_back(static_cast<char>(0xF0));
    Vlq(spur, länge - 1);
    spur.append(reinterpret_cast<const char*>(b + 1), länge - 1);
  } else {
    spur.append(reinterpret_cast<const char*>(b), länge);
  }
  return true;
}

// libsmf 1.3 aborts the program on some damaged tracks (no end-of-track, an F7 event) and
// silently leaves out what follows the declared tracks or a track's end, which mixing would then
// drop from the file. So only files of this strict form reach it: the header, exactly the
// declared number of track chunks and nothing else, each track a sequence of complete events
// (running status only after a channel message, no F7 or system messages) ending in its
// end-of-track, and no longer than an int of ticks. The events themselves are read by libsmf.
class Struktur {
 public:
  explicit Struktur(std::string_view b) : b_(b) {}

  bool Prüfen() {
    if (b_.size() < 14 || b_.substr(0, 4) != "MThd" || Wort(4, 4) != 6) return false;
    const uint32_t format = Wort(8, 2), anzahl = Wort(10, 2), division = Wort(12, 2);
    if (format > 1 || anzahl < 1 || (format == 0 && anzahl != 1) || division == 0 || (division & 0x8000) != 0) {
      return false;
    }
    size_t pos = 14;
    for (uint32_t t = 0; t < anzahl; ++t) {
      if (b_.size() - pos < 8 || b_.substr(pos, 4) != "MTrk") return false;
      const uint32_t länge = Wort(pos + 4, 4);
      pos += 8;
      if (länge > b_.size() - pos || !SpurPrüfen(pos, pos + länge)) return false;
      pos += länge;
    }
    return pos == b_.size();
  }

 private:
  uint32_t Wort(size_t pos, int bytes) const {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i) w = (w << 8) | static_cast<uint8_t>(b_[pos + static_cast<size_t>(i)]);
    return w;
  }

  bool Vlq(size_t& pos, size_t ende, uint32_t& wert) const {
    wert = 0;
    for (int i = 0; i < 4 && pos < ende; ++i) {
      const auto c = static_cast<uint8_t>(b_[pos++]);
      wert = (wert << 7) | (c & 0x7Fu);
      if ((c & 0x80) == 0) return true;
    }
    return false;
  }

  bool SpurPrüfen(size_t pos, size_t ende) const {
    uint8_t laufend = 0;
    int64_t zeit = 0;
    while (pos < ende) {
      uint32_t wert = 0;
      if (!Vlq(pos, ende, wert) || pos >= ende) return false;
      // libsmf counts a track's ticks in an int and aborts when they overflow.
      zeit += wert;
      if (zeit > INT32_MAX) return false;
      const auto status = static_cast<uint8_t>(b_[pos]);
      if (status == 0xFF) {
        if (++pos >= ende) return false;
        const auto typ = static_cast<uint8_t>(b_[pos++]);
        if (typ >= 0x80 || !Vlq(pos, ende, wert) || wert > ende - pos) return false;
        pos += wert;
        laufend = 0;
        if (typ == 0x2F) return wert == 0 && pos == ende;
      } else if (status == 0xF0) {
        ++pos;
        if (!Vlq(pos, ende, wert) || wert > ende - pos) return false;
        pos += wert;
        laufend = 0;
      } else if (status >= 0xF0) {
        return false;
      } else {
        if (status >= 0x80) {
          laufend = status;
          ++pos;
        } else if (laufend == 0) {
          return false;
        }
        const size_t daten = (laufend & 0xF0) == 0xC0 || (laufend & 0xF0) == 0xD0 ? 1 : 2;
        if (daten > ende - pos) return false;
        for (size_t k = 0; k < daten; ++k) {
          if ((static_cast<uint8_t>(b_[pos++]) & 0x80) != 0) return false;
        }
      }
    }
    return false;
  }

  std::string_view b_;
};

DateiFehler Ungültig(const std::vector<std::string>& texte) {
  return {EBADMSG, texte.empty() ? std::string("not a standard MIDI file") : texte.front()};
}

}  // namespace

bool SmfLesen(std::string_view inhalt, GeleseneMidiDatei& datei, DateiFehler& fehler) {
  if (inhalt.size() > kMaxMidiDateiGrösse || inhalt.size() > static_cast<size_t>(INT_MAX)) {
    fehler = {EFBIG, "file too large for a standard MIDI file"};
    return false;
  }
  if (!Struktur(inhalt).Prüfen()) {
    fehler = {EBADMSG, "not a standard MIDI file of format 0 or 1 with complete tracks"};
    return false;
  }
  HandlerEinrichten();
  std::vector<std::string> texte;
  meldungen = &texte;
  std::unique_ptr<smf_t, SmfLöschen> smf(smf_load_from_memory(inhalt.data(), static_cast<int>(inhalt.size())));
  meldungen = nullptr;
  if (!smf || !texte.empty()) {
    fehler = Ungültig(texte);
    return false;
  }
  if (smf->ppqn <= 0 || smf->ppqn > INT16_MAX || smf->number_of_tracks < 1 || smf->format < 0 || smf->format > 1) {
    fehler = Ungültig(texte);
    return false;
  }

  GeleseneMidiDatei ergebnis;
  ergebnis.format = static_cast<int16_t>(smf->format);
  ergebnis.division = static_cast<int16_t>(smf->ppqn);
  for (int t = 1; t <= smf->number_of_tracks; ++t) {
    const smf_track_t* spur = smf_get_track_by_number(smf.get(), t);
    if (spur == nullptr) {
      fehler = Ungültig(texte);
      return false;
    }
    std::string bytes;
    bool endeGefunden = false;
    for (int n = 1; n <= spur->number_of_events; ++n) {
      const smf_event_t* e = smf_track_get_event_by_number(spur, n);
      if (e == nullptr || endeGefunden || !EreignisAnhängen(bytes, *e)) {
        fehler = Ungültig(texte);
        return false;
      }
      endeGefunden = smf_event_is_eot(e) != 0;
    }
    if (!endeGefunden) bytes.append("\x00\xFF\x2F\x00", 4);
    ergebnis.spuren.push_back(std::move(bytes));
  }
  for (int n = 0;; ++n) {
    const smf_tempo_t* tempo = smf_get_tempo_by_number(smf.get(), n);
    if (tempo == nullptr) break;
    TempoPunkt p{tempo->time_pulses, tempo->microseconds_per_quarter_note};
    if (p.tick < 0 || p.mikrosekundenProViertel <= 0) continue;
    if (!ergebnis.tempi.empty() && ergebnis.tempi.back().tick == p.tick) {
      ergebnis.tempi.back() = p;
    } else if (ergebnis.tempi.empty() || ergebnis.tempi.back().tick < p.tick) {
      ergebnis.tempi.push_back(p);
    }
  }
  if (ergebnis.tempi.empty() || ergebnis.tempi.front().tick != 0) ergebnis.tempi.insert(ergebnis.tempi.begin(), {});
  datei = std::move(ergebnis);
  return true;
}

}  // namespace midi
