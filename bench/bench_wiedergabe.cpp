// Playback targets: the output queue's sending error |sent - due| over 10,000 messages on a
// recording back end (median below 0.2 ms, 99th percentile below 1 ms), rendering a 60-second
// composition to audio (below 1 s), and the memory of rendering 30 minutes in blocks (the peak
// resident size grows by less than 20 MB; the whole piece as floats would be 635 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "midi/echtzeit_ausgabe.h"
#include "midi/wav_export.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Peak resident size of the process so far, in MB.
double SpitzeMB() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Takes the blocks and forgets them, as a file writer does once they are written.
class Zähler final : public midi::AudioSenke {
 public:
  int64_t frames = 0;
  bool Schreiben(const float* stereo, int64_t anzahl) override {
    benchmark::DoNotOptimize(stereo);
    frames += anzahl;
    return true;
  }
};

// First of this file's benchmarks, so that no earlier one has raised the peak.
void BM_DreissigMinutenInBlöcken(benchmark::State& state) {
  std::vector<midi::MidiNachricht> folge;
  for (int t = 0; t < 30 * 60000; t += 125) {
    folge.push_back({0x99, 38, static_cast<uint8_t>(t % 250 ? 70 : 110), t, 0});
    folge.push_back({0x99, 38, 0, t + 100, 0});
  }
  // The sound font (about 150 MB of samples) is loaded for every rendering: the peak with it
  // loaded once is the base.
  {
    Zähler kurz;
    std::string fehler;
    midi::NachrichtenRendern({{0x99, 38, 100, 0, 0}}, 44100, kurz, fehler);
  }
  const double vorher = SpitzeMB();
  for (auto _ : state) {
    Zähler zähler;
    std::string fehler;
    if (midi::NachrichtenRendern(folge, 44100, zähler, fehler) != midi::RenderErgebnis::Fertig) {
      state.SkipWithError(fehler.c_str());
      break;
    }
    state.counters["frames"] = static_cast<double>(zähler.frames);
  }
  state.counters["spitze_zuwachs_MB"] = SpitzeMB() - vorher;
}
BENCHMARK(BM_DreissigMinutenInBlöcken)->Iterations(1)->Unit(benchmark::kMillisecond);

// Notes the moment each message reaches the back end.
class ZeitSender final : public midi::MidiSender {
 public:
  explicit ZeitSender(std::vector<Uhr::time_point>& zeiten) : zeiten_(zeiten) {}
  bool Öffnen(std::string&) override { return true; }
  void Senden(const midi::MidiNachricht&) override { zeiten_.push_back(Uhr::now()); }
  void AllesAus() override {}

 private:
  std::vector<Uhr::time_point>& zeiten_;
};

class Ende final : public midi::MidiAusgabeEreignisse {
 public:
  void MessageSent(int32_t) override {}
  void QueueEmpty() override {
    std::lock_guard<std::mutex> sperre(mutex);
    leer = true;
    cv.notify_all();
  }
  void Error(int32_t, const std::string&) override {}
  std::mutex mutex;
  std::condition_variable cv;
  bool leer = false;
};

void BM_Sendefehler(benchmark::State& state) {
  constexpr int kAnzahl = 10000;
  std::vector<double> fehlerMs;
  for (auto _ : state) {
    std::vector<Uhr::time_point> zeiten;
    zeiten.reserve(kAnzahl);
    // The events are taken at once on the scheduler thread: the end is all this waits for.
    midi::EchtzeitAusgabe ausgabe([&zeiten](int) { return std::make_unique<ZeitSender>(zeiten); }, {},
                                  [](std::function<void()> f) { f(); });
    Ende ende;
    ausgabe.EreignisseSetzen(&ende);
    ausgabe.GerätWählen(-1);
    ausgabe.Öffnen();
    // One message every 0.2 ms on average (several share a millisecond, as chords do).
    for (int i = 0; i < kAnzahl; ++i) ausgabe.NachrichtEinreihen({0x99, 38, 100, i / 5, i});
    ausgabe.Starten();
    {
      std::unique_lock<std::mutex> sperre(ende.mutex);
      ende.cv.wait(sperre, [&ende] { return ende.leer; });
    }
    ausgabe.Schliessen();
    fehlerMs.clear();
    // Deadlines count from the moment the scheduler starts; the first message (due at 0) is sent
    // then, so its sending time is that moment.
    const Uhr::time_point start = zeiten.empty() ? Uhr::now() : zeiten.front();
    for (int i = 0; i < static_cast<int>(zeiten.size()); ++i) {
      const double fällig = i / 5;
      const double gesendet = std::chrono::duration<double, std::milli>(zeiten[i] - start).count();
      fehlerMs.push_back(std::abs(gesendet - fällig));
    }
  }
  std::sort(fehlerMs.begin(), fehlerMs.end());
  if (!fehlerMs.empty()) {
    state.counters["median_ms"] = fehlerMs[fehlerMs.size() / 2];
    state.counters["p99_ms"] = fehlerMs[fehlerMs.size() * 99 / 100];
  }
}
BENCHMARK(BM_Sendefehler)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WavSechzigSekunden(benchmark::State& state) {
  // A snare stroke every 125 ms for 60 s, alternating accents.
  std::vector<midi::MidiNachricht> folge;
  for (int t = 0; t < 60000; t += 125) {
    folge.push_back({0x99, 38, static_cast<uint8_t>(t % 250 ? 70 : 110), t, 0});
    folge.push_back({0x99, 38, 0, t + 100, 0});
  }
  for (auto _ : state) {
    std::string fehler;
    std::vector<float> stereo = midi::NachrichtenRendern(folge, 44100, fehler);
    if (stereo.empty()) {
      state.SkipWithError(fehler.c_str());
      break;
    }
    benchmark::DoNotOptimize(stereo.data());
  }
}
BENCHMARK(BM_WavSechzigSekunden)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
