#pragma once
// The main window of the three programs: menus, tool bar with the zoom box, status bar and the
// document windows in an MDI area; the file, print, export and statistics commands.

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/dokument_tabelle.h"
#include "app/edition.h"
#include "app/start.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace forms {

class frmDocument;
class frmDateiNeu;
class frmSeiteEinrichten;

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(const app::Edition& edition, QWidget* eltern = nullptr);
  ~frmMain() override;
  const app::Edition& edition() const { return edition_; }

  // Start-up (MDIForm_Load): texts, geometry, settings, MIDI devices, document table. The
  // second part opens the file of the command line or offers a new composition.
  void MDIForm_Load();
  void DokumentBeimStartÖffnen(const app::Startdaten& start);
  // Whether the stored geometry asks for a maximized window.
  bool maximiertStarten = true;

  // File menu.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFileMRU_Click(int index);
  void mnuFileExport_Click();
  void mnuFileStatistik_Click();
  void mnuFileSeiteEinrichten_Click();
  void mnuFilePrint_Click();
  void mnuFileExit_Click();
  // View, Window, Help and language menus.
  void mnuViewToolbar_Click();
  void mnuViewStatusBar_Click();
  void mnuViewRefresh_Click();
  void mnuViewZoom_Click(int index);
  void mnuWindowCascade_Click();
  void mnuWindowTileHorizontal_Click();
  void mnuWindowTileVertical_Click();
  void mnuWindowArrangeIcons_Click();
  void mnuHelpContents_Click();
  void mnuHelpSearch_Click();
  void mnuHelpAbout_Click();
  void mnuExtrasSprache_Click(int sprache);

  // File commands.
  void FOpenProc();
  // Opens a composition in a new window or activates the window that shows it.
  void OpenFile(const std::string& pfad);
  // New composition; slot -1 takes a new slot. False when nothing was created.
  bool FileNew(int slot);
  // The save dialog; empty when cancelled.
  std::string GetFileName(const std::string& standard);
  // Document window commands of printing and export.
  bool DruckeSeite(int slot, QPrinter& drucker);
  void ExportFile(int slot, const std::string& filename);

  // Zoom box.
  void cbZoom_Click();
  void cbZoom_KeyDown();
  void cbZoom_LostFocus();
  void SetZoomFaktor(const std::string& z);
  std::string cbZoomFaktor = "100%";
  std::string zoomAnzeige;
  QComboBox* cbZoom;

  void SetStatusText(const std::string& text);
  void AktivesDokumentNeuZeichnen();
  void AlleDokumenteNeuZeichnen();
  // The insert toggle shown in the second status panel.
  void EinfügeModusSetzen(bool an);
  bool einfügeModus = false;

  // Menu captions, tool tips and the zoom list in the current language.
  void SetStrings();

  int FindActivDocument() const;
  frmDocument* DokumentFenster(int slot) const;
  // A document window has closed: its slot gets a new window when it is used again.
  void DokumentFensterGeschlossen(int slot);
  app::DokumentTabelle& tabelle() { return *tabelle_; }
  app::MruMenü mru;

  // Menu entries and menus by object name ("mnuFileNew"); nullptr when unknown.
  QAction* Aktion(const std::string& name) const;
  // Tool bar position 1..29 (separators included).
  QAction* ToolbarPosition(int position) const;
  QToolBar* tbToolBar;
  QLabel* lblStatus;
  QLabel* lblEinfügen;
  QMdiArea* mdiArea;

  frmDateiNeu& DateiNeuDialog();
  frmSeiteEinrichten& SeiteEinrichtenDialog();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void MenüsAnlegen();
  void WerkzeugleisteAnlegen();
  QAction* NeueAktion(QMenu* menü, const char* name, void (frmMain::*handler)() = nullptr, bool aktiv = true);
  QMenu* NeuesMenü(QMenu* eltern, const char* name);
  void EditionAnwenden();
  void MidiGeräteAuflisten();
  void MruMenüAnzeigen();
  void FensterListeAufbauen();
  void SprachHäkchen();
  void HilfeÖffnen(bool suchen);
  frmDocument* FensterAnlegen(int slot);
  void DokumentZeigen(int slot);
  bool Speichern(int slot, const std::string& name);
  void Bildexport(int slot, const std::string& filename, const char* format);
  void MDIForm_Unload();

  const app::Edition& edition_;
  std::unique_ptr<app::DokumentTabelle> tabelle_;
  std::map<std::string, QAction*> aktionen_;
  std::vector<QAction*> tbPositionen_;  // index 1..29
  std::vector<QAction*> mruAktionen_;
  std::vector<QAction*> fensterListe_;
  QMenu* mnuWindow_ = nullptr;
  std::map<int, QMdiSubWindow*> fenster_;
  frmDateiNeu* dateiNeu_ = nullptr;
  frmSeiteEinrichten* seiteEinrichten_ = nullptr;
  std::unique_ptr<QPrinter> drucker_;  // keeps the print dialog's choices for the next print
  std::string figurenToolbar_ = "0";
  bool geschlossen_ = false;
};

// Runs the program with the window system: start-up, main window, event loop.
int GuiStart(int argc, char** argv, const app::Edition& edition);

}  // namespace forms
