/*
 * Builds the main MDI window from two tables. kMenüs defines the menu bar and the pop-up menus,
 * and kWerkzeugleiste defines the tool bar. Each menu action is kept by name in aktionen_, and
 * most tool bar buttons follow one menu entry's enabled state and trigger it. An entry runs a
 * member handler from the table, or a handler that a program part gives later through
 * BefehlSetzen; without either it stays disabled. Document windows are kept per slot in fenster_
 * and report to the parts through TeileMelden. MDIForm_Load reads the window and zoom settings,
 * and MDIForm_Unload saves them in twips. The constructor builds the menus before the tool bar,
 * because the buttons look up their entries by name.
 */
#include "app/forms/frm_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/forms/bildchen.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_seite_einrichten.h"
#include "app/forms/frm_splash.h"
#include "app/forms/haken.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "edit/cursor.h"
#include "files/haken.h"
#include "layout/seite.h"
#include "options/forms/optionen_befehl.h"
#include "options/optionen.h"
#include "platform/pfade.h"
#include "texts/meldungen.h"
#include "texts/sprachwahl.h"
#include "texts/texte.h"

namespace forms {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
// The text with number n in the current language.
QString T(int n) { return Q(texts::GetText(n)); }

// The editions that show a menu entry.
constexpr int kE = 1, kS = 2, kB = 4, kAlle = kE | kS | kB, kMitMidi = kE | kS;

// Any edition kind other than Editor and Spieler counts as kB.
int EditionsBit(const app::Edition& e) {
  switch (e.art) {
    case app::EditionArt::Editor:
      return kE;
    case app::EditionArt::Spieler:
      return kS;
    default:
      return kB;
  }
}

// The menus in their order: a menu, an entry of the last menu opened at its level, a separator,
// or a list built by code (recent files, zoom steps, languages, output devices). Entries
// without a handler here get theirs from a program part (BefehlSetzen) and stay disabled until
// then.
enum class Art { Menü, Untermenü, MenüEnde, Eintrag, Trenner, Liste };
// handler left nullptr makes NeueAktion create a disabled entry; editionen is a mask of kE/kS/kB,
// and the entry is hidden when the running edition's bit is not in it.
struct Zeile {
  Art art;
  const char* name;
  void (frmMain::*handler)() = nullptr;
  QKeyCombination taste = {};
  bool abhakbar = false;
  int editionen = kAlle;
};
// Qt::CTRL is the platform's command key, so C | Qt::Key_N is Ctrl+N or Cmd+N.
constexpr auto C = Qt::CTRL;
// Read top to bottom by MenüsAnlegen. A Menü starts a new top-level menu and closes any submenus
// still open, Untermenü opens a submenu of the current one, and MenüEnde closes it. Eintrag,
// Trenner and Liste go into the innermost open menu. An entry's name is its object name, its key
// in aktionen_ and its first text until SetStrings sets a translated one.
const Zeile kMenüs[] = {
    {Art::Menü, "mnuFile"},
    // Where the program's own keys leave them free, the desktop's usual shortcuts work too.
    {Art::Eintrag, "mnuFileNew", nullptr, C | Qt::Key_N, false, kE},
    {Art::Eintrag, "mnuFileOpen", &frmMain::mnuFileOpen_Click, C | Qt::Key_O},
    {Art::Eintrag, "mnuFileClose", &frmMain::mnuFileClose_Click, C | Qt::Key_W},
    {Art::Trenner, "mnuFileBar1", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuFileSave", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuFileSaveAs", nullptr, {}, false, kE},
    {Art::Trenner, "mnuFileBar2", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuFileExport", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuFileStatistik", &frmMain::mnuFileStatistik_Click},
    {Art::Trenner, "mnuFileBar3"},
    {Art::Eintrag, "mnuFileSeiteEinrichten", &frmMain::mnuFileSeiteEinrichten_Click, {}, false, kE},
    {Art::Eintrag, "mnuFilePrint", &frmMain::mnuFilePrint_Click, C | Qt::Key_P},
    {Art::Trenner, "mnuFileBar4"},
    {Art::Liste, "mnuFileMRU"},
    {Art::Eintrag, "mnuFileExit", &frmMain::mnuFileExit_Click, C | Qt::Key_Q},

    {Art::Menü, "mnuEdit", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuEditUndo", nullptr, C | Qt::Key_Z},
    {Art::Eintrag, "mnuEditRedo"},
    {Art::Trenner, ""},
    {Art::Eintrag, "mnuEditCut", nullptr, C | Qt::Key_X},
    {Art::Eintrag, "mnuEditCopy", nullptr, C | Qt::Key_C},
    {Art::Eintrag, "mnuEditPaste", nullptr, C | Qt::Key_V},
    {Art::Eintrag, "mnuEditCopyTrommelFont", nullptr, C | Qt::Key_T},
    {Art::Trenner, ""},
    {Art::Eintrag, "mnuEditLinie"},
    {Art::Eintrag, "mnuEditLinieLöschen"},

    {Art::Menü, "mnuEinfügen", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuEinfügenLinie"},
    {Art::Eintrag, "mnuEinfügenText"},
    {Art::Eintrag, "mnuEinfügenNote"},

    {Art::Menü, "mnuView"},
    {Art::Eintrag, "mnuViewToolbar", &frmMain::mnuViewToolbar_Click, {}, true},
    {Art::Untermenü, "mnuViewToolbarNoten", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuViewToolbarNoten1", nullptr, {}, true},
    {Art::Eintrag, "mnuViewToolbarNoten2", nullptr, {}, true},
    {Art::MenüEnde, ""},
    {Art::Eintrag, "mnuAnsichtFiguren", nullptr, {}, true, kE},
    {Art::Eintrag, "mnuViewStatusBar", &frmMain::mnuViewStatusBar_Click, {}, true},
    {Art::Trenner, ""},
    {Art::Eintrag, "mnuViewRefresh", &frmMain::mnuViewRefresh_Click},
    {Art::Untermenü, "mnuViewZoomMenu"},
    {Art::Liste, "mnuViewZoom"},
    {Art::MenüEnde, ""},

    {Art::Menü, "mnuMidi", nullptr, {}, false, kMitMidi},
    {Art::Eintrag, "mnuMidiAllesAbspielen", nullptr, C | Qt::Key_A},
    {Art::Eintrag, "mnuMidiLinieAbspielen", nullptr, C | Qt::Key_L},
    {Art::Eintrag, "mnuMidiSelektionAbspielen", nullptr, C | Qt::Key_S},
    {Art::Eintrag, "mnuMidiAbCursorAbspielen", nullptr, C | Qt::Key_U},
    {Art::Eintrag, "mnuMidiStoppen"},
    {Art::Eintrag, "mnuMidiWiederholen", nullptr, {}, true},
    {Art::Trenner, "mnuMidiBar3"},
    {Art::Liste, "mnuMidiAusgabegerät"},

    {Art::Menü, "mnuExtras"},
    {Art::Eintrag, "mnuExtrasCrescendo", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuExtrasDecrescendo", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuExtrasCrescAufheben", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuExtrasTeilung", nullptr, {}, false, kE},
    {Art::Trenner, "mnuExtrasBar1", nullptr, {}, false, kE},
    {Art::Untermenü, "mnuExtrasSprache"},
    {Art::Liste, "mnuExtrasSpracheListe"},
    {Art::MenüEnde, ""},
    {Art::Trenner, "mnuExtrasBar2", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuExtrasOptionen", &frmMain::mnuExtrasOptionen_Click},

    {Art::Menü, "mnuWindow"},
    {Art::Eintrag, "mnuWindowNewWindow", nullptr, {}, false, kE},
    {Art::Eintrag, "mnuWindowCascade", &frmMain::mnuWindowCascade_Click},
    {Art::Eintrag, "mnuWindowTileHorizontal", &frmMain::mnuWindowTileHorizontal_Click},
    {Art::Eintrag, "mnuWindowTileVertical", &frmMain::mnuWindowTileVertical_Click},
    {Art::Eintrag, "mnuWindowArrangeIcons", &frmMain::mnuWindowArrangeIcons_Click},

    {Art::Menü, "mnuHelp"},
    {Art::Eintrag, "mnuHelpContents", &frmMain::mnuHelpContents_Click, QKeyCombination(Qt::Key_F1)},
    {Art::Eintrag, "mnuHelpSearch", &frmMain::mnuHelpSearch_Click},
    {Art::Trenner, ""},
    {Art::Eintrag, "mnuHelpAbout", &frmMain::mnuHelpAbout_Click},

    // Pop-up menus of the page and the figure window, never in the menu bar.
    {Art::Menü, "mnuPopupFiguren"},
    {Art::Eintrag, "mnuPopupFigurenEinfügen"},
    {Art::Eintrag, "mnuPopupFigurenLöschen"},
    {Art::Eintrag, "mnuPopupFigurenUmbenennen"},
    {Art::Eintrag, "mnuPopupFigurenSpeichern"},
    {Art::Eintrag, "mnuPopupFigurenSpeichernUnter"},
    {Art::Menü, "mnuPopupObjekte"},
    {Art::Eintrag, "mnuPopupObjekteKopieren"},
    {Art::Eintrag, "mnuPopupObjekteBearbeiten"},
    {Art::Eintrag, "mnuPopupObjekteLöschen"},
    {Art::Menü, "mnuPopupNotenObjekte"},
    {Art::Eintrag, "mnuPopupNotenObjekteStandardPosition"},
    {Art::Menü, "mnuPopupOhneObjekt"},
    {Art::Eintrag, "mnuPopupOhneObjektTextEinfügen"},
    {Art::Eintrag, "mnuPopupOhneObjektEinfügen"},
};

// The tool bar in the order of its 29 positions; "" is a separator.
struct Knopf {
  // The icon key passed to Bildchen and the suffix of the button's object name; "" makes a
  // separator.
  const char* key;
  // Text number of the tool tip; 0 leaves the tool tip unset.
  int tipp;
};
// Entry i is tool bar position i + 1, because tbPositionen_ starts with a nullptr at index 0. So
// position 2 is "New", 15 the zoom box and 29 "CursorObjekt", the numbers used by verbinde and
// EditionAnwenden.
constexpr Knopf kWerkzeugleiste[] = {{"", 0},
                                     {"New", 50},
                                     {"Open", 51},
                                     {"Save", 52},
                                     {"", 0},
                                     {"Print", 53},
                                     {"", 0},
                                     {"Cut", 54},
                                     {"Copy", 55},
                                     {"Paste", 56},
                                     {"", 0},
                                     {"Undo", 943},
                                     {"Redo", 944},
                                     {"", 0},
                                     {"Zoom", 57},
                                     {"", 0},
                                     {"MidiAusgabeAlles", 727},
                                     {"MidiAusgabeLinie", 808},
                                     {"MidiAusgabeAbCursor", 722},
                                     {"MidiAusgabeSelektion", 882},
                                     {"MidiAusgabeStop", 59},
                                     {"", 0},
                                     {"Cresc", 60},
                                     {"Decresc", 61},
                                     {"", 0},
                                     {"Teilung", 62},
                                     {"", 0},
                                     {"CursorNote", 834},
                                     {"CursorObjekt", 843}};

// Window geometry is kept in 1/1440 inch.
int ZuTwips(int pixel, int dpi) { return static_cast<int>(std::lround(pixel * 1440.0 / dpi)); }
// Text that is not a number gives the default; e.g. "10000" at 96 dpi gives 10000 * 96 / 1440 =
// 666.67, rounded to 667 pixels.
int ZuPixel(const std::string& twips, int standard, int dpi) {
  double wert = base::TextZuZahl(twips).value_or(standard);
  return static_cast<int>(std::lround(wert * dpi / 1440.0));
}

}  // namespace

frmMain::frmMain(const app::Edition& edition, QWidget* eltern) : QMainWindow(eltern), edition_(edition) {
  base::LogAufruf("MDIForm_Initialize");
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(edition.name));
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdiArea);
  // QMdiArea also sends this with nullptr when the last window loses activation, so the status is
  // refreshed before that check.
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* fenster) {
    // The status bar tells of the active document, and of none when none is left.
    StatusAuffrischen();
    if (!fenster) return;
    // Sub-windows that do not hold a frmDocument are not reported to the parts.
    if (auto* dok = dynamic_cast<frmDocument*>(fenster->widget())) {
      base::LogAufruf("Form_Activate", dok->slot());
      TeileMelden([&](Programmteil& t) { t.FensterAktiviert(*this, *dok); });
    }
  });

  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblEinfügen = new QLabel(this);
  lblEinfügen->setObjectName(QStringLiteral("lblEinfügen"));
  lblEinfügen->setMinimumWidth(60);
  lblEinfügen->setAlignment(Qt::AlignCenter);
  // The status text stretches; the insert-mode label stays at the right edge.
  statusBar()->addWidget(lblStatus, 1);
  statusBar()->addPermanentWidget(lblEinfügen);

  // The tool bar needs every entry it links to already in aktionen_, because verbinde uses at().
  MenüsAnlegen();
  WerkzeugleisteAnlegen();
  tabelle_ = std::make_unique<app::DokumentTabelle>(edition_.kannBearbeiten);
  tabelle_->SetDeleted(1);  // until start-up takes slot 1
  // One filter for the whole application watches the zoom box and the Insert key; see eventFilter.
  qApp->installEventFilter(this);
  // A composition read gets its cursor at the start of its first line.
  if (!files::haken().CursorHome) files::haken().CursorHome = edit::CursorHome;
}

frmMain::~frmMain() {
  // First, so that no event reaches the filter while members are being destroyed.
  qApp->removeEventFilter(this);
  // The document windows use the table and this window's members; they go first, closed ones
  // waiting for deletion included.
  for (auto* fenster : mdiArea->findChildren<QMdiSubWindow*>()) {
    // Removes each window's connections to this one, the destroyed lambda of FensterAnlegen among
    // them, so that deleting it does not touch fenster_.
    fenster->disconnect(this);
    delete fenster;
  }
  // Hiding the window while its base classes are destroyed moves the focus, and the zoom box
  // reports that: its signals must not reach this half-destroyed window.
  for (QObject* kind : findChildren<QObject*>()) kind->disconnect(this);
}

// ---- menus, tool bar and the parts' commands ----

QAction* frmMain::NeueAktion(QMenu* menü, const char* name, void (frmMain::*handler)()) {
  // The text is the name until SetStrings replaces it.
  auto* aktion = menü->addAction(QString::fromUtf8(name));
  aktion->setObjectName(QString::fromUtf8(name));
  aktion->setEnabled(handler != nullptr);
  if (handler) {
    // name points into the static kMenüs, so the captured pointer stays valid for the program's
    // lifetime.
    connect(aktion, &QAction::triggered, this, [this, handler, name] {
      base::LogAufruf(std::string(name) + "_Click");
      (this->*handler)();
    });
  }
  // A second action with the same name would replace the first in the map.
  aktionen_[name] = aktion;
  return aktion;
}

QMenu* frmMain::NeuesMenü(QMenu* eltern, const char* name) {
  // nullptr parent makes a top-level menu in the menu bar.
  QMenu* menü = eltern ? eltern->addMenu(QString::fromUtf8(name)) : menuBar()->addMenu(QString::fromUtf8(name));
  menü->setObjectName(QString::fromUtf8(name));
  menü->menuAction()->setObjectName(QString::fromUtf8(name));
  // The menu's own action is registered too, so Aktion("mnuMidi") can disable a whole menu and
  // Aktion(name)->menu() gives the QMenu.
  aktionen_[name] = menü->menuAction();
  return menü;
}

// Names not in aktionen_ are ignored. A second call for the same name only swaps the stored
// handler, because the triggered connection is made once and looks the handler up by name at each
// trigger.
void frmMain::BefehlSetzen(const std::string& name, std::function<void()> handler) {
  QAction* aktion = Aktion(name);
  if (!aktion) return;
  const bool neu = befehle_.find(name) == befehle_.end();
  befehle_[name] = std::move(handler);
  aktion->setEnabled(true);
  if (neu) {
    connect(aktion, &QAction::triggered, this, [this, name] {
      base::LogAufruf(name + "_Click");
      auto it = befehle_.find(name);
      if (it != befehle_.end() && it->second) it->second();
    });
  }
}

void frmMain::MenüsAnlegen() {
  std::vector<QMenu*> offen;  // the menu and its open submenus
  for (const Zeile& z : kMenüs) {
    // The innermost open menu, or nullptr before the first Menü row.
    QMenu* menü = offen.empty() ? nullptr : offen.back();
    QAction* aktion = nullptr;
    switch (z.art) {
      case Art::Menü:
        // A top-level row replaces the whole stack, so a submenu left open by a missing MenüEnde
        // ends here.
        offen = {NeuesMenü(nullptr, z.name)};
        aktion = offen.back()->menuAction();
        break;
      case Art::Untermenü:
        offen.push_back(NeuesMenü(menü, z.name));
        aktion = offen.back()->menuAction();
        break;
      case Art::MenüEnde:
        offen.pop_back();
        break;
      case Art::Eintrag:
        aktion = NeueAktion(menü, z.name, z.handler);
        if (z.taste != QKeyCombination()) aktion->setShortcut(QKeySequence(z.taste));
        aktion->setCheckable(z.abhakbar);
        break;
      case Art::Trenner:
        aktion = menü->addSeparator();
        // Unnamed separators are not put in aktionen_ and can only be reached through their menu.
        if (*z.name) {
          aktion->setObjectName(QString::fromUtf8(z.name));
          aktionen_[z.name] = aktion;
        }
        break;
      case Art::Liste:
        ListeAnlegen(menü, z.name);
        break;
    }
    // Lists and MenüEnde leave aktion null, so the edition mask never hides list entries; a hidden
    // menu hides everything in it.
    if (aktion && !(z.editionen & EditionsBit(edition_))) aktion->setVisible(false);
  }
  // The window list is rebuilt each time the menu opens, so it always shows the current windows.
  mnuWindow_ = qobject_cast<QMenu*>(Aktion("mnuWindow")->menu());
  connect(mnuWindow_, &QMenu::aboutToShow, this, [this] { FensterListeAufbauen(); });
  Aktion("mnuViewToolbar")->setChecked(true);
  Aktion("mnuViewStatusBar")->setChecked(true);
  // Shown again by MidiGeräteAuflisten once devices are known.
  Aktion("mnuMidiBar3")->setVisible(false);
  Aktion("mnuPopupObjekteKopieren")->setText(QStringLiteral("Kopieren"));
  Aktion("mnuPopupOhneObjektEinfügen")->setText(QStringLiteral("Einfügen"));
  // The pop-up menus stay in aktionen_ for Aktion(...)->menu(), but their menu bar titles are
  // hidden.
  for (const char* popup : {"mnuPopupFiguren", "mnuPopupObjekte", "mnuPopupNotenObjekte", "mnuPopupOhneObjekt"})
    Aktion(popup)->setVisible(false);
}

void frmMain::ListeAnlegen(QMenu* menü, const std::string& liste) {
  if (liste == "mnuFileMRU") {
    // A fixed count of hidden entries; index i is passed to mnuFileMRU_Click.
    for (int i = 0; i < app::kMruEinträge; ++i) {
      auto* aktion = menü->addAction(QString());
      aktion->setObjectName(QStringLiteral("mnuFileMRU%1").arg(i));
      aktion->setVisible(false);
      connect(aktion, &QAction::triggered, this, [this, i] { mnuFileMRU_Click(i); });
      mruAktionen_.push_back(aktion);
    }
  } else if (liste == "mnuViewZoom") {
    // Index i also selects row i of the zoom box in mnuViewZoom_Click, so this order has to match
    // layout::ZoomListe. The last two entries start without text.
    const char* namen[] = {"mnuViewZoom400", "mnuViewZoom200", "mnuViewZoom150",          "mnuViewZoom100",
                           "mnuViewZoom50",  "mnuViewZoom25",  "mnuViewZoomSeitenbreite", "mnuViewZoomGanzeSeite"};
    const char* texte[] = {"&1 400%", "&2 200%", "&3 150%", "&4 100%", "&5 50%", "&6 25%"};
    for (int i = 0; i < 8; ++i) {
      auto* aktion = menü->addAction(i < 6 ? QString::fromLatin1(texte[i]) : QString());
      aktion->setObjectName(QString::fromLatin1(namen[i]));
      aktionen_[namen[i]] = aktion;
      connect(aktion, &QAction::triggered, this, [this, i] { mnuViewZoom_Click(i); });
    }
  } else if (liste == "mnuExtrasSpracheListe") {
    // Index 0 is the German entry and 1 the French one; SprachHäkchen keeps exactly one of them
    // checked.
    for (int s : {0, 1}) {
      const char* name = s == 0 ? "mnuExtrasSpracheD" : "mnuExtrasSpracheF";
      auto* aktion = menü->addAction(QString::fromUtf8(name));
      aktion->setObjectName(QString::fromUtf8(name));
      aktion->setCheckable(true);
      aktionen_[name] = aktion;
      // The language command writes its own trace entry.
      connect(aktion, &QAction::triggered, this, [this, s] { mnuExtrasSprache_Click(s); });
    }
  } else if (liste == "mnuMidiAusgabegerät") {
    // A QActionGroup is exclusive by default, so checking one device unchecks the others.
    auto* geräte = new QActionGroup(this);
    for (int i = 0; i < 8; ++i) {
      auto* aktion = menü->addAction(QString());
      const std::string name = "mnuMidiAusgabegerät" + std::to_string(i);
      aktion->setObjectName(Q(name));
      aktion->setCheckable(true);
      aktion->setVisible(false);
      geräte->addAction(aktion);
      aktionen_[name] = aktion;
    }
  }
}

void frmMain::mnuExtrasOptionen_Click() {
  // The options command gets callbacks in this order: mark a slot's document dirty, redraw all
  // documents, redraw the active one, and redraw the window of one slot.
  forms::mnuExtrasOptionen_Click({this, &edition_, tabelle_.get(), FindActivDocument(), ModalZeigen,
                                  [this](int slot) {
                                    if (auto* d = tabelle_->Dokument(slot)) dokument::SetDirty(*d);
                                  },
                                  [this] { AlleDokumenteNeuZeichnen(); }, [this] { AktivesDokumentNeuZeichnen(); },
                                  [this](int slot) {
                                    if (auto* f = DokumentFenster(slot)) f->ZeichneSeite();
                                  }});
}

void frmMain::WerkzeugleisteAnlegen() {
  tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  tbToolBar->setIconSize(QSize(24, 24));
  cbZoom = new QComboBox(this);
  cbZoom->setObjectName(QStringLiteral("cbZoom"));
  cbZoom->setEditable(true);
  // Typed text is never added to the list, and no completer changes it while typing.
  cbZoom->setInsertPolicy(QComboBox::NoInsert);
  cbZoom->setCompleter(nullptr);
  cbZoom->setMinimumContentsLength(12);
  // activated comes only from a user choice in the list; Return in the edit goes to cbZoom_KeyDown
  // through eventFilter.
  connect(cbZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { cbZoom_Click(); });

  // Index 0 stays nullptr, so a position is the 1-based index of kWerkzeugleiste.
  tbPositionen_.assign(1, nullptr);
  for (const Knopf& k : kWerkzeugleiste) {
    const std::string key = k.key;
    QAction* aktion;
    if (key.empty()) {
      aktion = tbToolBar->addSeparator();
    } else if (key == "Zoom") {
      aktion = tbToolBar->addWidget(cbZoom);
    } else {
      aktion = tbToolBar->addAction(Bildchen(key, style()), Q(key));
      // A button starts disabled; verbinde or a part enables it.
      aktion->setEnabled(false);
    }
    // A separator gets its position in its name, e.g. "tbToolBar_Trenner1" for the first one.
    aktion->setObjectName(Q("tbToolBar_" + (key.empty() ? "Trenner" + std::to_string(tbPositionen_.size()) : key)));
    aktion->setData(Q(key));
    tbPositionen_.push_back(aktion);
  }
  // A button runs its menu entry and is enabled with it, so that a subsystem that enables the
  // entry enables the button too. The two cursor buttons have no menu entry.
  auto verbinde = [this](int position, const char* menü) {
    // position is assumed to be in range; the pairs below use only the button positions of
    // kWerkzeugleiste.
    QAction* knopf = tbPositionen_[position];
    QAction* eintrag = aktionen_.at(menü);
    knopf->setEnabled(eintrag->isEnabled());
    // A button follows its entry's enabled state from then on, whoever changes it.
    connect(eintrag, &QAction::changed, knopf, [knopf, eintrag] { knopf->setEnabled(eintrag->isEnabled()); });
    // Triggering the entry runs both its table handler and any BefehlSetzen handler, and toggles
    // it if it is checkable.
    connect(knopf, &QAction::triggered, eintrag, [eintrag] {
      base::LogAufruf("tbToolBar_ButtonClick", eintrag->objectName().toStdString());
      eintrag->trigger();
    });
  };
  const std::pair<int, const char*> paare[] = {{2, "mnuFileNew"},
                                               {3, "mnuFileOpen"},
                                               {4, "mnuFileSave"},
                                               {6, "mnuFilePrint"},
                                               {8, "mnuEditCut"},
                                               {9, "mnuEditCopy"},
                                               {10, "mnuEditPaste"},
                                               {12, "mnuEditUndo"},
                                               {13, "mnuEditRedo"},
                                               {17, "mnuMidiAllesAbspielen"},
                                               {18, "mnuMidiLinieAbspielen"},
                                               {19, "mnuMidiAbCursorAbspielen"},
                                               {20, "mnuMidiSelektionAbspielen"},
                                               {21, "mnuMidiStoppen"},
                                               {23, "mnuExtrasCrescendo"},
                                               {24, "mnuExtrasDecrescendo"},
                                               {26, "mnuExtrasTeilung"}};
  // Positions 28 and 29 are not linked and stay disabled unless code enables them through
  // ToolbarPosition.
  for (const auto& [position, menü] : paare) verbinde(position, menü);
}

QAction* frmMain::Aktion(const std::string& name) const {
  auto it = aktionen_.find(name);
  // nullptr for an unknown name; most callers here dereference the result, so the name has to
  // exist in kMenüs or a list.
  return it == aktionen_.end() ? nullptr : it->second;
}

QAction* frmMain::ToolbarPosition(int position) const {
  // Valid range is 1..29; 0 is excluded because that slot holds nullptr.
  if (position < 1 || position >= static_cast<int>(tbPositionen_.size())) return nullptr;
  return tbPositionen_[position];
}

void frmMain::SetStrings() {
  base::LogAufruf("SetStrings", "frmMain");
  // Only names that MenüTexte lists and that exist here get a text; the others keep theirs.
  for (const auto& m : texts::MenüTexte(edition_.infoMenüText))
    if (QAction* aktion = Aktion(m.name)) aktion->setText(T(m.nr));
  for (std::size_t p = 1; p < tbPositionen_.size(); ++p) {
    // Position p reads tool tip text from entry p - 1 of the table.
    const int tipp = kWerkzeugleiste[p - 1].tipp;
    if (tipp != 0) tbPositionen_[p]->setToolTip(T(tipp));
  }
  cbZoom->setToolTip(T(57));
  {
    // Keeps the box from sending signals while it is cleared and refilled.
    const QSignalBlocker sperre(cbZoom);
    cbZoom->clear();
    for (const auto& eintrag : layout::ZoomListe()) cbZoom->addItem(Q(eintrag));
    // clear() empties the edit text, so the saved zoom is put back.
    cbZoom->setEditText(Q(cbZoomFaktor));
  }
  // Sets the insert-mode label in the new language.
  EinfügeModusSetzen(base::oberfläche().EinfügeModus());
}

void frmMain::SprachHäkchen() {
  Aktion("mnuExtrasSpracheD")->setChecked(texts::sprache == texts::Deutsch);
  Aktion("mnuExtrasSpracheF")->setChecked(texts::sprache == texts::Französisch);
}

void frmMain::EditionAnwenden() {
  // The menu entries follow the table; the tool bar keeps only what the edition has.
  if (edition_.kannBearbeiten) return;
  // Editions that cannot edit lose New, Save, the separator after Save, Cut, Copy, Paste, Undo and
  // Redo. The loop below then hides every position from the first MIDI button to the end; Open,
  // Print and the zoom box stay.
  for (int p : {2, 4, 5, 8, 9, 10, 12, 13})
    if (auto* a = ToolbarPosition(p)) a->setVisible(false);
  for (int p = 17; p <= 29; ++p)
    if (auto* a = ToolbarPosition(p)) a->setVisible(false);
}

void frmMain::MidiGeräteAuflisten() {
  std::vector<std::string> geräte;
  // The first part that returns a non-empty list decides; later parts are not asked.
  for (const auto& t : teile_)
    if (geräte.empty()) geräte = t->MidiGeräte();
  if (geräte.empty()) {
    Aktion("mnuMidi")->setEnabled(false);
    // Without devices the MIDI menu and the five play/stop buttons are disabled.
    for (int p = 17; p <= 21; ++p) ToolbarPosition(p)->setEnabled(false);
    return;
  }
  // At most eight devices fit, since ListeAnlegen creates eight entries; further ones are not
  // shown.
  for (std::size_t i = 0; i < geräte.size() && i < 8; ++i) {
    QAction* eintrag = Aktion("mnuMidiAusgabegerät" + std::to_string(i));
    eintrag->setText(Q(geräte[i]));
    eintrag->setVisible(true);
  }
  Aktion("mnuMidiBar3")->setVisible(true);
  // The first device starts selected.
  Aktion("mnuMidiAusgabegerät0")->setChecked(true);
}

void frmMain::MDIForm_Load() {
  base::LogAufruf("MDIForm_Load");
  // Language check marks, texts and captions come first, so that any message from the font check
  // below appears in the chosen language.
  SprachHäkchen();
  texts::SetTexte();
  SetStrings();
  if (CheckKorvalinFont && !CheckKorvalinFont(*this)) {
    // Queued with 0 delay so that the quit happens once the event loop is running.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return;
  }
  EditionAnwenden();
  setWindowTitle(QString::fromUtf8(edition_.name));

  // 96 dpi when the window reports none, so the twips conversion never divides by 0.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // The stored geometry is used only when the window does not start maximized.
  maximiertStarten = base::MyGetSetting("Settings", "Maximized", "Yes") == "Yes";
  if (!maximiertStarten) {
    move(ZuPixel(base::MyGetSetting("Settings", "Left", "50"), 50, dpi),
         ZuPixel(base::MyGetSetting("Settings", "Top", "50"), 50, dpi));
    resize(ZuPixel(base::MyGetSetting("Settings", "Width", "10000"), 10000, dpi),
           ZuPixel(base::MyGetSetting("Settings", "Height", "8000"), 8000, dpi));
  }
  if (edition_.kannBearbeiten) {
    const std::string figuren = base::MyGetSetting("Settings", "FigurenToolbar", "0");
    if (base::TextZuZahl(figuren).value_or(0) != 0) Aktion("mnuAnsichtFiguren")->setChecked(true);
    const std::string noten = base::MyGetSetting("Settings", "NotenToolbar", "1");
    // A value other than "1" or "2" leaves both note tool bars unchecked.
    Aktion("mnuViewToolbarNoten1")->setChecked(noten == "1");
    Aktion("mnuViewToolbarNoten2")->setChecked(noten == "2");
  }
  cbZoomFaktor = base::MyGetSetting("Settings", "Zoom", "100%");
  cbZoom->setEditText(Q(cbZoomFaktor));

  if (edition_.hatMidi) MidiGeräteAuflisten();
  // The parts hear of the load after menus, devices and zoom are set up.
  TeileMelden([this](Programmteil& t) { t.Geladen(*this); });

  // Replaces the constructor's table; slot 1 gets the standard and initial options and is then
  // marked deleted again.
  tabelle_ = std::make_unique<app::DokumentTabelle>(edition_.kannBearbeiten);
  auto* eins = tabelle_->Dokument(1);
  options::FigurStandard(eins->optionen);
  options::InitOptionen(eins->optionen);
  tabelle_->SetDeleted(1);
}

// ---- zoom box ----

void frmMain::SetZoomFaktor(const std::string& z) {
  // Only the shown text and zoomAnzeige change; cbZoomFaktor, which is saved on exit, does not.
  base::LogAufruf("SetZoomFaktor", z);
  cbZoom->setEditText(Q(z));
  zoomAnzeige = z;
}

void frmMain::cbZoom_Click() {
  base::LogAufruf("cbZoom_Click");
  const int slot = FindActivDocument();
  // Without an active document a chosen zoom is ignored.
  if (!slot) return;
  const std::string text = cbZoom->currentText().toStdString();
  // An empty choice beeps and gives the focus back to the box instead of zooming.
  if (text.empty()) {
    base::oberfläche().Piep();
    cbZoom->setFocus();
    return;
  }
  cbZoomFaktor = zoomAnzeige = text;
  if (frmDocument* fenster = DokumentFenster(slot)) {
    fenster->zoom();
    fenster->picDocument->setFocus();
  }
}

void frmMain::cbZoom_KeyDown() {
  base::LogAufruf("cbZoom_KeyDown", 13);
  // The typed text is replaced by what layout::ZoomEingabe makes of it, and that is shown and
  // kept. Without an active document the text still changes; only the zoom is skipped.
  const std::string text = layout::ZoomEingabe(cbZoom->currentText().toStdString());
  cbZoom->setEditText(Q(text));
  cbZoomFaktor = zoomAnzeige = text;
  if (frmDocument* fenster = DokumentFenster(FindActivDocument())) {
    fenster->zoom();
    fenster->picDocument->setFocus();
  }
}

void frmMain::cbZoom_LostFocus() {
  // Typed text that was never confirmed is replaced by the last applied zoom.
  if (!zoomAnzeige.empty()) cbZoom->setEditText(Q(zoomAnzeige));
}

void frmMain::mnuViewZoom_Click(int index) {
  // index is the list row, in the order of the zoom menu entries.
  cbZoom->setCurrentIndex(index);
  cbZoom_Click();
}

bool frmMain::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The application's filter: the box is the focus proxy of its line edit and hands it keys and
  // focus changes directly, past any filter on the line edit, so the box itself is watched.
  if (objekt == cbZoom || objekt == cbZoom->lineEdit()) {
    // Plain Return or Enter is consumed here, so the box does not also handle it; with Shift, Ctrl
    // or Alt it passes on.
    if (ereignis->type() == QEvent::KeyPress) {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
          !(taste->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        cbZoom_KeyDown();
        return true;
      }
    } else if (ereignis->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(ereignis)->reason() != Qt::PopupFocusReason) {
      cbZoom_LostFocus();
    }
  }
  // The Insert key toggles the insert mode of the whole program (seen once: at the focus widget,
  // not again while the event travels to its parents); the player and viewer cannot edit.
  if (edition_.kannBearbeiten && ereignis->type() == QEvent::KeyPress && objekt->isWidgetType() &&
      static_cast<QWidget*>(objekt)->window() == this &&
      (objekt == QApplication::focusWidget() || (!QApplication::focusWidget() && objekt == this))) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Auto-repeat is skipped, so holding the key toggles only once.
    if (taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::NoModifier && !taste->isAutoRepeat())
      EinfügeModusSetzen(!base::oberfläche().EinfügeModus());
  }
  return QMainWindow::eventFilter(objekt, ereignis);
}

