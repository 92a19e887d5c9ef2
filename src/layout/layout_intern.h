#pragma once
// Helpers shared by the layout's sources; not part of its interface.

#include <algorithm>

#include "model/komposition.h"

namespace layout::intern {

// Forces the model's fractions for the bar arithmetic even with the trace off, so tests can
// compare them with the integer ticks used otherwise.
extern bool nurNWert;

// Lines that exist in every array of the composition.
int AnzahlLinien(const model::Komposition& k);

inline bool LinieGültig(const model::Komposition& k, int linie) { return linie >= 0 && linie < AnzahlLinien(k); }

// Counts out of a damaged file never index past the arrays.
inline int AnzNoten(const model::Linie& l) { return std::clamp(static_cast<int>(l.anzNoten), 0, model::kMaxNoten); }
inline int AnzTakte(const model::Linie& l) { return std::clamp(static_cast<int>(l.anzTakte), 0, model::kMaxTakte); }

// The bar's effective width: its own when breiteBool is set, else the line's.
inline int16_t TaktBreite(const model::Linie& l, int takt) {
  const model::Takt& t = l.takte[takt];
  return t.breiteBool ? t.breite : l.taktBreite;
}

// Sum of the effective widths of bars 0..takt-1, takt clamped to 0..anzTakte.
float TaktPosition(const model::Linie& l, int takt);

}  // namespace layout::intern
