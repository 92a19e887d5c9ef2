#include "app/forms/tastatur.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <utility>

#include "edit/tasten.h"

namespace forms {

namespace {

// Keys with a code of their own.
constexpr std::array<std::pair<int, int>, 31> kBenannt{{
    {Qt::Key_Backspace, edit::kTasteBackspace},
    {Qt::Key_Tab, edit::kTasteTab},
    {Qt::Key_Backtab, edit::kTasteTab},
    {Qt::Key_Return, edit::kTasteEnter},
    {Qt::Key_Enter, edit::kTasteEnter},
    {Qt::Key_Shift, edit::kTasteShift},
    {Qt::Key_Control, edit::kTasteCtrl},
    {Qt::Key_Alt, edit::kTasteAlt},
    {Qt::Key_Pause, edit::kTastePause},
    {Qt::Key_CapsLock, edit::kTasteCapsLock},
    {Qt::Key_Escape, edit::kTasteEscape},
    {Qt::Key_Space, edit::kTasteLeertaste},
    {Qt::Key_PageUp, edit::kTasteBildAuf},
    {Qt::Key_PageDown, edit::kTasteBildAb},
    {Qt::Key_End, edit::kTasteEnd},
    {Qt::Key_Home, edit::kTasteHome},
    {Qt::Key_Left, edit::kTasteLeft},
    {Qt::Key_Up, edit::kTasteUp},
    {Qt::Key_Right, edit::kTasteRight},
    {Qt::Key_Down, edit::kTasteDown},
    {Qt::Key_Print, edit::kTasteDruck},
    {Qt::Key_Insert, edit::kTasteInsert},
    {Qt::Key_Delete, edit::kTasteDelete},
    {Qt::Key_NumLock, edit::kTasteNumLock},
    {Qt::Key_ScrollLock, edit::kTasteRollen},
    {Qt::Key_Plus, edit::kTastePlus},
    {Qt::Key_Comma, edit::kTasteKomma},
    {Qt::Key_Minus, edit::kTasteMinus},
    {Qt::Key_Period, edit::kTastePunkt},
    {Qt::Key_Clear, 12},
    {Qt::Key_Menu, 93},
}};

// The keypad's digits and operators have codes apart from the main keys (with NumLock off
// its keys arrive as arrows, Home and so on and keep their usual codes).
int Ziffernblock(int qtTaste) {
  if (qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9) return edit::kTasteZiffernblock0 + (qtTaste - Qt::Key_0);
  switch (qtTaste) {
    case Qt::Key_Asterisk:
      return edit::kTasteZiffernblockMal;
    case Qt::Key_Plus:
      return edit::kTasteZiffernblockPlus;
    case Qt::Key_Minus:
      return edit::kTasteZiffernblockMinus;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return edit::kTasteZiffernblockKomma;
    case Qt::Key_Slash:
      return edit::kTasteZiffernblockGeteilt;
    default:
      return 0;
  }
}

// X11 and Wayland key numbers of the digit row "1" .. "9", "0" (evdev + 8 on PC keyboards).
constexpr quint32 kTasteEins = 10, kTasteNull = 19;

}  // namespace

int ShiftBitsVon(Qt::KeyboardModifiers modifikatoren) {
  int bits = 0;
  if (modifikatoren & Qt::ShiftModifier) bits |= edit::kShift;
  if (modifikatoren & Qt::ControlModifier) bits |= edit::kCtrl;
  if (modifikatoren & Qt::AltModifier) bits |= edit::kAlt;
  return bits;
}

int KeyCodeVon(int qtTaste, Qt::KeyboardModifiers modifikatoren, quint32 tastenNummer, bool tastenNummerGilt) {
  if (modifikatoren & Qt::KeypadModifier) {
    if (int code = Ziffernblock(qtTaste)) return code;
  } else if (tastenNummerGilt && tastenNummer >= kTasteEins && tastenNummer <= kTasteNull) {
    // Shift+1 is "!" on one layout and "+" on another; the key is the same.
    return edit::kTaste0 + static_cast<int>((tastenNummer - kTasteEins + 1) % 10);
  }
  for (const auto& [qt, code] : kBenannt)
    if (qt == qtTaste) return code;
  if (qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9) return edit::kTaste0 + (qtTaste - Qt::Key_0);
  // Qt reports letters as capitals with and without Shift.
  if (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z) return edit::kTasteA + (qtTaste - Qt::Key_A);
  if (qtTaste >= Qt::Key_F1 && qtTaste <= Qt::Key_F24) return edit::kTasteF1 + (qtTaste - Qt::Key_F1);
  return 0;
}

Tastendruck TasteVon(const QKeyEvent& ereignis) {
  const QString plattform = QGuiApplication::platformName();
  const bool nummerGilt = plattform == QLatin1String("xcb") || plattform.startsWith(QLatin1String("wayland"));
  return {KeyCodeVon(ereignis.key(), ereignis.modifiers(), ereignis.nativeScanCode(), nummerGilt),
          ShiftBitsVon(ereignis.modifiers())};
}

}  // namespace forms
