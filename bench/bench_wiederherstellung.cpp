// A recovery copy of the largest composition (100 lines of 300 notes): the copy of the records,
// all the window thread does, below 5 ms; making the bytes and writing them (flushed, renamed
// into place) happen on a thread of their own and are shown for comparison.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/sicher_schreiben.h"
#include "wiederherstellung/speicher.h"

namespace {

model::Komposition Gross() {
  model::Komposition k;
  k.LinienAnzahlSetzen(100);
  for (int i = 0; i < 100; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = 50;
    l.taktBreite = 20;
    l.tempo = 120;
    l.anzNoten = model::kMaxNoten;
    for (int j = 0; j < model::kMaxNoten; ++j) {
      model::Note& n = k.noten[i][j];
      n.nenner = j % 4 == 0 ? 8 : 16;
      n.Art = static_cast<int16_t>(j % 3);
      n.seite = j % 2 ? 1 : -1;
      if (j % 16 == 0) n.Dynamik = "mf";
    }
  }
  return k;
}

void BM_KopieInhalt(benchmark::State& state) {
  const model::Komposition k = Gross();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string inhalt = wiederherstellung::KopieInhalt(k, "/home/anna/Märsche/Tagwacht.kvl", 1, 1765600000);
    bytes = inhalt.size();
    benchmark::DoNotOptimize(inhalt);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KopieInhalt)->Unit(benchmark::kMillisecond);

// What the window thread does for a copy.
void BM_KompositionKopieren(benchmark::State& state) {
  const model::Komposition k = Gross();
  for (auto _ : state) {
    model::Komposition kopie = k;
    benchmark::DoNotOptimize(kopie);
  }
}
BENCHMARK(BM_KompositionKopieren)->Unit(benchmark::kMillisecond);

void BM_KopieSchreiben(benchmark::State& state) {
  const std::string inhalt = wiederherstellung::KopieInhalt(Gross(), "", 1, 1765600000);
  const std::filesystem::path ziel =
      std::filesystem::temp_directory_path() / ("korvalin_bench_kopie_" + std::to_string(::getpid()) + ".kvl");
  for (auto _ : state) benchmark::DoNotOptimize(base::DateiErsetzen(ziel.string(), inhalt));
  std::filesystem::remove(ziel);
}
BENCHMARK(BM_KopieSchreiben)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
