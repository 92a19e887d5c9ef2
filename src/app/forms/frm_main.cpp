#include "app/forms/frm_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <cmath>
#include <fstream>

#include "app/forms/frm_datei_neu.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_midi_mischen.h"
#include "app/forms/frm_seite_einrichten.h"
#include "app/forms/frm_splash.h"
#include "app/forms/frm_statistik.h"
#include "app/forms/haken.h"
#include "app/forms/qt_oberflaeche.h"
#include "app/forms/seiten_zeichner.h"
#include "app/forms/wiedergabe.h"
#include "app/neu.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "edit/cursor.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "midi/midi_export.h"
#include "midi/statistik.h"
#include "midi/wav_export.h"
#include "options/forms/optionen_befehl.h"
#include "options/optionen.h"
#include "options/optionen_dialog_regeln.h"
#include "platform/pfade.h"
#include "platform/qt_einstellungen.h"
#include "render/schrift_pruefung.h"
#include "texts/meldungen.h"
#include "texts/sprachwahl.h"
#include "texts/texte.h"

namespace forms {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString T(int n) { return Q(texts::GetText(n)); }

// The tool bar in the order of its 29 positions; "" is a separator.
struct Knopf {
  const char* key;
  int tipp;
};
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

// Simple pictures for the buttons that have no standard icon.
QIcon Bildchen(const std::string& key, QStyle* stil) {
  if (key == "New") return stil->standardIcon(QStyle::SP_FileIcon);
  if (key == "Open") return stil->standardIcon(QStyle::SP_DialogOpenButton);
  if (key == "Save") return stil->standardIcon(QStyle::SP_DialogSaveButton);
  if (key == "MidiAusgabeStop") return stil->standardIcon(QStyle::SP_MediaStop);
  QPixmap bild(24, 24);
  bild.fill(Qt::transparent);
  QPainter m(&bild);
  m.setRenderHint(QPainter::Antialiasing);
  m.setPen(QPen(Qt::black, 1.5));
  if (key == "Print") {
    m.drawRect(4, 10, 16, 8);
    m.fillRect(QRectF(7, 3, 10, 7), Qt::white);
    m.drawRect(QRectF(7, 3, 10, 7));
    m.fillRect(QRectF(7, 15, 10, 6), Qt::white);
    m.drawRect(QRectF(7, 15, 10, 6));
  } else if (key == "Cut") {
    m.drawEllipse(QPointF(7, 18), 3, 3);
    m.drawEllipse(QPointF(17, 18), 3, 3);
    m.drawLine(QPointF(9, 16), QPointF(16, 3));
    m.drawLine(QPointF(15, 16), QPointF(8, 3));
  } else if (key == "Copy") {
    m.drawRect(QRectF(4, 3, 11, 13));
    m.fillRect(QRectF(9, 8, 11, 13), Qt::white);
    m.drawRect(QRectF(9, 8, 11, 13));
  } else if (key == "Paste") {
    m.fillRect(QRectF(5, 4, 14, 17), QColor(0xC8, 0xA0, 0x60));
    m.drawRect(QRectF(5, 4, 14, 17));
    m.fillRect(QRectF(9, 2, 6, 4), Qt::gray);
    m.fillRect(QRectF(9, 10, 11, 12), Qt::white);
    m.drawRect(QRectF(9, 10, 11, 12));
  } else if (key == "Undo" || key == "Redo") {
    if (key == "Redo") m.translate(24, 0), m.scale(-1, 1);
    QPainterPath bogen;
    bogen.moveTo(7, 10);
    bogen.cubicTo(12, 4, 22, 8, 18, 18);
    m.drawPath(bogen);
    m.drawLine(QPointF(7, 10), QPointF(7, 4));
    m.drawLine(QPointF(7, 10), QPointF(13, 11));
  } else if (key.rfind("MidiAusgabe", 0) == 0) {
    QPolygonF dreieck{{5, 4}, {17, 11}, {5, 18}};
    m.setBrush(QColor(0x20, 0x80, 0x20));
    m.drawPolygon(dreieck);
    QFont schrift = m.font();
    schrift.setPixelSize(9);
    schrift.setBold(true);
    m.setFont(schrift);
    const char* zeichen = key == "MidiAusgabeAlles"      ? "A"
                          : key == "MidiAusgabeLinie"    ? "L"
                          : key == "MidiAusgabeAbCursor" ? "C"
                                                         : "S";
    m.drawText(QRectF(13, 13, 11, 11), Qt::AlignCenter, QString::fromLatin1(zeichen));
  } else if (key == "Cresc" || key == "Decresc") {
    const bool cresc = key == "Cresc";
    m.drawLine(QPointF(cresc ? 3 : 21, 12), QPointF(cresc ? 21 : 3, 6));
    m.drawLine(QPointF(cresc ? 3 : 21, 12), QPointF(cresc ? 21 : 3, 18));
  } else if (key == "Teilung") {
    m.drawLine(QPointF(3, 12), QPointF(3, 6));
    m.drawLine(QPointF(3, 6), QPointF(8, 6));
    m.drawLine(QPointF(16, 6), QPointF(21, 6));
    m.drawLine(QPointF(21, 6), QPointF(21, 12));
    m.drawText(QRectF(8, 0, 8, 12), Qt::AlignCenter, QStringLiteral("3"));
    m.drawLine(QPointF(6, 20), QPointF(18, 20));
  } else if (key == "CursorNote") {
    m.drawLine(QPointF(12, 3), QPointF(12, 21));
    m.drawLine(QPointF(8, 3), QPointF(16, 3));
    m.drawLine(QPointF(8, 21), QPointF(16, 21));
  } else if (key == "CursorObjekt") {
    QPolygonF pfeil{{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
    m.setBrush(Qt::white);
    m.drawPolygon(pfeil);
  }
  return QIcon(bild);
}

// Window geometry is kept in 1/1440 inch.
int ZuTwips(int pixel, int dpi) { return static_cast<int>(std::lround(pixel * 1440.0 / dpi)); }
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
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* fenster) {
    if (!fenster) return;
    if (auto* dok = dynamic_cast<frmDocument*>(fenster->widget())) {
      base::LogAufruf("Form_Activate", dok->slot());
      if (fensterHaken().Form_Activate) fensterHaken().Form_Activate(*dok);
    }
  });

  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblEinfügen = new QLabel(this);
  lblEinfügen->setObjectName(QStringLiteral("lblEinfügen"));
  lblEinfügen->setMinimumWidth(60);
  lblEinfügen->setAlignment(Qt::AlignCenter);
  statusBar()->addWidget(lblStatus, 1);
  statusBar()->addPermanentWidget(lblEinfügen);

