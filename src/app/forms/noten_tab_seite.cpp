/*
 * Builds the "Note" tab page (eight lists, six check boxes and two buttons in one grid) and moves
 * values between these controls and an edit::NotenTab. Auffrischen refills the side list from the
 * current line's instrument, then shows what edit::NotenEigenschaftenSetzen returns through
 * Anzeigen. The buttons read the controls back with Tab and hand them to edit::NoteÄndern or
 * NoteEinfügenAusTab for the document that aktivesDokument returns. Every change made by the
 * program runs under a signal blocker, so only the user's own choices reach Geändert.
 * SetComboboxTexte keeps the shown state across a language change by reading Tab before clearing
 * and showing it again afterwards.
 */
#include "app/forms/noten_tab_seite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "dokument/dokument.h"

namespace forms {

namespace {

// An index outside 0..count-1 clears the selection instead of picking an entry: -1 for differing
// values does this, and so does 5 in a list of three. The blocker keeps this from reaching the
// list's slots.
void Setzen(QComboBox* liste, int index) {
  const QSignalBlocker sperre(liste);
  liste->setCurrentIndex(index >= 0 && index < liste->count() ? index : -1);
}

void Setzen(QCheckBox* box, edit::Häkchen h) {
  const QSignalBlocker sperre(box);
  // Grey only shows differing values; a click then ticks or clears.
  box->setTristate(h == edit::Häkchen::Grau);
  box->setCheckState(h == edit::Häkchen::Grau ? Qt::PartiallyChecked
                     : h == edit::Häkchen::An ? Qt::Checked
                                              : Qt::Unchecked);
}

// The inverse of Setzen: a partially checked box, one the user has not clicked since it was shown
// grey, reads back as Grau.
edit::Häkchen Lesen(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return edit::Häkchen::An;
    case Qt::Unchecked:
      return edit::Häkchen::Aus;
    default:
      return edit::Häkchen::Grau;
  }
}

// Entries of a list by text numbers von..bis.
void Füllen(QComboBox* liste, int von, int bis) {
  // Both ends are inclusive, so 1..3 adds three entries, each the text with that number.
  for (int n = von; n <= bis; ++n) liste->addItem(T(n));
}

}  // namespace

