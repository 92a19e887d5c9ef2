#pragma once
// Typing and removing notes: the note-value keys, inserting at the cursor, Backspace and Delete.
// Each is one undoable edit of the cursor's line through the edit path (edit/bearbeitung.h).

#include <functional>
#include <span>

#include "dokument/dokument.h"

namespace edit {

// The current notes of d: the selected notes von..bis-1 of the cursor's line, or else the note
// at the cursor (after the last note: the template slot). A selection whose ends stand at the
// same note counts as none. linie is -1 when the document has no line.
struct AktuelleNoten {
  int linie = -1;
  int von = 0, bis = 0;
  bool selektion = false;
};
AktuelleNoten AktuelleNotenVon(const dokument::Dokument& d);

// Insert toggle on: NoteEinfügen. Otherwise the current notes take the value, or, with the
// cursor after the last note, a note of this value is appended and the cursor moves behind it.
// A full line beeps and changes nothing.
void NotenWertÄndern(dokument::Dokument& d, int Notenwert);

// Inserts a note at the cursor: the current note (or the template) with value Notenwert (0
// keeps its value). A selection is deleted first after question 450; Cancel changes nothing.
// When the line would exceed its notes, a beep and nothing else. bauen, when given, makes the new
// note from the current one (the note tab's settings) before the value is set.
void NoteEinfügen(dokument::Dokument& d, int Notenwert, const std::function<model::Note(model::Note)>& bauen = {});

// Removes the note before the cursor, or the selected notes.
void Backspace(dokument::Dokument& d);

// Receives the notes Delete is about to remove (the clipboard keeps them for Shift+Delete).
using NotenAblage = std::function<void(std::span<const model::Note>)>;
// Removes the current note (after the last note: the last one) or the selected notes.
void Delete(dokument::Dokument& d, const NotenAblage& ablage = {});

}  // namespace edit
