/*
 * Shows one composition's page in a window. The page is rendered into an off-screen image held by
 * SeitenBild, and paint events only copy that image to the screen. frmDocument keeps the
 * document's view in step with the window size and the main window's zoom, and maps the scroll
 * bars to and from that view. It passes keys, mouse, wheel and drag events to the editing
 * procedures and to the main window's optional SeitenMaus. It registers as an observer of its
 * document, so the editing code calls back for full or per-line redraws, cursor-bar and selection
 * inversions, and stopping or starting the blink timer. Cursor bar and selection are drawn in
 * invert mode, so drawing the same shape twice removes it again.
 */
#include "app/forms/frm_document.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/forms/frm_main.h"
#include "app/forms/haken.h"
#include "app/forms/seiten_zeichner.h"
#include "app/forms/tastatur.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "edit/tasten.h"
#include "layout/notenlayout.h"
#include "render/primitive.h"
#include "render/qt_zeichenflaeche.h"
#include "render/seite_zeichnen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

// Saves and restores the surface's draw mode and width, so the caller's settings survive. Because
// the bar is inverted, a second call at the same position removes it again.
void CursorBalkenZeichnen(render::Zeichenfläche& f, const model::CursorPosition& c) {
  const int modus = f.DrawMode, breite = f.DrawWidth;
  f.DrawMode = render::kRopInvertieren;
  f.DrawWidth = 2;
  render::MyLine(f, static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x),
                 static_cast<float>(c.y + c.hoehe), 0, false, false);
  f.DrawMode = modus;
  f.DrawWidth = breite;
}

void SelektionsStreifenZeichnen(render::Zeichenfläche& f, double x1, double x2, double y, double hoehe) {
  // Whole pixels from the left edge up to, not including, the right one, so that strips
  // meeting at an x invert no pixel twice.
  const int32_t links = render::mm2PixelX(f, std::min(x1, x2)), rechts = render::mm2PixelX(f, std::max(x1, x2));
  const int32_t oben = render::mm2PixelY(f, y), unten = render::mm2PixelY(f, y + hoehe);
  // A strip that rounds to no whole pixel in either direction draws nothing. This keeps a
  // zero-width selection from inverting a stray column or row.
  if (rechts <= links || unten <= oben) return;
  const int modus = f.DrawMode;
  f.DrawMode = render::kRopInvertieren;
  f.Kasten({static_cast<double>(links), static_cast<double>(oben)},
           {static_cast<double>(rechts - 1), static_cast<double>(unten - 1)}, render::kSchwarz);
  f.DrawMode = modus;
}

SeitenBild::SeitenBild(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("picDocument"));
  // paintEvent covers the widget with the image starting at the corner, so Qt need not erase the
  // background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void SeitenBild::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.drawImage(0, 0, bild);
  // KORVALIN_ERSTES_BILD=file: the monotonic clock (ns) of the first page on the screen goes to
  // the file, and the program ends (the start-up benchmark).
  static const QString erstesBild = qEnvironmentVariable("KORVALIN_ERSTES_BILD");
  // Static, so the time is written only for the first non-null image of the process.
  static bool gemeldet = false;
  if (!erstesBild.isEmpty() && !gemeldet && !bild.isNull()) {
    gemeldet = true;
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    QFile datei(erstesBild);
    if (datei.open(QIODevice::WriteOnly))
      datei.write(QByteArray::number(static_cast<qint64>(jetzt.tv_sec) * 1000000000 + jetzt.tv_nsec));
    datei.close();
    // The quit is queued rather than called directly, so the current paint event finishes first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
}

