/*
 * A tool window shows the figure library bib_ as a tree, with a preview of the current figure
 * above it. FigurenTeil ties it to the main window. Anmelden creates the window hidden and
 * registers the pop-up commands. Geladen restores the geometry, loads the library from its folder
 * and builds the tree. HauptfensterEntladen saves the library and the geometry and then really
 * closes the window. Each tree item stores its library id under kRolleId, so EintragVon maps items
 * to ids and ItemVon maps ids back. bauen_ is raised around changes made by code, so that the
 * itemChanged and expand handlers ignore them. Dragging figures out and dropping notes in goes
 * through the shared edit::dragDaten record: a drop on a folder makes a new figure, and a drop on
 * a figure overwrites it after asking.
 */
#include "app/forms/frm_tools_figuren.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_document.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "edit/figur_einfuegen.h"
#include "edit/ziehen.h"
#include "layout/seite.h"
#include "options/optionen.h"
#include "render/noten_zeichnen.h"
#include "render/primitive.h"
#include "render/qt_zeichenflaeche.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {

// Text numbers for T, texts::GetText and texts::Meldung.
constexpr int kTextCaption = 782, kTextFigur = 781, kTextNeuerOrdner = 434, kTextFigurLöschen = 435,
              kTextOrdnerLöschen = 437, kTextÜberschreiben = 928, kTextZuVieleNoten = 986, kTextAusSelektion = 987;
// Item data role that holds the library id of an entry.
constexpr int kRolleId = Qt::UserRole;
constexpr const char* kAusSelektion = "mnuPopupFigurenAusSelektion";
// The MIME type only marks a drag as the program's own. Its payload stays empty, and the notes
// travel in edit::dragDaten.
const QString kMimeTyp =
    QString::fromUtf8(edit::kZiehenMimeTyp.data(), static_cast<qsizetype>(edit::kZiehenMimeTyp.size()));

// Geometry in the settings is kept in 1/1440 inch; these are the window's design values.
struct Mass {
  const char* schlüssel;
  int standard;
};
constexpr Mass kTop{"FigurenToolbarTop", 1200}, kLeft{"FigurenToolbarLeft", 1200}, kWidth{"FigurenToolbarWidth", 3600},
    kHeight{"FigurenToolbarHeight", 6000};

int AusEinstellung(const Mass& m, int dpi) {
  const double twips =
      base::TextZuZahl(base::MyGetSetting("Settings", m.schlüssel, std::to_string(m.standard))).value_or(m.standard);
  // Example: the default 1200 twips at 96 dpi gives 1200 * 96 / 1440 = 80 pixels. A setting that
  // is not a number falls back to the default.
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}
void Speichern(const Mass& m, int pixel, int dpi) {
  // The inverse: 80 pixels at 96 dpi are stored as 1200.
  base::MySaveSetting("Settings", m.schlüssel, static_cast<int>(std::lround(pixel * 1440.0 / dpi)));
}

}  // namespace

// ---- preview ----

FigurVorschau::FigurVorschau(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("picFigur"));
  setMinimumHeight(60);
  setAutoFillBackground(false);
}

void FigurVorschau::Zeigen(const figuren::Figur* figur) {
  mitFigur_ = figur != nullptr;
  // The notes are copied, so repainting never reads the library entry again.
  noten_ = figur ? figur->noten : std::vector<model::Note>{};
  update();
}

