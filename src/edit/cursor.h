#pragma once
// The cursor and the selection of a document: movement, position finding, drawing in invert
// mode through the document's observers, blinking, scrolling the cursor into view and the
// cursor-position text of the status bar.

#include <optional>
#include <string>

#include "dokument/dokument.h"
#include "layout/seite.h"
#include "model/cursor.h"

namespace edit {

// The cursor procedures draw and scroll through the document's observers (its windows). A
// document without one (headless, or before its window exists) moves its cursor without drawing
// or scrolling; the window draws the visible bar when it paints the page.

// Movement; each ends with SetStatusText except where it beeps.
void CursorLeft(dokument::Dokument& d);
void CursorRight(dokument::Dokument& d);
void CursorUp(dokument::Dokument& d);
void CursorDown(dokument::Dokument& d);
void CursorHome(dokument::Dokument& d, int linie);
void CursorEnd(dokument::Dokument& d, int linie);
void CursorShiftLeft(dokument::Dokument& d);
void CursorShiftRight(dokument::Dokument& d);
void CursorCtrlLeft(dokument::Dokument& d);
void CursorCtrlRight(dokument::Dokument& d);
void CursorCtrlShiftLeft(dokument::Dokument& d);
void CursorCtrlShiftRight(dokument::Dokument& d);

// x (page mm) of the cursor standing before note `note` of line `linie`.
double CursorX(const dokument::Dokument& d, int linie, int note);

// The cursor moved to the position in its own line nearest to page x (note and x changed).
model::CursorPosition FindeCursorPositionX(const dokument::Dokument& d, double x);
// The cursor moved to the line nearest to page y from line abLinie on, and the position in it.
model::CursorPosition FindeCursorPositionXY(dokument::Dokument& d, double x, double y, int abLinie);

void CursorNeuBerechnen(dokument::Dokument& d, bool zeichnen);
void SelektionNeuBerechnen(dokument::Dokument& d);
// The selection's and the cursor's places after a layout change, without drawing.
void SelektionPositionenBerechnen(dokument::Dokument& d);
void SelektionLöschen(dokument::Dokument& d);
void CursorLöschen(dokument::Dokument& d);
void CursorZeichnen(dokument::Dokument& d);
// The strip from SelektionVorher to SelektionEnde / the whole selection.
void SelektionZeichnen(dokument::Dokument& d);
void SelektionNeuZeichnen(dokument::Dokument& d);

// The selection's rectangle: from the anchor's x to the end's x, the line's y and bar length.
struct Streifen {
  double x1 = 0, x2 = 0, y = 0, hoehe = 0;
};
std::optional<Streifen> SelektionsRechteck(const dokument::Dokument& d);
// The selected notes von..bis-1 (empty when no selection is active).
struct NotenBereich {
  int von = 0, bis = 0;
};
NotenBereich SelektierteNoten(const dokument::Dokument& d);
// Whether a page point lies strictly inside the rectangle of the active selection (a selection
// made leftwards has an empty rectangle).
bool PunktInSelektion(const dokument::Dokument& d, double x, double y);

// Scrolls the page (the document's view) so that the cursor is visible; redraws it when it
// scrolled or immerZeichnen. Nothing without a window.
void ScrollToCursor(dokument::Dokument& d, bool immerZeichnen);
// The page offset (window mm) that brings the cursor into view; the view's own offset when it
// is visible already. The offset stays within the scroll bars' range.
struct SeitenVersatz {
  double links = 0, oben = 0;
};
SeitenVersatz ScrollZiel(const dokument::Dokument& d, const layout::SeitenAnsicht& a);

// The status bar's cursor-position text; empty when the document has no cursor.
std::string CursorText(const dokument::Dokument& d);
// Writes CursorText to the status bar and tells the observers (property display).
void SetStatusText(dokument::Dokument& d);

// One tick of the blink timer.
void Timer1_Timer(dokument::Dokument& d);

// The mouse in the note cursor mode, page mm; Button 1 left, 2 right. The press returns true
// when it starts dragging the selection instead (left button inside it, dragging allowed).
bool picDocument_MouseDown(dokument::Dokument& d, int Button, int Shift, double x, double y, bool ziehenErlaubt);
void picDocument_MouseMove(dokument::Dokument& d, int Button, int Shift, double x, double y);
void picDocument_MouseUp(dokument::Dokument& d, int Button, int Shift, double x, double y);
void picDocument_Click(dokument::Dokument& d);

}  // namespace edit
