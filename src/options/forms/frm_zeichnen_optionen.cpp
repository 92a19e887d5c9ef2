/*
 * A modal question dialog with three buttons. Each button stores its choice in action (0, 1 or 2)
 * before closing: the first two accept, the third rejects. Escape and the close box go through
 * reject, so they also give 2. The texts are set again at every showing.
 */
#include "options/forms/frm_zeichnen_optionen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"

namespace forms {

frmZeichnenOptionen::frmZeichnenOptionen(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("frmZeichnenOptionen"));
  setModal(true);
  base::LogAufruf("Form_Load");
  lblFrage = Neu<QLabel>(this, "lblFrage");
  lblFrage->setWordWrap(true);
  lblFrage->setMinimumWidth(360);
  cmdZeichnen = Neu<QPushButton>(this, "cmdZeichnen");
  cmdZeichnen->setDefault(true);
  cmdZeichnenErweitert = Neu<QPushButton>(this, "cmdZeichnenErweitert");
  cmdAbbrechen = Neu<QPushButton>(this, "cmdAbbrechen");

  auto* knöpfe = new QHBoxLayout;
  knöpfe->addStretch();
  knöpfe->addWidget(cmdZeichnen);
  knöpfe->addWidget(cmdZeichnenErweitert);
  knöpfe->addWidget(cmdAbbrechen);
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(lblFrage);
  haupt->addLayout(knöpfe);
  // layout() is the vertical layout that haupt just set on the dialog; SetFixedSize makes the
  // dialog keep that layout's size hint, so the wrapped question sets its width from 360 up.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdZeichnen, &QPushButton::clicked, this, [this] { cmdZeichnen_Click(); });
  connect(cmdZeichnenErweitert, &QPushButton::clicked, this, [this] { cmdZeichnenErweitert_Click(); });
  connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdAbbrechen_Click(); });
  SetStrings();
}

void frmZeichnenOptionen::SetStrings() {
  setWindowTitle(T(851));
  lblFrage->setText(T(825));
  cmdZeichnen->setText(T(929));
  cmdZeichnenErweitert->setText(T(930));
  cmdAbbrechen->setText(T(723));
}

void frmZeichnenOptionen::showEvent(QShowEvent* ereignis) {
  // The language may have changed since the first showing.
  SetStrings();
  QDialog::showEvent(ereignis);
}

void frmZeichnenOptionen::cmdZeichnen_Click() {
  base::LogAufruf("cmdZeichnen_Click");
  action = 0;
  QDialog::accept();
}

void frmZeichnenOptionen::cmdZeichnenErweitert_Click() {
  base::LogAufruf("cmdZeichnenErweitert_Click");
  action = 1;
  QDialog::accept();
}

void frmZeichnenOptionen::cmdAbbrechen_Click() {
  base::LogAufruf("cmdAbbrechen_Click");
  action = 2;
  // Calls the base reject directly, because this class's own reject calls cmdAbbrechen_Click and
  // would loop without end.
  QDialog::reject();
}

// Escape and the close box count as "Abbrechen".
void frmZeichnenOptionen::reject() { cmdAbbrechen_Click(); }

}  // namespace forms