NotenTabSeite::NotenTabSeite(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("picNote"));
  // These lambdas only shorten the creation calls; each control gets its name here.
  auto liste = [this](const char* name) { return Neu<QComboBox>(this, name); };
  auto box = [this](const char* name) { return Neu<QCheckBox>(this, name); };
  cbNoteArt = liste("cbNoteArt");
  cbNoteNotenwert = liste("cbNoteNotenwert");
  cbNotePunkte = liste("cbNotePunkte");
  cbNoteSeite = liste("cbNoteSeite");
  cbNoteRufVorschläge = liste("cbNoteRufVorschläge");
  cbNoteWertKleineNote = liste("cbNoteWertKleineNote");
  cbNoteDynamik = liste("cbNoteDynamik");
  cbNoteDynamikKlein = liste("cbNoteDynamikKlein");
  chkNoteVorschlägeGebunden = box("chkNoteVorschlägeGebunden");
  chkNoteAuftakt = box("chkNoteAuftakt");
  chkNoteBetont = box("chkNoteBetont");
  chkNoteFermate = box("chkNoteFermate");
  chkNotePause = box("chkNotePause");
  chkNoteAufVorherigerLinie = box("chkNoteAufVorherigerLinie");
  cmdNoteÜbernehmen = Neu<QPushButton>(this, "cmdNoteÜbernehmen");
  cmdNoteEinfügen = Neu<QPushButton>(this, "cmdNoteEinfügen");
  lblArt = new QLabel(this);
  lblNotenwert = new QLabel(this);
  lblPunkte = new QLabel(this);
  lblSeite = new QLabel(this);
  lblRufVorschläge = new QLabel(this);
  lblWertKleineNote = new QLabel(this);
  lblDynamik = new QLabel(this);
  lblDynamikKlein = new QLabel(this);

  auto* gitter = new QGridLayout;
  const std::pair<QLabel*, QComboBox*> zeilen[] = {
      {lblArt, cbNoteArt},         {lblNotenwert, cbNoteNotenwert},         {lblPunkte, cbNotePunkte},
      {lblSeite, cbNoteSeite},     {lblRufVorschläge, cbNoteRufVorschläge}, {lblWertKleineNote, cbNoteWertKleineNote},
      {lblDynamik, cbNoteDynamik}, {lblDynamikKlein, cbNoteDynamikKlein}};
  // Compact, like the other tabs: the lists in two columns of four, the check boxes in two
  // columns of three, the buttons on the right.
  int i = 0;
  // Entry i goes to row i % 4 and to columns 2·(i / 4) for the label and 2·(i / 4) + 1 for the
  // list. For example, i = 5 (cbNoteWertKleineNote) lands in row 1, columns 2 and 3.
  for (const auto& [label, l] : zeilen) {
    gitter->addWidget(label, i % 4, (i / 4) * 2);
    gitter->addWidget(l, i % 4, (i / 4) * 2 + 1);
    ++i;
  }
  i = 0;
  for (QCheckBox* b : {chkNoteVorschlägeGebunden, chkNoteAuftakt, chkNoteBetont, chkNoteFermate, chkNotePause,
                       chkNoteAufVorherigerLinie}) {
    // The boxes take columns 4 and 5, after the lists' columns 0..3. For example, i = 4
    // (chkNotePause) goes to row 1, column 5.
    gitter->addWidget(b, i % 3, 4 + i / 3);
    ++i;
  }
  auto* knöpfe = new QVBoxLayout;
  knöpfe->addWidget(cmdNoteÜbernehmen);
  knöpfe->addWidget(cmdNoteEinfügen);
  knöpfe->addStretch();
  auto* haupt = new QHBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  haupt->addStretch();

  // The lists must hold their entries before Anzeigen can select any of them.
  SetStrings();
  // No document yet: nothing to show.
  Anzeigen(edit::NotenTab{});
  // The buttons stay disabled until Auffrischen sees a document with at least one line.
  cmdNoteÜbernehmen->setEnabled(false);
  cmdNoteEinfügen->setEnabled(false);
  // Choosing only prepares: Enter then applies the tab.
  for (QComboBox* l : {cbNoteArt, cbNoteNotenwert, cbNotePunkte, cbNoteSeite, cbNoteRufVorschläge, cbNoteWertKleineNote,
                       cbNoteDynamik, cbNoteDynamikKlein})
    connect(l, qOverload<int>(&QComboBox::activated), this, [this](int) { Geändert(); });
  for (QCheckBox* b : {chkNoteVorschlägeGebunden, chkNoteAuftakt, chkNoteBetont, chkNoteFermate, chkNotePause,
                       chkNoteAufVorherigerLinie})
    connect(b, &QCheckBox::clicked, this, [this, b] {
      // After a click, a grey box loses its third state. Later clicks then only tick and clear,
      // and Lesen returns An or Aus for it.
      b->setTristate(false);
      Geändert();
    });
  connect(cmdNoteÜbernehmen, &QPushButton::clicked, this, [this] { cmdNoteÜbernehmen_Click(); });
  connect(cmdNoteEinfügen, &QPushButton::clicked, this, [this] { cmdNoteEinfügen_Click(); });
}

// The list entries are texts as well, so SetStrings ends by refilling them.
void NotenTabSeite::SetStrings() {
  lblArt->setText(T(737));
  lblNotenwert->setText(T(837));
  lblPunkte->setText(T(860));
  lblSeite->setText(T(874));
  lblRufVorschläge->setText(T(867));
  lblWertKleineNote->setText(T(925));
  lblDynamik->setText(T(775));
  lblDynamikKlein->setText(T(774));
  chkNoteVorschlägeGebunden->setText(T(866));
  chkNoteAuftakt->setText(T(39));
  chkNoteBetont->setText(T(40));
  chkNoteFermate->setText(T(31));
  chkNotePause->setText(T(30));
  chkNoteAufVorherigerLinie->setText(T(865));
  cmdNoteÜbernehmen->setText(T(912));
  cmdNoteEinfügen->setText(T(935));
  SetComboboxTexte();
}

