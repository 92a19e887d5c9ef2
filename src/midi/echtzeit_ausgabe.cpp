#include "midi/echtzeit_ausgabe.h"

#include <algorithm>
#include <future>

#include "base/log.h"
#include "midi/fluid_ausgabe.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace midi {

namespace {

// The sample rate of real-time playback.
constexpr double kEchtzeitAbtastrate = 48000.0;

// The program's one built-in synthesizer. Made and loaded once, on a thread of its own; its
// audio driver runs while at least one sender is open.
class EingebauterSynthesizer {
 public:
  static EingebauterSynthesizer& Instanz() {
    static EingebauterSynthesizer instanz;
    return instanz;
  }

  std::shared_future<std::shared_ptr<Synthesizer>> Vorladen() {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (!laden_.valid()) {
      laden_ = std::async(std::launch::async, [] {
                 auto synth = std::make_shared<Synthesizer>(kEchtzeitAbtastrate);
                 synth->SoundFontLaden();
                 return synth;
               }).share();
    }
    return laden_;
  }

  // Waits for the loading; the synthesizer with its audio driver running, or nullptr with
  // `fehler` set.
  std::shared_ptr<Synthesizer> Öffnen(std::string& fehler) {
    std::shared_ptr<Synthesizer> synth = Vorladen().get();
    std::lock_guard<std::mutex> sperre(mutex_);
    if (!synth->Bereit() || !synth->AudioStarten()) {
      fehler = synth->Fehler();
      return nullptr;
    }
    ++offen_;
    return synth;
  }

  std::string AudioTreiber() {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (!laden_.valid() || offen_ == 0) return {};
    return laden_.get()->AudioTreiber();
  }

  // Several senders may be open at once (playback and the metronome), each with a plan of its
  // own.
  void Schliessen(Synthesizer& synth, int plan) {
    synth.PlanAbbrechen(plan);
    std::lock_guard<std::mutex> sperre(mutex_);
    if (offen_ > 0 && --offen_ == 0) synth.AudioBeenden();
  }

 private:
  std::mutex mutex_;
  std::shared_future<std::shared_ptr<Synthesizer>> laden_;
  int offen_ = 0;
};

std::atomic<int> planNummern{0};

class SynthSender final : public MidiSender {
 public:
  ~SynthSender() override {
    if (synth_) EingebauterSynthesizer::Instanz().Schliessen(*synth_, plan_);
  }
  bool Öffnen(std::string& fehler) override {
    if (!synth_) synth_ = EingebauterSynthesizer::Instanz().Öffnen(fehler);
    return synth_ != nullptr;
  }
  void Senden(const MidiNachricht& n) override { synth_->Senden(n); }
  void AllesAus() override { synth_->PlanAbbrechen(plan_); }
  bool SelbstPlanen(const std::vector<MidiNachricht>& folge) override {
    synth_->Planen(folge, plan_);
    return true;
  }
  int VerzögerungMs() override { return synth_->AudioVerzögerungMs(); }
  bool KannLautstärke() const override { return true; }
  void LautstärkeSetzen(int links, int rechts) override {
    synth_->Verstärkung(VerstärkungFürLautstärke(links, rechts));
  }
  std::string AusgabeFehler() override { return synth_->AudioVerloren() ? texts::GetText(988) : std::string(); }

 private:
  std::shared_ptr<Synthesizer> synth_;
  // This sender's plan in the shared synthesizer.
  const int plan_ = ++planNummern;
};

}  // namespace

std::unique_ptr<MidiSender> SynthesizerSender() { return std::make_unique<SynthSender>(); }

void SynthesizerVorladen() { EingebauterSynthesizer::Instanz().Vorladen(); }

std::string SynthesizerAudioTreiber() { return EingebauterSynthesizer::Instanz().AudioTreiber(); }

EchtzeitAusgabe::EchtzeitAusgabe(SenderFabrik fabrik, std::vector<std::string> geräte, Zusteller zusteller)
    : fabrik_(std::move(fabrik)), geräte_(std::move(geräte)), zusteller_(std::move(zusteller)) {}

EchtzeitAusgabe::~EchtzeitAusgabe() { Schliessen(); }

std::string EchtzeitAusgabe::GeräteName(int gerät) {
  if (gerät == -1) return texts::GetText(980);
  if (gerät < 0 || gerät >= GeräteAnzahl()) return {};
  return geräte_[static_cast<size_t>(gerät)];
}