  MenüsAnlegen();
  WerkzeugleisteAnlegen();
  tabelle_ = std::make_unique<app::DokumentTabelle>();
  tabelle_->SetDeleted(1);  // until start-up takes slot 1
  qApp->installEventFilter(this);
  // A composition read or created gets its cursor at the start of its first line.
  if (!fensterHaken().CursorHome) fensterHaken().CursorHome = edit::CursorHome;
  if (!files::haken().CursorHome) files::haken().CursorHome = edit::CursorHome;
}

frmMain::~frmMain() {
  qApp->removeEventFilter(this);
  // The document windows use the table and this window's members; they go first, closed ones
  // waiting for deletion included.
  for (auto* fenster : mdiArea->findChildren<QMdiSubWindow*>()) {
    fenster->disconnect(this);
    delete fenster;
  }
}

QAction* frmMain::NeueAktion(QMenu* menü, const char* name, void (frmMain::*handler)(), bool aktiv) {
  auto* aktion = menü->addAction(QString::fromUtf8(name));
  aktion->setObjectName(QString::fromUtf8(name));
  aktion->setEnabled(aktiv && handler != nullptr);
  if (handler) {
    connect(aktion, &QAction::triggered, this, [this, handler, name] {
      base::LogAufruf(std::string(name) + "_Click");
      (this->*handler)();
    });
  }
  aktionen_[name] = aktion;
  return aktion;
}

QMenu* frmMain::NeuesMenü(QMenu* eltern, const char* name) {
  QMenu* menü = eltern ? eltern->addMenu(QString::fromUtf8(name)) : menuBar()->addMenu(QString::fromUtf8(name));
  menü->setObjectName(QString::fromUtf8(name));
  menü->menuAction()->setObjectName(QString::fromUtf8(name));
  aktionen_[name] = menü->menuAction();
  return menü;
}

