#pragma once
// The MIDI output control: a timed queue of channel messages played on an output device.
// The sequencer fills the queue completely before the queue is started; a back end sends each
// message at its time counted from the start and reports back through MidiAusgabeEreignisse.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace midi {

// One queued message: status, two data bytes, its time in ms from the start, and its tag
// (0 = none; otherwise the number of the playback-info entry of the note it belongs to).
struct MidiNachricht {
  uint8_t status = 0;
  uint8_t daten1 = 0;
  uint8_t daten2 = 0;
  int32_t zeit = 0;
  int32_t tag = 0;

  bool operator==(const MidiNachricht&) const = default;
};

// What the control reports. A back end that plays on its own thread must deliver these on the
// user-interface thread, in the order the messages were sent.
class MidiAusgabeEreignisse {
 public:
  virtual ~MidiAusgabeEreignisse() = default;
  // A message whose tag is not 0 has been sent.
  virtual void MessageSent(int32_t tag) = 0;
  // The last queued message has been sent.
  virtual void QueueEmpty() = 0;
  // A device error; the playback state is left alone.
  virtual void Error(int32_t nummer, const std::string& text) = 0;
};

// Device -1, the mapper of the device list, is the built-in synthesizer, named so (text 980);
// devices 0 .. GeräteAnzahl() - 1 follow.
class MidiAusgabe {
 public:
  virtual ~MidiAusgabe() = default;

  virtual int GeräteAnzahl() = 0;
  virtual std::string GeräteName(int gerät) = 0;
  // Used by the next Öffnen.
  virtual void GerätWählen(int gerät) = 0;
  virtual bool Öffnen() = 0;
  virtual bool IstOffen() const = 0;
  virtual void Schliessen() = 0;
  // Read after Öffnen.
  virtual bool KannLautstärke() const = 0;
  virtual bool KannLautstärkeLinksRechts() const = 0;
  virtual void LautstärkeSetzen(int links, int rechts) = 0;  // 0..65535 each

  // Kept until Starten. Messages are sent in time order; messages of equal time in the order
  // they were queued. A time before 0 is sent at once.
  virtual void NachrichtEinreihen(const MidiNachricht& nachricht) = 0;
  // Sends the queued messages, each at its time counted from now.
  virtual void Starten() = 0;
  // No further message is sent; the queue is emptied.
  virtual void Stoppen() = 0;

  void EreignisseSetzen(MidiAusgabeEreignisse* ereignisse) { ereignisse_ = ereignisse; }

 protected:
  MidiAusgabeEreignisse* ereignisse_ = nullptr;
};

// A control without a device that keeps what it is given: tests, and the sequencer's results
// without sound. Abspielen() stands for the playback: the events of every queued message in
// sending order, then QueueEmpty.
class AufzeichnendeAusgabe final : public MidiAusgabe {
 public:
  explicit AufzeichnendeAusgabe(std::vector<std::string> geräte = {}) : geräte_(std::move(geräte)) {}

  int GeräteAnzahl() override { return static_cast<int>(geräte_.size()); }
  std::string GeräteName(int gerät) override;
  void GerätWählen(int gerät) override { gewählt_ = gerät; }
  bool Öffnen() override;
  bool IstOffen() const override { return offen_; }
  void Schliessen() override { offen_ = false; }
  bool KannLautstärke() const override { return true; }
  bool KannLautstärkeLinksRechts() const override { return true; }
  void LautstärkeSetzen(int links, int rechts) override;

  void NachrichtEinreihen(const MidiNachricht& nachricht) override { warteschlange_.push_back(nachricht); }
  void Starten() override { gestartet_ = true; }
  void Stoppen() override;

  // The queue as filled, in queueing order.
  const std::vector<MidiNachricht>& Nachrichten() const { return warteschlange_; }
  // The same in sending order (by time, equal times in queueing order).
  std::vector<MidiNachricht> Sendefolge() const;
  // Sends everything at once: MessageSent for each tag that is not 0, then QueueEmpty.
  void Abspielen();

  int GewähltesGerät() const { return gewählt_; }
  // How often a device was opened.
  int Öffnungen() const { return öffnungen_; }
  bool Gestartet() const { return gestartet_; }
  int LautstärkeLinks() const { return links_; }
  int LautstärkeRechts() const { return rechts_; }

 private:
  std::vector<std::string> geräte_;
  int gewählt_ = -1;
  bool offen_ = false;
  int öffnungen_ = 0;
  bool gestartet_ = false;
  int links_ = 0;
  int rechts_ = 0;
  std::vector<MidiNachricht> warteschlange_;
};

}  // namespace midi
