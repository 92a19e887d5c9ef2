// Reading and writing a full composition (20 lines of 300 notes): each below 2 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "dokument/dokument.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"
#include "volle_komposition.h"

namespace {

void Vorbereiten() {
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
}

// The bytes SaveFileAs writes (records, options to the settings store).
void BM_Schreiben(benchmark::State& state) {
  Vorbereiten();
  const model::Komposition k = VolleKomposition(20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string inhalt = files::KompositionsDatei(k);
    bytes = inhalt.size();
    benchmark::DoNotOptimize(inhalt);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Schreiben)->Unit(benchmark::kMillisecond);

// File Open's reading from the bytes into a fresh document.
void BM_Lesen(benchmark::State& state) {
  Vorbereiten();
  const std::string inhalt = files::KompositionsDatei(VolleKomposition(20));
  for (auto _ : state) {
    dokument::Dokument d;
    dokument::Init(d);
    benchmark::DoNotOptimize(files::KompositionLesen(d, inhalt, false));
  }
}
BENCHMARK(BM_Lesen)->Unit(benchmark::kMillisecond);

// For comparison: SaveFileAs with its temporary file, flush to disk and rename (disk-bound).
void BM_SaveFileAs(benchmark::State& state) {
  Vorbereiten();
  dokument::Dokument d;
  d.komposition = VolleKomposition(20);
  const std::string pfad = (std::filesystem::temp_directory_path() / "bench_dateien.kvl").string();
  for (auto _ : state) benchmark::DoNotOptimize(files::SaveFileAs(d, pfad));
  std::filesystem::remove(pfad);
}
BENCHMARK(BM_SaveFileAs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