// ---- status bar, redraw ----

void frmMain::StatusAuffrischen() {
  // tabelle_ can still be null when a window activation arrives during construction.
  const int slot = tabelle_ ? FindActivDocument() : 0;
  auto* d = slot ? tabelle_->Dokument(slot) : nullptr;
  // A cursor line below 0 means no cursor position, so the status is cleared.
  if (d && d->Cursor.linie >= 0)
    edit::SetStatusText(*d);
  else
    SetStatusText("");
}

void frmMain::SetStatusText(const std::string& text) {
  base::LogAufruf("SetStatusText", text);
  lblStatus->setText(Q(text));
}

void frmMain::EinfügeModusSetzen(bool an) {
  base::oberfläche().SetzeEinfügeModus(an);
  // Text 779 marks insert mode; overwrite mode shows nothing.
  lblEinfügen->setText(an ? T(779) : QString());
}

void frmMain::AktivesDokumentNeuZeichnen() {
  base::LogAufruf("AktivesDokumentNeuZeichnen");
  if (frmDocument* fenster = DokumentFenster(FindActivDocument())) fenster->ZeichneSeite();
}

void frmMain::AlleDokumenteNeuZeichnen() {
  base::LogAufruf("AlleDokumenteNeuZeichnen");
  for (auto& [slot, rahmen] : fenster_) {
    auto* d = tabelle_->Dokument(slot);
    // Freed slots are skipped.
    if (!d || d->status.frei) continue;
    // Each document first takes the current global options, so a change made in the options dialog
    // reaches every page.
    options::CopyOptionenG2P(options::aktuelleOptionen, d->optionen);
    static_cast<frmDocument*>(rahmen->widget())->ZeichneSeite();
  }
}