void FigurVorschau::paintEvent(QPaintEvent*) {
  // Grown to at least 1x1 so that a widget of zero size still gets a usable image.
  QImage bild(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  bild.fill(Qt::white);
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  // Dots per metre are dpi / 0.0254, for example 3780 at 96 dpi.
  bild.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  const double proMm = dpi / 25.4;
  // Sizes in millimetres: 378 pixels at 96 dpi are 100 mm.
  const double breite = bild.width() / proMm, höhe = bild.height() / proMm;
  // The preview's scale must not stay behind for the pages, which load the state per line.
  const render::Zeichenzustand vorher = render::zustand();
  {
    render::QtZeichenfläche f(bild, layout::kBildschirm, breite, höhe, bild.width(), bild.height(), dpi, {});
    if (f.Aktiv()) {
      render::SetZeichnungsOptionen(options::aktuelleOptionen);
      render::BerechneFontGrösse(f, options::aktuelleOptionen);
      render::zustand().drucken = false;
      f.DrawWidth = 1;
      // The staff line is drawn at a third of the height.
      const auto y = static_cast<float>(höhe / 3);
      render::MyLine(f, 0, y, static_cast<float>(breite), y, 0, false, false);
      if (mitFigur_ && !noten_.empty()) {
        // A small note before the first note stays inside the picture.
        float x = 3;
        // Example: nenner_klein 8 moves the start from 3 to 8.
        if (noten_.front().nenner_klein > 0) x += 40.0f / static_cast<float>(noten_.front().nenner_klein);
        std::vector<model::Note> noten = noten_;  // drawing keeps its results in the notes
        render::ZeichneFigur(f, x, y, noten, {2, 4}, 20, 1);
      }
    }
  }
  render::zustand() = vorher;
  // The picture is drawn off screen and then copied in one piece.
  QPainter(this).drawImage(0, 0, bild);
}

// ---- the window ----

frmToolsFiguren::frmToolsFiguren(frmMain& haupt, figuren::Bibliothek& bibliothek)
    : QWidget(&haupt, Qt::Tool), haupt_(haupt), bib_(bibliothek) {
  setObjectName(QStringLiteral("frmToolsFiguren"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  picFigur = new FigurVorschau(this);
  tvFiguren = new QTreeWidget(this);
  tvFiguren->setObjectName(QStringLiteral("tvFiguren"));
  tvFiguren->setHeaderHidden(true);
  tvFiguren->setColumnCount(1);
  tvFiguren->setSelectionMode(QAbstractItemView::SingleSelection);
  // Renamed by the pop-up entry or F2, not by a click that selects.
  tvFiguren->setEditTriggers(QAbstractItemView::EditKeyPressed);
  tvFiguren->setContextMenuPolicy(Qt::CustomContextMenu);
  // A double click inserts the figure into the document rather than opening the folder.
  tvFiguren->setExpandsOnDoubleClick(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(picFigur, 1);
  layout->addWidget(tvFiguren, 3);

  connect(tvFiguren, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    // The entry itself decides, not its text: two figures may share a name.
    picFigur->Zeigen(bib_.FigurVon(EintragVon(item)));
  });
  auto leer = [this](QTreeWidgetItem* item) {
    // An opened or closed folder shows the empty staff line; the folder picture follows.
    if (!bauen_) picFigur->Zeigen(nullptr);
    const QStyle::StandardPixmap bild = item->isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon;
    item->setIcon(0, style()->standardIcon(bild));
  };
  connect(tvFiguren, &QTreeWidget::itemExpanded, this, leer);
  connect(tvFiguren, &QTreeWidget::itemCollapsed, this, leer);
  connect(tvFiguren, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { tvFiguren_DblClick(item); });
  connect(tvFiguren, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemUmbenannt(item); });
  connect(tvFiguren, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupZeigen(p); });
  // Figures are dragged out of the tree and notes dropped on it through the program's own drag
  // record, not through the tree's model.
  tvFiguren->viewport()->setAcceptDrops(true);
  // The filter receives the viewport's mouse and drag events before the tree does.
  tvFiguren->viewport()->installEventFilter(this);
}

void frmToolsFiguren::Form_Load() {
  base::LogAufruf("Form_Load", "frmToolsFiguren");
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  move(AusEinstellung(kLeft, dpi), AusEinstellung(kTop, dpi));
  // At least 80x120 pixels, so that a bad setting cannot shrink the window to nothing.
  resize(std::max(80, AusEinstellung(kWidth, dpi)), std::max(120, AusEinstellung(kHeight, dpi)));
  SetStrings();
}

void frmToolsFiguren::SetStrings() {
  base::LogAufruf("SetStrings", "frmToolsFiguren");
  setWindowTitle(T(kTextCaption));
  if (QTreeWidgetItem* wurzel = tvFiguren->topLevelItem(0)) {
    // Only the root's text depends on the language; bauen_ keeps ItemUmbenannt from treating the
    // change as a rename.
    bauen_ = true;
    wurzel->setText(0, T(figuren::kTextWurzel));
    bauen_ = false;
  }
}

void frmToolsFiguren::GeometrieSpeichern() {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  Speichern(kTop, pos().y(), dpi);
  Speichern(kLeft, pos().x(), dpi);
  Speichern(kWidth, width(), dpi);
  Speichern(kHeight, height(), dpi);
}

void frmToolsFiguren::closeEvent(QCloseEvent* ereignis) {
  base::LogAufruf("Form_Unload", "frmToolsFiguren");
  // Only the shutdown from HauptfensterEntladen really closes the window. A user's close just
  // hides it and unchecks the view menu entry.
  if (terminateApplication) {
    ereignis->accept();
    return;
  }
  ereignis->ignore();
  hide();
  if (QAction* a = haupt_.Aktion("mnuAnsichtFiguren")) a->setChecked(false);
}

QTreeWidgetItem* frmToolsFiguren::ItemAnlegen(int id, QTreeWidgetItem* eltern) {
  // The id must exist in the library, since the entry is used without a check.
  const figuren::Eintrag& e = *bib_.Finden(id);
  auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(tvFiguren);
  item->setData(0, kRolleId, id);
  const bool ordner = e.art != figuren::EintragArt::Figur;
  item->setText(0, e.art == figuren::EintragArt::Wurzel ? T(figuren::kTextWurzel) : Q(e.text));
  item->setIcon(0, style()->standardIcon(ordner ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
  if (e.art != figuren::EintragArt::Wurzel) item->setFlags(item->flags() | Qt::ItemIsEditable);
  // Children missing from the library are skipped, and their subtrees with them.
  for (int kind : e.kinder)
    if (bib_.Finden(kind)) ItemAnlegen(kind, item);
  return item;
}

void frmToolsFiguren::BaumAufbauen() {
  bauen_ = true;
  tvFiguren->clear();
  QTreeWidgetItem* wurzel = ItemAnlegen(figuren::Bibliothek::kWurzel, nullptr);
  wurzel->setExpanded(true);
  // After a rebuild nothing is selected and the preview is empty.
  tvFiguren->setCurrentItem(nullptr);
  picFigur->Zeigen(nullptr);
  bauen_ = false;
}

int frmToolsFiguren::EintragVon(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  bool ok = false;
  const int id = item->data(0, kRolleId).toInt(&ok);
  // Returns -1 for no item, for data that is not a number and for an id the library no longer has.
  return ok && bib_.Finden(id) ? id : -1;
}

QTreeWidgetItem* frmToolsFiguren::ItemVon(int id) const {
  // Linear search over every item in the tree.
  for (QTreeWidgetItemIterator it(tvFiguren); *it; ++it)
    if (EintragVon(*it) == id) return *it;
  return nullptr;
}

int frmToolsFiguren::AusgewählterEintrag() const { return EintragVon(tvFiguren->currentItem()); }

void frmToolsFiguren::Auswählen(int id) {
  if (QTreeWidgetItem* item = ItemVon(id)) tvFiguren->setCurrentItem(item);
}

dokument::Dokument* frmToolsFiguren::AktivesDokument() const {
  frmDocument* fenster = haupt_.DokumentFenster(haupt_.FindActivDocument());
  // Null when no document window is active.
  return fenster ? &fenster->dok() : nullptr;
}

// ---- pop-up menu ----

void frmToolsFiguren::PopupZeigen(const QPoint& punkt) {
  QTreeWidgetItem* item = tvFiguren->itemAt(punkt);
  if (item) tvFiguren->setCurrentItem(item);
  // A click on empty space passes -1.
  PopupVorbereiten(item ? EintragVon(item) : -1);
  if (QMenu* menü = haupt_.Aktion("mnuPopupFiguren")->menu()) menü->exec(tvFiguren->viewport()->mapToGlobal(punkt));
}

void frmToolsFiguren::PopupVorbereiten(int id) {
  const bool ordner = bib_.IstOrdner(id);
  const bool wurzel = id == figuren::Bibliothek::kWurzel;
  haupt_.Aktion("mnuPopupFigurenEinfügen")->setEnabled(ordner);
  // Delete and rename are off for the root and for empty space. Save is always on and save-as
  // always off.
  haupt_.Aktion("mnuPopupFigurenLöschen")->setEnabled(id >= 0 && !wurzel);
  haupt_.Aktion("mnuPopupFigurenUmbenennen")->setEnabled(id >= 0 && !wurzel);
  haupt_.Aktion("mnuPopupFigurenSpeichern")->setEnabled(true);
  haupt_.Aktion("mnuPopupFigurenSpeichernUnter")->setEnabled(false);
  if (QAction* aus = mnuPopupFigurenAusSelektion) {
    aus->setText(T(kTextAusSelektion));
    const dokument::Dokument* d = AktivesDokument();
    // Needs a chosen entry and an active document whose selection gives notes.
    aus->setEnabled(id >= 0 && d && !edit::SelektionAlsNoten(*d).empty());
  }
}

void frmToolsFiguren::mnuPopupFigurenEinfügen_Click() {
  const int eltern = AusgewählterEintrag();
  if (!bib_.IstOrdner(eltern)) return;
  // The folder takes a slot of the table, as the figures do.
  bib_.SlotAnlegen();
  const int id = bib_.OrdnerAnlegen(eltern, texts::GetText(kTextNeuerOrdner));
  // A failed folder leaves the tree as it was, with a beep.
  if (id < 0) {
    base::oberfläche().Piep();
    return;
  }
  QTreeWidgetItem* item = ItemVon(eltern);
  bauen_ = true;
  QTreeWidgetItem* neu = ItemAnlegen(id, item);
  bauen_ = false;
  // The parent is the selected entry, so its item is found.
  item->setExpanded(true);
  tvFiguren->setCurrentItem(neu);
}

void frmToolsFiguren::mnuPopupFigurenLöschen_Click() {
  const int id = AusgewählterEintrag();
  const figuren::Eintrag* e = bib_.Finden(id);
  if (!e || e->art == figuren::EintragArt::Wurzel) return;
  const int frage = e->art == figuren::EintragArt::Figur ? kTextFigurLöschen : kTextOrdnerLöschen;
  // Only Yes deletes; No and Cancel both keep the entry. The entry's name is passed to the
  // message.
  if (texts::Meldung(frage, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage, {}, {e->text}) != base::Antwort::Ja)
    return;
  // The item is looked up first, because after Entfernen ItemVon could no longer match it to its
  // id.
  QTreeWidgetItem* item = ItemVon(id);
  bib_.Entfernen(id);
  // Deleting the item removes its whole subtree; the preview then follows the new current item.
  delete item;
  picFigur->Zeigen(bib_.FigurVon(AusgewählterEintrag()));
}

void frmToolsFiguren::mnuPopupFigurenUmbenennen_Click() {
  const int id = AusgewählterEintrag();
  if (id < 0 || id == figuren::Bibliothek::kWurzel) return;
  tvFiguren->editItem(ItemVon(id), 0);
}

void frmToolsFiguren::mnuPopupFigurenSpeichern_Click() { figuren::WriteFigurLibrary(bib_); }

void frmToolsFiguren::ItemUmbenannt(QTreeWidgetItem* item) {
  // setText by code also emits itemChanged; those calls are skipped here.
  if (bauen_) return;
  const int id = EintragVon(item);
  const figuren::Eintrag* e = bib_.Finden(id);
  if (!e || e->art == figuren::EintragArt::Wurzel) return;
  const std::string text = item->text(0).toStdString();
  // An edit that ends without a change does nothing.
  if (text == e->text) return;
  // An empty name would leave an entry nobody can see: the old one stays.
  if (text.empty()) {
    bauen_ = true;
    item->setText(0, Q(e->text));
    bauen_ = false;
    return;
  }
  base::LogAufruf("tvFiguren_AfterLabelEdit", text);
  bib_.Umbenennen(id, text);
}

// ---- figures and notes ----

std::vector<model::Note> frmToolsFiguren::FigurNoten(int id) const {
  const figuren::Figur* f = bib_.FigurVon(id);
  return f ? f->noten : std::vector<model::Note>{};
}

std::string frmToolsFiguren::FigurKey(int id) const {
  const figuren::Eintrag* e = bib_.Finden(id);
  // Example: slot 7 gives "FigurLib7". Folders, the root and unknown ids give an empty key.
  return e && e->art == figuren::EintragArt::Figur ? "FigurLib" + std::to_string(e->slot) : std::string();
}

bool frmToolsFiguren::FigurToDragData(int id) {
  base::LogAufruf("FigurToDragData", FigurKey(id));
  std::vector<model::Note> noten = FigurNoten(id);
  // An empty figure is never dragged, and the drag record is left untouched.
  if (noten.empty()) return false;
  edit::DragDaten& dd = edit::dragDaten();
  // Cleared first, so no field of an earlier drag is left behind.
  edit::DragDatenLeeren();
  dd.noten = std::move(noten);
  dd.figurKey = FigurKey(id);
  dd.gueltig = true;
  return true;
}

void frmToolsFiguren::FigurZiehen() {
  auto* daten = new QMimeData;
  daten->setData(kMimeTyp, QByteArray());
  auto* drag = new QDrag(tvFiguren);
  drag->setMimeData(daten);
  drag->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  // A figure stays in the library: it is copied to where it is dropped.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  // Dropped, cancelled or let go outside: the drag is over.
  edit::DragDatenLeeren();
  DropZielSetzen(-1);
  tasteGedrueckt_ = false;
}

void frmToolsFiguren::DropZielSetzen(int id) {
  if (id == dropZiel_) return;
  bauen_ = true;
  // bauen_ covers both background changes, because setData also emits itemChanged.
  if (QTreeWidgetItem* alt = dropZiel_ >= 0 ? ItemVon(dropZiel_) : nullptr) alt->setData(0, Qt::BackgroundRole, {});
  dropZiel_ = id;
  if (QTreeWidgetItem* neu = id >= 0 ? ItemVon(id) : nullptr) {
    QColor farbe = palette().color(QPalette::Highlight);
    farbe.setAlpha(90);
    // Highlight colour at alpha 90 of 255, so the entry's text shows through.
    neu->setBackground(0, farbe);
  }
  bauen_ = false;
}

bool frmToolsFiguren::tvFiguren_DragOver(const QPoint& punkt) {
  const edit::DragDaten& dd = edit::dragDaten();
  // -1 when the drag carries no notes or the pointer is not over an entry.
  const int ziel = dd.gueltig && !dd.noten.empty() ? EintragVon(tvFiguren->itemAt(punkt)) : -1;
  DropZielSetzen(ziel);
  // A figure onto itself is refused (the drag shows so).
  return ziel >= 0 && (dd.figurKey.empty() || dd.figurKey != FigurKey(ziel));
}

void frmToolsFiguren::tvFiguren_DragDrop(const QPoint& punkt) {
  base::LogAufruf("tvFiguren_DragDrop", punkt.x(), punkt.y());
  // The drag ends here, whatever the drop makes; the question below must not find it open.
  const edit::DragDaten dd = edit::dragDaten();
  edit::DragDatenLeeren();
  tasteGedrueckt_ = false;
  const int ziel = EintragVon(tvFiguren->itemAt(punkt));
  if (dd.gueltig && ziel >= 0) {
    // The target stays marked while the question about it is open.
    DropZielSetzen(ziel);
    const bool selbst = !dd.figurKey.empty() && dd.figurKey == FigurKey(ziel);
    // A figure dropped on itself is passed as its own source, and NotenAblegen refuses it.
    NotenAblegen(ziel, dd.noten, selbst ? ziel : -1);
  }
  // The highlight goes once the question has been answered.
  DropZielSetzen(-1);
}

bool frmToolsFiguren::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt != tvFiguren->viewport()) return QWidget::eventFilter(objekt, ereignis);
  switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
      // The tree selects the entry as ever; a left press on a figure may begin a drag.
      const auto& e = static_cast<QMouseEvent&>(*ereignis);
      const int id = EintragVon(tvFiguren->itemAt(e.position().toPoint()));
      // Only a left press on a figure can start a drag; folders and the root cannot.
      tasteGedrueckt_ = ziehenOffen_ = e.button() == Qt::LeftButton && bib_.FigurVon(id) != nullptr;
      druckFigur_ = id;
      druckPunkt_ = e.position().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      const auto& e = static_cast<QMouseEvent&>(*ereignis);
      if (!(e.buttons() & Qt::LeftButton) || !tasteGedrueckt_ || !ziehenOffen_ ||
          (e.position().toPoint() - druckPunkt_).manhattanLength() < QApplication::startDragDistance())
        return false;
      // Cleared first, so one press starts at most one drag.
      ziehenOffen_ = false;
      if (FigurToDragData(druckFigur_)) FigurZiehen();
      // The move is consumed, so the tree does not act on it as well.
      return true;
    }
    case QEvent::MouseButtonRelease:
      tasteGedrueckt_ = false;
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto& e = static_cast<QDragMoveEvent&>(*ereignis);
      const bool noten =
          e.mimeData()->hasFormat(kMimeTyp) && edit::dragDaten().gueltig && !edit::dragDaten().noten.empty();
      const bool hier = noten && tvFiguren_DragOver(e.position().toPoint());
      // Notes entering are taken wherever they enter, so that their moves come here; each move
      // says whether the entry under the pointer takes them.
      if (hier || (noten && ereignis->type() == QEvent::DragEnter))
        e.acceptProposedAction();
      else
        e.ignore();
      // These drag events never reach the tree's own drag handling.
      return true;
    }
    case QEvent::DragLeave:
      DropZielSetzen(-1);
      return true;
    case QEvent::Drop: {
      auto& e = static_cast<QDropEvent&>(*ereignis);
      // Drops that are not the program's own are refused.
      if (!e.mimeData()->hasFormat(kMimeTyp)) {
        e.ignore();
        return true;
      }
      e.acceptProposedAction();
      tvFiguren_DragDrop(e.position().toPoint());
      return true;
    }
    default:
      return QWidget::eventFilter(objekt, ereignis);
  }
}

