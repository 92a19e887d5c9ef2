/*
 * Runs the page setup dialog: a format list with three entries, height and width fields, and a
 * pair of orientation buttons with a picture of an upright or lying sheet. Vorbelegen presets
 * everything from given sizes with the widgets' signals blocked. After that, a user's choice of
 * format writes that format's sizes through FormatWerteSchreiben. A change of orientation rewrites
 * the sizes of the first two formats, or exchanges the two fields for the third.
 */
#include "app/forms/frm_seite_einrichten.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "base/zahlen.h"

namespace forms {

namespace {

// A small sheet with a few staff lines, upright or lying.
QPixmap Blattbild(bool hoch) {
  // For example, the upright sheet is 24 by 34 pixels with top 4 and bottom 37, which gives five
  // lines at y 10, 16, 22, 28 and 34. The lying sheet gets three lines, at 16, 22 and 28.
  QPixmap bild(48, 48);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  const QRect blatt = hoch ? QRect(12, 4, 24, 34) : QRect(4, 10, 34, 24);
  maler.fillRect(blatt, Qt::white);
  maler.setPen(Qt::black);
  maler.drawRect(blatt);
  for (int y = blatt.top() + 6; y < blatt.bottom() - 2; y += 6)
    maler.drawLine(blatt.left() + 4, y, blatt.right() - 4, y);
  return bild;
}

QString Zahl(double v) { return Q(base::ZahlText(v)); }

}  // namespace

frmSeiteEinrichten::frmSeiteEinrichten(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmSeiteEinrichten"));
  setModal(true);
  cbSeiteFormat = Neu<QComboBox>(this, "cbSeiteFormat");
  txtSeiteHöhe = Neu<QLineEdit>(this, "txtSeiteHöhe");
  txtSeiteBreite = Neu<QLineEdit>(this, "txtSeiteBreite");
  TextBeiFokusMarkieren(txtSeiteHöhe);
  TextBeiFokusMarkieren(txtSeiteBreite);
  fraAusrichtung = new QGroupBox(this);
  for (int i = 0; i < 2; ++i)
    optSeiteFormat[i] = Neu<QRadioButton>(fraAusrichtung, ("optSeiteFormat" + std::to_string(i)).c_str());
  imgSeiteHoch = Neu<QLabel>(fraAusrichtung, "imgSeiteHoch");
  imgSeiteHoch->setPixmap(Blattbild(true));
  imgSeiteQuer = Neu<QLabel>(fraAusrichtung, "imgSeiteQuer");
  imgSeiteQuer->setPixmap(Blattbild(false));
  QHBoxLayout* knöpfe = KnopfZeile();
  lblFormat = new QLabel(this);
  lblHöhe = new QLabel(this);
  lblBreite = new QLabel(this);

  auto* rahmen = new QGridLayout(fraAusrichtung);
  rahmen->addWidget(optSeiteFormat[0], 0, 0);
  rahmen->addWidget(optSeiteFormat[1], 1, 0);
  // Both pictures share one cell, and exactly one of them is visible at a time.
  rahmen->addWidget(imgSeiteHoch, 0, 1, 2, 1);
  rahmen->addWidget(imgSeiteQuer, 0, 1, 2, 1);
  auto* gitter = new QGridLayout;
  gitter->addWidget(lblFormat, 0, 0);
  gitter->addWidget(cbSeiteFormat, 0, 1);
  gitter->addWidget(lblHöhe, 1, 0);
  gitter->addWidget(txtSeiteHöhe, 1, 1);
  gitter->addWidget(lblBreite, 2, 0);
  gitter->addWidget(txtSeiteBreite, 2, 1);
  gitter->addWidget(fraAusrichtung, 3, 0, 1, 2);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  SetStrings();
  {
    // The initial selection is made with the list's signals blocked.
    const QSignalBlocker sperre(cbSeiteFormat);
    cbSeiteFormat->setCurrentIndex(0);
  }
  optSeiteFormat[0]->setChecked(true);
  imgSeiteQuer->hide();
  connect(cbSeiteFormat, qOverload<int>(&QComboBox::activated), this, [this](int) { cbSeiteFormat_Click(); });
  for (int i = 0; i < 2; ++i)
    connect(optSeiteFormat[i], &QRadioButton::toggled, this, [this, i](bool an) {
      // toggled fires for the button turned off as well as the one turned on; only the one turned
      // on is handled.
      if (an) optSeiteFormat_Click(i);
    });
}

void frmSeiteEinrichten::SetStrings() {
  setWindowTitle(T(873));
  // The selection survives the refill of the list, and a list with no selection falls back to the
  // first entry.
  const int index = cbSeiteFormat->currentIndex();
  const QSignalBlocker sperre(cbSeiteFormat);
  cbSeiteFormat->clear();
  for (int n : {715, 718, 745}) cbSeiteFormat->addItem(T(n));
  cbSeiteFormat->setCurrentIndex(index < 0 ? 0 : index);
  lblFormat->setText(T(881));
  lblHöhe->setText(T(790));
  lblBreite->setText(T(752));
  fraAusrichtung->setTitle(T(742));
  optSeiteFormat[0]->setText(T(821));
  optSeiteFormat[1]->setText(T(822));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmSeiteEinrichten::showEvent(QShowEvent* ereignis) {
  SetStrings();
  QDialog::showEvent(ereignis);
}

void frmSeiteEinrichten::Vorbelegen(double höhe, double breite) {
  // A format matches in either orientation, so 210 by 297 counts as the first format just as 297
  // by 210 does.
  auto ist = [&](double a, double b) { return (höhe == a && breite == b) || (höhe == b && breite == a); };
  // Presetting must not run the list's and the buttons' own handlers (they would rewrite or
  // exchange the sizes).
  const QSignalBlocker sperre(cbSeiteFormat);
  const QSignalBlocker sperreHoch(optSeiteFormat[0]);
  const QSignalBlocker sperreQuer(optSeiteFormat[1]);
  // For example, 148 high and 210 wide selects entry 1, and any size matching neither pair selects
  // entry 2.
  cbSeiteFormat->setCurrentIndex(ist(297, 210) ? 0 : ist(210, 148) ? 1 : 2);
  txtSeiteHöhe->setText(Zahl(höhe));
  txtSeiteBreite->setText(Zahl(breite));
  // Equal height and width count as lying.
  const bool hoch = höhe > breite;
  optSeiteFormat[hoch ? 0 : 1]->setChecked(true);
  imgSeiteHoch->setVisible(hoch);
  imgSeiteQuer->setVisible(!hoch);
}

void frmSeiteEinrichten::FormatWerteSchreiben() {
  const bool hoch = optSeiteFormat[0]->isChecked();
  // The first two entries write fixed sizes for the checked orientation. The third leaves the
  // fields as they are.
  switch (cbSeiteFormat->currentIndex()) {
    case 0:
      txtSeiteHöhe->setText(hoch ? QStringLiteral("297") : QStringLiteral("210"));
      txtSeiteBreite->setText(hoch ? QStringLiteral("210") : QStringLiteral("297"));
      break;
    case 1:
      txtSeiteHöhe->setText(hoch ? QStringLiteral("210") : QStringLiteral("148"));
      txtSeiteBreite->setText(hoch ? QStringLiteral("148") : QStringLiteral("210"));
      break;
    default:
      break;
  }
}

void frmSeiteEinrichten::cbSeiteFormat_Click() {
  base::LogAufruf("cbSeiteFormat_Click");
  FormatWerteSchreiben();
}

void frmSeiteEinrichten::optSeiteFormat_Click(int index) {
  base::LogAufruf("optSeiteFormat_Click", index);
  // Checking a button that is already checked does not toggle it again, so this does not call the
  // handler a second time.
  optSeiteFormat[index]->setChecked(true);
  imgSeiteHoch->setVisible(index == 0);
  imgSeiteQuer->setVisible(index == 1);
  // For the third entry the two fields are exchanged, so a height of 300 and width of 200 become
  // 200 and 300.
  if (cbSeiteFormat->currentIndex() == 2) {
    const QString höhe = txtSeiteHöhe->text();
    txtSeiteHöhe->setText(txtSeiteBreite->text());
    txtSeiteBreite->setText(höhe);
  } else {
    FormatWerteSchreiben();
  }
}

}  // namespace forms
