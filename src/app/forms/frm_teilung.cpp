/*
 * Edits the division of notes. The caller sets teilung, teilung_z and teilung_n, then calls
 * Form_Load, which rebuilds the list and selects the matching entry. Entry 0 is the normal
 * division and entry k is pair k - 1 of kTeilungsPaare. When OK is pressed, Prüfen writes the
 * choice back into the same three members. The bow check box starts checked and is left for the
 * caller to read.
 */
#include "app/forms/frm_teilung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"

namespace forms {

frmTeilung::frmTeilung(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmTeilung"));
  setModal(true);
  lblTeilung = Neu<QLabel>(this, "lblTeilung");
  cbTeilung = Neu<QComboBox>(this, "cbTeilung");
  chkBogenAnzeigen = Neu<QCheckBox>(this, "chkBogenAnzeigen");
  chkBogenAnzeigen->setChecked(true);
  QHBoxLayout* knöpfe = KnopfZeile();
  auto* gitter = new QGridLayout;
  gitter->addWidget(lblTeilung, 0, 0);
  gitter->addWidget(cbTeilung, 0, 1);
  gitter->addWidget(chkBogenAnzeigen, 1, 0, 1, 2);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();
}

void frmTeilung::SetStrings() {
  setWindowTitle(T(901));
  lblTeilung->setText(T(902));
  chkBogenAnzeigen->setText(T(751));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmTeilung::Form_Load() {
  base::LogAufruf("frmTeilung.Form_Load", teilung, teilung_z, teilung_n);
  SetStrings();
  // Form_Load may run again on the same dialog, so the list is rebuilt from empty.
  cbTeilung->clear();
  cbTeilung->addItem(T(831));
  int eintrag = 0;
  for (int k = 0; k < static_cast<int>(std::size(kTeilungsPaare)); ++k) {
    const Teilungspaar p = kTeilungsPaare[k];
    cbTeilung->addItem(Q(std::to_string(p.z) + "/" + std::to_string(p.n)));
    // Example: teilung 3 with 5/4 matches pair 3 and selects entry 4. With teilung 0 a matching
    // ratio is not selected, and no match leaves entry 0.
    if (teilung != 0 && p.z == teilung_z && p.n == teilung_n) eintrag = k + 1;
  }
  cbTeilung->setCurrentIndex(eintrag);
}

bool frmTeilung::Prüfen() {
  const int eintrag = cbTeilung->currentIndex();
  base::LogAufruf("frmTeilung.cmdOK_Click", eintrag);
  // Entry 0, or -1 for an empty list, falls through to the normal division.
  if (eintrag >= 1 && eintrag <= static_cast<int>(std::size(kTeilungsPaare))) {
    teilung = 3;
    teilung_z = kTeilungsPaare[eintrag - 1].z;
    teilung_n = kTeilungsPaare[eintrag - 1].n;
  } else {
    // Notes outside a group have the ratio 1/1.
    teilung = 0;
    teilung_z = 1;
    teilung_n = 1;
  }
  // No choice is refused.
  return true;
}

}  // namespace forms