void frmMain::MenüsAnlegen() {
  auto trenner = [this](QMenu* menü, const char* name) {
    QAction* t = menü->addSeparator();
    t->setObjectName(QString::fromUtf8(name));
    aktionen_[name] = t;
  };

  QMenu* datei = NeuesMenü(nullptr, "mnuFile");
  NeueAktion(datei, "mnuFileNew", &frmMain::mnuFileNew_Click);
  NeueAktion(datei, "mnuFileOpen", &frmMain::mnuFileOpen_Click);
  NeueAktion(datei, "mnuFileClose", &frmMain::mnuFileClose_Click);
  trenner(datei, "mnuFileBar1");
  NeueAktion(datei, "mnuFileSave", &frmMain::mnuFileSave_Click);
  NeueAktion(datei, "mnuFileSaveAs", &frmMain::mnuFileSaveAs_Click);
  trenner(datei, "mnuFileBar2");
  NeueAktion(datei, "mnuFileExport", &frmMain::mnuFileExport_Click);
  NeueAktion(datei, "mnuFileStatistik", &frmMain::mnuFileStatistik_Click);
  trenner(datei, "mnuFileBar3");
  NeueAktion(datei, "mnuFileSeiteEinrichten", &frmMain::mnuFileSeiteEinrichten_Click);
  NeueAktion(datei, "mnuFilePrint", &frmMain::mnuFilePrint_Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  trenner(datei, "mnuFileBar4");
  for (int i = 0; i < app::kMruEinträge; ++i) {
    auto* aktion = datei->addAction(QString());
    aktion->setObjectName(QStringLiteral("mnuFileMRU%1").arg(i));
    aktion->setVisible(false);
    connect(aktion, &QAction::triggered, this, [this, i] { mnuFileMRU_Click(i); });
    mruAktionen_.push_back(aktion);
  }
  NeueAktion(datei, "mnuFileExit", &frmMain::mnuFileExit_Click);

  // Editing, insertion and the note tool bars belong to later subsystems: shown disabled.
  QMenu* bearbeiten = NeuesMenü(nullptr, "mnuEdit");
  NeueAktion(bearbeiten, "mnuEditUndo")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  NeueAktion(bearbeiten, "mnuEditRedo");
  bearbeiten->addSeparator();
  NeueAktion(bearbeiten, "mnuEditCut")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  NeueAktion(bearbeiten, "mnuEditCopy")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  NeueAktion(bearbeiten, "mnuEditPaste")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  NeueAktion(bearbeiten, "mnuEditCopyTrommelFont")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  bearbeiten->addSeparator();
  NeueAktion(bearbeiten, "mnuEditLinie");
  NeueAktion(bearbeiten, "mnuEditLinieLöschen");

  QMenu* einfügen = NeuesMenü(nullptr, "mnuEinfügen");
  NeueAktion(einfügen, "mnuEinfügenLinie");
  NeueAktion(einfügen, "mnuEinfügenText");
  NeueAktion(einfügen, "mnuEinfügenNote");

  QMenu* ansicht = NeuesMenü(nullptr, "mnuView");
  NeueAktion(ansicht, "mnuViewToolbar", &frmMain::mnuViewToolbar_Click)->setCheckable(true);
  QMenu* noten = NeuesMenü(ansicht, "mnuViewToolbarNoten");
  NeueAktion(noten, "mnuViewToolbarNoten1")->setCheckable(true);
  NeueAktion(noten, "mnuViewToolbarNoten2")->setCheckable(true);
  NeueAktion(ansicht, "mnuAnsichtFiguren")->setCheckable(true);
  NeueAktion(ansicht, "mnuViewStatusBar", &frmMain::mnuViewStatusBar_Click)->setCheckable(true);
  ansicht->addSeparator();
  NeueAktion(ansicht, "mnuViewRefresh", &frmMain::mnuViewRefresh_Click);
  QMenu* zoom = NeuesMenü(ansicht, "mnuViewZoomMenu");
  const char* zoomNamen[] = {"mnuViewZoom400", "mnuViewZoom200", "mnuViewZoom150",          "mnuViewZoom100",
                             "mnuViewZoom50",  "mnuViewZoom25",  "mnuViewZoomSeitenbreite", "mnuViewZoomGanzeSeite"};
  const char* zoomTexte[] = {"&1 400%", "&2 200%", "&3 150%", "&4 100%", "&5 50%", "&6 25%"};
  for (int i = 0; i < 8; ++i) {
    auto* aktion = zoom->addAction(i < 6 ? QString::fromLatin1(zoomTexte[i]) : QString());
    aktion->setObjectName(QString::fromLatin1(zoomNamen[i]));
    aktionen_[zoomNamen[i]] = aktion;
    connect(aktion, &QAction::triggered, this, [this, i] { mnuViewZoom_Click(i); });
  }
  aktionen_["mnuViewToolbar"]->setChecked(true);
  aktionen_["mnuViewStatusBar"]->setChecked(true);

  QMenu* midi = NeuesMenü(nullptr, "mnuMidi");
  NeueAktion(midi, "mnuMidiAllesAbspielen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  NeueAktion(midi, "mnuMidiLinieAbspielen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  NeueAktion(midi, "mnuMidiSelektionAbspielen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  NeueAktion(midi, "mnuMidiAbCursorAbspielen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  NeueAktion(midi, "mnuMidiStoppen");
  NeueAktion(midi, "mnuMidiWiederholen")->setCheckable(true);
  trenner(midi, "mnuMidiBar3");
  aktionen_["mnuMidiBar3"]->setVisible(false);
  auto* geräte = new QActionGroup(this);
  for (int i = 0; i < 8; ++i) {
    auto* aktion = midi->addAction(QString());
    const std::string name = "mnuMidiAusgabegerät" + std::to_string(i);
    aktion->setObjectName(Q(name));
    aktion->setCheckable(true);
    aktion->setVisible(false);
    geräte->addAction(aktion);
    aktionen_[name] = aktion;
  }

  QMenu* extras = NeuesMenü(nullptr, "mnuExtras");
  NeueAktion(extras, "mnuExtrasCrescendo");
  NeueAktion(extras, "mnuExtrasDecrescendo");
  NeueAktion(extras, "mnuExtrasCrescAufheben");
  NeueAktion(extras, "mnuExtrasTeilung");
  trenner(extras, "mnuExtrasBar1");
  QMenu* sprache = NeuesMenü(extras, "mnuExtrasSprache");
  for (int s : {0, 1}) {
    const char* name = s == 0 ? "mnuExtrasSpracheD" : "mnuExtrasSpracheF";
    auto* aktion = sprache->addAction(QString::fromUtf8(name));
    aktion->setObjectName(QString::fromUtf8(name));
    aktion->setCheckable(true);
    aktionen_[name] = aktion;
    // The language command writes its own trace entry.
    connect(aktion, &QAction::triggered, this, [this, s] { mnuExtrasSprache_Click(s); });
  }
  trenner(extras, "mnuExtrasBar2");
  QAction* optionen = NeueAktion(extras, "mnuExtrasOptionen");
  optionen->setEnabled(true);
  connect(optionen, &QAction::triggered, this, [this] {
    mnuExtrasOptionen_Click({this, &edition_, tabelle_.get(), FindActivDocument(), ModalZeigen,
                             [this](int slot) {
                               if (auto* f = DokumentFenster(slot)) f->SetDirty();
                             },
                             [this] { AlleDokumenteNeuZeichnen(); }, [this] { AktivesDokumentNeuZeichnen(); },
                             [this](int slot) {
                               if (auto* f = DokumentFenster(slot)) f->ZeichneSeite();
                             }});
  });

  mnuWindow_ = NeuesMenü(nullptr, "mnuWindow");
  NeueAktion(mnuWindow_, "mnuWindowNewWindow", &frmMain::mnuFileNew_Click);
  NeueAktion(mnuWindow_, "mnuWindowCascade", &frmMain::mnuWindowCascade_Click);
  NeueAktion(mnuWindow_, "mnuWindowTileHorizontal", &frmMain::mnuWindowTileHorizontal_Click);
  NeueAktion(mnuWindow_, "mnuWindowTileVertical", &frmMain::mnuWindowTileVertical_Click);
  NeueAktion(mnuWindow_, "mnuWindowArrangeIcons", &frmMain::mnuWindowArrangeIcons_Click);
  connect(mnuWindow_, &QMenu::aboutToShow, this, [this] { FensterListeAufbauen(); });

  QMenu* hilfe = NeuesMenü(nullptr, "mnuHelp");
  NeueAktion(hilfe, "mnuHelpContents", &frmMain::mnuHelpContents_Click);
  NeueAktion(hilfe, "mnuHelpSearch", &frmMain::mnuHelpSearch_Click);
  hilfe->addSeparator();
  NeueAktion(hilfe, "mnuHelpAbout", &frmMain::mnuHelpAbout_Click);

  // Pop-up menus of the page and the figure window; their commands come with mouse editing.
  QMenu* figuren = NeuesMenü(nullptr, "mnuPopupFiguren");
  for (const char* name : {"mnuPopupFigurenEinfügen", "mnuPopupFigurenLöschen", "mnuPopupFigurenUmbenennen",
                           "mnuPopupFigurenSpeichern", "mnuPopupFigurenSpeichernUnter"})
    NeueAktion(figuren, name);
  QMenu* objekte = NeuesMenü(nullptr, "mnuPopupObjekte");
  NeueAktion(objekte, "mnuPopupObjekteKopieren")->setText(QStringLiteral("Kopieren"));
  NeueAktion(objekte, "mnuPopupObjekteBearbeiten");
  NeueAktion(objekte, "mnuPopupObjekteLöschen");
  QMenu* notenObjekte = NeuesMenü(nullptr, "mnuPopupNotenObjekte");
  NeueAktion(notenObjekte, "mnuPopupNotenObjekteStandardPosition");
  QMenu* ohneObjekt = NeuesMenü(nullptr, "mnuPopupOhneObjekt");
  NeueAktion(ohneObjekt, "mnuPopupOhneObjektTextEinfügen");
  NeueAktion(ohneObjekt, "mnuPopupOhneObjektEinfügen")->setText(QStringLiteral("Einfügen"));
  for (QMenu* popup : {figuren, objekte, notenObjekte, ohneObjekt}) popup->menuAction()->setVisible(false);
}

void frmMain::WerkzeugleisteAnlegen() {
  tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  tbToolBar->setIconSize(QSize(24, 24));
  cbZoom = new QComboBox(this);
  cbZoom->setObjectName(QStringLiteral("cbZoom"));
  cbZoom->setEditable(true);
  cbZoom->setInsertPolicy(QComboBox::NoInsert);
  cbZoom->setCompleter(nullptr);
  cbZoom->setMinimumContentsLength(12);
  cbZoom->lineEdit()->installEventFilter(this);
  connect(cbZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { cbZoom_Click(); });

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
      aktion->setEnabled(false);
    }
    aktion->setObjectName(Q("tbToolBar_" + (key.empty() ? "Trenner" + std::to_string(tbPositionen_.size()) : key)));
    aktion->setData(Q(key));
    tbPositionen_.push_back(aktion);
  }
  // A button runs its menu entry and is enabled with it, so that a subsystem that enables the
  // entry enables the button too. The two cursor buttons have no menu entry.
  auto verbinde = [this](int position, const char* menü) {
    QAction* knopf = tbPositionen_[position];
    QAction* eintrag = aktionen_.at(menü);
    knopf->setEnabled(eintrag->isEnabled());
    connect(eintrag, &QAction::changed, knopf, [knopf, eintrag] { knopf->setEnabled(eintrag->isEnabled()); });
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
  for (const auto& [position, menü] : paare) verbinde(position, menü);
}

QAction* frmMain::Aktion(const std::string& name) const {
  auto it = aktionen_.find(name);
  return it == aktionen_.end() ? nullptr : it->second;
}

QAction* frmMain::ToolbarPosition(int position) const {
  if (position < 1 || position >= static_cast<int>(tbPositionen_.size())) return nullptr;
  return tbPositionen_[position];
}

void frmMain::SetStrings() {
  base::LogAufruf("SetStrings", "frmMain");
  for (const auto& m : texts::MenüTexte(edition_.infoMenüText))
    if (QAction* aktion = Aktion(m.name)) aktion->setText(T(m.nr));
  for (std::size_t p = 1; p < tbPositionen_.size(); ++p) {
    const int tipp = kWerkzeugleiste[p - 1].tipp;
    if (tipp != 0) tbPositionen_[p]->setToolTip(T(tipp));
  }
  cbZoom->setToolTip(T(57));
  {
    const QSignalBlocker sperre(cbZoom);
    cbZoom->clear();
    for (const auto& eintrag : layout::ZoomListe()) cbZoom->addItem(Q(eintrag));
    cbZoom->setEditText(Q(cbZoomFaktor));
  }
  EinfügeModusSetzen(einfügeModus);
}

void frmMain::SprachHäkchen() {
  Aktion("mnuExtrasSpracheD")->setChecked(texts::sprache == texts::Deutsch);
  Aktion("mnuExtrasSpracheF")->setChecked(texts::sprache == texts::Französisch);
}

void frmMain::EditionAnwenden() {
  if (edition_.kannBearbeiten) return;
  for (int p : {2, 4, 5, 8, 9, 10, 12, 13})
    if (auto* a = ToolbarPosition(p)) a->setVisible(false);
  for (int p = 17; p <= 29; ++p)
    if (auto* a = ToolbarPosition(p)) a->setVisible(false);
  for (const char* name :
       {"mnuFileBar1", "mnuFileBar2", "mnuFileExport", "mnuFileNew", "mnuFileSave", "mnuFileSaveAs",
        "mnuFileSeiteEinrichten", "mnuEdit", "mnuEinfügen", "mnuExtrasBar1", "mnuExtrasBar2", "mnuExtrasCrescAufheben",
        "mnuExtrasCrescendo", "mnuExtrasDecrescendo", "mnuExtrasTeilung", "mnuViewToolbarNoten", "mnuAnsichtFiguren"})
    Aktion(name)->setVisible(false);
  // File New exists only in the editor: the Window menu's twin goes with it.
  Aktion("mnuWindowNewWindow")->setVisible(false);
  if (!edition_.hatMidi) Aktion("mnuMidi")->setVisible(false);
}

void frmMain::MidiGeräteAuflisten() {
  std::vector<std::string> geräte;
  if (fensterHaken().MidiGeräte) geräte = fensterHaken().MidiGeräte();
  if (geräte.empty()) {
    Aktion("mnuMidi")->setEnabled(false);
    for (int p = 17; p <= 21; ++p) ToolbarPosition(p)->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < geräte.size() && i < 8; ++i) {
    QAction* eintrag = Aktion("mnuMidiAusgabegerät" + std::to_string(i));
    eintrag->setText(Q(geräte[i]));
    eintrag->setVisible(true);
  }
  Aktion("mnuMidiBar3")->setVisible(true);
  Aktion("mnuMidiAusgabegerät0")->setChecked(true);
}

void frmMain::MDIForm_Load() {
  base::LogAufruf("MDIForm_Load");
  SprachHäkchen();
  texts::SetTexte();
  SetStrings();
  if (fensterHaken().CheckKorvalinFont && !fensterHaken().CheckKorvalinFont(*this)) {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return;
  }
  EditionAnwenden();
  setWindowTitle(QString::fromUtf8(edition_.name));

  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  maximiertStarten = base::MyGetSetting("Settings", "Maximized", "Yes") == "Yes";
  if (!maximiertStarten) {
    move(ZuPixel(base::MyGetSetting("Settings", "Left", "50"), 50, dpi),
         ZuPixel(base::MyGetSetting("Settings", "Top", "50"), 50, dpi));
    resize(ZuPixel(base::MyGetSetting("Settings", "Width", "10000"), 10000, dpi),
           ZuPixel(base::MyGetSetting("Settings", "Height", "8000"), 8000, dpi));
  }
  if (edition_.kannBearbeiten) {
    figurenToolbar_ = base::MyGetSetting("Settings", "FigurenToolbar", "0");
    if (base::TextZuZahl(figurenToolbar_).value_or(0) != 0) Aktion("mnuAnsichtFiguren")->setChecked(true);
    const std::string noten = base::MyGetSetting("Settings", "NotenToolbar", "1");
    Aktion("mnuViewToolbarNoten1")->setChecked(noten == "1");
    Aktion("mnuViewToolbarNoten2")->setChecked(noten == "2");
  }
  cbZoomFaktor = base::MyGetSetting("Settings", "Zoom", "100%");
  cbZoom->setEditText(Q(cbZoomFaktor));

  if (edition_.hatMidi) MidiGeräteAuflisten();
  if (edition_.kannBearbeiten && fensterHaken().FigurInit) fensterHaken().FigurInit(*this);

  tabelle_ = std::make_unique<app::DokumentTabelle>();
  tabelle_->dirtyGesetzt = [this](int slot) {
    if (frmDocument* fenster = DokumentFenster(slot)) fenster->TitelAktualisieren();
  };
  auto* eins = tabelle_->Dokument(1);
  options::FigurStandard(eins->optionen);
  options::InitOptionen(eins->optionen);
  tabelle_->SetDeleted(1);
}

void frmMain::DokumentBeimStartÖffnen(const app::Startdaten& start) {
  if (!start.embedding) {
    if (!start.dateiName.empty()) {
      OpenFile(start.dateiName);
    } else if (edition_.kannBearbeiten) {
      // Slot 1 is taken for the new composition; a cancel frees it again.
      tabelle_->FindFreeIndex();
      auto* eins = tabelle_->Dokument(1);
      eins->titel = app::UnbenanntTitel(1);
      eins->status.dirty = false;
      FileNew(1);
    }
  }
  app::GetFilesMRU(mru);
  MruMenüAnzeigen();
  if (fensterHaken().tbsEigenschaften_Click) fensterHaken().tbsEigenschaften_Click(*this);
}

// ---- documents ----

int frmMain::FindActivDocument() const {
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
  return it == fenster_.end() ? nullptr : static_cast<frmDocument*>(it->second->widget());
}

void frmMain::DokumentFensterGeschlossen(int slot) { fenster_.erase(slot); }

frmDocument* frmMain::FensterAnlegen(int slot) {
  if (auto* vorhanden = DokumentFenster(slot)) return vorhanden;
  auto* dok = new frmDocument(*this, slot);
  QMdiSubWindow* rahmen = mdiArea->addSubWindow(dok);
  rahmen->setAttribute(Qt::WA_DeleteOnClose);
  rahmen->setWindowIcon(QIcon(QStringLiteral(":/icons/korvalin.svg")));
  fenster_[slot] = rahmen;
  connect(rahmen, &QObject::destroyed, this, [this, slot, rahmen] {
    auto it = fenster_.find(slot);
    if (it != fenster_.end() && it->second == rahmen) fenster_.erase(it);
  });
  return dok;
}

void frmMain::DokumentZeigen(int slot) {
  frmDocument* dok = FensterAnlegen(slot);
  dok->TitelAktualisieren();
  QMdiSubWindow* rahmen = fenster_.at(slot);
  if (mdiArea->subWindowList().size() == 1 || !rahmen->isVisible()) {
    rahmen->resize(mdiArea->size() * 0.9);
  }
  rahmen->show();
  mdiArea->setActiveSubWindow(rahmen);
  dok->zoom();
  dok->picDocument->setFocus();
}

void frmMain::FOpenProc() {
  base::LogAufruf("FOpenProc");
  auto name = base::oberfläche().DateiÖffnen(texts::GetText(474), {texts::GetText(473)}, app::verzeichnisse.kvl);
  if (!name || name->empty()) return;
  app::SaveKvlDirectorySetting(*name);
  OpenFile(*name);
  app::UpdateFileMenu(mru, *name);
  MruMenüAnzeigen();
}

void frmMain::OpenFile(const std::string& pfad) {
  base::LogAufruf("OpenFile", pfad);
  if (int offen = tabelle_->FindOpenDocument(pfad)) {
    if (auto it = fenster_.find(offen); it != fenster_.end()) mdiArea->setActiveSubWindow(it->second);
    return;
  }
  if (!std::ifstream(pfad, std::ios::binary).is_open()) {
    texts::Meldung(218, base::Knöpfe::OK, base::Symbol::Keins, {}, {pfad});
    return;
  }
  base::Sanduhr sanduhr;
  const int slot = tabelle_->FindFreeIndex();
  auto& d = *tabelle_->Dokument(slot);
  if (files::KompositionLesenAusDatei(d, pfad, false) == files::LeseErgebnis::NichtGelesen) {
    tabelle_->SetDeleted(slot);
    return;
  }
  d.titel = pfad;
  d.status.dirty = false;
  DokumentZeigen(slot);
}

bool frmMain::FileNew(int slot) {
  base::LogAufruf("FileNew", slot);
  if (!edition_.kannBearbeiten) return false;
  frmDateiNeu& dialog = DateiNeuDialog();
  dialog.buttonPressed = 0;
  ModalZeigen(dialog);
  const int ergebnis = dialog.buttonPressed;
  auto freigeben = [&] {
    if (slot != -1) tabelle_->SetDeleted(slot);
  };
  if (ergebnis == 0) {
    freigeben();
    return false;
  }
  std::string vorlage;
  if (ergebnis == 2) {
    auto name = base::oberfläche().DateiÖffnen(texts::GetText(469), {texts::GetText(473)}, app::verzeichnisse.kvl);
    if (!name || name->empty()) {
      // Without this the given slot would stay taken with no window.
      freigeben();
      return false;
    }
    vorlage = *name;
    app::SaveKvlDirectorySetting(vorlage);
  }
  if (slot == -1) {
    slot = tabelle_->FindFreeIndex();
    auto& d = *tabelle_->Dokument(slot);
    d.titel = app::UnbenanntTitel(slot);
    d.status.dirty = false;
  }
  auto& d = *tabelle_->Dokument(slot);
  frmDocument* fenster = FensterAnlegen(slot);
  app::LinienHaken haken;
  haken.CursorHome = fensterHaken().CursorHome;
  haken.ZoomBerechnen = [fenster](dokument::Dokument&) { fenster->zoom(); };
  if (ergebnis == 1) {
    const app::SeitenFormat format = app::NeuSeitenFormat(dialog.Format());
    app::Neu(d, format.breite, format.höhe, dialog.Wert(dialog.txtAnzahlLinien), dialog.Wert(dialog.txtAnzahlTakte),
             dialog.Wert(dialog.txtTaktbreite), dialog.Wert(dialog.txtZähler), dialog.Wert(dialog.txtNenner),
             static_cast<float>(dialog.Wert(dialog.txtTempo)), dialog.chkWiederholt->isChecked(),
             dialog.chkPrimoScondo->isChecked(), dialog.chkZeilenNumerieren->isChecked(), haken);
    d.status.dirty = false;
  } else {
    app::NeuAbVorlage(
        d, vorlage,
        [](dokument::Dokument& dok, const std::string& pfad) {
          return files::KompositionLesenAusDatei(dok, pfad, true) != files::LeseErgebnis::NichtGelesen;
        },
        haken);
    d.status.dirty = false;
  }
  options::CopyOptionenG2P(options::aktuelleOptionen, d.optionen);
  DokumentZeigen(slot);
  return true;
}

std::string frmMain::GetFileName(const std::string& standard) {
  base::LogAufruf("GetFileName", standard);
  auto name =
      base::oberfläche().DateiSpeichern(texts::GetText(470), {texts::GetText(473)}, app::verzeichnisse.kvl, standard);
  if (!name || name->empty()) return {};
  app::SaveKvlDirectorySetting(*name);
  return *name;
}

bool frmMain::Speichern(int slot, const std::string& name) {
  auto& d = *tabelle_->Dokument(slot);
  const bool ok = files::SaveFileAs(d, name);
  if (auto* fenster = DokumentFenster(slot)) fenster->TitelAktualisieren();
  return ok;
}

void frmMain::mnuFileNew_Click() {
  FileNew(-1);
  if (fensterHaken().tbsEigenschaften_Click) fensterHaken().tbsEigenschaften_Click(*this);
}

void frmMain::mnuFileOpen_Click() { FOpenProc(); }

void frmMain::mnuFileClose_Click() {
  if (QMdiSubWindow* fenster = mdiArea->currentSubWindow()) fenster->close();
}

void frmMain::mnuFileSave_Click() {
  const int slot = FindActivDocument();
  if (!slot || !edition_.kannBearbeiten) return;
  const auto& d = *tabelle_->Dokument(slot);
  std::string name = app::IstUnbenannt(d.titel) ? GetFileName("") : d.titel;
  if (!name.empty()) Speichern(slot, name);
}

void frmMain::mnuFileSaveAs_Click() {
  const int slot = FindActivDocument();
  if (!slot || !edition_.kannBearbeiten) return;
  const auto& d = *tabelle_->Dokument(slot);
  std::string vorschlag = app::IstUnbenannt(d.titel) ? texts::GetText(429) + ".kvl" : d.titel;
  std::string name = GetFileName(vorschlag);
  if (name.empty()) return;
  if (Speichern(slot, name)) {
    app::UpdateFileMenu(mru, name);
    MruMenüAnzeigen();
  }
}

void frmMain::mnuFileMRU_Click(int index) {
  base::LogAufruf("mnuFileMRU_Click", index);
  OpenFile(app::MruPfad(mru, index));
  app::GetFilesMRU(mru);
  MruMenüAnzeigen();
}

void frmMain::MruMenüAnzeigen() {
  for (int i = 0; i < app::kMruEinträge; ++i) {
    QAction* aktion = mruAktionen_[i];
    const std::string& text = mru.captions[i];
    aktion->setSeparator(text == "-");
    aktion->setText(text == "-" ? QString() : Q(text));
    aktion->setVisible(mru.sichtbar[i]);
  }
}

void frmMain::mnuFileExit_Click() { close(); }

// ---- printing, page set-up, export, statistics ----

void frmMain::mnuFilePrint_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& k = tabelle_->Dokument(slot)->komposition;
  if (!drucker_) drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& drucker = *drucker_;
  drucker.setPageOrientation(k.PapierBreite > k.PapierHöhe ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&drucker, this);
  dialog.setWindowTitle(T(439));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (ModalZeigen(dialog) != QDialog::Accepted) return;
  const int kopien = std::max(1, drucker.copyCount());
  drucker.setCopyCount(1);
  for (int i = 0; i < kopien; ++i) {
    if (!DruckeSeite(slot, drucker)) {
      texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {},
                     {static_cast<int>(drucker.printerState()), std::string("QPrinter")});
      return;
    }
  }
}

