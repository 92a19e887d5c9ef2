/*
 * Builds four small modal OK dialogs: the line dialog, and single-purpose dialogs for time
 * signature, bar width and tempo. Each lays out Zahlenfeld boxes above the OkDialog button row.
 * Each sets its captions in SetStrings on construction and on every showing, and puts the focus on
 * its first box once shown. Each checks its boxes in Prüfen against fixed ranges, stopping at the
 * first box that fails. The line dialog also fills its instrument list from the current options,
 * and takes and returns its values as edit::LinienWerte.
 */
#include "app/forms/frm_linie_einfuegen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "options/optionen.h"
#include "texts/meldungen.h"

namespace forms {

namespace {

QString ZahlText(double v) { return Q(base::ZahlText(v)); }

// Focus to a box once the dialog shows.
void FokusNach(QLineEdit* feld) {
  // The zero-delay timer sets the focus after the show has been processed, so it is not overridden
  // when the dialog is shown. With the box as context object, the call is dropped if the box is
  // destroyed first.
  QTimer::singleShot(0, feld, [feld] { feld->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

// Text that does not parse as a number reads as 0.
double Zahl(const QLineEdit* feld) { return base::TextZuZahl(feld->text().toStdString()).value_or(0); }

// ---- line dialog ----

frmLinieEinfügen::frmLinieEinfügen(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmLinieEinfügen"));
  setModal(true);
  base::LogAufruf("Form_Load");
  txtAnzahlTakte = Zahlenfeld(this, "txtAnzahlTakte", "8");
  txtZähler = Zahlenfeld(this, "txtZähler", "2");
  txtNenner = Zahlenfeld(this, "txtNenner", "4");
  txtZeilenAbstand = Zahlenfeld(this, "txtZeilenAbstand", "30");
  txtTaktBreite = Zahlenfeld(this, "txtTaktBreite", "20");
  txtTempo = Zahlenfeld(this, "txtTempo", "120");
  txtRandAbstand = Zahlenfeld(this, "txtRandAbstand", "20");
  cbMidiInstrument = Neu<QComboBox>(this, "cbMidiInstrument");
  fraBeschriftung = Neu<QGroupBox>(this, "fraBeschriftung");
  // Parented to the group box, the three radio buttons are exclusive among themselves.
  for (int i = 0; i < 3; ++i)
    optOrtNummer[i] = Neu<QRadioButton>(fraBeschriftung, ("optOrtNummer" + std::to_string(i)).c_str());
  optOrtNummer[0]->setChecked(true);
  lblNummer = new QLabel(fraBeschriftung);
  txtNummer = Zahlenfeld(fraBeschriftung, "txtNummer", "1");
  lblAnzahlTakte = new QLabel(this);
  lblTaktart = new QLabel(this);
  lblZeilenAbstand = new QLabel(this);
  lblTaktBreite = new QLabel(this);
  lblTempo = new QLabel(this);
  lblRandAbstand = new QLabel(this);
  lblInstrument = new QLabel(this);

  auto* gitter = new QGridLayout;
  int zeile = 0;
  // Each row has the label in column 0 and the field across columns 1 to 3, matching the
  // time-signature row. An optional unit label goes in column 4.
  auto reihe = [&](QLabel* label, QWidget* feld, const char* einheit) {
    gitter->addWidget(label, zeile, 0);
    gitter->addWidget(feld, zeile, 1, 1, 3);
    if (einheit) gitter->addWidget(new QLabel(QString::fromLatin1(einheit), this), zeile, 4);
    ++zeile;
  };
  reihe(lblAnzahlTakte, txtAnzahlTakte, nullptr);
  gitter->addWidget(lblTaktart, zeile, 0);
  gitter->addWidget(txtZähler, zeile, 1);
  gitter->addWidget(new QLabel(QStringLiteral("/"), this), zeile, 2);
  gitter->addWidget(txtNenner, zeile++, 3);
  reihe(lblZeilenAbstand, txtZeilenAbstand, "mm");
  reihe(lblTaktBreite, txtTaktBreite, "mm");
  reihe(lblTempo, txtTempo, nullptr);
  reihe(lblRandAbstand, txtRandAbstand, "mm");
  reihe(lblInstrument, cbMidiInstrument, nullptr);

  auto* rahmen = new QGridLayout(fraBeschriftung);
  for (int i = 0; i < 3; ++i) rahmen->addWidget(optOrtNummer[i], i, 0, 1, 2);
  rahmen->addWidget(lblNummer, 3, 0);
  rahmen->addWidget(txtNummer, 3, 1);

  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addWidget(fraBeschriftung);
  haupt->addLayout(KnopfZeile());
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  InstrumenteFüllen();
  // The first instrument is selected when the list has any; otherwise nothing is selected.
  cbMidiInstrument->setCurrentIndex(cbMidiInstrument->count() > 0 ? 0 : -1);
  SetStrings();
}

void frmLinieEinfügen::InstrumenteFüllen() {
  // clear() resets the index, so the previous choice is saved and restored only if it is still
  // within the refilled list.
  const int index = cbMidiInstrument->currentIndex();
  cbMidiInstrument->clear();
  const auto& o = options::aktuelleOptionen;
  // The count is clamped to the list's size. For example, midi_anzinstrumente 20 with 16 entries
  // fills 16; a negative value fills none.
  const int anzahl = std::clamp<int>(o.midi_anzinstrumente, 0, static_cast<int>(o.instrumente.size()));
  for (int i = 0; i < anzahl; ++i) cbMidiInstrument->addItem(Q(o.instrumente[i].name));
  if (index >= 0 && index < cbMidiInstrument->count()) cbMidiInstrument->setCurrentIndex(index);
}

void frmLinieEinfügen::SetStrings() {
  // Text 810 when einfügen is set, 809 otherwise, recomputed at every showing.
  setWindowTitle(T(einfügen ? 810 : 809));
  lblAnzahlTakte->setText(T(734));
  lblTaktart->setText(T(896));
  lblZeilenAbstand->setText(T(933));
  lblTaktBreite->setText(T(899));
  lblTempo->setText(T(903));
  lblRandAbstand->setText(T(861));
  lblInstrument->setText(T(797));
  fraBeschriftung->setTitle(T(747));
  optOrtNummer[0]->setText(T(922));
  optOrtNummer[1]->setText(T(911));
  optOrtNummer[2]->setText(T(919));
  lblNummer->setText(T(838));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmLinieEinfügen::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  OkDialog::showEvent(ereignis);
  FokusNach(txtAnzahlTakte);
}

void frmLinieEinfügen::Füllen(const edit::LinienWerte& w) {
  txtAnzahlTakte->setText(QString::number(w.anzTakte));
  txtZähler->setText(QString::number(w.zähler));
  txtNenner->setText(QString::number(w.nenner));
  txtTaktBreite->setText(QString::number(w.taktBreite));
  txtZeilenAbstand->setText(ZahlText(w.zeilenAbstand));
  txtTempo->setText(ZahlText(w.tempo));
  txtRandAbstand->setText(ZahlText(w.randAbstand));
  txtNummer->setText(Q(w.nummer));
  // An out-of-range value still checks one button; for example, 5 checks the third and −1 the
  // first.
  optOrtNummer[std::clamp(w.ortNummer, 0, 2)]->setChecked(true);
  // The list is refilled from the current options before selecting. An instrument index outside it
  // leaves the restored selection.
  InstrumenteFüllen();
  if (w.instrument >= 0 && w.instrument < cbMidiInstrument->count()) cbMidiInstrument->setCurrentIndex(w.instrument);
}

// Reads the boxes through LinienWerteAusFeldern; nothing is checked here.
edit::LinienWerte frmLinieEinfügen::Werte() const { return LinienWerteAusFeldern(*this); }

bool frmLinieEinfügen::Prüfen() {
  base::LogAufruf("cmdOK_Click");
  // Stops at the first box out of range. Zeilenabstand alone may be 0; every other box needs at
  // least 1, and tempo at least 20.
  return FeldPrüfen(txtAnzahlTakte, 1, 50) && FeldPrüfen(txtNenner, 1, 16) && FeldPrüfen(txtRandAbstand, 1, 5000) &&
         FeldPrüfen(txtTaktBreite, 1, 200) && FeldPrüfen(txtTempo, 20, 240) && FeldPrüfen(txtZähler, 1, 16) &&
         FeldPrüfen(txtZeilenAbstand, 0, 100);
}

// ---- time signature ----

frmTaktartÄndern::frmTaktartÄndern(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmTaktartÄndern"));
  setModal(true);
  lblTaktart = new QLabel(this);
  // Both boxes start empty, so a caller must fill them before showing the dialog.
  txtZähler = Zahlenfeld(this, "txtZähler", "");
  txtNenner = Zahlenfeld(this, "txtNenner", "");
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(lblTaktart);
  zeile->addWidget(txtZähler);
  zeile->addWidget(new QLabel(QStringLiteral("/"), this));
  zeile->addWidget(txtNenner);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(zeile);
  haupt->addLayout(KnopfZeile());
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();
}

void frmTaktartÄndern::SetStrings() {
  setWindowTitle(T(823));
  lblTaktart->setText(T(896));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmTaktartÄndern::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  OkDialog::showEvent(ereignis);
  FokusNach(txtZähler);
}

bool frmTaktartÄndern::Prüfen() {
  base::LogAufruf("cmdOK_Click");
  // The numerator is checked before the denominator, each within 1..16.
  return FeldPrüfen(txtZähler, 1, 16) && FeldPrüfen(txtNenner, 1, 16);
}

// ---- bar width ----

frmTaktbreiteÄndern::frmTaktbreiteÄndern(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmTaktbreiteÄndern"));
  setModal(true);
  lblBreite = new QLabel(this);
  txtBreite = Zahlenfeld(this, "txtBreite", "");
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(lblBreite);
  zeile->addWidget(txtBreite);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(zeile);
  haupt->addLayout(KnopfZeile());
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();
}

void frmTaktbreiteÄndern::SetStrings() {
  // The title is a fixed string, not a T text, so it stays the same when the language changes.
  setWindowTitle(QStringLiteral("Taktbreite ändern"));
  lblBreite->setText(T(898));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmTaktbreiteÄndern::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  OkDialog::showEvent(ereignis);
  FokusNach(txtBreite);
}

bool frmTaktbreiteÄndern::Prüfen() {
  base::LogAufruf("cmdOK_Click");
  return FeldPrüfen(txtBreite, 1, 240);
}

void frmTaktbreiteÄndern::keyPressEvent(QKeyEvent* ereignis) {
  // Escape does not cancel this dialog; Abbrechen and the close box do.
  if (ereignis->key() == Qt::Key_Escape) return;
  OkDialog::keyPressEvent(ereignis);
}

// ---- tempo ----

frmTempoÄndern::frmTempoÄndern(QWidget* eltern) : OkDialog(eltern) {
  setObjectName(QStringLiteral("frmTempoÄndern"));
  setModal(true);
  lblSchläge = new QLabel(this);
  lblNotenwert = new QLabel(this);
  txtSchlägeProMinute = Zahlenfeld(this, "txtSchlägeProMinute", "");
  cbNotenwert = Neu<QComboBox>(this, "cbNotenwert");
  // The note value can be typed as well as chosen, and NoInsert keeps typed values out of the
  // list.
  cbNotenwert->setEditable(true);
  cbNotenwert->setInsertPolicy(QComboBox::NoInsert);
  for (const char* wert : {"1/4", "1/4.", "1/4..", "1/8", "1/8.", "1/8.."})
    cbNotenwert->addItem(QString::fromLatin1(wert));
  // No entry is selected at first, so the box shows empty until a caller sets it.
  cbNotenwert->setCurrentIndex(-1);
  auto* gitter = new QGridLayout;
  gitter->addWidget(lblSchläge, 0, 0);
  gitter->addWidget(txtSchlägeProMinute, 0, 1);
  gitter->addWidget(lblNotenwert, 1, 0);
  gitter->addWidget(cbNotenwert, 1, 1);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(KnopfZeile());
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  SetStrings();
}

void frmTempoÄndern::SetStrings() {
  setWindowTitle(T(824));
  lblSchläge->setText(T(868));
  lblNotenwert->setText(T(837));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmTempoÄndern::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  OkDialog::showEvent(ereignis);
  FokusNach(txtSchlägeProMinute);
}

bool frmTempoÄndern::Prüfen() {
  base::LogAufruf("cmdOK_Click");
  // Only the beats per minute are range-checked; the note value is not checked here.
  return FeldPrüfen(txtSchlägeProMinute, 20, 240);
}

void frmTempoÄndern::keyPressEvent(QKeyEvent* ereignis) {
  // As in the bar-width dialog, Escape is swallowed here, while Abbrechen and the close box still
  // cancel.
  if (ereignis->key() == Qt::Key_Escape) return;
  OkDialog::keyPressEvent(ereignis);
}

}  // namespace forms