// ---- view, window, help, language ----

void frmMain::mnuViewToolbar_Click() {
  // The editions keep the entry but it does nothing there.
  if (!edition_.kannBearbeiten) {
    // Undoes the check that the click toggled, so the mark keeps matching the tool bar.
    Aktion("mnuViewToolbar")->setChecked(tbToolBar->isVisible());
    return;
  }
  tbToolBar->setVisible(Aktion("mnuViewToolbar")->isChecked());
}

void frmMain::mnuViewStatusBar_Click() { statusBar()->setVisible(Aktion("mnuViewStatusBar")->isChecked()); }

void frmMain::mnuViewRefresh_Click() { AktivesDokumentNeuZeichnen(); }

// Gives the place of window index in a cascade. Example: a 1000x800 area, 4 windows and a step of
// 30 give a size of max(600, 1000 - 90) x max(480, 800 - 90) = 910x710. There is room for
// min(90/30 + 1, 90/30 + 1) = 4 steps, so index 5 wraps to k = 1 and lands at (30, 30).
QRect StaffelPlatz(QSize fläche, int index, int anzahl, int schritt) {
  // Step and count are raised to at least 1, so there is no division by 0 and no negative number
  // of steps.
  schritt = std::max(1, schritt);
  const int stufen = std::max(1, anzahl) - 1;
  // A window never drops below 3/5 of the area and never exceeds it; the size is at least 1x1.
  const QSize grösse = QSize(std::max(fläche.width() * 3 / 5, fläche.width() - stufen * schritt),
                             std::max(fläche.height() * 3 / 5, fläche.height() - stufen * schritt))
                           .boundedTo(fläche)
                           .expandedTo(QSize(1, 1));
  const int platz = std::max(
      1, std::min((fläche.width() - grösse.width()) / schritt + 1, (fläche.height() - grösse.height()) / schritt + 1));
  // Indexes past the room wrap around, so windows start over at the top left instead of leaving
  // the area.
  const int k = std::max(0, index) % platz;
  return {QPoint(k * schritt, k * schritt), grösse};
}

