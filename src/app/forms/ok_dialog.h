#pragma once
// The OK-was-pressed pattern of the dialogs. Part of the
// dialog_geruest library (implemented in dialog_geruest.cpp); unlike dialog_geruest.h it may be
// included by the dialogs' headers.

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace forms {

// A dialog with OK and Abbrechen that only hide it; the opening command reads okWasPressed
// and the dialog's values afterwards.
class OkDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // Set by OK after the checks pass, cleared by Abbrechen.
  bool okWasPressed = false;

  // OK: when Prüfen passes, okWasPressed true and hide (accept); otherwise the dialog stays
  // open and okWasPressed unchanged.
  void cmdOK_Click();
  // Abbrechen: okWasPressed false and hide (reject).
  void cmdAbbrechen_Click();

  QPushButton* cmdOK = nullptr;
  QPushButton* cmdAbbrechen = nullptr;

 protected:
  // Creates cmdOK and cmdAbbrechen, run by the two procedures, and returns their row
  // (OkAbbrechenZeile). Call it where the buttons belong in the tab order.
  QHBoxLayout* KnopfZeile();
  // The input checks of OK; a failing check has told the user and put the focus on its box.
  virtual bool Prüfen() { return true; }
  // Escape and the close box act as Abbrechen.
  void reject() override;
};

}  // namespace forms
