#pragma once
// The ranges every value read from a composition file is held to, so that layout, sequencing,
// statistics and drawing never meet a value the program itself could not have written: a
// denominator of 0, a negative tempo, a position of 1e38 mm.

#include "model/komposition.h"

namespace files {

// Largest page side and largest position or displacement on the page, in mm.
inline constexpr float kMaxSeiteMm = 5000;
inline constexpr float kMaxPositionMm = 10000;
// Tempo in quarter notes per minute; 0 is the model's "no tempo" (played as 60).
inline constexpr float kMaxTempo = 1000;

// Clamps every stored field of the composition into its range (the model's and the dialogs that
// set it): numbers to the nearest bound, codes outside their list to their default. Fields a
// flag switches off (a bar's own time signature without taBool, a division ratio outside a
// group) are left as they are, as the writer leaves them. Values in range are not changed, so
// every file the program writes reads back unchanged.
void WerteBegrenzen(model::Komposition& k);

// True when WerteBegrenzen would change nothing.
bool WerteImBereich(const model::Komposition& k);

// The same for the stored fields and marks of one note.
bool NoteImBereich(const model::Note& n);

// Whether a note from outside (the clipboard's text, the figure library's file) may enter a
// composition: a real note (keineNote 0), every stored field and mark within NoteImBereich (so
// a note value of 1 to 64, never 0), and dynamics empty or one of "pp", "p", "mp", "mf", "f",
// "ff" (anything else would reach the file writer and the drawing unchecked). The one check of
// the clipboard and the figure library.
bool NoteGültig(const model::Note& n);

}  // namespace files
