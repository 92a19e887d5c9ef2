// Reading and writing a full composition (20 lines of 300 notes): each below 2 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "dokument/dokument.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"

namespace {

model::Komposition Voll() {
  model::Komposition k;
  k.LinienAnzahlSetzen(20);
  for (int i = 0; i < 20; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = 50;
    l.taktBreite = 20;
    l.randAbstand = 20;
    l.posY = 14.25f * (i + 1);
    l.nummerY = l.posY;
    l.nummerX = 10;
    l.tempo = 120;
    l.anzNoten = model::kMaxNoten;
    l.takte[0].beginn = 1;
    l.takte[49].ende = 1;
    for (int j = 0; j < model::kMaxNoten; ++j) {
      model::Note& n = k.noten[i][j];
      n.nenner = j % 4 == 0 ? 8 : 16;
      n.Art = static_cast<int16_t>(j % 3);
      n.seite = j % 2 ? 1 : -1;
      n.verbunden = j % 4 == 3 ? 0 : -1;
      n.betont = j % 8 == 0;
      if (j % 16 == 0) n.Dynamik = "mf";
      if (j % 10 == 0) n.posElemente[5] = {true, 0.5f, -1.25f, 1.5f, 120.75f, 33.5f, 2};
    }
  }
  k.TextObjekteAnzahlSetzen(2);
  k.textObjekte[1].text = "Tambourenmarsch";
  k.textObjekte[2].text = "Satz: Zürich 2026";
  return k;
}

void Vorbereiten() {
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
}

// The bytes SaveFileAs writes (records, options to the settings store).
void BM_Schreiben(benchmark::State& state) {
  Vorbereiten();
  const model::Komposition k = Voll();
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
  const std::string inhalt = files::KompositionsDatei(Voll());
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
  d.komposition = Voll();
  const std::string pfad = (std::filesystem::temp_directory_path() / "bench_dateien.kvl").string();
  for (auto _ : state) benchmark::DoNotOptimize(files::SaveFileAs(d, pfad));
  std::filesystem::remove(pfad);
}
BENCHMARK(BM_SaveFileAs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
