#pragma once
// The real-time output control: the queue is sorted at Starten and a scheduler thread sends
// each message at its absolute deadline to a back end (a sequencer port, or a test recorder) and
// reports it. The built-in synthesizer keeps the times itself, on the audio's clock; for it the
// scheduler only reports. Events go through a delivery function that puts them on the
// user-interface thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_ausgabe.h"

namespace midi {

// Where the messages go. Senden and AllesAus are called from the scheduler thread while open.
class MidiSender {
 public:
  virtual ~MidiSender() = default;
  // False with `fehler` set when the device cannot play.
  virtual bool Öffnen(std::string& fehler) = 0;
  virtual void Senden(const MidiNachricht& nachricht) = 0;
  // Silences what is sounding (and drops what SelbstPlanen was given).
  virtual void AllesAus() = 0;
  // A back end that keeps the times itself takes the whole queue, in sending order, when the
  // queue starts, and returns true: the scheduler then calls no Senden. The times count from
  // this call.
  virtual bool SelbstPlanen(const std::vector<MidiNachricht>& /*folge*/) { return false; }
  // How much later than sent the messages are heard, in ms: the reports wait as long, so that
  // the play cursor follows the sound and the end comes when the last message is heard.
  virtual int VerzögerungMs() { return 0; }
  virtual bool KannLautstärke() const { return false; }
  virtual void LautstärkeSetzen(int /*links*/, int /*rechts*/) {}
  // Non-empty once the device has stopped sounding while open (the sound server went away):
  // the message to show. Asked from the scheduler thread.
  virtual std::string AusgabeFehler() { return {}; }
};

// Makes the back end of a device (-1 = the built-in synthesizer).
using SenderFabrik = std::function<std::unique_ptr<MidiSender>(int gerät)>;
// Runs a function on the user-interface thread, later. Required: the control's events are
// handled there, and a handler may stop and restart the queue, which waits for the scheduler
// thread to end.
using Zusteller = std::function<void(std::function<void()>)>;

// The built-in synthesizer playing through the audio driver (the desktop's sound server first).
// All of them share the program's one synthesizer, whose sound font is loaded once per run on a
// thread of its own; opening and closing only start and stop the audio driver.
std::unique_ptr<MidiSender> SynthesizerSender();
// Starts loading the program's synthesizer in the background, unless that has begun; returns at
// once. The first SynthesizerSender to open waits for what is left of the loading.
void SynthesizerVorladen();
// The audio driver the program's synthesizer plays through ("pulseaudio", "alsa", ...); empty
// while none runs.
std::string SynthesizerAudioTreiber();

class EchtzeitAusgabe final : public MidiAusgabe {
 public:
  // `geräte` names devices 0..; `zusteller` (required) delivers the events.
  EchtzeitAusgabe(SenderFabrik fabrik, std::vector<std::string> geräte, Zusteller zusteller);
  ~EchtzeitAusgabe() override;

  int GeräteAnzahl() override { return static_cast<int>(geräte_.size()); }
  std::string GeräteName(int gerät) override;
  void GerätWählen(int gerät) override { gewählt_ = gerät; }
  bool Öffnen() override;
  bool IstOffen() const override { return sender_ != nullptr; }
  void Schliessen() override;
  bool KannLautstärke() const override { return sender_ && sender_->KannLautstärke(); }
  bool KannLautstärkeLinksRechts() const override { return false; }
  void LautstärkeSetzen(int links, int rechts) override;

  void NachrichtEinreihen(const MidiNachricht& nachricht) override;
  void Starten() override;
  void Stoppen() override;

 private:
  void PlanerAnhalten();
  void Planen(std::vector<MidiNachricht> folge, std::chrono::steady_clock::time_point start, uint64_t lauf,
              bool senden);
  void Zustellen(uint64_t lauf, std::function<void(MidiAusgabeEreignisse&)> ereignis);

  SenderFabrik fabrik_;
  std::vector<std::string> geräte_;
  Zusteller zusteller_;
  int gewählt_ = -1;
  std::unique_ptr<MidiSender> sender_;
  std::vector<MidiNachricht> warteschlange_;

  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread planer_;
  // Scheduler threads that were stopped from their own thread (a handler restarting the queue
  // on a delivery function that calls at once): joined later, from another thread.
  std::vector<std::thread> beendet_;
  // The run being played; a scheduler of an earlier run stops, and its events that arrive after
  // Stoppen are dropped.
  std::shared_ptr<std::atomic<uint64_t>> lauf_ = std::make_shared<std::atomic<uint64_t>>(0);
};

}  // namespace midi
