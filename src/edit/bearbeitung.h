#pragma once
// The one path every edit of a document takes: undo snapshot, changed mark, the change itself,
// layout of what changed, redrawing it, the cursor and selection recomputed, and the status text
// with the property display. Editing commands describe what they change and pass the change.

#include <functional>

#include "dokument/dokument.h"

namespace edit {

// What an edit changes, which decides the snapshot and what is laid out and drawn again.
enum class Umfang {
  Noten,          // the notes of one line
  Linie,          // one line record or its bars
  Linien,         // the records of line linie and the lines after it (a change that moves lines)
  LinieEinfügen,  // a line is inserted at index linie
  LinieLöschen,   // line linie is deleted
  TextEinfügen,   // text object textobjekt was just inserted (the change inserts it)
  TextÄndern,     // text object textobjekt changes or moves
  TextLöschen,    // text object textobjekt is deleted
};

struct Änderung {
  Umfang umfang = Umfang::Noten;
  int linie = 0;
  int textobjekt = 0;  // 1-based
  int aktionText = 0;  // the undo caption's text number (1000..1029)
};

// Runs ändern as one undoable edit of d. Nothing happens, with a beep, in a document that cannot
// be edited; ändern returning false means it changed nothing after all (the snapshot stays, as
// the command may have changed part of it).
void Bearbeiten(dokument::Dokument& d, const Änderung& was, const std::function<bool(model::Komposition&)>& ändern);

// After a change: lays out line `linie` (-1: every line) and redraws it, then the cursor and
// the selection on the new picture, and the status text. A line with a mark moved by hand is
// redrawn as the whole page; a caller whose change may have taken such a mark away checks
// HatVerschobeneMarken before the change and passes -1.
void NeuZeichnen(dokument::Dokument& d, int linie);

// Whether a mark of line linie or of one of its notes was moved by hand: such a mark may stand
// anywhere on the page, outside the strip a line is redrawn in.
bool HatVerschobeneMarken(const model::Komposition& k, int linie);

// A change of the notes of line linie (the common case).
void NotenBearbeiten(dokument::Dokument& d, int linie, int aktionText,
                     const std::function<bool(model::Komposition&)>& ändern);

}  // namespace edit
