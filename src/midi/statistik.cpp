/*
 * Runs a counting pass over the whole composition through the sequencer and turns the pass's end
 * time in milliseconds into the duration text that the statistics command shows next to the stroke
 * counts.
 */
#include "midi/statistik.h"

#include "base/zahlen.h"
#include "midi/sequenzer.h"
#include "texts/texte.h"

namespace midi {

Statistik StatistikZählen(dokument::Dokument& d) {
  const SequenzErgebnis e = QueueTrack(d, kAlles, kZählen, false);
  return {e.statAnzSchläge, e.statAnzGrossenoten, e.statTime, DauerText(e.statTime)};
}

std::string DauerText(double statTime) {
  const int64_t sekunden = base::Ganzzahlteil<int64_t>(statTime / 1000);
  const int64_t m = sekunden / 60;
  const int64_t s = sekunden % 60;
  // Tenths come from whole tenths minus ten per whole second: 61250 ms gives 612 − 610 = 2.
  const int64_t d = base::Ganzzahlteil<int64_t>(statTime / 100) - 10 * sekunden;
  return std::to_string(m) + " " + texts::GetText(432) + " " + std::to_string(s) + "." + std::to_string(d) + " " +
         texts::GetText(433);
}

}  // namespace midi
