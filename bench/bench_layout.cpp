// Layout of a full composition: 20 lines of 300 notes, laid out whole as a sequencing pass
// does. Target: below 1 ms for all lines.

#include <benchmark/benchmark.h>

#include <array>

#include "dokument/dokument.h"
#include "layout/layout_intern.h"
#include "layout/notenlayout.h"

namespace {

// Builds a note with only its denominator and dots set; every other field keeps the default of
// model::Note.
model::Note Note(int nenner, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

// An eighth marked as a triplet member with the ratio 3 in the time of 2; Figur passes 1, 3 and 2
// as the three members' teilung values.
model::Note Triole(int teilung) {
  model::Note n = Note(8);
  n.teilung = static_cast<int16_t>(teilung);
  n.teilung_z = 3;
  n.teilung_n = 2;
  return n;
}

// A bar of 4/4 in nine notes: beamed eighths and sixteenths, a dotted pair, a triplet, a quarter.
std::array<model::Note, 9> Figur() {
  return {Note(8), Note(16), Note(16), Note(8, 1), Note(16), Triole(1), Triole(3), Triole(2), Note(4)};
}

dokument::Dokument Komposition(int anzLinien, int anzNoten) {
  dokument::Dokument d;
  options::Optionen& o = d.optionen;
  o.erstenote = 0.5f;
  o.kopfhöhe = 0.9f;
  o.kopfdehnung = 1;
  o.midi_dynamiklautstärke = {10, 20, 30, 40, 50, 60};
  d.komposition.LinienAnzahlSetzen(anzLinien);
  const std::array<model::Note, 9> figur = Figur();
  const char* dynamiken[] = {"pp", "p", "mp", "mf", "f", "ff"};
  for (int li = 0; li < anzLinien; ++li) {
    model::Linie& l = d.komposition.linien[li];
    l.taktBreite = 30;
    l.zaehler = 4;
    l.nenner = 4;
    l.anzTakte = 38;
    l.anzNoten = static_cast<int16_t>(anzNoten);
    for (int b = 0; b < l.anzTakte; b += 4) {
      l.takte[b].beginn = 1;
      l.takte[b + 3].ende = 1;
    }
    // Bar 5 of each line switches to 6/8, so the layout also meets a change of time signature.
    l.takte[5].taBool = true;
    l.takte[5].zaehler = 6;
    l.takte[5].nenner = 8;
    auto& noten = d.komposition.noten[li];
    // Two upbeat eighths come first, so the figure starts at note 2: (i - 2) % 9 gives figur[0] at
    // i = 2 and the quarter figur[8] at i = 10.
    noten[0] = Note(8);
    noten[0].auftakt = true;
    noten[1] = Note(8);
    noten[1].auftakt = true;
    for (int i = 2; i < anzNoten; ++i) {
      model::Note& n = noten[i];
      n = figur[(i - 2) % figur.size()];
      // Sparse marks by remainder: i = 23 gets dynamiken[1] ("p") and i = 46 gets "mp"; each
      // crescendo that begins at a multiple of 31 ends 9 notes later, for example from 31 to 40.
      if (i % 23 == 0) n.Dynamik = dynamiken[(i / 23) % 6];
      if (i % 31 == 0) n.crescBeginn = true;
      if (i % 31 == 9) n.crescEnde = true;
      if (i % 17 == 0) n.nenner_klein = 8;
      if (i % 13 == 0) n.pause = 1;
    }
  }
  return d;
}

void BM_AlleLinien(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  for (auto _ : state) {
    layout::AlleLinienNeuBerechnen(d, 0, 19);
    benchmark::DoNotOptimize(d.komposition.noten[19][300].posX);
  }
  // Each iteration counts 20 lines x 300 notes, so items per second means notes laid out per
  // second.
  state.SetItemsProcessed(state.iterations() * 20 * 300);
}
BENCHMARK(BM_AlleLinien)->Unit(benchmark::kMicrosecond);

// The same through the model's fractions, as with the trace on or for values without a small
// common denominator.
void BM_AlleLinienBrueche(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  // nurNWert is a global flag, so it is reset after the loop; otherwise later benchmarks in this
  // process would also take the fraction path.
  layout::intern::nurNWert = true;
  for (auto _ : state) {
    layout::AlleLinienNeuBerechnen(d, 0, 19);
    benchmark::DoNotOptimize(d.komposition.noten[19][300].posX);
  }
  layout::intern::nurNWert = false;
  state.SetItemsProcessed(state.iterations() * 20 * 300);
}
BENCHMARK(BM_AlleLinienBrueche)->Unit(benchmark::kMicrosecond);

void BM_EineLinie(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  for (auto _ : state) {
    layout::NotenNeuBerechnen(d, 7);
    benchmark::DoNotOptimize(d.komposition.noten[7][300].posX);
  }
}
BENCHMARK(BM_EineLinie)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
