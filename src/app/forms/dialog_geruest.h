#pragma once
// The common scaffold of the program's dialogs: texts from the table, named widgets, the
// OK/Cancel row and selecting a text box's text on focus. The OK-was-pressed dialog itself is
// in ok_dialog.h.
//
// Include this only in .cpp files: frm_main.cpp and other window sources define Q and T of
// their own in namespace forms, and these would make their calls ambiguous.

#include <QString>
#include <functional>
#include <string>
#include <utility>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace forms {

// A std::string as a QString (UTF-8).
QString Q(const std::string& s);
// Text n of the text table in the current language.
QString T(int n);

// A new widget of class W in eltern with the object name name (UTF-8); args go to W's
// constructor before the parent (a label's or button's text, a text box's value).
template <typename W, typename... Args>
W* Neu(QWidget* eltern, const char* name, Args&&... args) {
  auto* w = new W(std::forward<Args>(args)..., eltern);
  w->setObjectName(QString::fromUtf8(name));
  return w;
}

// The row at the foot of a dialog: a stretch, then cmdOK (text 847, the default button) and
// cmdAbbrechen (text 723), created in this order (their place in the tab order is where the
// dialog calls this). The clicks run ok and abbrechen. The dialog adds zeile to its layout and
// may insert buttons of its own before the stretch.
struct OkAbbrechen {
  QHBoxLayout* zeile;
  QPushButton* cmdOK;
  QPushButton* cmdAbbrechen;
};
OkAbbrechen OkAbbrechenZeile(QWidget* dialog, std::function<void()> ok, std::function<void()> abbrechen);
// The texts of the two buttons again, in the current language (for a dialog's SetStrings).
void OkAbbrechenBeschriften(QPushButton* cmdOK, QPushButton* cmdAbbrechen);

// Selects a text box's whole text when it gets the focus, so typing replaces the value.
void TextBeiFokusMarkieren(QLineEdit* feld);

// A text box for a number: named, with its first value, its text selected on focus.
QLineEdit* Zahlenfeld(QWidget* eltern, const char* name, const char* wert);
// The whole number of a text box (0 when it holds none).
int GanzeZahl(const QLineEdit* feld);
// CheckIntValue on a box (message 200 with the bounds); on failure the focus goes to it.
bool FeldPrüfen(QLineEdit* feld, int min, int max);

}  // namespace forms
