#pragma once
// Notes entered by tapping along the metronome: each tap inserts one note at the cursor.

#include "dokument/dokument.h"

namespace edit {

// Inserts a note of value `nenner` with `punkte` dots at the cursor and moves the cursor behind
// it, so that the taps of a rhythm come out in order anywhere in a line. The note is a default
// note: what stands at the cursor is not copied. A selection is deleted first after question
// 450 (Cancel changes nothing); a full line beeps.
void GetippteNoteEinfügen(dokument::Dokument& d, int nenner, int punkte);

}  // namespace edit
