#pragma once
// The counting pass of the statistics command and its duration text.

#include <cstdint>
#include <string>

#include "dokument/dokument.h"

namespace midi {

struct Statistik {
  int32_t anzSchläge = 0;      // strokes with a velocity above 0
  int32_t anzGrosseNoten = 0;  // Schlag notes played
  double statTime = 0;         // ms, lead time included
  std::string dauer;           // DauerText(statTime)
};

// A counting pass over the whole composition; also leaves the counts in the composition.
Statistik StatistikZählen(dokument::Dokument& d);

// "m Minuten s.d Sekunden" (texts 432 and 433 in the current language): whole minutes, the
// seconds beyond them and the tenths, each truncated. 61250 ms give "1 Minuten 1.2 Sekunden".
std::string DauerText(double statTime);

}  // namespace midi