frmDocument::frmDocument(frmMain& haupt, int slot, QWidget* eltern)
    : QWidget(eltern), ansicht(haupt.tabelle().Dokument(slot)->ansicht), haupt_(haupt), slot_(slot) {
  setObjectName(QStringLiteral("frmDocument"));
  picDocument = new SeitenBild(this);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  picScrollbarEcke = new QWidget(this);
  picScrollbarEcke->setObjectName(QStringLiteral("picScrollbarEcke"));
  picScrollbarEcke->setAutoFillBackground(true);
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int wert) { HScroll1_Change(wert); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int wert) { VScroll1_Change(wert); });
  // The layout code works in mm, so the style's scroll-bar thickness is converted. For example, 16
  // pixels at 96 dpi is 16 / 3.78 ≈ 4.23 mm.
  const double dicke = style()->pixelMetric(QStyle::PM_ScrollBarExtent) / PixelProMm();
  ansicht.hScrollDicke = ansicht.vScrollDicke = dicke;

  // The note cursor: clicks place the cursor and select.
  picDocument->setCursor(Qt::IBeamCursor);
  // Drops are accepted only when the program has a SeitenMaus; eventFilter hands drag events to
  // it.
  picDocument->setAcceptDrops(haupt_.seitenMaus != nullptr);
  // Keys reach the cursor whichever control of the window has the focus.
  for (QWidget* w :
       {static_cast<QWidget*>(picDocument), static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1)})
    w->installEventFilter(this);

  // The pointer is kept so the destructor unregisters from the same object it registered with,
  // without looking up the slot again.
  dokument_ = &dok();
  dokument_->beobachter.Anmelden(this);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The timer starts with the window and ticks every 500 ms. TimerStoppen and TimerStarten let the
  // editing code pause it.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
  resize(600, 400);
}

frmDocument::~frmDocument() { dokument_->beobachter.Abmelden(this); }

dokument::Dokument& frmDocument::dok() { return *haupt_.tabelle().Dokument(slot_); }

// The horizontal logical DPI is used for both axes. At 96 dpi this gives 96 / 25.4 ≈ 3.78 pixels
// per mm.
double frmDocument::PixelProMm() const { return logicalDpiX() / 25.4; }

QPointF frmDocument::PixelZuSeite(QPointF pixel) const {
  const double mm = PixelProMm();
  // The inverse of the page drawing: pixels to window mm, minus the view's offset, divided by the
  // zoom. For example, at 3.78 px/mm with links 10 and zoom 2, pixel x 378 gives (100 − 10) / 2 =
  // 45 mm on the page.
  return {(pixel.x() / mm - ansicht.links) / ansicht.zoomFaktor, (pixel.y() / mm - ansicht.oben) / ansicht.zoomFaktor};
}

bool frmDocument::Minimiert() const {
  auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
  return rahmen && rahmen->isMinimized();
}

// The layout code receives the inner size in mm and the minimised state, and decides whether
// anything changes. Only an applied zoom updates the bars, sets the zoom display when asked, and
// scrolls to the cursor with a forced redraw.
void frmDocument::zoom() {
  const double mm = PixelProMm();
  ansicht.innenBreite = width() / mm;
  ansicht.innenHöhe = height() / mm;
  ansicht.minimiert = Minimiert();
  auto& k = dok().komposition;
  layout::ZoomErgebnis e = layout::zoom(ansicht, haupt_.cbZoomFaktor, k.PapierBreite, k.PapierHöhe);
  if (!e.angewendet) return;
  BalkenAnwenden();
  if (e.anzeigeSetzen) haupt_.SetZoomFaktor(e.zoomAnzeige);
  ScrollToCursor(true);
}

