#pragma once
// Hairpins and unusual divisions over the selected notes of the cursor's line, each one
// undoable edit. Both need a selection; without one they beep and change nothing.

#include <functional>
#include <optional>

#include "dokument/dokument.h"

namespace edit {

// Cresc's kinds: remove, crescendo, decrescendo.
inline constexpr int kCrescAufheben = 0;
inline constexpr int kCrescendo = 1;
inline constexpr int kDecrescendo = 2;

// A hairpin of kind art (or, with kCrescAufheben, none) from the first to the last selected
// note. A hairpin running into the selection from the left ends at its first note; one that
// starts inside and runs on beyond it starts again at its last note. A hairpin needs two notes:
// a selection of one note beeps.
void Cresc(dokument::Dokument& d, int art);

// The division the dialog shows and returns: teilung 0 (normal) or 3 (a group), the ratio
// teilung_z notes in the time of teilung_n, and whether the bracket is drawn as a bow.
struct TeilungsWahl {
  int teilung = 0;
  int teilung_z = 1;
  int teilung_n = 1;
  bool bogen = true;

  bool operator==(const TeilungsWahl&) const = default;
};
// Shows the division dialog with the first selected note's division; empty when cancelled.
using TeilungsDialog = std::function<std::optional<TeilungsWahl>(const TeilungsWahl& vorher)>;

// The division of the selected notes from the dialog: the groups the selection touches are
// dissolved (only those: a neighbouring group stays), then the selected notes form the new group
// (first note 1, last 2) or, for the normal division, none (ratio 1/1).
void teilung(dokument::Dokument& d, const TeilungsDialog& dialog);

}  // namespace edit
