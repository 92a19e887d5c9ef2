#pragma once
// Notes through the desktop's clipboard: copy, cut and paste of the selected notes in their
// text form (edit/noten_text.h), and inserting a row of notes at the cursor, which paste and the
// figure library share.

#include <span>

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace edit {

// Puts the selected notes on the clipboard; beeps without a selection.
void ClipboardCopy(dokument::Dokument& d);
// Copies, then deletes the selected notes (one undo step); beeps without a selection.
void ClipboardCut(dokument::Dokument& d);
// Inserts the clipboard's notes at the cursor. Beeps, changing nothing, when the clipboard holds
// no notes text or a text that is not entirely valid (edit/noten_text.h).
void ClipboardPaste(dokument::Dokument& d);

// Inserts noten at the cursor of d as one undo step with caption aktionText; the cursor keeps
// its index, standing before them. Checked first, before anything changes: a document that
// cannot be edited or no notes beep; a line that would hold more than kMaxNoten notes (after
// removing the selection) shows text 489. Then an active selection is deleted after question
// 450 (its own undo step); Cancel changes nothing. Returns whether the notes were inserted.
bool NotenEinfügen(dokument::Dokument& d, std::span<const model::Note> noten, int aktionText = 1005);

// For the change functions of note commands, without undo or drawing: noten go into line linie
// at index, the later notes and the template behind them move up (the caller keeps the line
// within kMaxNoten); notes von..bis-1 leave it, the later ones move down.
void NotenEinsetzen(model::Komposition& k, int linie, int index, std::span<const model::Note> noten);
void NotenHerausnehmen(model::Komposition& k, int linie, int von, int bis);

}  // namespace edit
