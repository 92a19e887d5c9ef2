/*
 * Shows three values that the caller has already computed: number of strokes, number of large
 * notes and a duration text. They appear as labels in a form layout above an OK button. The dialog
 * computes nothing itself; it also keeps copies of the values in its public members.
 */
#include "app/forms/frm_statistik.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms/dialog_geruest.h"
#include "base/zahlen.h"
#include "midi/statistik.h"

namespace forms {

// Only forwards to midi::DauerText, which does the formatting.
std::string DauerText(double statTime) { return midi::DauerText(statTime); }

frmStatistik::frmStatistik(int schläge, int grosseNoten, const std::string& dauerText, QWidget* eltern)
    : QDialog(eltern), anzSchläge(schläge), anzGrosseNoten(grosseNoten), dauer(dauerText) {
  setObjectName(QStringLiteral("frmStatistik"));
  setWindowTitle(T(890));
  lblAnzSchläge = Neu<QLabel>(this, "lblAnzSchläge", QString::number(schläge));
  lblAnzGrosseNoten = Neu<QLabel>(this, "lblAnzGrosseNoten", QString::number(grosseNoten));
  lblDauer = Neu<QLabel>(this, "lblDauer", Q(dauerText));
  auto* formular = new QFormLayout;
  formular->addRow(T(733), lblAnzSchläge);
  formular->addRow(T(731), lblAnzGrosseNoten);
  formular->addRow(T(887), lblDauer);
  auto* knöpfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  knöpfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  knöpfe->button(QDialogButtonBox::Ok)->setText(T(847));
  connect(knöpfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(formular);
  haupt->addWidget(knöpfe);
  // The window takes its size from the labels' size hint and cannot be resized, so a long duration
  // text widens it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace forms