int frmMain::StaffelSchritt() const {
  // One title bar plus 4 pixels, so each title bar shows below the one before; at least 20 pixels.
  return std::max(20, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdiArea) + 4);
}

void frmMain::mnuWindowCascade_Click() {
  // Qt's own cascade sizes each window to its size hint, which leaves a bare title bar; here
  // every window keeps a usable size and shows its page.
  QMdiSubWindow* aktiv = mdiArea->activeSubWindow();
  std::vector<QMdiSubWindow*> fenster;
  // Stacking order runs from back to front; raising in that order keeps it, and minimized or
  // hidden windows keep their places.
  for (QMdiSubWindow* f : mdiArea->subWindowList(QMdiArea::StackingOrder))
    if (!f->isMinimized() && !f->isHidden()) fenster.push_back(f);
  // The active window last, so that it ends in front.
  if (auto it = std::find(fenster.begin(), fenster.end(), aktiv); it != fenster.end()) {
    fenster.erase(it);
    fenster.push_back(aktiv);
  }
  const QSize fläche = mdiArea->viewport()->size();
  const int anzahl = static_cast<int>(fenster.size());
  for (int i = 0; i < anzahl; ++i) {
    // showNormal first, since a maximized window would ignore the new geometry.
    fenster[i]->showNormal();
    fenster[i]->setGeometry(StaffelPlatz(fläche, i, anzahl, StaffelSchritt()));
    fenster[i]->raise();
  }
  if (aktiv) mdiArea->setActiveSubWindow(aktiv);
}

