#pragma once
// What a document tells the windows that show it. The core changes the document and then tells
// its observers what to show again; a document without a window has none and just changes.

#include <algorithm>
#include <string>
#include <vector>

#include "model/cursor.h"

namespace dokument {

class Beobachter {
 public:
  virtual ~Beobachter() = default;
  // Invert-mode drawing on the shown page (page mm): the cursor bar of c (2 pixels wide from
  // (x, y) to (x, y + hoehe)), and the strip between x1 and x2 (either order) from y down to
  // y + hoehe. Adjoining strips share no pixel, so growing a selection piecewise and inverting
  // it whole give the same picture.
  virtual void CursorBalkenInvertieren(const model::CursorPosition&) {}
  virtual void StreifenInvertieren(double /*x1*/, double /*x2*/, double /*y*/, double /*hoehe*/) {}
  // Redraws the whole page at the view's offset, selection and visible cursor bar included.
  virtual void ZeichneSeite() {}
  // Redraws one line after an edit, without the selection and the cursor bar: the editing code
  // draws those on it next. A window may redraw more than the line.
  virtual void ZeichneLinie(int /*linie*/) {}
  // The view's page offset changed: the scroll bars follow.
  virtual void ScrollBarsPositionieren() {}
  // The cursor's blink timer.
  virtual void TimerStoppen() {}
  virtual void TimerStarten() {}
  // The document's changed mark (caption).
  virtual void GeändertAnzeigen() {}
  // The undo ring changed (Undo menu entry and button).
  virtual void UndoAnzeigen() {}
  // After a cursor move or an edit: the status text and the property display.
  virtual void StatusAnzeigen(const std::string& /*text*/) {}
};

// The observers of one document. Copying a document copies its records, never its windows: a
// copy starts with no observer, and assigning keeps the target's own.
class Beobachterliste {
 public:
  Beobachterliste() = default;
  Beobachterliste(const Beobachterliste&) {}
  Beobachterliste& operator=(const Beobachterliste&) { return *this; }

  void Anmelden(Beobachter* b) {
    if (b && std::find(liste_.begin(), liste_.end(), b) == liste_.end()) liste_.push_back(b);
  }
  void Abmelden(const Beobachter* b) { std::erase(liste_, b); }
  bool Leer() const { return liste_.empty(); }

  // Tells every observer; one may sign off while being told.
  template <typename Aufruf>
  void Melden(Aufruf aufruf) const {
    const std::vector<Beobachter*> kopie = liste_;
    for (Beobachter* b : kopie)
      if (std::find(liste_.begin(), liste_.end(), b) != liste_.end()) aufruf(*b);
  }

 private:
  std::vector<Beobachter*> liste_;
};

}  // namespace dokument
