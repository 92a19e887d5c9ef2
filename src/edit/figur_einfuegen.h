#pragma once
// Figures and the notes of a document: the selected notes a figure is made of, and a figure's
// notes put in at the cursor as one undoable edit.

#include <span>
#include <vector>

#include "dokument/dokument.h"

namespace edit {

// The selected notes of the cursor's line, in order; empty without a selection whose ends stand
// at different notes.
std::vector<model::Note> SelektionAlsNoten(const dokument::Dokument& d);

// A figure's notes at the cursor, as a figure dropped there (edit::NotenFallenLassen): one edit
// of its line ("Note(n) einfügen"), an active selection replaced by them, the cursor behind them
// and kept in view. A line that would hold more than 300 notes is left as it is, with message
// 489; without a line, without notes or in a document that cannot be edited, a beep. False when
// nothing was inserted.
bool FigurEinfügen(dokument::Dokument& d, std::span<const model::Note> noten);

}  // namespace edit
