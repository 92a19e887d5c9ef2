/*
 * Runs the side dialog. On every show Form_Activate refills the lists for the instrument's pitch
 * count (1, 2 or 4), and each entry carries its pitch position as item data. It then selects the
 * entries matching the public members and draws the sample. A user choice in any list calls
 * ZeichneBeispiel, which reads the lists back into beispiel_ and the public members. It then
 * renders that one note into bild_ at the screen's resolution and shows it in picBeispiel.
 */
#include "app/forms/frm_seite_aendern.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "layout/seite.h"
#include "render/noten_zeichnen.h"
#include "render/primitive.h"
#include "render/qt_zeichenflaeche.h"

namespace forms {

namespace {

// The sample picture's size on the sheet.
constexpr double kBeispielBreiteMm = 60;
constexpr double kBeispielHöheMm = 24;

// The list's entry whose value is wert; -1 when none.
int EintragMitWert(const QComboBox* liste, int wert) { return liste->findData(wert); }

// The value of the list's entry; the given value when nothing is chosen.
int16_t WertVon(const QComboBox* liste, int16_t sonst) {
  // The entry's data is the pitch position stored by Form_Activate, not the entry's index.
  return liste->currentIndex() < 0 ? sonst : static_cast<int16_t>(liste->currentData().toInt());
}

}  // namespace

// Worked spacing for four pitches: with kopfhöhe 2, kopfdehnung 1 and kopfabstand 0.5, the extra
// lines lie 3 and 6 above and below the middle line. The note is drawn at x 10 on the middle line.
void ZeichneBeispielAuf(render::Zeichenfläche& f, model::Note& beispiel, const options::Optionen& o, int anzTonhöhen) {
  f.Löschen();
  f.DrawMode = render::kRopSchwarz;
  f.DrawWidth = 1;
  const auto breite = static_cast<float>(f.LogischeBreite());
  const auto y0 = static_cast<float>(f.LogischeHöhe() / 3);
  render::MyLine(f, 0, y0, breite, y0, 0, false, false);
  if (anzTonhöhen == 4) {
    for (int i = 1; i <= 2; ++i) {
      const float d = static_cast<float>(i) * o.kopfhöhe * o.kopfdehnung + 2.0f * static_cast<float>(i) * o.kopfabstand;
      render::MyLine(f, 0, y0 - d, breite, y0 - d, 0, false, false);
      render::MyLine(f, 0, y0 + d, breite, y0 + d, 0, false, false);
    }
  }
  render::SetZeichnungsOptionen(o);
  render::BerechneFontGrösse(f, o);
  // The figure is a copy, so drawing does not change the caller's note.
  std::vector<model::Note> figur{beispiel};
  render::ZeichneFigur(f, 10, y0, figur, model::Taktart{2, 4}, 20, anzTonhöhen);
}

frmSeiteÄndern::frmSeiteÄndern(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmSeiteÄndern"));
  setModal(true);
  lblSeite = Neu<QLabel>(this, "lblSeite");
  lblSeite1 = Neu<QLabel>(this, "lblSeite1");
  cbSeite1 = Neu<QComboBox>(this, "cbSeite1");
  lblSeite2 = Neu<QLabel>(this, "lblSeite2");
  cbSeite2 = Neu<QComboBox>(this, "cbSeite2");
  lblSeiteKleineNote = Neu<QLabel>(this, "lblSeiteKleineNote");
  cbSeiteKleineNote = Neu<QComboBox>(this, "cbSeiteKleineNote");
  lblKopfart = Neu<QLabel>(this, "lblKopfart");
  cbKopfart = Neu<QComboBox>(this, "cbKopfart");
  picBeispiel = Neu<QLabel>(this, "picBeispiel");
  picBeispiel->setFrameShape(QFrame::Panel);
  picBeispiel->setFrameShadow(QFrame::Sunken);
  QHBoxLayout* knöpfe = KnopfZeile();
  // The sample note of an empty figure: every field 0 until the lists give it sides.
  beispiel_.seite = 0;

  auto* gitter = new QGridLayout;
  gitter->addWidget(lblSeite, 0, 0);
  // lblSeite and lblSeite1 share a cell; Form_Activate makes only one of them visible.
  gitter->addWidget(lblSeite1, 0, 0);
  gitter->addWidget(cbSeite1, 0, 1);
  gitter->addWidget(lblSeite2, 1, 0);
  gitter->addWidget(cbSeite2, 1, 1);
  gitter->addWidget(lblSeiteKleineNote, 2, 0);
  gitter->addWidget(cbSeiteKleineNote, 2, 1);
  gitter->addWidget(lblKopfart, 3, 0);
  gitter->addWidget(cbKopfart, 3, 1);
  gitter->addWidget(picBeispiel, 0, 2, 4, 1);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();

  // activated is emitted only for user choices, so the refill and setCurrentIndex calls in
  // Form_Activate do not trigger a redraw.
  for (QComboBox* liste : {cbSeite1, cbSeite2, cbSeiteKleineNote})
    connect(liste, qOverload<int>(&QComboBox::activated), this, [this](int) { ZeichneBeispiel(); });
  connect(cbKopfart, qOverload<int>(&QComboBox::activated), this, [this](int) { cbKopfart_Click(); });
}

void frmSeiteÄndern::SetStrings() {
  setWindowTitle(T(872));
  lblSeite->setText(T(874));
  lblSeite1->setText(T(937));
  lblSeite2->setText(T(762));
  lblSeiteKleineNote->setText(T(801));
  lblKopfart->setText(T(836));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

int frmSeiteÄndern::AnzTonhöhen() const {
  // An instrument out of range counts as 0 pitches, which leaves every side list empty.
  if (instrument < 0 || instrument >= static_cast<int>(optionen.instrumente.size())) return 0;
  return optionen.instrumente[instrument].anzahltonhöhen;
}

void frmSeiteÄndern::showEvent(QShowEvent* ereignis) {
  Form_Activate();
  OkDialog::showEvent(ereignis);
}

void frmSeiteÄndern::Form_Activate() {
  base::LogAufruf("frmSeiteÄndern.Form_Activate", instrument, seite, seite1, seite_klein, nenner_klein, kopf_art);
  SetStrings();
  // The lists are refilled with their signals blocked.
  const QSignalBlocker s1(cbSeite1), s2(cbSeite2), sk(cbSeiteKleineNote), ka(cbKopfart);
  cbSeite1->clear();
  cbSeite2->clear();
  cbSeiteKleineNote->clear();
  const int anzahl = AnzTonhöhen();
  // Slot text of pitch position s of the instrument.
  auto name = [this](int s) { return Q(optionen.instrumente[instrument].textprotonhöhe[s + 2]); };
  auto vierSeiten = [&](QComboBox* liste) {
    for (int s : {-2, -1, 1, 2}) liste->addItem(name(s), s);
  };
  const bool vier = anzahl == 4;
  if (anzahl == 1) {
    cbSeite1->addItem(name(-1), -1);
  } else if (anzahl == 2) {
    cbSeite1->addItem(name(-1), -1);
    cbSeite1->addItem(name(1), 1);
    // The third entry, data 0, stands for both pitches together.
    cbSeite1->addItem(name(-1) + QStringLiteral("/") + name(1), 0);
  } else if (vier) {
    vierSeiten(cbSeite1);
    // The second-pitch list starts with an entry of value 0, meaning no second pitch.
    cbSeite2->addItem(T(844), 0);
    vierSeiten(cbSeite2);
    // The small-note list is filled only for a note that has a small note.
    if (nenner_klein > 0) {
      cbSeiteKleineNote->addItem(T(771), 0);
      vierSeiten(cbSeiteKleineNote);
    }
  }
  // For any other pitch count the labels and lists keep the visibility they had.
  if (anzahl == 1 || anzahl == 2 || vier) {
    lblSeite->setVisible(!vier);
    lblSeite1->setVisible(vier);
    lblSeite2->setVisible(vier);
    cbSeite2->setVisible(vier);
    lblSeiteKleineNote->setVisible(vier && nenner_klein > 0);
    cbSeiteKleineNote->setVisible(vier && nenner_klein > 0);
  }
  // With a single pitch its one entry is chosen whatever seite is. Otherwise the entry whose data
  // equals the value is chosen, or none if no entry has it.
  cbSeite1->setCurrentIndex(anzahl == 1 ? 0 : EintragMitWert(cbSeite1, seite));
  cbSeite2->setCurrentIndex(EintragMitWert(cbSeite2, seite1));
  cbSeiteKleineNote->setCurrentIndex(EintragMitWert(cbSeiteKleineNote, seite_klein));
  cbKopfart->clear();
  for (int n = 680; n <= 689; ++n) cbKopfart->addItem(T(n));
  // The ten entries 680 to 689 match head kinds 0 to 9; any other value selects nothing.
  cbKopfart->setCurrentIndex(kopf_art >= 0 && kopf_art <= 9 ? kopf_art : -1);
  ZeichneBeispiel();
}

void frmSeiteÄndern::cbKopfart_Click() {
  base::LogAufruf("cbKopfart_Click", cbKopfart->currentIndex());
  // With nothing chosen, the previous kopf_art is kept.
  if (cbKopfart->currentIndex() >= 0) kopf_art = static_cast<int16_t>(cbKopfart->currentIndex());
  ZeichneBeispiel();
}

void frmSeiteÄndern::ZeichneBeispiel() {
  base::LogAufruf("ZeichneBeispiel");
  const int anzahl = AnzTonhöhen();
  model::Note& b = beispiel_;
  // A list with no selection keeps the sample's previous value.
  b.seite = WertVon(cbSeite1, b.seite);
  if (anzahl == 4) {
    b.seite1 = WertVon(cbSeite2, b.seite1);
    b.seite_klein = WertVon(cbSeiteKleineNote, b.seite_klein);
  } else {
    // Below four pitches there is no second pitch.
    b.seite1 = 0;
  }
  // The second pitch stands below the first: seite keeps the smaller value.
  if (b.seite >= b.seite1 && b.seite1 != 0) std::swap(b.seite, b.seite1);
  // The corrected values go back to the public members, which the dialog's user reads after OK.
  seite = b.seite;
  seite1 = b.seite1;
  seite_klein = b.seite_klein;
  b.kopf_art = kopf_art;
  // The sample is always a quarter note. With a small note it gets an eighth small note and a
  // rollen of 4.
  b.nenner = 4;
  if (nenner_klein > 0) {
    b.nenner_klein = 8;
    b.rollen = 4;
  }

  // Drawn at the screen's resolution times its pixel ratio, so that it stays crisp.
  const double proMm = logicalDpiY() / 25.4 * devicePixelRatioF();
  const QSize pixel(std::max(1, base::RundeZu<int>(kBeispielBreiteMm * proMm)),
                    std::max(1, base::RundeZu<int>(kBeispielHöheMm * proMm)));
  bild_ = QImage(pixel, QImage::Format_RGB32);
  bild_.setDotsPerMeterX(base::RundeZu<int>(proMm * 1000));
  bild_.setDotsPerMeterY(base::RundeZu<int>(proMm * 1000));
  {
    // The surface lives only inside this block, so it is gone before the image becomes a pixmap.
    render::QtZeichenfläche f(bild_, layout::kBildschirm, kBeispielBreiteMm, kBeispielHöheMm, pixel.width(),
                              pixel.height(), std::max(1, base::RundeZu<int>(proMm * 25.4)), {});
    if (f.Aktiv()) ZeichneBeispielAuf(f, b, optionen, anzahl);
  }
  QPixmap bildchen = QPixmap::fromImage(bild_);
  // With the ratio set, the pixmap keeps its 60 by 24 mm size on high-density screens instead of
  // showing at twice that.
  bildchen.setDevicePixelRatio(devicePixelRatioF());
  picBeispiel->setPixmap(bildchen);
}

}  // namespace forms
