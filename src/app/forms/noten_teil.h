#pragma once
// The editor's note commands of the main window: hairpins and divisions over the selection
// (menu Extras and tool bar), the Ruf and side dialogs for the current note, and the note tab's
// refresh once the property panel holds it. Only the editor links it.

#include "app/forms/frm_main.h"

class QWidget;

namespace dokument {
struct Dokument;
}

namespace forms {

class NotenTabSeite;
class NotenToolbar;

// The note groups of the picture buttons from the current notes of d (all released when the
// notes differ in a property, or without a current note).
void NotenKnöpfeSetzen(NotenToolbar& knöpfe, const dokument::Dokument& d);

// The Ruf dialog for the current note of d, over eltern; on OK the Ruf chosen (entry 0 removes
// it). True when the user confirmed.
bool ShowFrmRufWählen(QWidget* eltern, dokument::Dokument& d);
// The side dialog for the current note of d; on OK its sides and head kind go to the current notes.
bool ShowFrmSeiteÄndern(QWidget* eltern, dokument::Dokument& d);

class NotenTeil final : public Programmteil {
 public:
  void Anmelden(frmMain& fenster) override;
  void EigenschaftenAnzeigen(frmMain& fenster, frmDocument& dok) override;
  void FensterGeschlossen(frmMain& fenster) override;

  void mnuExtrasCrescendo_Click();
  void mnuExtrasDecrescendo_Click();
  void mnuExtrasCrescAufheben_Click();
  void mnuExtrasTeilung_Click();
  // The picture buttons "17-er Ruf" and "Seite wählen".
  void RufWählen();
  void SeiteÄndern();

  // The note tab page of the property panel, when the panel shows one: refreshed with the
  // active document's current notes.
  void NotenTabVerbinden(NotenTabSeite* seite);

 private:
  dokument::Dokument* AktivesDokument() const;
  void FokusZurück() const;

  frmMain* f_ = nullptr;
  NotenTabSeite* notenTab_ = nullptr;
};

}  // namespace forms
