/*
 * Shows a fixed bilingual language choice with German preselected and a single OK button. After
 * exec the caller reads GewählteSprache, which maps the checked radio button to 0 for German or 1
 * for French.
 */
#include "app/forms/frm_sprache_waehlen.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {

frmSpracheWählen::frmSpracheWählen(QWidget* eltern) : QDialog(eltern) {
  setWindowTitle(QStringLiteral("Sprache wählen / Choisir langue"));
  auto* rahmen = new QGroupBox(QStringLiteral("Sprache"), this);
  rbDeutsch = new QRadioButton(QStringLiteral("&Deutsch"), rahmen);
  rbFrancais = new QRadioButton(QStringLiteral("&Français"), rahmen);
  rbDeutsch->setChecked(true);
  auto* rahmenLayout = new QVBoxLayout(rahmen);
  rahmenLayout->addWidget(rbDeutsch);
  rahmenLayout->addWidget(rbFrancais);
  auto* knöpfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  knöpfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  knöpfe->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(knöpfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rahmen);
  layout->addWidget(knöpfe);
  // Wide enough for the whole bilingual title in the window manager's title bar.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
}

// Both buttons sit in the same group box, so they exclude each other; anything but German checked
// means French.
int frmSpracheWählen::GewählteSprache() const { return rbDeutsch->isChecked() ? 0 : 1; }

}  // namespace forms
