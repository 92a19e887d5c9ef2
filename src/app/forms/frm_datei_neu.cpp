/*
 * Builds the modal dialog for a new composition: a page-format list, six number boxes with
 * starting values, three check boxes, and a template button placed before OK and Cancel.
 * SetStrings sets the captions when the dialog is built and again on each showing, so a language
 * change reaches a dialog that is kept between uses. OK checks the boxes in order and accepts only
 * when all pass. The template button and the cancel paths skip the checks. Each exit records its
 * choice in buttonPressed, which the caller reads after the dialog closes.
 */
#include "app/forms/frm_datei_neu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/forms/dialog_geruest.h"
#include "app/neu.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "texts/meldungen.h"

namespace forms {

namespace {}  // namespace

frmDateiNeu::frmDateiNeu(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("frmDateiNeu"));
  setModal(true);
  base::LogAufruf("Form_Load");
  cbSeiteFormat = Neu<QComboBox>(this, "cbSeiteFormat");
  txtAnzahlLinien = Zahlenfeld(this, "txtAnzahlLinien", "8");
  txtAnzahlTakte = Zahlenfeld(this, "txtAnzahlTakte", "8");
  txtTaktbreite = Zahlenfeld(this, "txtTaktbreite", "20");
  txtZähler = Zahlenfeld(this, "txtZähler", "2");
  txtNenner = Zahlenfeld(this, "txtNenner", "4");
  txtTempo = Zahlenfeld(this, "txtTempo", "120");
  chkWiederholt = Neu<QCheckBox>(this, "chkWiederholt");
  chkPrimoScondo = Neu<QCheckBox>(this, "chkPrimoScondo");
  chkZeilenNumerieren = Neu<QCheckBox>(this, "chkZeilenNumerieren");
  cmdVorlage = Neu<QPushButton>(this, "cmdVorlage");
  const OkAbbrechen knöpfe = OkAbbrechenZeile(
      this, [this] { cmdOK_Click(); }, [this] { cmdAbbrechen_Click(); });
  cmdOK = knöpfe.cmdOK;
  cmdAbbrechen = knöpfe.cmdAbbrechen;
  lblFormat = new QLabel(this);
  lblLinien = new QLabel(this);
  lblTakte = new QLabel(this);
  lblTaktbreite = new QLabel(this);
  lblTaktart = new QLabel(this);
  lblTempo = new QLabel(this);

  auto* gitter = new QGridLayout;
  int zeile = 0;
  gitter->addWidget(lblFormat, zeile, 0);
  // The format list spans columns 1 to 3, so it lines up with the time-signature row below, which
  // uses those columns for numerator, slash and denominator.
  gitter->addWidget(cbSeiteFormat, zeile++, 1, 1, 3);
  for (auto [label, feld] : {std::pair{lblLinien, txtAnzahlLinien}, std::pair{lblTakte, txtAnzahlTakte},
                             std::pair{lblTaktbreite, txtTaktbreite}}) {
    gitter->addWidget(label, zeile, 0);
    gitter->addWidget(feld, zeile++, 1);
  }
  gitter->addWidget(lblTaktart, zeile, 0);
  gitter->addWidget(txtZähler, zeile, 1);
  gitter->addWidget(new QLabel(QStringLiteral("/"), this), zeile, 2);
  gitter->addWidget(txtNenner, zeile++, 3);
  gitter->addWidget(lblTempo, zeile, 0);
  gitter->addWidget(txtTempo, zeile++, 1);
  gitter->addWidget(chkWiederholt, zeile++, 0, 1, 4);
  gitter->addWidget(chkPrimoScondo, zeile++, 0, 1, 4);
  gitter->addWidget(chkZeilenNumerieren, zeile++, 0, 1, 4);
  knöpfe.zeile->insertWidget(0, cmdVorlage);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe.zeile);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdVorlage, &QPushButton::clicked, this, [this] { cmdVorlage_Click(); });
  SetStrings();
  // The list starts on its first format. Later calls to SetStrings restore whatever index is
  // current, so the user's choice stays across showings.
  cbSeiteFormat->setCurrentIndex(0);
}

void frmDateiNeu::SetStrings() {
  setWindowTitle(T(828));
  // The choice is saved before clear(), which resets the index to -1. An index of -1 at this point
  // falls back to the first entry.
  const int index = cbSeiteFormat->currentIndex();
  cbSeiteFormat->clear();
  for (int n : {716, 717, 719, 720}) cbSeiteFormat->addItem(T(n));
  cbSeiteFormat->setCurrentIndex(index < 0 ? 0 : index);
  lblFormat->setText(T(881));
  lblLinien->setText(T(732));
  lblTakte->setText(T(734));
  lblTaktbreite->setText(T(899));
  lblTaktart->setText(T(896));
  lblTempo->setText(T(903));
  chkWiederholt->setText(T(926));
  chkPrimoScondo->setText(T(857));
  chkZeilenNumerieren->setText(T(932));
  cmdVorlage->setText(T(748));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmDateiNeu::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  QDialog::showEvent(ereignis);
  // The dialog is kept between uses: each showing starts at its first box, so that Enter means
  // OK even after the last use ended on "Bestehende Komposition als Vorlage...".
  cbSeiteFormat->setFocus();
}

// Turns the "nothing selected" index -1 into 0, so MaxTaktbreite always receives a valid list
// position.
int frmDateiNeu::Format() const { return std::max(0, cbSeiteFormat->currentIndex()); }

int frmDateiNeu::Wert(const QLineEdit* feld) const { return GanzeZahl(feld); }

void frmDateiNeu::cmdOK_Click() {
  base::LogAufruf("cmdOK_Click");
  // The || chain stops at the first box that fails its range. The bar-width limit depends on the
  // format and on the bar count, so txtAnzahlTakte is checked before txtTaktbreite uses
  // Wert(txtAnzahlTakte).
  if (!FeldPrüfen(txtAnzahlLinien, 1, 20) || !FeldPrüfen(txtAnzahlTakte, 2, 50) ||
      !FeldPrüfen(txtTaktbreite, 1, app::MaxTaktbreite(Format(), Wert(txtAnzahlTakte))) ||
      !FeldPrüfen(txtZähler, 1, 16) || !FeldPrüfen(txtNenner, 1, 16) || !FeldPrüfen(txtTempo, 20, 240))
    return;
  buttonPressed = 1;
  QDialog::accept();
}

void frmDateiNeu::cmdAbbrechen_Click() {
  base::LogAufruf("cmdAbbrechen_Click");
  buttonPressed = 0;
  QDialog::reject();
}

void frmDateiNeu::cmdVorlage_Click() {
  base::LogAufruf("cmdVorlage_Click");
  buttonPressed = 2;
  // The template choice accepts without checking any box, so the boxes may hold unchecked values
  // when buttonPressed is 2.
  QDialog::accept();
}

// Escape and the close box reach QDialog::reject. Routing them through cmdAbbrechen_Click sets
// buttonPressed to 0, so a 1 or 2 left from an earlier use does not remain.
void frmDateiNeu::reject() { cmdAbbrechen_Click(); }

}  // namespace forms
