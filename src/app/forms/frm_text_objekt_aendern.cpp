/*
 * Edits a text object's text and font. Füllen puts the text and a font built from the object's
 * fields into the line edit. The font button asks schriftWählen for a new font and applies it to
 * the line edit. Lesen reads the text and that same font back into the object. The line edit's own
 * font therefore carries the chosen font between these calls and shows the text in it. Each
 * showing refreshes the texts and puts the focus on the text.
 */
#include "app/forms/frm_text_objekt_aendern.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"

namespace forms {

frmTextObjektÄndern::frmTextObjektÄndern(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmTextObjektÄndern"));
  setModal(true);
  txtLabel = Neu<QLabel>(this, "txtLabel");
  txtText = Neu<QLineEdit>(this, "txtText");
  TextBeiFokusMarkieren(txtText);
  txtLabel->setBuddy(txtText);
  cmdSchriftart = Neu<QPushButton>(this, "cmdSchriftart");
  QHBoxLayout* knöpfe = KnopfZeile();
  knöpfe->insertWidget(0, cmdSchriftart);
  auto* haupt = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(txtLabel);
  zeile->addWidget(txtText, 1);
  haupt->addLayout(zeile);
  haupt->addLayout(knöpfe);
  txtText->setMinimumWidth(320);
  // Default chooser; tests replace this member with a function that answers without a window.
  schriftWählen = [](const QFont& vorher, QWidget* e) -> std::optional<QFont> {
    QFontDialog dialog(vorher, e);
    // A face the desktop lacks ("Arial") shows as its substitute; unless another face is
    // chosen, the object keeps its name, which other systems know.
    const QString gezeigt = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont f = dialog.selectedFont();
    // Example: the object uses Arial and the desktop shows a substitute. If the user changes only
    // the size, the substitute's name is replaced by Arial again.
    if (f.family() == gezeigt) f.setFamily(vorher.family());
    return f;
  };
  connect(cmdSchriftart, &QPushButton::clicked, this, [this] { cmdSchriftart_Click(); });
  SetStrings();
}

void frmTextObjektÄndern::SetStrings() {
  setWindowTitle(T(907));
  txtLabel->setText(T(905));
  cmdSchriftart->setText(T(870));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmTextObjektÄndern::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("frmTextObjektÄndern_Activate");
  SetStrings();
  txtText->setFocus();
  QDialog::showEvent(ereignis);
}

void frmTextObjektÄndern::cmdSchriftart_Click() {
  base::LogAufruf("cmdSchriftart_Click");
  // An emptied chooser makes the button do nothing.
  if (!schriftWählen) return;
  if (auto f = schriftWählen(txtText->font(), this)) txtText->setFont(*f);
  // Back to the text either way, so that Enter confirms the dialog instead of pressing the font
  // button again.
  txtText->setFocus();
}

void frmTextObjektÄndern::Füllen(const model::TextObjekt& t) {
  txtText->setText(Q(t.text));
  QFont f(Q(t.fontName));
  // Sizes outside 1..999 are pulled into range, so 0 becomes 1.
  f.setPointSize(std::clamp<int>(t.fontSize, 1, 999));
  f.setBold(t.fontBold);
  f.setItalic(t.fontItalic);
  txtText->setFont(f);
}

void frmTextObjektÄndern::Lesen(model::TextObjekt& t) const {
  const QFont f = txtText->font();
  t.text = txtText->text().toStdString();
  t.fontName = f.family().toStdString();
  // A pixel-sized font has no point size, so its pixel size is taken as points.
  const double punkte = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
  // Rounded to the nearest whole size, for example 12.4 becomes 12, then held to 1..999.
  t.fontSize = static_cast<int16_t>(std::clamp(std::nearbyint(punkte), 1.0, 999.0));
  t.fontBold = f.bold();
  t.fontItalic = f.italic();
}

}  // namespace forms
