#include "edit/tasten.h"

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"

namespace edit {

namespace {

void Waagrecht(dokument::Dokument& d, int muster, bool links) {
  switch (muster) {
    case 0:
      links ? CursorLeft(d) : CursorRight(d);
      break;
    case kShift:
      links ? CursorShiftLeft(d) : CursorShiftRight(d);
      break;
    case kCtrl:
      links ? CursorCtrlLeft(d) : CursorCtrlRight(d);
      break;
    case kCtrl | kShift:
      links ? CursorCtrlShiftLeft(d) : CursorCtrlShiftRight(d);
      break;
    default:
      base::oberfläche().Piep();
      break;
  }
}

void Senkrecht(dokument::Dokument& d, int muster, bool hoch, Tastenumfang umfang) {
  if (muster == 0) {
    hoch ? CursorUp(d) : CursorDown(d);
    return;
  }
  // In the editor these patterns change the hand, pitch or head of the current notes.
  if (umfang == Tastenumfang::Editor && (muster == kCtrl || muster == (kCtrl | kAlt) || muster == (kCtrl | kShift)))
    return;
  base::oberfläche().Piep();
}

}  // namespace

void MyKeyDown(dokument::Dokument& d, int KeyCode, int Shift, Tastenumfang umfang) {
  base::LogAufruf("MyKeyDown", KeyCode, Shift);
  if (d.komposition.anzLinien <= 0) return;
  const int muster = Shift & (kShift | kCtrl | kAlt);
  switch (KeyCode) {
    case kTasteEscape:
      if (muster == 0) SelektionLöschen(d);
      break;
    case kTasteEnd:
      CursorEnd(d, d.Cursor.linie);
      break;
    case kTasteHome:
      CursorHome(d, d.Cursor.linie);
      break;
    case kTasteLeft:
    case kTasteRight:
      Waagrecht(d, muster, KeyCode == kTasteLeft);
      break;
    case kTasteUp:
    case kTasteDown:
      Senkrecht(d, muster, KeyCode == kTasteUp, umfang);
      break;
    default:
      break;
  }
}

}  // namespace edit