void frmMain::mnuWindowTileHorizontal_Click() {
  // One above the other: each window gets the full width.
  const auto fenster = mdiArea->subWindowList();
  int sichtbar = 0;
  for (auto* f : fenster)
    if (!f->isMinimized()) ++sichtbar;
  if (sichtbar == 0) return;
  // Integer division: e.g. 700 pixels for 3 windows gives 233 each, and the last pixel row stays
  // empty.
  const int höhe = mdiArea->viewport()->height() / sichtbar;
  int y = 0;
  for (auto* f : fenster) {
    if (f->isMinimized()) continue;
    f->showNormal();
    f->setGeometry(0, y, mdiArea->viewport()->width(), höhe);
    y += höhe;
  }
}

void frmMain::mnuWindowTileVertical_Click() {
  const auto fenster = mdiArea->subWindowList();
  int sichtbar = 0;
  for (auto* f : fenster)
    if (!f->isMinimized()) ++sichtbar;
  if (sichtbar == 0) return;
  // Same as the horizontal tiling, but in columns of equal width.
  const int breite = mdiArea->viewport()->width() / sichtbar;
  int x = 0;
  for (auto* f : fenster) {
    if (f->isMinimized()) continue;
    f->showNormal();
    f->setGeometry(x, 0, breite, mdiArea->viewport()->height());
    x += breite;
  }
}