void NotenTabSeite::SetComboboxTexte() {
  base::LogAufruf("SetComboboxTexte");
  // The selections are read before clearing and shown again after refilling. Their indices still
  // match because each list gets the same entries in the new language.
  const edit::NotenTab vorher = Tab();
  // cbNoteSeite is not in this loop: its entries come from the instrument through InitCBSeite. It
  // is only filled here while it is still empty.
  for (QComboBox* l : {cbNoteArt, cbNoteNotenwert, cbNotePunkte, cbNoteRufVorschläge, cbNoteWertKleineNote,
                       cbNoteDynamik, cbNoteDynamikKlein}) {
    const QSignalBlocker sperre(l);
    l->clear();
  }
  Füllen(cbNoteArt, 1, 3);
  // These value entries are fractions and are not translated; indices 0..5 stand for 1/1..1/32.
  for (const char* wert : {"1/1", "1/2", "1/4", "1/8", "1/16", "1/32"})
    cbNoteNotenwert->addItem(QString::fromUtf8(wert));
  Füllen(cbNotePunkte, 12, 14);
  // Two text ranges are appended one after the other: 14 entries, then 8 more, 22 in all.
  Füllen(cbNoteRufVorschläge, 402, 415);
  Füllen(cbNoteRufVorschläge, 480, 487);
  Füllen(cbNoteWertKleineNote, 416, 428);
  Füllen(cbNoteDynamik, 32, 38);
  Füllen(cbNoteDynamikKlein, 89, 95);
  if (cbNoteSeite->count() == 0) {
    // Until a line's instrument is known: its two hands.
    Füllen(cbNoteSeite, 4, 5);
    anzSeiten_ = 2;
  }
  Anzeigen(vorher);
}

// The count of pitches picks the sides: 1 gives {-1}, 4 gives {-2, -1, 1, 2}, and any other count
// gives {-1, 1}. Each side s takes its name from textprotonhöhe[s + 2], so sides -2..2 use slots
// 0..4 and slot 2 is never read. The old selection survives only if it still fits: index 2 with a
// two-pitch instrument becomes -1.
void NotenTabSeite::InitCBSeite(const options::Instrument& instrument) {
  base::LogAufruf("InitCBSeite", instrument.name);
  // This is read before clear, because clearing resets the index.
  const int index = cbNoteSeite->currentIndex();
  const QSignalBlocker sperre(cbNoteSeite);
  cbNoteSeite->clear();
  const int anzahl = instrument.anzahltonhöhen;
  std::vector<int> seiten;
  if (anzahl == 1)
    seiten = {-1};
  else if (anzahl == 4)
    seiten = {-2, -1, 1, 2};
  else
    seiten = {-1, 1};
  for (int s : seiten) cbNoteSeite->addItem(Q(instrument.textprotonhöhe[s + 2]));
  // Tab passes this count on with the side index.
  anzSeiten_ = static_cast<int>(seiten.size());
  cbNoteSeite->setCurrentIndex(index < anzSeiten_ ? index : -1);
}

// Every control goes through the Setzen helpers, so an index out of range clears the list and Grau
// shows as a partially checked box.
void NotenTabSeite::Anzeigen(const edit::NotenTab& t) {
  Setzen(cbNoteArt, t.Art);
  Setzen(cbNoteNotenwert, t.Notenwert);
  Setzen(cbNotePunkte, t.Punkte);
  Setzen(cbNoteSeite, t.Seite);
  Setzen(cbNoteRufVorschläge, t.RufVorschläge);
  Setzen(cbNoteWertKleineNote, t.WertKleineNote);
  Setzen(cbNoteDynamik, t.Dynamik);
  Setzen(cbNoteDynamikKlein, t.DynamikKlein);
  Setzen(chkNoteVorschlägeGebunden, t.gebunden);
  Setzen(chkNoteAuftakt, t.auftakt);
  Setzen(chkNoteBetont, t.betont);
  Setzen(chkNoteFermate, t.fermate);
  Setzen(chkNotePause, t.pause);
  Setzen(chkNoteAufVorherigerLinie, t.vorigeLinie);
}