bool frmToolsFiguren::NotenAblegen(int ziel, const std::vector<model::Note>& noten, int gezogeneFigur) {
  base::LogAufruf("DragDataToFigur", ziel, static_cast<int>(noten.size()));
  const figuren::Eintrag* e = bib_.Finden(ziel);
  // ziel equal to gezogeneFigur is a figure dropped on itself.
  if (!e || noten.empty() || ziel == gezogeneFigur) return false;
  if (noten.size() > static_cast<std::size_t>(figuren::kMaxFigurNoten)) {
    // Too many notes are refused with a warning, and nothing changes.
    texts::Meldung(kTextZuVieleNoten, base::Knöpfe::OK, base::Symbol::Ausrufezeichen);
    return false;
  }
  // A figure target is overwritten only after Yes; a folder target gets a new figure.
  if (e->art == figuren::EintragArt::Figur) {
    if (texts::Meldung(kTextÜberschreiben, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return false;
    bib_.NotenSetzen(ziel, noten);
    picFigur->Zeigen(bib_.FigurVon(AusgewählterEintrag()));
    return true;
  }
  // Example: with 5 figures the new one is named text 781 followed by 6.
  const int slot = bib_.anzFiguren() + 1;
  const int id = bib_.FigurAnlegen(ziel, texts::GetText(kTextFigur) + std::to_string(slot), noten);
  if (id < 0) return false;
  // ziel was found in the library, so its item exists in the tree.
  QTreeWidgetItem* ordner = ItemVon(ziel);
  bauen_ = true;
  QTreeWidgetItem* neu = ItemAnlegen(id, ordner);
  bauen_ = false;
  ordner->setExpanded(true);
  tvFiguren->setCurrentItem(neu);
  return true;
}

void frmToolsFiguren::tvFiguren_DblClick(QTreeWidgetItem* item) {
  base::LogAufruf("tvFiguren_DblClick");
  const std::vector<model::Note> noten = FigurNoten(EintragVon(item));
  dokument::Dokument* d = AktivesDokument();
  // Folders have no notes, so a double click on a folder does nothing.
  if (noten.empty() || !d) return;
  edit::FigurEinfügen(*d, noten);
}

void frmToolsFiguren::NeueFigurAusSelektion() {
  dokument::Dokument* d = AktivesDokument();
  const int ziel = AusgewählterEintrag();
  const std::vector<model::Note> noten = d ? edit::SelektionAlsNoten(*d) : std::vector<model::Note>{};
  // Beeps when the document gives no notes, when there is no document or when no entry is chosen.
  if (noten.empty() || ziel < 0) {
    base::oberfläche().Piep();
    return;
  }
  // NotenAblegen decides between a new figure in a folder and overwriting a figure.
  NotenAblegen(ziel, noten);
}

// ---- the editor's part ----

void FigurenTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  // The window is owned by the main window and stays hidden until Geladen.
  fenster_ = new frmToolsFiguren(fenster, bib_);
  fenster_->hide();
  fenster.BefehlSetzen("mnuAnsichtFiguren", [this] { mnuAnsichtFiguren_Click(); });
  fenster.BefehlSetzen("mnuPopupFigurenEinfügen", [this] { fenster_->mnuPopupFigurenEinfügen_Click(); });
  fenster.BefehlSetzen("mnuPopupFigurenLöschen", [this] { fenster_->mnuPopupFigurenLöschen_Click(); });
  fenster.BefehlSetzen("mnuPopupFigurenUmbenennen", [this] { fenster_->mnuPopupFigurenUmbenennen_Click(); });
  fenster.BefehlSetzen("mnuPopupFigurenSpeichern", [this] { fenster_->mnuPopupFigurenSpeichern_Click(); });
  // Making a figure of the selected notes without dragging them.
  if (QMenu* menü = fenster.Aktion("mnuPopupFiguren")->menu()) {
    menü->addSeparator();
    QAction* aus = menü->addAction(T(kTextAusSelektion));
    aus->setObjectName(QString::fromUtf8(kAusSelektion));
    // PopupVorbereiten labels and enables this action; without the menu the member is left as it
    // was.
    fenster_->mnuPopupFigurenAusSelektion = aus;
    QObject::connect(aus, &QAction::triggered, fenster_, [this] {
      base::LogAufruf(std::string(kAusSelektion) + "_Click");
      fenster_->NeueFigurAusSelektion();
    });
  }
}

void FigurenTeil::Geladen(frmMain& fenster) {
  // Geometry and texts come first, then the library, then the tree that is built from it.
  fenster_->Form_Load();
  std::string pfad = ordner;
  // Without a set folder, a subfolder of the user's writable generic data location is used.
  if (pfad.empty())
    pfad = (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Korvalin"))
               .toStdString();
  figuren::FigurInit(bib_, pfad);
  fenster_->BaumAufbauen();
  // Shown only if the view menu entry is checked.
  if (fenster.Aktion("mnuAnsichtFiguren")->isChecked()) fenster_->show();
}

void FigurenTeil::mnuAnsichtFiguren_Click() {
  // The entry has already changed its check mark.
  if (f_->Aktion("mnuAnsichtFiguren")->isChecked()) {
    // The language may have changed since the window was last shown.
    fenster_->SetStrings();
    fenster_->show();
    fenster_->raise();
  } else {
    fenster_->hide();
  }
}

void FigurenTeil::HauptfensterEntladen(frmMain&) {
  // Set before close, so that closeEvent accepts instead of hiding.
  fenster_->terminateApplication = true;
  figuren::WriteFigurLibrary(bib_);
  // Saved while the window still has its final position and size.
  fenster_->GeometrieSpeichern();
  fenster_->close();
}

}  // namespace forms