void frmMain::mnuWindowArrangeIcons_Click() {
  // Minimised windows in a row along the bottom.
  int x = 0;
  for (auto* f : mdiArea->subWindowList()) {
    if (!f->isMinimized()) continue;
    // Each icon sits on the bottom edge, to the right of the one before.
    f->move(x, mdiArea->viewport()->height() - f->height());
    x += f->width();
  }
}

void frmMain::FensterListeAufbauen() {
  // The entries of the last opening are removed and deleted first, so the list never grows.
  for (QAction* a : fensterListe_) {
    mnuWindow_->removeAction(a);
    delete a;
  }
  fensterListe_.clear();
  const auto liste = mdiArea->subWindowList();
  // Without windows not even the separator is added.
  if (liste.isEmpty()) return;
  fensterListe_.push_back(mnuWindow_->addSeparator());
  int nr = 1;
  for (QMdiSubWindow* f : liste) {
    QString titel = f->windowTitle();
    // Qt's "[*]" marker becomes "*" for a changed document and disappears otherwise.
    titel.replace(QStringLiteral("[*]"), f->isWindowModified() ? QStringLiteral("*") : QString());
    // Entries are numbered from 1 with "&" before the number, so it can be chosen from the
    // keyboard.
    auto* aktion = mnuWindow_->addAction(QStringLiteral("&%1 %2").arg(nr++).arg(titel));
    aktion->setCheckable(true);
    aktion->setChecked(f == mdiArea->currentSubWindow());
    connect(aktion, &QAction::triggered, this, [this, f] { mdiArea->setActiveSubWindow(f); });
    fensterListe_.push_back(aktion);
  }
}

