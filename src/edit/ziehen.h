#pragma once
// Dragging on the page: the selected notes to another place of the same or another document,
// note marks and text objects to a new place on their own page. One drag at a time; its record
// is shared by the document windows (and the figure window, which drags figures as notes).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dokument/dokument.h"
#include "model/cursor.h"
#include "model/komposition.h"

namespace edit {

// The MIME type of every drag that carries notes, marks or text objects between the program's
// windows. It carries no data: the drag record below says what is dragged, so pages of another
// running program, which has its own record, take nothing.
inline constexpr std::string_view kZiehenMimeTyp = "application/x-korvalin-seite";

struct DragDaten {
  bool gueltig = false;                      // a drag is in progress
  std::string figurKey;                      // the figure dragged out of the figure window, else empty
  std::vector<model::Note> noten;            // the dragged notes (their number is anzNoten)
  int16_t textObjekt = 0;                    // the dragged text object (1-based), 0 for none
  int32_t art = 0;                           // 1 while a note mark is dragged
  int16_t linie = 0, note = 0, element = 0;  // the dragged note mark
  float greifX = 0, greifY = 0;              // pointer minus the dragged box's top left at the press, mm
  // The document the drag began in (only compared, never used): marks and text objects drop
  // only there, and only there dragging the selection moves it.
  const dokument::Dokument* quelle = nullptr;

  int16_t anzNoten() const { return static_cast<int16_t>(noten.size()); }
};

// The program's one drag record.
DragDaten& dragDaten();
// Every drag ends here, dropped or not.
void DragDatenLeeren();

// Presses that begin a drag. The selection: nothing (anzNoten 0) without an active selection.
void SelektionToDragData(dokument::Dokument& d);
void TextObjektToDragData(dokument::Dokument& d, int textobjekt, double x, double y);
void NotenObjektToDragData(dokument::Dokument& d, int l, int n, int p, double x, double y);

// Something dragged over the page at (x, y): for notes the cursor shows where they would go.
// False when the page does not take the drag there (notes over a document without lines, a
// mark or text object over another document).
bool picDocument_DragOver(dokument::Dokument& d, double x, double y);
// The drag left the page or was cancelled: the cursor goes back to where it was (vorher, as it
// stood when the drag entered).
void DragVerlassen(dokument::Dokument& d, const model::CursorPosition& vorher);
// Carries out the drop at (x, y) and clears the record. The selection dropped onto itself
// changes nothing; other notes (a figure, notes from another document) dropped onto it replace
// it.
void picDocument_DragDrop(dokument::Dokument& d, double x, double y);

// Inserts the dragged notes at the cursor (NotenFallenLassen with the record's notes).
bool DragDrop(dokument::Dokument& d);

// Inserts noten at the cursor of d, the one way notes are dropped into a document: the dragged
// selection, a figure dragged from the figure window or double-clicked there. With an active
// selection in d: the notes dragged from it move (removed from the selection's own line, one
// undo step per line changed); notes from elsewhere replace it. Refused with text 489, before
// anything changes, when the line would hold more than kMaxNoten notes; a document that cannot
// be edited beeps. The cursor ends behind the notes. Returns whether the notes were inserted.
bool NotenFallenLassen(dokument::Dokument& d, std::span<const model::Note> noten);

// The first note mark whose last drawn box contains the point (bounds included), walking lines,
// notes and elements 0..16 in order.
struct NotenObjektTreffer {
  int element = 0, linie = 0;
  int notePlusEins = 0;  // 0: none
};
NotenObjektTreffer FindeNotenObjektXY(const dokument::Dokument& d, double x, double y);

// Puts one note mark back to its standard place (only this element); one undo step.
void NotenObjektStandard(dokument::Dokument& d, int l, int n, int p);

}  // namespace edit
