// A recovery copy of the largest composition (100 lines of 300 notes): the copy of the records,
// all the window thread does, below 5 ms; making the bytes and writing them (flushed, renamed
// into place) happen on a thread of their own and are shown for comparison.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/sicher_schreiben.h"
#include "volle_komposition.h"
#include "wiederherstellung/speicher.h"

namespace {

void BM_KopieInhalt(benchmark::State& state) {
  const model::Komposition k = VolleKomposition(100);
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
  const model::Komposition k = VolleKomposition(100);
  for (auto _ : state) {
    model::Komposition kopie = k;
    benchmark::DoNotOptimize(kopie);
  }
}
BENCHMARK(BM_KompositionKopieren)->Unit(benchmark::kMillisecond);

void BM_KopieSchreiben(benchmark::State& state) {
  const std::string inhalt = wiederherstellung::KopieInhalt(VolleKomposition(100), "", 1, 1765600000);
  const std::filesystem::path ziel =
      std::filesystem::temp_directory_path() / ("korvalin_bench_kopie_" + std::to_string(::getpid()) + ".kvl");
  for (auto _ : state) benchmark::DoNotOptimize(base::DateiErsetzen(ziel.string(), inhalt));
  std::filesystem::remove(ziel);
}
BENCHMARK(BM_KopieSchreiben)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
