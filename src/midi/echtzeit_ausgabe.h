#pragma once
// The real-time output control: the queue is sorted at Starten and a scheduler thread sends
// each message at its absolute deadline to a back end (the built-in synthesizer, a sequencer
// port, or a test recorder). Events go through a delivery function that puts them on the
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
  // Silences what is sounding.
  virtual void AllesAus() = 0;
  virtual bool KannLautstärke() const { return false; }
  virtual void LautstärkeSetzen(int /*links*/, int /*rechts*/) {}
};

// Makes the back end of a device (-1 = the built-in synthesizer).
using SenderFabrik = std::function<std::unique_ptr<MidiSender>(int gerät)>;
// Runs a function on the user-interface thread, later.
using Zusteller = std::function<void(std::function<void()>)>;

// The built-in synthesizer playing through the audio driver.
std::unique_ptr<MidiSender> SynthesizerSender();

class EchtzeitAusgabe final : public MidiAusgabe {
 public:
  // `geräte` names devices 0..; `zusteller` defaults to calling at once on the scheduler thread.
  EchtzeitAusgabe(SenderFabrik fabrik, std::vector<std::string> geräte, Zusteller zusteller = {});
  ~EchtzeitAusgabe() override;

  int GeräteAnzahl() override { return static_cast<int>(geräte_.size()); }
  std::string GeräteName(int gerät) override;
  void GerätWählen(int gerät) override { gewählt_ = gerät; }
  bool Öffnen() override;
  bool IstOffen() const override { return sender_ != nullptr; }
  void Schließen() override;
  bool KannLautstärke() const override { return sender_ && sender_->KannLautstärke(); }
  bool KannLautstärkeLinksRechts() const override { return false; }
  void LautstärkeSetzen(int links, int rechts) override;

  void NachrichtEinreihen(const MidiNachricht& nachricht) override;
  void Starten() override;
  void Stoppen() override;

 private:
  void PlanerAnhalten();
  void Planen(std::vector<MidiNachricht> folge, std::chrono::steady_clock::time_point start, uint64_t lauf);
  void Zustellen(uint64_t lauf, std::function<void(MidiAusgabeEreignisse&)> ereignis);

  SenderFabrik fabrik_;
  std::vector<std::string> geräte_;
  Zusteller zusteller_;
  int gewählt_ = -1;
  std::unique_ptr<MidiSender> sender_;
  std::vector<MidiNachricht> warteschlange_;

  std::mutex mutex_;
  std::condition_variable cv_;
  bool halt_ = false;
  std::thread planer_;
  // Events of an earlier run that arrive after Stoppen are dropped.
  std::shared_ptr<std::atomic<uint64_t>> lauf_ = std::make_shared<std::atomic<uint64_t>>(0);
};

}  // namespace midi