bool frmMain::DruckeSeite(int slot, QPrinter& drucker) {
  base::LogAufruf("DruckeSeite");
  return SeiteAufGerätZeichnen(*tabelle_->Dokument(slot), drucker, layout::kDrucker);
}

void frmMain::mnuFileSeiteEinrichten_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& k = tabelle_->Dokument(slot)->komposition;
  frmSeiteEinrichten& dialog = SeiteEinrichtenDialog();
  dialog.Vorbelegen(k.PapierHöhe, k.PapierBreite);
  dialog.okWasPressed = false;
  ModalZeigen(dialog);
  if (!dialog.okWasPressed) return;
  const float breite = static_cast<float>(layout::ZahlWert(dialog.txtSeiteBreite->text().toStdString()));
  const float höhe = static_cast<float>(layout::ZahlWert(dialog.txtSeiteHöhe->text().toStdString()));
  const float alteBreite = k.PapierBreite, alteHöhe = k.PapierHöhe;
  frmDocument* fenster = DokumentFenster(slot);
  if (!fenster) return;
  fenster->SeiteÜbernehmen(breite, höhe);
  // A new page size is a change that saving keeps; closing must not drop it unasked.
  if (k.PapierBreite != alteBreite || k.PapierHöhe != alteHöhe) fenster->SetDirty();
  fenster->picDocument->setFocus();
}

