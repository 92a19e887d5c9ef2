/*
 * Builds the three-page properties panel and moves values between its boxes and the edit layer's
 * LinienWerte and TaktWerte. The constructor lays out the line and bar pages, gives the note page
 * an empty layout that NotenSeiteSetzen later fills with a widget from outside, and sets all texts
 * through SetStrings. The ...Setzen methods fill the boxes from a line or bar; the ...Lesen
 * methods first check boxes against their bounds and return nothing when one fails. Only the shown
 * page is enabled, and the buttons' enabled and default states follow the arguments of
 * tbsEigenschaften_Click.
 */
#include "app/forms/eigenschaften_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_linie_einfuegen.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "options/optionen.h"

namespace forms {

namespace {

// A number box capped at 70 pixels wide so the grid stays compact.
QLineEdit* Feld(QWidget* eltern, const char* name, const char* wert) {
  auto* feld = Zahlenfeld(eltern, name, wert);
  feld->setMaximumWidth(70);
  return feld;
}

// A number in base::ZahlText's format, as a QString.
QString ZahlText(double v) { return Q(base::ZahlText(v)); }

// Enter in a box of a page presses the page's default button.
void EnterDrückt(QLineEdit* feld, QPushButton* const& knopf) {
  // knopf refers to the member pointer itself, not a copy, so Enter clicks whichever button is the
  // page's default at the moment of the key press, after tbsEigenschaften_Click may have switched
  // standardLinie. A null or disabled button ignores Enter.
  QObject::connect(feld, &QLineEdit::returnPressed, feld, [&knopf] {
    if (knopf && knopf->isEnabled()) knopf->click();
  });
}

}  // namespace

EigenschaftenPanel::EigenschaftenPanel(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Picture1"));
  tbsEigenschaften = Neu<QTabWidget>(this, "tbsEigenschaften");
  for (int i = 0; i < 3; ++i) {
    // Created without a parent; addTab makes the tab widget their parent.
    picEigenschaften[i] = new QWidget;
    picEigenschaften[i]->setObjectName(QStringLiteral("picEigenschaften%1").arg(i));
    tbsEigenschaften->addTab(picEigenschaften[i], QString());
  }
  // Only an empty layout here; NotenSeiteSetzen puts the content in later.
  new QVBoxLayout(picEigenschaften[kNote]);
  LinieAnlegen();
  TaktAnlegen();
  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(0, 0, 0, 0);
  haupt->addWidget(tbsEigenschaften);

  // Ctrl+Tab steps forward, Ctrl+Shift+Backtab back; WidgetWithChildrenShortcut makes them act
  // only while the focus is inside the panel.
  for (bool zurück : {false, true}) {
    auto* taste = new QShortcut(QKeySequence(zurück ? Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab : Qt::CTRL | Qt::Key_Tab),
                                this, [this, zurück] { tbsEigenschaften_KeyDown(zurück); });
    taste->setContext(Qt::WidgetWithChildrenShortcut);
  }
  // Switching tabs enables only the page shown; the buttons' states are left to
  // tbsEigenschaften_Click.
  connect(tbsEigenschaften, &QTabWidget::currentChanged, this, [this](int) {
    base::LogAufruf("tbsEigenschaften_Click");
    for (int i = 0; i < 3; ++i) picEigenschaften[i]->setEnabled(i == tbsEigenschaften->currentIndex());
  });
  // Only the line page starts enabled.
  picEigenschaften[kTakt]->setEnabled(false);
  picEigenschaften[kNote]->setEnabled(false);
  SetStrings();
}

void EigenschaftenPanel::LinieAnlegen() {
  QWidget* s = picEigenschaften[kLinie];
  cbMidiInstrument = Neu<QComboBox>(s, "cbMidiInstrument");
  txtAnzahlTakte = Feld(s, "txtAnzahlTakte", "8");
  txtZähler = Feld(s, "txtZähler", "2");
  txtNenner = Feld(s, "txtNenner", "4");
  txtTaktBreite = Feld(s, "txtTaktBreite", "20");
  txtZeilenAbstand = Feld(s, "txtZeilenAbstand", "30");
  txtRandAbstand = Feld(s, "txtRandAbstand", "10");
  txtTempo = Feld(s, "txtTempo", "120");
  fraBeschriftung = Neu<QGroupBox>(s, "fraBeschriftung");
  txtNummer = Feld(fraBeschriftung, "txtNummer", "1");
  // The number box alone may widen with its frame; the other boxes keep the 70-pixel limit.
  txtNummer->setMaximumWidth(QWIDGETSIZE_MAX);
  for (int i = 0; i < 3; ++i)
    optOrtNummer[i] = Neu<QRadioButton>(fraBeschriftung, ("optOrtNummer" + std::to_string(i)).c_str());
  optOrtNummer[0]->setChecked(true);
  cmdLinieÜbernehmen = Neu<QPushButton>(s, "cmdLinieÜbernehmen");
  cmdLinieEinfügen = Neu<QPushButton>(s, "cmdLinieEinfügen");
  cmdLinieLöschen = Neu<QPushButton>(s, "cmdLinieLöschen");
  // Einfügen is the first default; tbsEigenschaften_Click moves it to Übernehmen once the document
  // has lines.
  standardLinie = cmdLinieEinfügen;
  for (auto** l :
       {&lblInstrument, &lblAnzahlTakte, &lblTaktart, &lblTaktBreite, &lblZeilenAbstand, &lblRandAbstand, &lblTempo})
    *l = new QLabel(s);
  lblNummer = new QLabel(fraBeschriftung);

  // The left columns hold instrument, bar count, time signature and tempo; the right columns bar
  // width, line spacing and margin, each followed by an mm label in column 4.
  auto* gitter = new QGridLayout;
  gitter->addWidget(lblInstrument, 0, 0);
  gitter->addWidget(cbMidiInstrument, 0, 1, 1, 3);
  gitter->addWidget(lblAnzahlTakte, 1, 0);
  gitter->addWidget(txtAnzahlTakte, 1, 1);
  gitter->addWidget(lblTaktart, 2, 0);
  auto* taktart = new QHBoxLayout;
  taktart->addWidget(txtZähler);
  taktart->addWidget(new QLabel(QStringLiteral("/"), s));
  taktart->addWidget(txtNenner);
  gitter->addLayout(taktart, 2, 1);
  gitter->addWidget(lblTempo, 3, 0);
  gitter->addWidget(txtTempo, 3, 1);
  gitter->addWidget(lblTaktBreite, 1, 2);
  gitter->addWidget(txtTaktBreite, 1, 3);
  gitter->addWidget(new QLabel(QStringLiteral("mm"), s), 1, 4);
  gitter->addWidget(lblZeilenAbstand, 2, 2);
  gitter->addWidget(txtZeilenAbstand, 2, 3);
  gitter->addWidget(new QLabel(QStringLiteral("mm"), s), 2, 4);
  gitter->addWidget(lblRandAbstand, 3, 2);
  gitter->addWidget(txtRandAbstand, 3, 3);
  gitter->addWidget(new QLabel(QStringLiteral("mm"), s), 3, 4);

  auto* rahmen = new QGridLayout(fraBeschriftung);
  rahmen->addWidget(lblNummer, 0, 0);
  rahmen->addWidget(txtNummer, 0, 1);
  for (int i = 0; i < 3; ++i) rahmen->addWidget(optOrtNummer[i], i + 1, 0, 1, 2);

  auto* knöpfe = new QVBoxLayout;
  knöpfe->addWidget(cmdLinieÜbernehmen);
  knöpfe->addWidget(cmdLinieEinfügen);
  knöpfe->addWidget(cmdLinieLöschen);
  knöpfe->addStretch();

  auto* zeile = new QHBoxLayout(s);
  zeile->addLayout(gitter);
  zeile->addWidget(fraBeschriftung);
  zeile->addLayout(knöpfe);
  zeile->addStretch();
  // Enter in any line box, including the number box, presses the current standardLinie.
  for (QLineEdit* f :
       {txtAnzahlTakte, txtZähler, txtNenner, txtTaktBreite, txtZeilenAbstand, txtRandAbstand, txtTempo, txtNummer})
    EnterDrückt(f, standardLinie);
  InstrumenteFüllen();
  cbMidiInstrument->setCurrentIndex(cbMidiInstrument->count() > 0 ? 0 : -1);
}

void EigenschaftenPanel::TaktAnlegen() {
  QWidget* s = picEigenschaften[kTakt];
  chkAndereTaktartAlsLinie = Neu<QCheckBox>(s, "chkAndereTaktartAlsLinie");
  // The bar boxes start empty; TaktEigenschaftenSetzen fills them for a chosen bar.
  txtTaktZähler = Feld(s, "txtTaktZähler", "");
  txtTaktNenner = Feld(s, "txtTaktNenner", "");
  chkTaktTaktartAnzeigen = Neu<QCheckBox>(s, "chkTaktTaktartAnzeigen");
  chkAnderesTempoAlsLinie = Neu<QCheckBox>(s, "chkAnderesTempoAlsLinie");
  txtTaktTempo = Feld(s, "txtTaktTempo", "");
  chkAndereBreiteAlsLinie = Neu<QCheckBox>(s, "chkAndereBreiteAlsLinie");
  txtTaktTaktbreite = Feld(s, "txtTaktTaktbreite", "");
  fraTaktBeginn = Neu<QGroupBox>(s, "fraTaktBeginn");
  fraTaktEnde = Neu<QGroupBox>(s, "fraTaktEnde");
  fraAusgang = Neu<QGroupBox>(s, "fraAusgang");
  auto* beginn = new QVBoxLayout(fraTaktBeginn);
  auto* ende = new QVBoxLayout(fraTaktEnde);
  for (int i = 0; i < 3; ++i) {
    optTaktBeginn[i] = Neu<QRadioButton>(fraTaktBeginn, ("optTaktBeginn" + std::to_string(i)).c_str());
    optTaktEnde[i] = Neu<QRadioButton>(fraTaktEnde, ("optTaktEnde" + std::to_string(i)).c_str());
    beginn->addWidget(optTaktBeginn[i]);
    ende->addWidget(optTaktEnde[i]);
  }
  optTaktBeginn[0]->setChecked(true);
  optTaktEnde[0]->setChecked(true);
  chkTaktPrimo = Neu<QCheckBox>(fraAusgang, "chkTaktPrimo");
  chkTaktScondo = Neu<QCheckBox>(fraAusgang, "chkTaktScondo");
  auto* ausgang = new QVBoxLayout(fraAusgang);
  ausgang->addWidget(chkTaktPrimo);
  ausgang->addWidget(chkTaktScondo);
  ausgang->addStretch();
  // Ticking one ending clears the other.
  connect(chkTaktPrimo, &QCheckBox::toggled, this, [this](bool an) {
    if (an) chkTaktScondo->setChecked(false);
  });
  connect(chkTaktScondo, &QCheckBox::toggled, this, [this](bool an) {
    if (an) chkTaktPrimo->setChecked(false);
  });
  // Each override checkbox switches its value boxes on and off through FreigabeTakt.
  for (QCheckBox* c : {chkAndereTaktartAlsLinie, chkAnderesTempoAlsLinie, chkAndereBreiteAlsLinie})
    connect(c, &QCheckBox::toggled, this, [this] { FreigabeTakt(); });
  cmdTaktÜbernehmen = Neu<QPushButton>(s, "cmdTaktÜbernehmen");
  standardTakt = cmdTaktÜbernehmen;
  lblTaktTaktart = new QLabel(s);
  lblTaktTempo = new QLabel(s);
  lblTaktTaktbreite = new QLabel(s);

  auto* gitter = new QGridLayout;
  gitter->addWidget(chkAndereTaktartAlsLinie, 0, 0, 1, 2);
  gitter->addWidget(lblTaktTaktart, 1, 0);
  auto* taktart = new QHBoxLayout;
  taktart->addWidget(txtTaktZähler);
  taktart->addWidget(new QLabel(QStringLiteral("/"), s));
  taktart->addWidget(txtTaktNenner);
  gitter->addLayout(taktart, 1, 1);
  gitter->addWidget(chkTaktTaktartAnzeigen, 2, 0, 1, 2);
  gitter->addWidget(chkAnderesTempoAlsLinie, 0, 2, 1, 2);
  gitter->addWidget(lblTaktTempo, 1, 2);
  gitter->addWidget(txtTaktTempo, 1, 3);
  gitter->addWidget(chkAndereBreiteAlsLinie, 2, 2, 1, 2);
  gitter->addWidget(lblTaktTaktbreite, 3, 2);
  gitter->addWidget(txtTaktTaktbreite, 3, 3);

  auto* zeile = new QHBoxLayout(s);
  zeile->addLayout(gitter);
  zeile->addWidget(fraTaktBeginn);
  zeile->addWidget(fraTaktEnde);
  zeile->addWidget(fraAusgang);
  auto* knöpfe = new QVBoxLayout;
  knöpfe->addWidget(cmdTaktÜbernehmen);
  knöpfe->addStretch();
  zeile->addLayout(knöpfe);
  zeile->addStretch();
  for (QLineEdit* f : {txtTaktZähler, txtTaktNenner, txtTaktTempo, txtTaktTaktbreite}) EnterDrückt(f, standardTakt);
  // Run once here because the checkboxes start unticked and no toggled signal has fired yet, so
  // the value boxes start disabled.
  FreigabeTakt();
}

void EigenschaftenPanel::SetStrings() {
  tbsEigenschaften->setTabText(kLinie, T(807));
  tbsEigenschaften->setTabText(kTakt, T(446));
  tbsEigenschaften->setTabText(kNote, T(447));
  lblInstrument->setText(T(797));
  lblAnzahlTakte->setText(T(734));
  lblTaktart->setText(T(896));
  lblTaktBreite->setText(T(899));
  lblZeilenAbstand->setText(T(933));
  lblRandAbstand->setText(T(861));
  lblTempo->setText(T(903));
  fraBeschriftung->setTitle(T(747));
  lblNummer->setText(T(838));
  optOrtNummer[0]->setText(T(922));
  optOrtNummer[1]->setText(T(911));
  optOrtNummer[2]->setText(T(919));
  cmdLinieÜbernehmen->setText(T(912));
  cmdLinieEinfügen->setText(T(935));
  cmdLinieLöschen->setText(T(812));

  chkAndereTaktartAlsLinie->setText(T(729));
  lblTaktTaktart->setText(T(896));
  chkTaktTaktartAnzeigen->setText(T(100));
  chkAnderesTempoAlsLinie->setText(T(730));
  lblTaktTempo->setText(T(903));
  chkAndereBreiteAlsLinie->setText(T(938));
  lblTaktTaktbreite->setText(T(899));
  fraTaktBeginn->setTitle(T(897));
  fraTaktEnde->setTitle(T(900));
  for (int i = 0; i < 3; ++i) {
    // Beginning and end offer the same three choices, so both groups share one list of text
    // numbers.
    const int text[] = {830, 926, 772};
    optTaktBeginn[i]->setText(T(text[i]));
    optTaktEnde[i]->setText(T(text[i]));
  }
  fraAusgang->setTitle(T(741));
  chkTaktPrimo->setText(T(856));
  // This text is fixed and does not come from the text table.
  chkTaktScondo->setText(QStringLiteral("Scondo"));
  cmdTaktÜbernehmen->setText(T(912));
}

// Rebuilds the instrument list from the current options only when the names differ, so an
// unchanged list keeps its selection. The count is midi_anzinstrumente clamped to
// 0..instrumente.size(). After a rebuild the old index is kept when in range and pulled to the
// last entry otherwise: index 5 with 3 names becomes 2, index -1 becomes 0, and with no names the
// result is -1, no selection.
void EigenschaftenPanel::InstrumenteFüllen() {
  const int index = cbMidiInstrument->currentIndex();
  const auto& o = options::aktuelleOptionen;
  const int anzahl = std::clamp<int>(o.midi_anzinstrumente, 0, static_cast<int>(o.instrumente.size()));
  QStringList namen;
  for (int i = 0; i < anzahl; ++i) namen << Q(o.instrumente[i].name);
  QStringList vorher;
  for (int i = 0; i < cbMidiInstrument->count(); ++i) vorher << cbMidiInstrument->itemText(i);
  if (namen == vorher) return;
  cbMidiInstrument->clear();
  cbMidiInstrument->addItems(namen);
  cbMidiInstrument->setCurrentIndex(std::min(std::max(index, 0), static_cast<int>(namen.size()) - 1));
}

// The list is refreshed first so that the line's instrument index below selects from the options'
// current instruments.
void EigenschaftenPanel::LinienEigenschaftenSetzen(const edit::LinienWerte& w) {
  base::LogAufruf("LinienEigenschaftenSetzen");
  InstrumenteFüllen();
  txtAnzahlTakte->setText(QString::number(w.anzTakte));
  txtZähler->setText(QString::number(w.zähler));
  txtNenner->setText(QString::number(w.nenner));
  txtTaktBreite->setText(QString::number(w.taktBreite));
  txtZeilenAbstand->setText(ZahlText(base::RundeGerade(w.zeilenAbstand)));
  txtRandAbstand->setText(ZahlText(w.randAbstand));
  txtTempo->setText(ZahlText(w.tempo));
  txtNummer->setText(Q(w.nummer));
  // An out-of-range position selects the nearest button, e.g. 5 selects the third and -1 the
  // first.
  optOrtNummer[std::clamp(w.ortNummer, 0, 2)]->setChecked(true);
  // The line's own instrument, so that "Übernehmen" keeps it.
  if (w.instrument >= 0 && w.instrument < cbMidiInstrument->count()) cbMidiInstrument->setCurrentIndex(w.instrument);
}

// The && chain stops at the first box that fails, where FeldPrüfen has shown its message and moved
// the focus; the values are read only when all seven pass. The number box is not checked.
std::optional<edit::LinienWerte> EigenschaftenPanel::LinienWerteLesen() {
  if (!(FeldPrüfen(txtAnzahlTakte, 1, 50) && FeldPrüfen(txtNenner, 1, 16) && FeldPrüfen(txtRandAbstand, 1, 5000) &&
        FeldPrüfen(txtTaktBreite, 1, 200) && FeldPrüfen(txtTempo, 20, 240) && FeldPrüfen(txtZähler, 1, 16) &&
        FeldPrüfen(txtZeilenAbstand, 0, 100)))
    return std::nullopt;
  return LinienWerteAusFeldern(*this);
}

// A value box is editable only while its override checkbox is ticked; the time signature's two
// boxes share one checkbox.
void EigenschaftenPanel::FreigabeTakt() {
  txtTaktZähler->setEnabled(chkAndereTaktartAlsLinie->isChecked());
  txtTaktNenner->setEnabled(chkAndereTaktartAlsLinie->isChecked());
  txtTaktTempo->setEnabled(chkAnderesTempoAlsLinie->isChecked());
  txtTaktTaktbreite->setEnabled(chkAndereBreiteAlsLinie->isChecked());
}

void EigenschaftenPanel::TaktEigenschaftenSetzen(const edit::TaktWerte& w) {
  base::LogAufruf("TaktEigenschaftenSetzen");
  chkAndereTaktartAlsLinie->setChecked(w.taBool);
  txtTaktZähler->setText(QString::number(w.zähler));
  txtTaktNenner->setText(QString::number(w.nenner));
  chkTaktTaktartAnzeigen->setChecked(w.taAnzeigen);
  chkAnderesTempoAlsLinie->setChecked(w.tempoBool);
  txtTaktTempo->setText(ZahlText(w.tempo));
  // A value outside 0..2 leaves the previously checked button as it is.
  if (w.beginn >= 0 && w.beginn <= 2) optTaktBeginn[w.beginn]->setChecked(true);
  if (w.ende >= 0 && w.ende <= 2) optTaktEnde[w.ende]->setChecked(true);
  // ausgang 1 ticks Primo, 2 Scondo, any other value neither.
  chkTaktPrimo->setChecked(w.ausgang == 1);
  chkTaktScondo->setChecked(w.ausgang == 2);
  chkAndereBreiteAlsLinie->setChecked(w.breiteBool);
  txtTaktTaktbreite->setText(QString::number(w.breite));
  // Called explicitly because setChecked emits no toggled when a box already has that state, so
  // the value boxes would otherwise not be updated.
  FreigabeTakt();
}

// Only boxes whose override is ticked are checked against their bounds; the others are still read
// by GanzeZahl, which gives 0 for an empty box.
std::optional<edit::TaktWerte> EigenschaftenPanel::TaktWerteLesen() {
  edit::TaktWerte w;
  w.taBool = chkAndereTaktartAlsLinie->isChecked();
  w.tempoBool = chkAnderesTempoAlsLinie->isChecked();
  w.breiteBool = chkAndereBreiteAlsLinie->isChecked();
  if (w.taBool && !(FeldPrüfen(txtTaktZähler, 1, 16) && FeldPrüfen(txtTaktNenner, 1, 16))) return std::nullopt;
  if (w.tempoBool && !FeldPrüfen(txtTaktTempo, 20, 240)) return std::nullopt;
  if (w.breiteBool && !FeldPrüfen(txtTaktTaktbreite, 1, 240)) return std::nullopt;
  w.zähler = GanzeZahl(txtTaktZähler);
  w.nenner = GanzeZahl(txtTaktNenner);
  w.taAnzeigen = chkTaktTaktartAnzeigen->isChecked();
  // The tempo is read as a whole number and stored as float, e.g. "120" gives 120.0f.
  w.tempo = static_cast<float>(GanzeZahl(txtTaktTempo));
  w.breite = GanzeZahl(txtTaktTaktbreite);
  // Each radio group's checked button gives its index; if none is checked, the field keeps the
  // value TaktWerte starts with.
  for (int i = 0; i < 3; ++i) {
    if (optTaktBeginn[i]->isChecked()) w.beginn = i;
    if (optTaktEnde[i]->isChecked()) w.ende = i;
  }
  // Primo gives 1, Scondo 2, neither 0; the toggle handlers keep both from being ticked at once.
  w.ausgang = chkTaktPrimo->isChecked() ? 1 : chkTaktScondo->isChecked() ? 2 : 0;
  return w;
}

// Replaces the note page's content: the previous widget is taken out of the layout and deleted, so
// the panel owns what it is given; null leaves the page empty.
void EigenschaftenPanel::NotenSeiteSetzen(QWidget* inhalt) {
  QLayout* platz = picEigenschaften[kNote]->layout();
  if (notenSeite_) {
    platz->removeWidget(notenSeite_);
    delete notenSeite_;
  }
  notenSeite_ = inhalt;
  if (inhalt) platz->addWidget(inhalt);
}

// Einfügen only needs an active document; Übernehmen and Löschen on the line page and Übernehmen
// on the bar page also need lines. E.g. (true, false, …) enables only Einfügen and keeps it the
// default, while (true, true, …) enables all and makes Übernehmen the default.
void EigenschaftenPanel::tbsEigenschaften_Click(bool dokumentAktiv, bool hatLinien, bool nachLetzterNote) {
  base::LogAufruf("tbsEigenschaften_Click");
  const int aktiv = tbsEigenschaften->currentIndex();
  for (int i = 0; i < 3; ++i) picEigenschaften[i]->setEnabled(i == aktiv);
  cmdLinieEinfügen->setEnabled(dokumentAktiv);
  cmdLinieÜbernehmen->setEnabled(dokumentAktiv && hatLinien);
  cmdLinieLöschen->setEnabled(dokumentAktiv && hatLinien);
  // Enter in the line boxes follows this pointer through EnterDrückt.
  standardLinie = hatLinien ? cmdLinieÜbernehmen : cmdLinieEinfügen;
  cmdLinieEinfügen->setDefault(standardLinie == cmdLinieEinfügen);
  cmdLinieÜbernehmen->setDefault(standardLinie == cmdLinieÜbernehmen);
  cmdTaktÜbernehmen->setEnabled(dokumentAktiv && hatLinien);
  cmdTaktÜbernehmen->setDefault(dokumentAktiv && hatLinien);
  // The note page's refresh is a callback set from outside and is skipped while unset.
  if (notenSeiteAuffrischen) notenSeiteAuffrischen(dokumentAktiv && hatLinien, nachLetzterNote);
}

// Steps through the tabs in a circle: forward adds 1, back adds n−1, which modulo n is one step
// back without going negative; with 3 tabs, back from 0 gives (0+2)%3 = 2.
void EigenschaftenPanel::tbsEigenschaften_KeyDown(bool zurück) {
  base::LogAufruf("tbsEigenschaften_KeyDown");
  const int n = tbsEigenschaften->count();
  tbsEigenschaften->setCurrentIndex((tbsEigenschaften->currentIndex() + (zurück ? n - 1 : 1)) % n);
}

}  // namespace forms