// An empty selection reads as -1, and a grey box reads as Grau.
edit::NotenTab NotenTabSeite::Tab() const {
  edit::NotenTab t;
  t.Art = cbNoteArt->currentIndex();
  t.Notenwert = cbNoteNotenwert->currentIndex();
  t.Punkte = cbNotePunkte->currentIndex();
  t.Seite = cbNoteSeite->currentIndex();
  t.RufVorschläge = cbNoteRufVorschläge->currentIndex();
  t.WertKleineNote = cbNoteWertKleineNote->currentIndex();
  t.Dynamik = cbNoteDynamik->currentIndex();
  t.DynamikKlein = cbNoteDynamikKlein->currentIndex();
  t.gebunden = Lesen(chkNoteVorschlägeGebunden);
  t.auftakt = Lesen(chkNoteAuftakt);
  t.betont = Lesen(chkNoteBetont);
  t.fermate = Lesen(chkNoteFermate);
  t.pause = Lesen(chkNotePause);
  t.vorigeLinie = Lesen(chkNoteAufVorherigerLinie);
  t.anzSeiten = anzSeiten_;
  return t;
}

void NotenTabSeite::Auffrischen(dokument::Dokument* d) {
  // Without a document, or with no lines, both buttons are disabled.
  const bool linien = d && d->komposition.anzLinien > 0;
  cmdNoteÜbernehmen->setEnabled(linien);
  cmdNoteEinfügen->setEnabled(linien);
  if (!d) {
    Anzeigen(edit::NotenTab{});
    return;
  }
  const int linie = d->Cursor.linie;
  // The cursor line and the instrument index are both range-checked before indexing. If either is
  // out of range, the side list keeps its previous entries.
  if (linie >= 0 && linie < d->komposition.anzLinien) {
    const int instrument = d->komposition.linien[linie].instrument;
    if (instrument >= 0 && instrument < static_cast<int>(d->optionen.instrumente.size()))
      InitCBSeite(d->optionen.instrumente[instrument]);
  }
  // The side list is rebuilt first, so tab.Seite selects among the current instrument's sides.
  const edit::NotenTab tab = edit::NotenEigenschaftenSetzen(*d);
  Anzeigen(tab);
  // After the last note Enter inserts; before a note it applies.
  const bool hinterLetzter = linien && linie >= 0 && linie < d->komposition.anzLinien &&
                             d->Cursor.note >= d->komposition.linien[linie].anzNoten;
  (hinterLetzter ? cmdNoteEinfügen : cmdNoteÜbernehmen)->setDefault(true);
  (hinterLetzter ? cmdNoteÜbernehmen : cmdNoteEinfügen)->setDefault(false);
}

// Once the user has changed a list or a box, Enter applies to the existing notes, even when the
// cursor is after the last note.
void NotenTabSeite::Geändert() {
  cmdNoteEinfügen->setDefault(false);
  cmdNoteÜbernehmen->setDefault(true);
}

void NotenTabSeite::cmdNoteÜbernehmen_Click() {
  base::LogAufruf("cmdNoteÜbernehmen_Click");
  // If aktivesDokument is unset or returns null, nothing is changed and the focus stays where it
  // is.
  dokument::Dokument* d = aktivesDokument ? aktivesDokument() : nullptr;
  if (!d) return;
  edit::NoteÄndern(*d, Tab());
  if (fokusZurück) fokusZurück();
}

void NotenTabSeite::cmdNoteEinfügen_Click() {
  base::LogAufruf("cmdNoteEinfügen_Click");
  dokument::Dokument* d = aktivesDokument ? aktivesDokument() : nullptr;
  if (!d) return;
  // The insert uses the same tab state as Übernehmen, but goes through NoteEinfügenAusTab.
  edit::NoteEinfügenAusTab(*d, Tab());
  if (fokusZurück) fokusZurück();
}

}  // namespace forms