void frmMain::mnuFileExport_Click() {
  const std::string filter =
      texts::GetText(431) + "|PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|WAV (*.wav)|*.wav";
  auto name = base::oberfläche().DateiSpeichern(texts::GetText(430), {filter}, app::verzeichnisse.midi, "");
  const int slot = FindActivDocument();
  if (name && !name->empty() && slot) {
    app::SaveMidiDirectorySetting(*name);
    ExportFile(slot, *name);
  }
  AktivesDokumentNeuZeichnen();
}

void frmMain::ExportFile(int slot, const std::string& filename) {
  base::LogAufruf("ExportFile", filename);
  const std::string ende = filename.size() >= 4 ? filename.substr(filename.size() - 4) : filename;
  auto& d = *tabelle_->Dokument(slot);
  if (ende == ".bmp") {
    Bildexport(slot, filename, "BMP");
  } else if (ende == ".png") {
    Bildexport(slot, filename, "PNG");
  } else if (ende == ".emf") {
    base::LogAufruf("ExportToEMF", filename);
    base::Sanduhr sanduhr;
    SeiteAlsEmfExportieren(d, filename);
  } else if (ende == ".mid") {
    if (fensterHaken().MidiExport) fensterHaken().MidiExport(d, filename);
  } else if (ende == ".wav" && edition_.hatMidi) {
    if (app::FileExist(filename) &&
        texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return;
    base::Sanduhr sanduhr;
    std::string fehler;
    if (!midi::ExportToWav(d, filename, fehler)) base::oberfläche().Meldung(fehler);
  } else if (ende == ".svg" || ende == ".pdf") {
    if (app::FileExist(filename) &&
        texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return;
    base::Sanduhr sanduhr;
    const QString datei = Q(filename);
    const QSizeF seiteMm(d.komposition.PapierBreite, d.komposition.PapierHöhe);
    if (ende == ".svg") {
      QSvgGenerator svg;
      svg.setFileName(datei);
      svg.setResolution(300);
      const QSize pixel(static_cast<int>(std::lround(seiteMm.width() / 25.4 * 300)),
                        static_cast<int>(std::lround(seiteMm.height() / 25.4 * 300)));
      svg.setSize(pixel);
      svg.setViewBox(QRect(QPoint(0, 0), pixel));
      svg.setTitle(Q(d.titel));
      svg.setDescription(QStringLiteral("Korvalin SVG-Export"));
      SeiteAufGerätZeichnen(d, svg, layout::kBildschirm);
    } else {
      QPdfWriter pdf(datei);
      pdf.setResolution(600);
      pdf.setPageSize(QPageSize(seiteMm, QPageSize::Millimeter));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setTitle(Q(d.titel));
      pdf.setCreator(QString::fromUtf8(edition_.name));
      SeiteAufGerätZeichnen(d, pdf, layout::kBildschirm);
    }
  }
}

void frmMain::Bildexport(int slot, const std::string& filename, const char* format) {
  base::LogAufruf(std::string("ExportTo") + format, filename);
  if (app::FileExist(filename) &&
      texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
    return;
  QApplication::processEvents();
  frmDocument* fenster = DokumentFenster(slot);
  if (!fenster) return;
  // The page at the current zoom, as large as the page area on screen.
  const double mm = fenster->PixelProMm();
  QImage bild(std::max(1, static_cast<int>(std::lround(fenster->ansicht.breite * mm))),
              std::max(1, static_cast<int>(std::lround(fenster->ansicht.höhe * mm))), QImage::Format_RGB32);
  bild.setDotsPerMeterX(static_cast<int>(std::lround(mm * 1000)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(mm * 1000)));
  bild.fill(Qt::white);
  {
    base::Sanduhr sanduhr;
    SeiteAufGerätZeichnen(*tabelle_->Dokument(slot), bild, layout::kBildschirm);
  }
  bild.save(Q(filename), format);
}

void frmMain::mnuFileStatistik_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& d = *tabelle_->Dokument(slot);
  auto& k = d.komposition;
  k.statAnzSchläge = k.statAnzGrossenoten = 0;
  k.statTime = 0;
  // The viewer's sequencer is silent: it counts nothing.
  if (edition_.hatMidi && fensterHaken().StatistikZählen) fensterHaken().StatistikZählen(d);
  frmStatistik fenster(k.statAnzSchläge, k.statAnzGrossenoten, DauerText(k.statTime), this);
  ModalZeigen(fenster);
  AktivesDokumentNeuZeichnen();
}

frmDateiNeu& frmMain::DateiNeuDialog() {
  if (!dateiNeu_) dateiNeu_ = new frmDateiNeu(this);
  return *dateiNeu_;
}

frmSeiteEinrichten& frmMain::SeiteEinrichtenDialog() {
  if (!seiteEinrichten_) seiteEinrichten_ = new frmSeiteEinrichten(this);
  return *seiteEinrichten_;
}

// ---- zoom box ----

void frmMain::SetZoomFaktor(const std::string& z) {
  base::LogAufruf("SetZoomFaktor", z);
  cbZoom->setEditText(Q(z));
  zoomAnzeige = z;
}

void frmMain::cbZoom_Click() {
  base::LogAufruf("cbZoom_Click");
  const int slot = FindActivDocument();
  if (!slot) return;
  const std::string text = cbZoom->currentText().toStdString();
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
  const std::string text = layout::ZoomEingabe(cbZoom->currentText().toStdString());
  cbZoom->setEditText(Q(text));
  cbZoomFaktor = zoomAnzeige = text;
  if (frmDocument* fenster = DokumentFenster(FindActivDocument())) {
    fenster->zoom();
    fenster->picDocument->setFocus();
  }
}

void frmMain::cbZoom_LostFocus() {
  if (!zoomAnzeige.empty()) cbZoom->setEditText(Q(zoomAnzeige));
}

void frmMain::mnuViewZoom_Click(int index) {
  cbZoom->setCurrentIndex(index);
  cbZoom_Click();
}

bool frmMain::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == cbZoom->lineEdit()) {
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
  // not again while the event travels to its parents).
  if (ereignis->type() == QEvent::KeyPress && objekt->isWidgetType() &&
      static_cast<QWidget*>(objekt)->window() == this &&
      (objekt == QApplication::focusWidget() || (!QApplication::focusWidget() && objekt == this))) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::NoModifier && !taste->isAutoRepeat())
      EinfügeModusSetzen(!einfügeModus);
  }
  return QMainWindow::eventFilter(objekt, ereignis);
}

