#pragma once
// The main window of the three programs: menus, tool bar with the zoom box, status bar and the
// document windows in an MDI area. The shell holds what every edition has (open, close, print,
// page set-up, statistics, view, window, help, language, options); the editor's commands and
// playback are parts that the program registers (Programmteil), so that the player and the
// viewer contain none of the editor's code.

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/dokument_tabelle.h"
#include "app/edition.h"
#include "app/start.h"
#include "edit/tasten.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace forms {

class frmMain;
class frmDocument;
class frmSeiteEinrichten;
class SeitenMaus;

// A part of a program that adds commands to the main window: the editor's file, edit and
// export commands, playback. The main window tells its parts at these moments.
class Programmteil {
 public:
  virtual ~Programmteil() = default;
  // Menus and tool bar exist: the part sets the handlers of its commands (BefehlSetzen).
  virtual void Anmelden(frmMain&) {}
  // Start-up has read the settings (MDIForm_Load).
  virtual void Geladen(frmMain&) {}
  // Start-up, before the file of the command line opens or a new composition is offered: the
  // editor offers what a run that did not end cleanly left unsaved.
  virtual void VorStartDokumenten(frmMain&) {}
  // Start without a file to open: the editor offers a new composition.
  virtual void StartOhneDatei(frmMain&) {}
  // The MIDI output devices from -1 (the built-in synthesizer) on; empty: none.
  virtual std::vector<std::string> MidiGeräte() { return {}; }
  // A document window became the active one.
  virtual void FensterAktiviert(frmMain&, frmDocument&) {}
  // The main window is about to close, before its document windows: playback ends first.
  virtual void HauptfensterSchliessen(frmMain&) {}
  // The main window unloads: its document windows are closed and the program ends.
  virtual void HauptfensterEntladen(frmMain&) {}
  // A document window is about to close: false keeps it open (the editor asks to save).
  virtual bool FensterSchliessen(frmMain&, frmDocument&) { return true; }
  // A document window has closed, or the set of documents changed.
  virtual void FensterGeschlossen(frmMain&) {}
  // The document's undo ring changed / its cursor moved or it was edited.
  virtual void UndoAnzeigen(frmMain&, frmDocument&) {}
  virtual void EigenschaftenAnzeigen(frmMain&, frmDocument&) {}
  // The interface language changed: the part's own windows take the new texts.
  virtual void TexteSetzen(frmMain&) {}
};

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(const app::Edition& edition, QWidget* eltern = nullptr);
  ~frmMain() override;
  const app::Edition& edition() const { return edition_; }

  // Adds a part; its Anmelden runs at once. The window owns it.
  template <typename Teil>
  Teil& TeilHinzufügen(std::unique_ptr<Teil> teil) {
    Teil& t = *teil;
    teile_.push_back(std::move(teil));
    t.Anmelden(*this);
    return t;
  }
  // The part of a type, nullptr when the program has none.
  template <typename Teil>
  Teil* TeilVon() const {
    for (const auto& t : teile_)
      if (auto* gesucht = dynamic_cast<Teil*>(t.get())) return gesucht;
    return nullptr;
  }
  // Runs handler when the menu entry (or its tool bar button) is chosen, and enables it.
  void BefehlSetzen(const std::string& name, std::function<void()> handler);

  // Start-up (MDIForm_Load): texts, geometry, settings, MIDI devices, document table. The
  // second part opens the file of the command line or offers a new composition.
  void MDIForm_Load();
  void DokumentBeimStartÖffnen(const app::Startdaten& start);
  // Whether the stored geometry asks for a maximized window.
  bool maximiertStarten = true;
  // Runs after a change of the interface language (the program switches Qt's own texts).
  std::function<void(int sprache)> SpracheGewechselt;
  // Start-up checks and if need be installs the notation font; false ends the program.
  std::function<bool(frmMain&)> CheckKorvalinFont;
  // The editor's keys, which its part sets; the document windows pass them to the key table.
  std::span<const edit::Tastenbefehl> editorTasten;
  // The editor's mouse on the pages, which its part sets; none in the player and the viewer.
  SeitenMaus* seitenMaus = nullptr;

  // File menu (every edition).
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileMRU_Click(int index);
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
  void mnuExtrasOptionen_Click();

  // File commands.
  void FOpenProc();
  // Opens a composition in a new window or activates the window that shows it.
  void OpenFile(const std::string& pfad);
  bool DruckeSeite(int slot, QPrinter& drucker);

  // Zoom box.
  void cbZoom_Click();
  void cbZoom_KeyDown();
  void cbZoom_LostFocus();
  void SetZoomFaktor(const std::string& z);
  std::string cbZoomFaktor = "100%";
  std::string zoomAnzeige;
  QComboBox* cbZoom;

  void SetStatusText(const std::string& text);
  // The active document's status text in the current language; empty without one.
  void StatusAuffrischen();
  void AktivesDokumentNeuZeichnen();
  void AlleDokumenteNeuZeichnen();
  // The insert toggle of the person interface, shown in the second status panel.
  void EinfügeModusSetzen(bool an);

  // Menu captions, tool tips and the zoom list in the current language.
  void SetStrings();

  int FindActivDocument() const;
  frmDocument* DokumentFenster(int slot) const;
  // The slot's window, created when it has none yet.
  frmDocument* FensterAnlegen(int slot);
  // Shows the slot's window, makes it the active one and fits its zoom.
  void DokumentZeigen(int slot);
  // A document window has closed: its slot gets a new window when it is used again.
  void DokumentFensterGeschlossen(int slot);
  app::DokumentTabelle& tabelle() { return *tabelle_; }
  app::MruMenü mru;
  void MruMenüAnzeigen();

  // What a document window passes on to the parts.
  bool FensterSchliessen(frmDocument& fenster);
  void UndoAnzeigen(frmDocument& fenster);
  void EigenschaftenAnzeigen(frmDocument& fenster);

  // Menu entries and menus by object name ("mnuFileNew"); nullptr when unknown.
  QAction* Aktion(const std::string& name) const;
  // Tool bar position 1..29 (separators included).
  QAction* ToolbarPosition(int position) const;
  QToolBar* tbToolBar;
  QLabel* lblStatus;
  QLabel* lblEinfügen;
  QMdiArea* mdiArea;

  frmSeiteEinrichten& SeiteEinrichtenDialog();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void MenüsAnlegen();
  void ListeAnlegen(QMenu* menü, const std::string& liste);
  void WerkzeugleisteAnlegen();
  QAction* NeueAktion(QMenu* menü, const char* name, void (frmMain::*handler)() = nullptr);
  QMenu* NeuesMenü(QMenu* eltern, const char* name);
  void EditionAnwenden();
  void MidiGeräteAuflisten();
  void FensterListeAufbauen();
  void SprachHäkchen();
  void HilfeÖffnen(bool suchen);
  void MDIForm_Unload();
  // The step between cascaded windows: about a title bar.
  int StaffelSchritt() const;
  template <typename Aufruf>
  void TeileMelden(Aufruf aufruf) {
    for (const auto& t : teile_) aufruf(*t);
  }

  const app::Edition& edition_;
  std::vector<std::unique_ptr<Programmteil>> teile_;
  std::unique_ptr<app::DokumentTabelle> tabelle_;
  std::map<std::string, QAction*> aktionen_;
  std::map<std::string, std::function<void()>> befehle_;
  std::vector<QAction*> tbPositionen_;  // index 1..29
  std::vector<QAction*> mruAktionen_;
  std::vector<QAction*> fensterListe_;
  QMenu* mnuWindow_ = nullptr;
  std::map<int, QMdiSubWindow*> fenster_;
  frmSeiteEinrichten* seiteEinrichten_ = nullptr;
  std::unique_ptr<QPrinter> drucker_;  // keeps the print dialog's choices for the next print
  bool geschlossen_ = false;
};

// Where a document window goes among `anzahl` windows in an area: the windows step down and to
// the right by `schritt`, each as large as the steps leave room for but at least three fifths of
// the area, and the steps start again at the top left before a window would leave the area.
QRect StaffelPlatz(QSize fläche, int index, int anzahl, int schritt);

// Runs the program with the window system: start-up, main window, event loop. teileAnlegen adds
// the program's parts to the main window before it loads.
int GuiStart(int argc, char** argv, const app::Edition& edition,
             const std::function<void(frmMain&)>& teileAnlegen = {});

}  // namespace forms