void frmMain::HilfeÖffnen(bool suchen) {
  // The help is HTML in the data folder: help/<de|fr>/index.html, or help/index.html.
  const QString ordner = platform::ProgrammDatenOrdner() + QStringLiteral("/help");
  const QString sprache = texts::sprache == texts::Deutsch ? QStringLiteral("de") : QStringLiteral("fr");
  QString seite;
  // Tries the language folder first, then the plain help folder; in each, the wanted page, then
  // index.html. For French and a search this is fr/search.html, fr/index.html, search.html,
  // index.html.
  for (const QString& kandidat : {ordner + '/' + sprache, ordner}) {
    const QString datei = kandidat + (suchen ? QStringLiteral("/search.html") : QStringLiteral("/index.html"));
    const QString inhalt = kandidat + QStringLiteral("/index.html");
    if (QFileInfo::exists(datei)) {
      seite = datei;
      break;
    }
    if (QFileInfo::exists(inhalt)) {
      seite = inhalt;
      break;
    }
  }
  if (seite.isEmpty()) {
    // No page in any candidate folder: message 206 with the window title.
    texts::Meldung(206, base::Knöpfe::OK, base::Symbol::Information, windowTitle().toStdString());
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(seite)))
    texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {}, {1, seite.toStdString()});
}

void frmMain::mnuHelpContents_Click() { HilfeÖffnen(false); }
void frmMain::mnuHelpSearch_Click() { HilfeÖffnen(true); }

void frmMain::mnuHelpAbout_Click() {
  frmSplash splash(edition_, false, this);
  ModalZeigen(splash);
  // Redrawn after the modal splash closes.
  AktivesDokumentNeuZeichnen();
}

void frmMain::mnuExtrasSprache_Click(int sprache) {
  const bool geändert = texts::SpracheUmschalten(sprache, [this] { SprachHäkchen(); });
  // Called even when nothing changed, because triggering the checkable entry toggled its mark and
  // it has to match the real language again.
  SprachHäkchen();
  if (!geändert) return;
  // The hook, captions, parts and status bar are updated only when the language really changed.
  if (SpracheGewechselt) SpracheGewechselt(texts::sprache);
  SetStrings();
  TeileMelden([this](Programmteil& t) { t.TexteSetzen(*this); });
  StatusAuffrischen();
}

// ---- closing ----