void frmDocument::BalkenAnwenden() {
  const double mm = PixelProMm();
  auto px = [mm](double v) { return static_cast<int>(std::lround(v * mm)); };
  const auto& a = ansicht;
  // While the bars are reconfigured, setRange and setValue emit valueChanged. The lock makes
  // HScroll1_Change and VScroll1_Change ignore these signals instead of overwriting the view's
  // values or redrawing.
  ansicht.scrollSperre = true;
  for (auto [balken, werte] : {std::pair{HScroll1, &a.hScroll}, std::pair{VScroll1, &a.vScroll}}) {
    balken->setVisible(werte->sichtbar);
    if (!werte->sichtbar) continue;
    // Width and height are differences of rounded edges rather than rounded sizes, so a bar and
    // the corner meet without a one-pixel gap or overlap.
    balken->setGeometry(px(werte->x), px(werte->y), px(werte->x + werte->breite) - px(werte->x),
                        px(werte->y + werte->höhe) - px(werte->y));
    balken->setRange(0, werte->max);
    balken->setPageStep(werte->largeChange);
    balken->setSingleStep(werte->smallChange);
    balken->setValue(werte->value);
  }
  picScrollbarEcke->setVisible(a.eckeSichtbar);
  if (a.eckeSichtbar)
    picScrollbarEcke->setGeometry(px(a.eckeX), px(a.eckeY), width() - px(a.eckeX), height() - px(a.eckeY));
  ansicht.scrollSperre = false;
  // The picture covers the whole window and is lowered beneath its siblings, so the scroll bars
  // and the corner stay visible on top of it.
  picDocument->setGeometry(0, 0, width(), height());
  picDocument->lower();
}

void frmDocument::ScrollBarsPositionieren() {
  layout::ScrollBarsPositionieren(ansicht);
  ansicht.scrollSperre = true;
  if (ansicht.hScroll.sichtbar) HScroll1->setValue(ansicht.hScroll.value);
  if (ansicht.vScroll.sichtbar) VScroll1->setValue(ansicht.vScroll.value);
  ansicht.scrollSperre = false;
}

void frmDocument::ScrollToCursor(bool immerZeichnen) { edit::ScrollToCursor(dok(), immerZeichnen); }

void frmDocument::HScroll1_Change(int wert) {
  // Changes the window makes itself are ignored. For a user change, the layout code updates the
  // offset and reports whether the page must be redrawn.
  if (ansicht.scrollSperre) return;
  ansicht.hScroll.value = wert;
  if (layout::HScroll1_Change(ansicht)) ZeichneSeite();
}

void frmDocument::VScroll1_Change(int wert) {
  if (ansicht.scrollSperre) return;
  ansicht.vScroll.value = wert;
  if (layout::VScroll1_Change(ansicht)) ZeichneSeite();
}

