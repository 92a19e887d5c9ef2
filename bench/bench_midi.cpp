// A full sequencing pass over a composition of 20 lines of 300 notes, laid out first as every
// pass does. Target: below 1 ms to the file target.

#include <benchmark/benchmark.h>

#include <array>

#include "dokument/dokument.h"
#include "midi/midi_ausgabe.h"
#include "midi/midi_datei.h"
#include "midi/sequenzer.h"
#include "options/optionen.h"

namespace {

model::Note Note(int nenner, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

// A bar of 4/4 in nine notes with the strokes of the tradition: Schlepp, Doublé, a Ruf, grace
// notes, a rolled note, an accent.
std::array<model::Note, 9> Figur() {
  // The nine values fill exactly one 4/4 bar: in sixteenths 2 + 1 + 1 + 3 + 1 + 2 + 2 + 2 + 2 =
  // 16.
  std::array<model::Note, 9> f = {Note(8), Note(16), Note(16), Note(8, 1), Note(16),
                                  Note(8), Note(8),  Note(8),  Note(8)};
  f[1].Art = 1;
  f[3].Art = 2;
  f[4].vorschlaege = 1;
  f[5].rollen = 6;
  f[5].nenner_klein = 8;
  f[6].rollen = 2;
  f[7].betont = 1;
  f[8].gebunden = true;
  f[8].rollen = 4;
  f[8].nenner_klein = 16;
  return f;
}

// Starts from the standard options (FigurStandard, then InitOptionen). Every line runs at tempo
// 96, and the instrument cycles 0, 1, 2 with the line index.
dokument::Dokument Komposition(int anzLinien, int anzNoten) {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.komposition.LinienAnzahlSetzen(anzLinien);
  const std::array<model::Note, 9> figur = Figur();
  const char* dynamiken[] = {"pp", "p", "mp", "mf", "f", "ff"};
  for (int li = 0; li < anzLinien; ++li) {
    model::Linie& l = d.komposition.linien[li];
    l.taktBreite = 30;
    l.zaehler = 4;
    l.nenner = 4;
    l.tempo = 96;
    l.anzTakte = 38;
    l.anzNoten = static_cast<int16_t>(anzNoten);
    l.instrument = static_cast<int16_t>(li % 3);
    // Bar groups start every 8 bars: bars 0 to 3, 8 to 11 and so on. The bars in between carry no
    // flags.
    for (int b = 0; b < l.anzTakte; b += 8) {
      l.takte[b].beginn = 1;
      l.takte[b + 3].ende = 1;
    }
    auto& noten = d.komposition.noten[li];
    for (int i = 0; i < anzNoten; ++i) {
      model::Note& n = noten[i];
      // Here the figure starts at note 0: 300 notes are 33 whole figures plus three more notes.
      n = figur[i % figur.size()];
      if (i % 23 == 0) n.Dynamik = dynamiken[(i / 23) % 6];
      // The comma operator makes both assignments fall under the single if.
      if (i % 31 == 0) n.crescBeginn = true, n.crescArt = 1;
      if (i % 31 == 9) n.crescEnde = true, n.crescArt = 1;
      if (i % 13 == 0) n.pause = 1;
    }
  }
  return d;
}

void BM_SequenzDatei(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  for (auto _ : state) {
    // A fresh file target for each iteration, created and given one track before QueueTrack writes
    // into it. Only the file slot of the sink pair is set.
    midi::MidiDatei f;
    f.Erstellen("bench.mid");
    f.NeueSpur();
    midi::QueueTrack(d, midi::kAlles, midi::kDatei, false, {nullptr, &f});
    benchmark::DoNotOptimize(f.AnzahlSpuren());
  }
  state.SetItemsProcessed(state.iterations() * 20 * 300);
}
BENCHMARK(BM_SequenzDatei)->Unit(benchmark::kMicrosecond);

void BM_SequenzGerät(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  for (auto _ : state) {
    // Device mode sends into an output that records the messages, so the timing includes no real
    // device. The file slot stays null.
    midi::AufzeichnendeAusgabe a;
    midi::QueueTrack(d, midi::kAlles, midi::kGerät, false, {&a, nullptr});
    benchmark::DoNotOptimize(a.Nachrichten().size());
  }
  state.SetItemsProcessed(state.iterations() * 20 * 300);
}
BENCHMARK(BM_SequenzGerät)->Unit(benchmark::kMicrosecond);

void BM_Zählen(benchmark::State& state) {
  dokument::Dokument d = Komposition(20, 300);
  for (auto _ : state) {
    // Counting mode takes no sink. Only the statAnzSchläge field of the returned result is read,
    // so the pass cannot be optimized away.
    benchmark::DoNotOptimize(midi::QueueTrack(d, midi::kAlles, midi::kZählen, false).statAnzSchläge);
  }
  state.SetItemsProcessed(state.iterations() * 20 * 300);
}
BENCHMARK(BM_Zählen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
