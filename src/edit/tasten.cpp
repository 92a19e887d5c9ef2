/*
 * Dispatches keys. MyKeyDown masks the Shift bits, searches the caller's extra rows and then the
 * base table, and runs the first row that fits.
 */
#include "edit/tasten.h"

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"

namespace edit {

namespace {

using dokument::Dokument;

void Ende(Dokument& d) { CursorEnd(d, d.Cursor.linie); }
void Anfang(Dokument& d) { CursorHome(d, d.Cursor.linie); }

// Rows in the order of the keyboard commands' table.
constexpr Tastenbefehl kTabelle[] = {
    {kTasteEscape, 0, false, SelektionLöschen},
    {kTasteEnd, kJedesMuster, false, Ende},
    {kTasteHome, kJedesMuster, false, Anfang},
    {kTasteLeft, 0, false, CursorLeft},
    {kTasteLeft, kShift, false, CursorShiftLeft},
    {kTasteLeft, kCtrl, false, CursorCtrlLeft},
    {kTasteLeft, kCtrl | kShift, false, CursorCtrlShiftLeft},
    {kTasteRight, 0, false, CursorRight},
    {kTasteRight, kShift, false, CursorShiftRight},
    {kTasteRight, kCtrl, false, CursorCtrlRight},
    {kTasteRight, kCtrl | kShift, false, CursorCtrlShiftRight},
    {kTasteUp, 0, false, CursorUp},
    {kTasteDown, 0, false, CursorDown},
};

// Codes 37..40 are the four arrow keys: Left, Up, Right, Down.
bool IstPfeil(int KeyCode) { return KeyCode >= kTasteLeft && KeyCode <= kTasteDown; }

const Tastenbefehl* Finden(std::span<const Tastenbefehl> tabelle, int KeyCode, int muster, Tastenumfang umfang) {
  for (const Tastenbefehl& t : tabelle) {
    // The first matching row wins, so a kJedesMuster row shadows any later row for the same key.
    if (t.KeyCode != KeyCode || (t.muster != kJedesMuster && t.muster != muster)) continue;
    // In Navigation, editor-only rows are skipped as if absent, and the search goes on to later
    // rows.
    if (t.nurEditor && umfang != Tastenumfang::Editor) continue;
    return &t;
  }
  return nullptr;
}

}  // namespace

std::span<const Tastenbefehl> Tastentabelle() { return kTabelle; }

void MyKeyDown(Dokument& d, int KeyCode, int Shift, Tastenumfang umfang, std::span<const Tastenbefehl> zusätzlich) {
  base::LogAufruf("MyKeyDown", KeyCode, Shift);
  if (d.komposition.anzLinien <= 0) return;
  // Bits outside Shift, Ctrl and Alt are dropped before matching.
  const int muster = Shift & (kShift | kCtrl | kAlt);
  const Tastenbefehl* t = Finden(zusätzlich, KeyCode, muster, umfang);
  if (!t) t = Finden(kTabelle, KeyCode, muster, umfang);
  if (t) {
    // A row with a null command still counts as found, so the key runs nothing and does not beep.
    if (t->befehl) t->befehl(d);
  } else if (IstPfeil(KeyCode)) {
    // Only unmatched arrow keys beep, e.g. Ctrl+Up in the player. Other unmatched keys go silently
    // unhandled.
    base::oberfläche().Piep();
  }
}

}  // namespace edit