void frmMain::closeEvent(QCloseEvent* ereignis) {
  // Set by MDIForm_Unload, so a later close request is accepted without asking the parts or
  // windows again.
  if (geschlossen_) {
    ereignis->accept();
    return;
  }
  base::LogAufruf("MDIForm_QueryUnload");
  // The parts hear of the close before any document window is asked.
  TeileMelden([this](Programmteil& t) { t.HauptfensterSchliessen(*this); });
  for (QMdiSubWindow* fenster : mdiArea->subWindowList()) {
    // One window that refuses cancels the whole close; windows closed before it stay closed.
    if (!fenster->close()) {
      ereignis->ignore();
      return;
    }
  }
  MDIForm_Unload();
  ereignis->accept();
}

void frmMain::MDIForm_Unload() {
  base::LogAufruf("MDIForm_Unload");
  // Set first, so a close that arrives during unloading is accepted at once by closeEvent.
  geschlossen_ = true;
  TeileMelden([this](Programmteil& t) { t.HauptfensterEntladen(*this); });
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const bool maximiert = isMaximized();
  base::MySaveSetting("Settings", "Maximized", maximiert ? "Yes" : "No");
  // A maximized window keeps its normal geometry for the next start without maximizing.
  const QRect rahmen = maximiert ? normalGeometry() : geometry();
  const QPoint ort = maximiert ? rahmen.topLeft() : pos();
  // Saved in twips and read back by ZuPixel: 667 pixels at 96 dpi give 10005, which reads back as
  // 667.
  base::MySaveSetting("Settings", "Top", std::to_string(ZuTwips(ort.y(), dpi)));
  base::MySaveSetting("Settings", "Left", std::to_string(ZuTwips(ort.x(), dpi)));
  base::MySaveSetting("Settings", "Height", std::to_string(ZuTwips(rahmen.height(), dpi)));
  base::MySaveSetting("Settings", "Width", std::to_string(ZuTwips(rahmen.width(), dpi)));
  if (edition_.kannBearbeiten) {
    const bool figuren = Aktion("mnuAnsichtFiguren")->isChecked();
    base::MySaveSetting("Settings", "FigurenToolbar", figuren ? "1" : "0");
  }
  base::MySaveSetting("Settings", "Zoom", cbZoomFaktor);
  // The global options go to storage without a document.
  options::SaveOptionen(options::aktuelleOptionen, nullptr);
  delete seiteEinrichten_;
  seiteEinrichten_ = nullptr;
}

// ---- documents ----

int frmMain::FindActivDocument() const {
  // 0 means no document: no current window, one without a frmDocument, or one whose slot is freed.
  base::LogAufruf("FindActivDocument");
  QMdiSubWindow* fenster = mdiArea->currentSubWindow();
  if (!fenster) return 0;
  auto* dok = dynamic_cast<frmDocument*>(fenster->widget());
  if (!dok) return 0;
  const auto* d = tabelle_->Dokument(dok->slot());
  return d && !d->status.frei ? dok->slot() : 0;
}

frmDocument* frmMain::DokumentFenster(int slot) const {
  auto it = fenster_.find(slot);
  // nullptr for any slot without a window, slot 0 included, so callers can pass
  // FindActivDocument's 0.
  return it == fenster_.end() ? nullptr : static_cast<frmDocument*>(it->second->widget());
}

void frmMain::DokumentFensterGeschlossen(int slot) {
  // The status is cleared only when no active document is left.
  fenster_.erase(slot);
  if (!FindActivDocument()) SetStatusText("");
  TeileMelden([this](Programmteil& t) { t.FensterGeschlossen(*this); });
}

bool frmMain::FensterSchliessen(frmDocument& fenster) {
  // Every part has to agree; the first refusal stops the loop and the later parts are not asked.
  for (const auto& t : teile_)
    if (!t->FensterSchliessen(*this, fenster)) return false;
  return true;
}

void frmMain::UndoAnzeigen(frmDocument& fenster) {
  TeileMelden([&](Programmteil& t) { t.UndoAnzeigen(*this, fenster); });
}

void frmMain::EigenschaftenAnzeigen(frmDocument& fenster) {
  TeileMelden([&](Programmteil& t) { t.EigenschaftenAnzeigen(*this, fenster); });
}

frmDocument* frmMain::FensterAnlegen(int slot) {
  // A slot has at most one window; asking again returns the existing one.
  if (auto* vorhanden = DokumentFenster(slot)) return vorhanden;
  auto* dok = new frmDocument(*this, slot);
  QMdiSubWindow* rahmen = mdiArea->addSubWindow(dok);
  // Closing deletes the frame, and its destroyed signal below removes it from fenster_.
  rahmen->setAttribute(Qt::WA_DeleteOnClose);
  rahmen->setWindowIcon(QIcon(QStringLiteral(":/icons/korvalin.svg")));
  // The document window's own menu closes it with the desktop's close keys, Ctrl+W among them;
  // a key that a menu entry of the main window has already is left to that entry, since a key
  // claimed twice does nothing at all.
  if (QMenu* systemmenü = rahmen->systemMenu())
    for (QAction* eintrag : systemmenü->actions()) {
      // A key that an entry in aktionen_ already has is removed from the system menu entry, so
      // that the key belongs to one action only.
      QList<QKeySequence> frei;
      for (const QKeySequence& taste : eintrag->shortcuts())
        if (std::none_of(aktionen_.begin(), aktionen_.end(),
                         [&taste](const auto& a) { return a.second->shortcuts().contains(taste); }))
          frei << taste;
      eintrag->setShortcuts(frei);
    }
  fenster_[slot] = rahmen;
  connect(rahmen, &QObject::destroyed, this, [this, slot, rahmen] {
    auto it = fenster_.find(slot);
    // Erases only if the slot still maps to this frame, so a newer window for the same slot is not
    // removed by the old frame's late destruction.
    if (it != fenster_.end() && it->second == rahmen) fenster_.erase(it);
  });
  return dok;
}

void frmMain::DokumentZeigen(int slot) {
  frmDocument* dok = FensterAnlegen(slot);
  dok->TitelAktualisieren();
  QMdiSubWindow* rahmen = fenster_.at(slot);
  // Only a window that is not yet shown is placed; showing it again keeps its place.
  if (!rahmen->isVisible()) {
    // A new window lies wholly inside the workspace, one step below and right of the windows
    // already there, so that a new user sees it open.
    int andere = 0;
    for (QMdiSubWindow* f : mdiArea->subWindowList())
      if (f != rahmen && f->isVisible() && !f->isMinimized()) ++andere;
    // Offset by the number of other visible windows, with a fixed count of 4 for the size; e.g.
    // two others place it two steps down and right.
    rahmen->setGeometry(StaffelPlatz(mdiArea->viewport()->size(), andere, 4, StaffelSchritt()));
  }
  rahmen->show();
  mdiArea->setActiveSubWindow(rahmen);
  // Zoom and focus come after activation, so that the window sizes and draws as the active
  // document.
  dok->zoom();
  dok->picDocument->setFocus();
}

}  // namespace forms
