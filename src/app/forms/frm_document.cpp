#include "app/forms/frm_document.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

#include "app/forms/frm_main.h"
#include "app/forms/haken.h"
#include "app/forms/seiten_zeichner.h"
#include "base/log.h"
#include "files/kompositionsdatei.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

SeitenBild::SeitenBild(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("picDocument"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void SeitenBild::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.drawImage(0, 0, bild);
}

frmDocument::frmDocument(frmMain& haupt, int slot, QWidget* eltern) : QWidget(eltern), haupt_(haupt), slot_(slot) {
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
  const double dicke = style()->pixelMetric(QStyle::PM_ScrollBarExtent) / PixelProMm();
  ansicht.hScrollDicke = ansicht.vScrollDicke = dicke;
  resize(600, 400);
}

dokument::Dokument& frmDocument::dok() { return *haupt_.tabelle().Dokument(slot_); }

double frmDocument::PixelProMm() const { return logicalDpiX() / 25.4; }

QPointF frmDocument::PixelZuSeite(QPointF pixel) const {
  const double mm = PixelProMm();
  return {(pixel.x() / mm - ansicht.links) / ansicht.zoomFaktor, (pixel.y() / mm - ansicht.oben) / ansicht.zoomFaktor};
}

bool frmDocument::Minimiert() const {
  auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
  return rahmen && rahmen->isMinimized();
}

void frmDocument::zoom() {
  const double mm = PixelProMm();
  ansicht.innenBreite = width() / mm;
  ansicht.innenHöhe = height() / mm;
  ansicht.minimiert = Minimiert();
  auto& k = dok().komposition;
  layout::ZoomErgebnis e = layout::zoom(ansicht, haupt_.cbZoomFaktor, k.PapierBreite, k.PapierHöhe);
  dok().ansicht.zoomFaktor = ansicht.zoomFaktor;
  if (!e.angewendet) return;
  BalkenAnwenden();
  if (e.anzeigeSetzen) haupt_.SetZoomFaktor(e.zoomAnzeige);
  ScrollToCursor(true);
}

void frmDocument::BalkenAnwenden() {
  const double mm = PixelProMm();
  auto px = [mm](double v) { return static_cast<int>(std::lround(v * mm)); };
  const auto& a = ansicht;
  ansicht.scrollSperre = true;
  for (auto [balken, werte] : {std::pair{HScroll1, &a.hScroll}, std::pair{VScroll1, &a.vScroll}}) {
    balken->setVisible(werte->sichtbar);
    if (!werte->sichtbar) continue;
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

void frmDocument::ScrollToCursor(bool immerZeichnen) {
  base::LogAufruf("ScrollToCursor", immerZeichnen);
  if (fensterHaken().ScrollToCursor) fensterHaken().ScrollToCursor(*this);
  if (immerZeichnen) ZeichneSeite();
  ScrollBarsPositionieren();
}

void frmDocument::HScroll1_Change(int wert) {
  if (ansicht.scrollSperre) return;
  ansicht.hScroll.value = wert;
  if (layout::HScroll1_Change(ansicht)) ZeichneSeite();
}

void frmDocument::VScroll1_Change(int wert) {
  if (ansicht.scrollSperre) return;
  ansicht.vScroll.value = wert;
  if (layout::VScroll1_Change(ansicht)) ZeichneSeite();
}

void frmDocument::ZeichneSeite() {
  const double mm = PixelProMm();
  QImage& bild = picDocument->bild;
  const QSize größe = picDocument->size().expandedTo(QSize(1, 1));
  if (bild.size() != größe) bild = QImage(größe, QImage::Format_RGB32);
  bild.setDotsPerMeterX(static_cast<int>(std::lround(mm * 1000)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(mm * 1000)));
  bild.fill(QColor(0xA0, 0xA0, 0xA0));
  {
    QPainter maler(&bild);
    const QRectF blatt(ansicht.links * mm, ansicht.oben * mm, ansicht.breite * mm, ansicht.höhe * mm);
    maler.fillRect(blatt, Qt::white);
    maler.setPen(QPen(Qt::black, 0));
    maler.drawRect(blatt.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  auto& d = dok();
  d.ansicht.zoomFaktor = ansicht.zoomFaktor;
  d.ansicht.seitenOffsetX = (2 - ansicht.links) / ansicht.zoomFaktor;
  d.ansicht.seitenOffsetY = (2 - ansicht.oben) / ansicht.zoomFaktor;
  SeiteInhaltZeichnen(d, bild, ansicht.zoomFaktor,
                      QPointF(-ansicht.links / ansicht.zoomFaktor, -ansicht.oben / ansicht.zoomFaktor));
  picDocument->update();
}

void frmDocument::SeiteÜbernehmen(float breite, float höhe) {
  layout::SeiteÜbernehmen(dok().komposition, breite, höhe);
  zoom();
}

void frmDocument::SetDirty() {
  if (!haupt_.edition().kannBearbeiten) return;
  haupt_.tabelle().SetDirtyFlag(slot_);
}

void frmDocument::TitelAktualisieren() {
  const auto& d = dok();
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
  const int delta =
      seitwärts && ereignis->angleDelta().x() != 0 ? ereignis->angleDelta().x() : ereignis->angleDelta().y();
  if (!balken->isVisible() || delta == 0) {
    ereignis->ignore();
    return;
  }
  const int schritte = -delta * QApplication::wheelScrollLines() / 120;
  balken->setValue(balken->value() + schritte * balken->singleStep());
  ereignis->accept();
}

void frmDocument::closeEvent(QCloseEvent* ereignis) {
  base::LogAufruf("Form_Unload", slot_);
  auto& tabelle = haupt_.tabelle();
  if (slot_ <= 0 || !tabelle.Dokument(slot_)) {
    texts::Meldung(210);
    ereignis->accept();
    return;
  }
  if (haupt_.edition().kannBearbeiten) {
    auto& d = dok();
    switch (app::SaveChanges(d, d.titel)) {
      case base::Antwort::Abbrechen:
        ereignis->ignore();
        return;
      case base::Antwort::Ja: {
        std::string name = app::IstUnbenannt(d.titel) ? haupt_.GetFileName("") : d.titel;
        // A failed save keeps the window open, so that the changes are not lost.
        if (!name.empty() && !files::SaveFileAs(d, name)) {
          TitelAktualisieren();
          ereignis->ignore();
          return;
        }
        break;
      }
      default:
        break;
    }
  }
  tabelle.SetDeleted(slot_);
  haupt_.DokumentFensterGeschlossen(slot_);
  if (fensterHaken().tbsEigenschaften_Click) fensterHaken().tbsEigenschaften_Click(haupt_);
  ereignis->accept();
}

}  // namespace forms