void frmDocument::ZeichneSeite(bool mitAuswahl) {
  const double mm = PixelProMm();
  QImage& bild = picDocument->bild;
  // The image is kept at least 1×1, even for a zero-sized widget, and is reallocated only when the
  // size changes.
  const QSize grösse = picDocument->size().expandedTo(QSize(1, 1));
  if (bild.size() != grösse) bild = QImage(grösse, QImage::Format_RGB32);
  // The scale is stored in the image so AufBild can derive pixels per mm from it. For example,
  // 3.78 px/mm is stored as 3780 dots per metre.
  bild.setDotsPerMeterX(static_cast<int>(std::lround(mm * 1000)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(mm * 1000)));
  // First the grey workspace, then the white sheet at the view's offset with a one-pixel cosmetic
  // border (pen width 0).
  bild.fill(QColor(0xA0, 0xA0, 0xA0));
  {
    QPainter maler(&bild);
    const QRectF blatt(ansicht.links * mm, ansicht.oben * mm, ansicht.breite * mm, ansicht.höhe * mm);
    maler.fillRect(blatt, Qt::white);
    maler.setPen(QPen(Qt::black, 0));
    maler.drawRect(blatt.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  auto& d = dok();
  // The contents are drawn in page mm. The offset −links/zoom places the page's origin at the
  // sheet's corner on screen.
  SeiteInhaltZeichnen(d, bild, ansicht.zoomFaktor,
                      QPointF(-ansicht.links / ansicht.zoomFaktor, -ansicht.oben / ansicht.zoomFaktor));
  // The page is new: the selection and a bar that shows belong on it again.
  if (mitAuswahl) {
    if (auto r = edit::SelektionsRechteck(d))
      AufBild([&](render::Zeichenfläche& f) { SelektionsStreifenZeichnen(f, r->x1, r->x2, r->y, r->hoehe); });
    // The bar is drawn only for a placed cursor (linie ≥ 0) that is currently showing. The image
    // then matches the state from which the next inversion toggles.
    if (d.Cursor.linie >= 0 && d.Cursor.sichtbar)
      AufBild([&](render::Zeichenfläche& f) { CursorBalkenZeichnen(f, d.Cursor); });
  }
  picDocument->update();
}

void frmDocument::ZeichneLinie(int linie) {
  auto& d = dok();
  const model::Komposition& k = d.komposition;
  const double mm = PixelProMm();
  QImage& bild = picDocument->bild;
  const double z = ansicht.zoomFaktor;
  // If the strip cannot be drawn on its own, the whole page is redrawn without selection and
  // cursor bar. This happens for a line index outside the composition, no image yet, an image
  // whose size or stored scale no longer matches the widget, or a non-positive zoom.
  if (linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) || bild.isNull() ||
      bild.size() != picDocument->size() || std::lround(mm * 1000) != bild.dotsPerMeterY() || z <= 0) {
    ZeichneSeite(false);
    return;
  }
  // The line's strip from the highest mark above to the lowest below, a pixel more each side,
  // in the image's rows; everything that reaches the strip is drawn again, neighbours included.
  const double proMm = z * mm;
  // Equals ansicht.oben × mm, because the zoom cancels. For example, oben 10 mm at 3.78 px/mm
  // gives row 37.8.
  const double ursprungY = ansicht.oben / z * proMm;  // the image row of the page top
  const double y = k.linien[linie].posY;
  // floor and ceil widen the strip to whole rows, and two extra rows are added on each side.
  // Example with zoom 1: y 50 mm and 8 mm above gives floor(42 × 3.78 + 37.8) = 196, so oben is
  // 194.
  const int oben = static_cast<int>(std::floor((y - layout::MaxNotenHöheÜberLinie(d)) * proMm + ursprungY)) - 2;
  const int unten = static_cast<int>(std::ceil((y + layout::MaxNotenHöheUnterLinie(d)) * proMm + ursprungY)) + 2;
  // Plus one because unten is an inclusive row. Intersecting with the image leaves an empty strip
  // when the line is scrolled out of view, and nothing is drawn.
  const QRect streifen = QRect(0, oben, bild.width(), unten - oben + 1).intersected(bild.rect());
  if (streifen.isEmpty()) return;
  {
    QPainter maler(&bild);
    // The clip confines the sheet fill and border to the strip, so the rest of the image,
    // including the cursor bar and selection, is untouched.
    maler.setClipRect(streifen);
    maler.fillRect(streifen, QColor(0xA0, 0xA0, 0xA0));
    const QRectF blatt(ansicht.links * mm, ansicht.oben * mm, ansicht.breite * mm, ansicht.höhe * mm);
    maler.fillRect(blatt, Qt::white);
    maler.setPen(QPen(Qt::black, 0));
    maler.drawRect(blatt.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  SeiteInhaltZeichnen(d, bild, z, QPointF(-ansicht.links / z, -ansicht.oben / z), streifen);
  picDocument->update(streifen);
}

template <typename Zeichnen>
void frmDocument::AufBild(Zeichnen zeichnen) {
  QImage& bild = picDocument->bild;
  const model::Komposition& k = dok().komposition;
  const double z = ansicht.zoomFaktor;
  // The scale comes from the DPI stored in the image, so inversions use exactly the scale
  // ZeichneSeite drew with, even if the screen's DPI has changed since.
  const double proMmX = z * bild.dotsPerMeterX() / 1000.0;
  const double proMmY = z * bild.dotsPerMeterY() / 1000.0;
  // With nothing to map onto, the function returns without drawing and without requesting a
  // repaint.
  if (bild.isNull() || proMmX <= 0 || proMmY <= 0 || k.PapierBreite <= 0 || k.PapierHöhe <= 0) return;
  // The same mapping as the page's contents: the image shows the page from the view's offset.
  render::QtZeichenfläche::Einstellungen e;
  // The same page offset as ZeichneSeite, in pixels. For example, links 10 mm at zoom 2 and 3.78
  // px/mm gives −10 / 2 × 7.56 ≈ −38.
  e.ursprung = QPoint(base::RundeZu<int>(-ansicht.links / z * proMmX), base::RundeZu<int>(-ansicht.oben / z * proMmY));
  e.seiteBeschneiden = true;
  const double breite = std::max(1, base::RundeZu<int>(k.PapierBreite * proMmX));
  const double höhe = std::max(1, base::RundeZu<int>(k.PapierHöhe * proMmY));
  // The surface's logical DPI is recovered from the image. For example, 3780 × 0.0254 = 96.01,
  // which rounds to 96.
  const int logPixelsY = std::max(1, base::RundeZu<int>(bild.dotsPerMeterY() * 0.0254));
  {
    render::QtZeichenfläche f(bild, layout::kBildschirm, k.PapierBreite, k.PapierHöhe, breite, höhe, logPixelsY, e);
    if (!f.Aktiv()) return;
    zeichnen(f);
  }
  picDocument->update();
}

void frmDocument::CursorBalkenInvertieren(const model::CursorPosition& c) {
  AufBild([&](render::Zeichenfläche& f) { CursorBalkenZeichnen(f, c); });
}

void frmDocument::StreifenInvertieren(double x1, double x2, double y, double hoehe) {
  AufBild([&](render::Zeichenfläche& f) { SelektionsStreifenZeichnen(f, x1, x2, y, hoehe); });
}

void frmDocument::TimerStoppen() { Timer1->stop(); }
void frmDocument::TimerStarten() { Timer1->start(); }

void frmDocument::Timer1_Timer() { edit::Timer1_Timer(dok()); }

void frmDocument::MyKeyDown(int KeyCode, int Shift) {
  // Edit keys apply only when the edition allows editing; otherwise only navigation keys act.
  edit::MyKeyDown(dok(), KeyCode, Shift,
                  haupt_.edition().kannBearbeiten ? edit::Tastenumfang::Editor : edit::Tastenumfang::Navigation,
                  haupt_.editorTasten);
}

bool frmDocument::Form_KeyDown(QKeyEvent& ereignis) {
  const Tastendruck t = TasteVon(ereignis);
  // Tab keeps moving the focus between the controls.
  if (t.KeyCode == 0 || t.KeyCode == edit::kTasteTab) return false;
  // A key code of 0, meaning no key TasteVon could translate, is also left to Qt. Keys handled
  // here return true, so the focused control does not act on them a second time.
  base::LogAufruf("Form_KeyDown", t.KeyCode, t.Shift);
  MyKeyDown(t.KeyCode, t.Shift);
  return true;
}

namespace {
// Maps Qt's button flags to the mask the editing procedures take: left 1, right 2, middle 4. For
// example, left plus right gives 3.
int KnopfVon(Qt::MouseButtons knöpfe) {
  int b = 0;
  if (knöpfe & Qt::LeftButton) b |= 1;
  if (knöpfe & Qt::RightButton) b |= 2;
  if (knöpfe & Qt::MiddleButton) b |= 4;
  return b;
}
}  // namespace

// Handles only mouse press, move and release on the picture, and consumes all three. A press goes
// first to the SeitenMaus, which may take it. Move passes buttons() (all held buttons), while
// press and release pass button() (the one that changed). A release inside the picture also counts
// as a click.
bool frmDocument::Maus(QObject* objekt, QEvent* ereignis) {
  if (objekt != picDocument) return false;
  const QEvent::Type art = ereignis->type();
  if (art != QEvent::MouseButtonPress && art != QEvent::MouseMove && art != QEvent::MouseButtonRelease) return false;
  auto* maus = static_cast<QMouseEvent*>(ereignis);
  const QPointF p = PixelZuSeite(maus->position());
  const int shift = ShiftBitsVon(maus->modifiers());
  auto& d = dok();
  if (art == QEvent::MouseButtonPress) {
    if (haupt_.seitenMaus && haupt_.seitenMaus->Drücken(*this, KnopfVon(maus->button()), shift, p)) return true;
    edit::picDocument_MouseDown(d, KnopfVon(maus->button()), shift, p.x(), p.y(), false);
  } else if (art == QEvent::MouseMove) {
    edit::picDocument_MouseMove(d, KnopfVon(maus->buttons()), shift, p.x(), p.y());
  } else {
    edit::picDocument_MouseUp(d, KnopfVon(maus->button()), shift, p.x(), p.y());
    if (picDocument->rect().contains(maus->position().toPoint())) edit::picDocument_Click(d);
  }
  return true;
}

bool frmDocument::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Order of handling: keys from any watched control first, then the picture's mouse, then drag
  // events, which only the SeitenMaus handles.
  if (ereignis->type() == QEvent::KeyPress && Form_KeyDown(*static_cast<QKeyEvent*>(ereignis))) return true;
  if (Maus(objekt, ereignis)) return true;
  switch (ereignis->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      if (objekt == picDocument && haupt_.seitenMaus && haupt_.seitenMaus->Ziehen(*this, *ereignis)) return true;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void frmDocument::SeiteÜbernehmen(float breite, float höhe) {
  layout::SeiteÜbernehmen(dok().komposition, breite, höhe);
  // A new paper size changes the fit, so the zoom is recomputed, which also resizes the scroll
  // bars.
  zoom();
}

void frmDocument::SetDirty() { dokument::SetDirty(dok()); }

void frmDocument::UndoAnzeigen() { haupt_.UndoAnzeigen(*this); }

void frmDocument::StatusAnzeigen(const std::string&) { haupt_.EigenschaftenAnzeigen(*this); }

void frmDocument::TitelAktualisieren() {
  const auto& d = dok();
  // Qt shows its modified mark at the "[*]" placeholder when windowModified is set.
  setWindowTitle(QString::fromStdString(d.titel) + QStringLiteral("[*]"));
  setWindowModified(d.status.dirty);
}

void frmDocument::resizeEvent(QResizeEvent*) {
  base::LogAufruf("Form_Resize");
  zoom();
}

void frmDocument::wheelEvent(QWheelEvent* ereignis) {
  // The wheel scrolls the page (with Shift sideways), through the scroll bars.
  const bool seitwärts = (ereignis->modifiers() & Qt::ShiftModifier) || ereignis->angleDelta().y() == 0;
  QScrollBar* balken = seitwärts ? HScroll1 : VScroll1;
  // A horizontal delta is used when present. Shift with a plain vertical wheel falls back to the y
  // delta.
  const int delta =
      seitwärts && ereignis->angleDelta().x() != 0 ? ereignis->angleDelta().x() : ereignis->angleDelta().y();
  // A hidden bar or a zero delta leaves the event ignored, so it can go to the parent.
  if (!balken->isVisible() || delta == 0) {
    ereignis->ignore();
    return;
  }
  // 120 units make one notch. For example, one notch back (−120) with 3 scroll lines gives +3
  // single steps; forward movement scrolls up.
  const int schritte = -delta * QApplication::wheelScrollLines() / 120;
  balken->setValue(balken->value() + schritte * balken->singleStep());
  ereignis->accept();
}

void frmDocument::closeEvent(QCloseEvent* ereignis) {
  base::LogAufruf("Form_Unload", slot_);
  auto& tabelle = haupt_.tabelle();
  // A slot that does not hold a document gets a message, and the window closes anyway.
  if (slot_ <= 0 || !tabelle.Dokument(slot_)) {
    texts::Meldung(210);
    ereignis->accept();
    return;
  }
  // The editor asks whether to save; a cancel or a failed save keeps the window open.
  if (!haupt_.FensterSchliessen(*this)) {
    ereignis->ignore();
    return;
  }
  // The timer stops before the slot is marked deleted, so no further tick reaches the document
  // through that slot.
  Timer1->stop();
  tabelle.SetDeleted(slot_);
  haupt_.DokumentFensterGeschlossen(slot_);
  ereignis->accept();
}

}  // namespace forms