// ---- status bar, redraw ----

void frmMain::SetStatusText(const std::string& text) {
  base::LogAufruf("SetStatusText", text);
  lblStatus->setText(Q(text));
}

void frmMain::EinfügeModusSetzen(bool an) {
  einfügeModus = an;
  lblEinfügen->setText(an ? T(779) : QString());
  if (auto* qt = dynamic_cast<QtOberfläche*>(&base::oberfläche())) qt->SetzeEinfügeModus(an);
}

void frmMain::AktivesDokumentNeuZeichnen() {
  base::LogAufruf("AktivesDokumentNeuZeichnen");
  if (frmDocument* fenster = DokumentFenster(FindActivDocument())) fenster->ZeichneSeite();
}

void frmMain::AlleDokumenteNeuZeichnen() {
  base::LogAufruf("AlleDokumenteNeuZeichnen");
  for (auto& [slot, rahmen] : fenster_) {
    auto* d = tabelle_->Dokument(slot);
    if (!d || d->status.frei) continue;
    options::CopyOptionenG2P(options::aktuelleOptionen, d->optionen);
    static_cast<frmDocument*>(rahmen->widget())->ZeichneSeite();
  }
}

// ---- view, window, help, language ----

void frmMain::mnuViewToolbar_Click() {
  // The editions keep the entry but it does nothing there.
  if (!edition_.kannBearbeiten) {
    Aktion("mnuViewToolbar")->setChecked(tbToolBar->isVisible());
    return;
  }
  tbToolBar->setVisible(Aktion("mnuViewToolbar")->isChecked());
}

