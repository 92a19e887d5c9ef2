/*
 * Runs the Ruf dialog. Form_Load fills the stroke list with one "none" entry and fifteen stroke
 * counts, then selects the entry that RufEintrag gives for rollen and sets the small-note box from
 * kleineNote. Prüfen refuses the dialog while no entry is chosen, and Escape is swallowed, so the
 * dialog is left only through its buttons.
 */
#include "app/forms/frm_ruf_waehlen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "base/oberflaeche.h"

namespace forms {

// Worked values: 0 gives 0, 4 gives 1, 10 gives 4 and 32 gives 15. The values 2, 7 and 34 all give
// -1.
int RufEintrag(int rollen) {
  if (rollen == 0) return 0;
  // Only the counts of the list: an odd or larger number selects nothing.
  if (rollen < 4 || rollen > 2 * kRufEinträge || rollen % 2 != 0) return -1;
  return rollen / 2 - 1;
}

frmRufWählen::frmRufWählen(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmRufWählen"));
  setModal(true);
  lblAnzahlSchläge = Neu<QLabel>(this, "lblAnzahlSchläge");
  cbAnzahlSchläge = Neu<QComboBox>(this, "cbAnzahlSchläge");
  chkKleineNote = Neu<QCheckBox>(this, "chkKleineNote");
  QHBoxLayout* knöpfe = KnopfZeile();
  auto* gitter = new QGridLayout;
  gitter->addWidget(lblAnzahlSchläge, 0, 0);
  gitter->addWidget(cbAnzahlSchläge, 0, 1);
  gitter->addWidget(chkKleineNote, 1, 0, 1, 2);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();
}

void frmRufWählen::SetStrings() {
  // The caption has no entry in the text table.
  setWindowTitle(QStringLiteral("Anzahl Schläge ändern"));
  lblAnzahlSchläge->setText(T(733));
  chkKleineNote->setText(T(22));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmRufWählen::Form_Load() {
  base::LogAufruf("frmRufWählen.Form_Load", rollen, kleineNote);
  SetStrings();
  cbAnzahlSchläge->clear();
  cbAnzahlSchläge->addItem(T(402));
  // One entry from 402, seven from 409 to 415 and eight from 480 to 487 make the 16 entries of
  // kRufEinträge, in the order RufEintrag assumes.
  for (int n = 409; n <= 415; ++n) cbAnzahlSchläge->addItem(T(n));
  for (int n = 480; n <= 487; ++n) cbAnzahlSchläge->addItem(T(n));
  // -1 leaves the list without a selection, which Prüfen then refuses.
  cbAnzahlSchläge->setCurrentIndex(RufEintrag(rollen));
  chkKleineNote->setChecked(kleineNote);
}

bool frmRufWählen::Prüfen() {
  base::LogAufruf("frmRufWählen.cmdOK_Click", cbAnzahlSchläge->currentIndex());
  // Any chosen entry is accepted; the caller reads the index itself.
  if (cbAnzahlSchläge->currentIndex() >= 0) return true;
  base::oberfläche().Piep();
  cbAnzahlSchläge->setFocus();
  return false;
}

void frmRufWählen::keyPressEvent(QKeyEvent* ereignis) {
  // Escape is accepted here and never passed to OkDialog, so it cannot close the dialog.
  if (ereignis->key() == Qt::Key_Escape) {
    ereignis->accept();
    return;
  }
  OkDialog::keyPressEvent(ereignis);
}

}  // namespace forms
