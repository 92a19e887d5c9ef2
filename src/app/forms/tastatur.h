#pragma once
// The one translation from Qt key events to the key codes and Shift bits the keyboard commands
// are defined on (edit/tasten.h).

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace forms {

struct Tastendruck {
  int KeyCode = 0;  // 0: a key without a code
  int Shift = 0;    // 1 Shift, 2 Ctrl, 4 Alt
};

// The key code and Shift bits of a key event.
Tastendruck TasteVon(const QKeyEvent& ereignis);

// The parts, for events of any origin. tastenNummer is the window system's key number (the
// X11 and Wayland key code) when tastenNummerGilt, so that the digit row gives its digits with
// Shift on every layout.
int KeyCodeVon(int qtTaste, Qt::KeyboardModifiers modifikatoren, quint32 tastenNummer, bool tastenNummerGilt);
int ShiftBitsVon(Qt::KeyboardModifiers modifikatoren);

}  // namespace forms
