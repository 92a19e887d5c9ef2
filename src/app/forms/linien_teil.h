#pragma once
// The editor's part for lines, bars and the two property views: the menu commands for lines,
// the line dialog and the range dialogs, the property panel (tabs "Linie", "Takt", "Note") and
// the picture-button bar, and the switch between them. Only the editor links it.

#include <functional>

#include "app/forms/frm_main.h"

class QDockWidget;

namespace dokument {
struct Dokument;
}

namespace forms {

class EigenschaftenPanel;
class NotenToolbar;
class frmLinieEinfügen;
enum class KnopfGruppe;

class LinienTeil final : public Programmteil {
 public:
  void Anmelden(frmMain& fenster) override;
  void Geladen(frmMain& fenster) override;
  void FensterAktiviert(frmMain& fenster, frmDocument& dok) override;
  void FensterGeschlossen(frmMain& fenster) override;
  void EigenschaftenAnzeigen(frmMain& fenster, frmDocument& dok) override;
  void TexteSetzen(frmMain& fenster) override;

  // Menu "&Linie einfügen..." (true) and "Linie ä&ndern..." (false).
  void LinieEinfügenForm(bool einf);
  void mnuEditLinieLöschen_Click();
  // "Mit &Grafiksymbolen" (1) and "Mit &Auswahllisten" (2); the setting "NotenToolbar" follows.
  void mnuViewToolbarNoten_Click(int ansicht);

  // The panel's buttons.
  void cmdLinieÜbernehmen_Click();
  void cmdLinieEinfügen_Click();
  void cmdLinieLöschen_Click();
  void cmdTaktÜbernehmen_Click();

  // A click on a picture button, on the active document when there is one.
  void KnopfGeklickt(KnopfGruppe gruppe, int index);

  // The range dialogs for the active document; each returns the own-value flag of the range's
  // first bar (false without a cursor or when cancelled).
  bool ShowFrmTaktartÄndern(dokument::Dokument& d);
  bool ShowFrmTempoÄndern(dokument::Dokument& d);
  bool ShowFrmTaktbreiteÄndern(dokument::Dokument& d);

  // The line and bar views of the active document again (and the panel's buttons).
  void Auffrischen();

  // Dialogs the note-properties part opens from the buttons "17-er Ruf" and "Seite wählen".
  std::function<void(dokument::Dokument&)> rufWählen;
  std::function<void(dokument::Dokument&)> seiteWählen;
  // The refresh of the note buttons and the note page from the current notes (through the
  // Setzen procedures of the bar); the note-properties part sets it.
  std::function<void(dokument::Dokument&)> notenAnzeigen;

  EigenschaftenPanel& panel() const { return *panel_; }
  NotenToolbar& toolbar() const { return *toolbar_; }
  QDockWidget* Picture1() const { return panelDock_; }
  QDockWidget* picToolbarNoteDock() const { return toolbarDock_; }
  frmLinieEinfügen& LinieDialog();

 private:
  dokument::Dokument* AktivesDokument() const;
  void AnsichtZeigen();
  void NachBefehl();
  void GrosseNoteGeklickt(dokument::Dokument* d, int i);
  void KleineNoteGeklickt(dokument::Dokument* d, int i);
  void TaktGeklickt(dokument::Dokument* d, int i);

  frmMain* f_ = nullptr;
  EigenschaftenPanel* panel_ = nullptr;
  NotenToolbar* toolbar_ = nullptr;
  QDockWidget* panelDock_ = nullptr;
  QDockWidget* toolbarDock_ = nullptr;
  frmLinieEinfügen* linieDialog_ = nullptr;  // stays for the run: it keeps its last values
};

}  // namespace forms