void frmMain::mnuViewStatusBar_Click() { statusBar()->setVisible(Aktion("mnuViewStatusBar")->isChecked()); }

void frmMain::mnuViewRefresh_Click() { AktivesDokumentNeuZeichnen(); }

void frmMain::mnuWindowCascade_Click() { mdiArea->cascadeSubWindows(); }

void frmMain::mnuWindowTileHorizontal_Click() {
  // One above the other: each window gets the full width.
  const auto fenster = mdiArea->subWindowList();
  int sichtbar = 0;
  for (auto* f : fenster)
    if (!f->isMinimized()) ++sichtbar;
  if (sichtbar == 0) return;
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
    f->move(x, mdiArea->viewport()->height() - f->height());
    x += f->width();
  }
}

void frmMain::FensterListeAufbauen() {
  for (QAction* a : fensterListe_) {
    mnuWindow_->removeAction(a);
    delete a;
  }
  fensterListe_.clear();
  const auto liste = mdiArea->subWindowList();
  if (liste.isEmpty()) return;
  fensterListe_.push_back(mnuWindow_->addSeparator());
  int nr = 1;
  for (QMdiSubWindow* f : liste) {
    QString titel = f->windowTitle();
    titel.replace(QStringLiteral("[*]"), f->isWindowModified() ? QStringLiteral("*") : QString());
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
  AktivesDokumentNeuZeichnen();
}

void frmMain::mnuExtrasSprache_Click(int sprache) {
  const bool geändert = texts::SpracheUmschalten(sprache, [this] { SprachHäkchen(); });
  SprachHäkchen();
  if (geändert) SetStrings();
}

// ---- closing ----

void frmMain::closeEvent(QCloseEvent* ereignis) {
  if (geschlossen_) {
    ereignis->accept();
    return;
  }
  base::LogAufruf("MDIForm_QueryUnload");
  for (QMdiSubWindow* fenster : mdiArea->subWindowList()) {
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
  geschlossen_ = true;
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const bool maximiert = isMaximized();
  base::MySaveSetting("Settings", "Maximized", maximiert ? "Yes" : "No");
  // A maximized window keeps its normal geometry for the next start without maximizing.
  const QRect rahmen = maximiert ? normalGeometry() : geometry();
  const QPoint ort = maximiert ? rahmen.topLeft() : pos();
  base::MySaveSetting("Settings", "Top", std::to_string(ZuTwips(ort.y(), dpi)));
  base::MySaveSetting("Settings", "Left", std::to_string(ZuTwips(ort.x(), dpi)));
  base::MySaveSetting("Settings", "Height", std::to_string(ZuTwips(rahmen.height(), dpi)));
  base::MySaveSetting("Settings", "Width", std::to_string(ZuTwips(rahmen.width(), dpi)));
  if (edition_.kannBearbeiten) {
    const bool figuren = Aktion("mnuAnsichtFiguren")->isChecked();
    base::MySaveSetting("Settings", "FigurenToolbar", figuren ? "1" : "0");
  }
  base::MySaveSetting("Settings", "Zoom", cbZoomFaktor);
  options::SaveOptionen(options::aktuelleOptionen, nullptr);
  delete dateiNeu_;
  dateiNeu_ = nullptr;
  delete seiteEinrichten_;
  seiteEinrichten_ = nullptr;
}

// ---- program start ----

int GuiStart(int argc, char** argv, const app::Edition& edition) {
  QApplication anwendung(argc, argv);
  anwendung.setApplicationName(QString::fromUtf8(edition.name));
  anwendung.setWindowIcon(QIcon(QStringLiteral(":/icons/korvalin.svg")));

  platform::QtEinstellungsSpeicher speicher;
  base::SetzeEinstellungsSpeicher(&speicher);
  base::SetzeLogDatei(platform::LogDateiPfad().toStdString());

  frmMain* fenster = nullptr;
  QtOberfläche oberfläche([&fenster]() -> QWidget* { return fenster; }, edition.name);
  oberfläche.statusAnzeige = [&fenster](const std::string& text) {
    if (fenster) fenster->SetStatusText(text);
  };
  base::SetzeOberfläche(&oberfläche);

  // The reader applies a page size of 0 as the default page.
  if (!files::haken().SeiteÜbernehmen)
    files::haken().SeiteÜbernehmen = [](dokument::Dokument& d, float breite, float höhe) {
      layout::SeiteÜbernehmen(d.komposition, breite, höhe);
    };
  if (!files::haken().NotenNeuBerechnen) files::haken().NotenNeuBerechnen = layout::NotenNeuBerechnen;
  // Fonts of text objects: an installed family, or a name that fontconfig resolves to some
  // other family than its fallback for unknown names (so "Arial" counts through Liberation Sans).
  files::haken().SchriftVorhanden = [](const std::string& name) {
    const QString gesucht = QString::fromStdString(name);
    if (QFontDatabase::families().contains(gesucht, Qt::CaseSensitive)) return true;
    const QString aufgelöst = QFontInfo(QFont(gesucht)).family();
    const QString ersatz = QFontInfo(QFont(QStringLiteral("Korvalin-keine-solche-Schrift"))).family();
    return !gesucht.isEmpty() && aufgelöst != ersatz;
  };
  files::haken().ErsteSchrift = []() -> std::string {
    const QStringList familien = QFontDatabase::families();
    return familien.isEmpty() ? std::string("Arial") : familien.first().toStdString();
  };
  if (!fensterHaken().StatistikZählen)
    fensterHaken().StatistikZählen = [](dokument::Dokument& d) { midi::StatistikZählen(d); };
  if (!fensterHaken().MidiExport)
    fensterHaken().MidiExport = [&fenster](dokument::Dokument& d, const std::string& datei) {
      midi::ExportToMidi(d, datei, [&](bool existiert) {
        frmMidiMischen dialog(existiert, d.optionen, fenster);
        ModalZeigen(dialog);
        return dialog.action;
      });
    };
  // The notation font ships with the program and is loaded from its data folder.
  if (!fensterHaken().CheckKorvalinFont)
    fensterHaken().CheckKorvalinFont = [&edition](frmMain&) {
      render::SchriftUmgebung umgebung = render::QtSchriftUmgebung();
      return render::CheckKorvalinFont(
          umgebung, render::KorvalinSchriftDatei(platform::ProgrammDatenOrdner().toStdString()), edition.name);
    };

  std::vector<std::string> argumente(argv + 1, argv + argc);
  const app::Startdaten start = app::ProgrammStart(app::Kommandozeile(argumente));
  options::BenutzerNameLesen(options::aktuelleOptionen);
  app::GetDirectorySettings();

  auto* splash = new frmSplash(edition, true);
  splash->show();
  QApplication::processEvents();

  frmMain hauptfenster(edition);
  fenster = &hauptfenster;
  // Playback: the built-in synthesizer is device -1; its events come back on this thread.
  static QPointer<Wiedergabe> wiedergabe;
  if (edition.hatMidi && !fensterHaken().MidiGeräte) {
    wiedergabe = new Wiedergabe(hauptfenster, StandardAusgabe(&hauptfenster));
    fensterHaken().MidiGeräte = [] { return wiedergabe ? wiedergabe->Geräte() : std::vector<std::string>{}; };
  }
  hauptfenster.MDIForm_Load();
  if (wiedergabe && hauptfenster.Aktion("mnuMidi")->isEnabled()) wiedergabe->Verbinden();
  if (hauptfenster.maximiertStarten)
    hauptfenster.showMaximized();
  else
    hauptfenster.show();
  QPointer<frmSplash> vorne(splash);
  if (vorne) vorne->raise();
  QTimer::singleShot(0, &hauptfenster, [&hauptfenster, start] { hauptfenster.DokumentBeimStartÖffnen(start); });

  // KORVALIN_SCREENSHOT=file.png saves the screen after KORVALIN_SCREENSHOT_MS (default 2000) ms,
  // also while a modal dialog is open (to look at the program on a virtual display).
  if (const QString foto = qEnvironmentVariable("KORVALIN_SCREENSHOT"); !foto.isEmpty()) {
    const int ms = qEnvironmentVariableIsSet("KORVALIN_SCREENSHOT_MS")
                       ? qEnvironmentVariableIntValue("KORVALIN_SCREENSHOT_MS")
                       : 2000;
    QTimer::singleShot(ms, &hauptfenster, [foto] {
      if (QScreen* schirm = QGuiApplication::primaryScreen()) schirm->grabWindow(0).save(foto);
    });
  }
  // KORVALIN_AUTOQUIT=ms closes the window after a while (smoke tests of the installed programs).
  if (int ms = qEnvironmentVariableIntValue("KORVALIN_AUTOQUIT"); ms > 0)
    QTimer::singleShot(ms, &hauptfenster, &QWidget::close);
  int ergebnis = anwendung.exec();
  fenster = nullptr;
  base::SetzeOberfläche(nullptr);
  base::SetzeEinstellungsSpeicher(nullptr);
  return ergebnis;
}

}  // namespace forms
