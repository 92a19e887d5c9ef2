#include "midi/echtzeit_ausgabe.h"

#include <algorithm>

#include "base/log.h"
#include "midi/fluid_ausgabe.h"

namespace midi {

namespace {

class SynthSender final : public MidiSender {
 public:
  bool Öffnen(std::string& fehler) override {
    if (!synth_.SoundFontLaden() || !synth_.AudioStarten()) {
      fehler = synth_.Fehler();
      return false;
    }
    return true;
  }
  void Senden(const MidiNachricht& n) override { synth_.Senden(n); }
  void AllesAus() override { synth_.AllesAus(); }
  bool KannLautstärke() const override { return true; }
  void LautstärkeSetzen(int links, int rechts) override {
    synth_.Verstärkung(0.5F * static_cast<float>(links + rechts) / (2 * 65535.0F));
  }

 private:
  Synthesizer synth_{48000.0};
};

}  // namespace

std::unique_ptr<MidiSender> SynthesizerSender() { return std::make_unique<SynthSender>(); }

EchtzeitAusgabe::EchtzeitAusgabe(SenderFabrik fabrik, std::vector<std::string> geräte, Zusteller zusteller)
    : fabrik_(std::move(fabrik)), geräte_(std::move(geräte)), zusteller_(std::move(zusteller)) {
  if (!zusteller_) zusteller_ = [](std::function<void()> f) { f(); };
}

EchtzeitAusgabe::~EchtzeitAusgabe() { Schließen(); }

std::string EchtzeitAusgabe::GeräteName(int gerät) {
  if (gerät == -1) return "MIDI-Mapper";
  if (gerät < 0 || gerät >= GeräteAnzahl()) return {};
  return geräte_[static_cast<size_t>(gerät)];
}

bool EchtzeitAusgabe::Öffnen() {
  base::LogAufruf("MIDIOutput.Open", gewählt_);
  // The queue is filled before the device opens: keep it.
  PlanerAnhalten();
  sender_.reset();
  std::string fehler;
  std::unique_ptr<MidiSender> sender;
  if (gewählt_ >= -1 && gewählt_ < GeräteAnzahl()) sender = fabrik_(gewählt_);
  if (!sender) fehler = "Das Midi-Gerät " + std::to_string(gewählt_) + " gibt es nicht.";
  if (sender && !sender->Öffnen(fehler)) sender.reset();
  if (!sender) {
    if (ereignisse_) ereignisse_->Error(1, fehler);
    return false;
  }
  sender_ = std::move(sender);
  return true;
}

void EchtzeitAusgabe::Schließen() {
  Stoppen();
  sender_.reset();
}

void EchtzeitAusgabe::LautstärkeSetzen(int links, int rechts) {
  if (sender_) sender_->LautstärkeSetzen(links, rechts);
}

void EchtzeitAusgabe::NachrichtEinreihen(const MidiNachricht& nachricht) { warteschlange_.push_back(nachricht); }

void EchtzeitAusgabe::Starten() {
  base::LogAufruf("MIDIOutput.Start");
  PlanerAnhalten();
  std::vector<MidiNachricht> folge = std::move(warteschlange_);
  warteschlange_.clear();
  std::stable_sort(folge.begin(), folge.end(),
                   [](const MidiNachricht& a, const MidiNachricht& b) { return a.zeit < b.zeit; });
  halt_ = false;
  const uint64_t lauf = ++*lauf_;
  if (!sender_) {
    // Nothing can be sent; Öffnen has reported why.
    Zustellen(lauf, [](MidiAusgabeEreignisse& e) { e.QueueEmpty(); });
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  planer_ =
      std::thread([this, folge = std::move(folge), start, lauf]() mutable { Planen(std::move(folge), start, lauf); });
}

void EchtzeitAusgabe::Planen(std::vector<MidiNachricht> folge, std::chrono::steady_clock::time_point start,
                             uint64_t lauf) {
  for (const MidiNachricht& n : folge) {
    // Absolute deadlines: a late message does not delay the ones after it.
    const auto frist = start + std::chrono::milliseconds(std::max(0, n.zeit));
    {
      std::unique_lock<std::mutex> sperre(mutex_);
      if (cv_.wait_until(sperre, frist, [this] { return halt_; })) return;
    }
    sender_->Senden(n);
    if (n.tag != 0) {
      const int32_t tag = n.tag;
      Zustellen(lauf, [tag](MidiAusgabeEreignisse& e) { e.MessageSent(tag); });
    }
  }
  Zustellen(lauf, [](MidiAusgabeEreignisse& e) { e.QueueEmpty(); });
}

void EchtzeitAusgabe::Zustellen(uint64_t lauf, std::function<void(MidiAusgabeEreignisse&)> ereignis) {
  zusteller_([this, aktuell = lauf_, lauf, ereignis = std::move(ereignis)] {
    if (aktuell->load() == lauf && ereignisse_) ereignis(*ereignisse_);
  });
}

void EchtzeitAusgabe::PlanerAnhalten() {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    halt_ = true;
  }
  cv_.notify_all();
  if (planer_.joinable()) planer_.join();
}

void EchtzeitAusgabe::Stoppen() {
  base::LogAufruf("MIDIOutput.Stop");
  ++*lauf_;
  PlanerAnhalten();
  warteschlange_.clear();
  if (sender_) sender_->AllesAus();
}

}  // namespace midi