bool EchtzeitAusgabe::Öffnen() {
  base::LogAufruf("MIDIOutput.Open", gewählt_);
  // The queue is filled before the device opens: keep it. A playback still running ends.
  ++*lauf_;
  PlanerAnhalten();
  sender_.reset();
  std::string fehler;
  std::unique_ptr<MidiSender> sender;
  if (gewählt_ >= -1 && gewählt_ < GeräteAnzahl()) sender = fabrik_(gewählt_);
  if (!sender) fehler = texts::TextMitArgumenten(983, {std::to_string(gewählt_)});
  if (sender && !sender->Öffnen(fehler)) sender.reset();
  if (!sender) {
    if (ereignisse_) ereignisse_->Error(1, fehler);
    return false;
  }
  sender_ = std::move(sender);
  return true;
}

void EchtzeitAusgabe::Schliessen() {
  Stoppen();
  sender_.reset();
}

void EchtzeitAusgabe::LautstärkeSetzen(int links, int rechts) {
  if (sender_) sender_->LautstärkeSetzen(links, rechts);
}

void EchtzeitAusgabe::NachrichtEinreihen(const MidiNachricht& nachricht) { warteschlange_.push_back(nachricht); }

void EchtzeitAusgabe::Starten() {
  base::LogAufruf("MIDIOutput.Start");
  const uint64_t lauf = ++*lauf_;
  PlanerAnhalten();
  std::vector<MidiNachricht> folge = std::move(warteschlange_);
  warteschlange_.clear();
  std::stable_sort(folge.begin(), folge.end(),
                   [](const MidiNachricht& a, const MidiNachricht& b) { return a.zeit < b.zeit; });
  if (!sender_) {
    // Nothing can be sent; Öffnen has reported why.
    Zustellen(lauf, [](MidiAusgabeEreignisse& e) { e.QueueEmpty(); });
    return;
  }
  // The reports follow the same times as the sound: both count from here, the reports from
  // when the sound is heard.
  const bool senden = !sender_->SelbstPlanen(folge);
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(sender_->VerzögerungMs());
  planer_ = std::thread([this, folge = std::move(folge), start, lauf, senden]() mutable {
    Planen(std::move(folge), start, lauf, senden);
  });
}

void EchtzeitAusgabe::Planen(std::vector<MidiNachricht> folge, std::chrono::steady_clock::time_point start,
                             uint64_t lauf, bool senden) {
  const auto vorbei = [this, lauf] { return lauf_->load() != lauf; };
  bool gemeldet = false;
  // A device that falls silent while it plays is reported once, within a fraction of a second.
  const auto prüfen = [this, lauf, &gemeldet] {
    if (gemeldet) return;
    std::string fehler = sender_->AusgabeFehler();
    if (fehler.empty()) return;
    gemeldet = true;
    Zustellen(lauf, [fehler = std::move(fehler)](MidiAusgabeEreignisse& e) { e.Error(1, fehler); });
  };
  for (const MidiNachricht& n : folge) {
    // Absolute deadlines: a late message does not delay the ones after it.
    const auto frist = start + std::chrono::milliseconds(std::max(0, n.zeit));
    for (;;) {
      const auto bis = std::min(frist, std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
      {
        std::unique_lock<std::mutex> sperre(mutex_);
        if (cv_.wait_until(sperre, bis, vorbei)) return;
      }
      prüfen();
      if (bis >= frist) break;
    }
    if (senden) sender_->Senden(n);
    if (n.tag != 0) {
      const int32_t tag = n.tag;
      Zustellen(lauf, [tag](MidiAusgabeEreignisse& e) { e.MessageSent(tag); });
    }
  }
  Zustellen(lauf, [](MidiAusgabeEreignisse& e) { e.QueueEmpty(); });
}

void EchtzeitAusgabe::Zustellen(uint64_t lauf, std::function<void(MidiAusgabeEreignisse&)> ereignis) {
  if (!zusteller_) return;
  zusteller_([this, aktuell = lauf_, lauf, ereignis = std::move(ereignis)] {
    if (aktuell->load() == lauf && ereignisse_) ereignis(*ereignisse_);
  });
}

void EchtzeitAusgabe::PlanerAnhalten() {
  // The caller has moved lauf_ on: wake the scheduler so that it sees that and ends.
  { std::lock_guard<std::mutex> sperre(mutex_); }
  cv_.notify_all();
  if (planer_.joinable()) beendet_.push_back(std::move(planer_));
  // A handler called on the scheduler thread itself (a delivery function that calls at once)
  // cannot wait for that thread: it ends when the handler returns and is joined later.
  const std::thread::id selbst = std::this_thread::get_id();
  for (auto t = beendet_.begin(); t != beendet_.end();) {
    if (t->get_id() == selbst) {
      ++t;
      continue;
    }
    t->join();
    t = beendet_.erase(t);
  }
}

void EchtzeitAusgabe::Stoppen() {
  base::LogAufruf("MIDIOutput.Stop");
  ++*lauf_;
  PlanerAnhalten();
  warteschlange_.clear();
  if (sender_) sender_->AllesAus();
}

}  // namespace midi
