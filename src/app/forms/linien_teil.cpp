/*
 * Connects the note tool bar and the properties panel, two title-less docks under the tool bar,
 * with the line and bar edits of the active document. Anmelden builds both docks hidden and binds
 * the menu commands and panel buttons by name; Geladen then sets the texts, shows the docks the
 * menu ticks ask for and fills them. Every command runs an edit:: function on the active document
 * and ends in NachBefehl, which reads the panel and tool bar back from the document and gives the
 * page the focus. Tool bar clicks are dispatched by group and index, where index ranges act as
 * groups of which one button is pressed.
 */
#include "app/forms/linien_teil.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/forms/eigenschaften_panel.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_linie_einfuegen.h"
#include "app/forms/haken.h"
#include "app/forms/noten_toolbar.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "edit/linien_takte.h"
#include "edit/noten_eigenschaften.h"
#include "edit/noten_eingabe.h"
#include "model/cursor.h"

namespace forms {

namespace {

// An empty field when the range gives no value, so the dialog shows nothing rather than a zero.
QString Zahlwort(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// The dock can't be moved, floated or closed, and starts hidden: only AnsichtZeigen decides
// whether it shows.
QDockWidget* Andocken(frmMain& f, QWidget* inhalt, const char* name) {
  auto* dock = new QDockWidget(&f);
  dock->setObjectName(QString::fromUtf8(name));
  // As high as its contents need, not a share of the window: the page keeps the room.
  inhalt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  dock->setWidget(inhalt);
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setTitleBarWidget(new QWidget(dock));  // no title: it sits under the tool bar
  f.addDockWidget(Qt::TopDockWidgetArea, dock);
  dock->hide();
  return dock;
}

}  // namespace

// Both docks are created here and stay hidden until Geladen; the menu commands are bound by their
// action names, which must match the main window's entries.
void LinienTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  toolbar_ = new NotenToolbar;
  toolbar_->geklickt = [this](KnopfGruppe g, int i) { KnopfGeklickt(g, i); };
  toolbarDock_ = Andocken(fenster, toolbar_, "picToolbarNoteDock");
  panel_ = new EigenschaftenPanel;
  panelDock_ = Andocken(fenster, panel_, "Picture2");

  fenster.BefehlSetzen("mnuEinfügenLinie", [this] { LinieEinfügenForm(true); });
  fenster.BefehlSetzen("mnuEditLinie", [this] { LinieEinfügenForm(false); });
  fenster.BefehlSetzen("mnuEditLinieLöschen", [this] { mnuEditLinieLöschen_Click(); });
  fenster.BefehlSetzen("mnuViewToolbarNoten1", [this] { mnuViewToolbarNoten_Click(1); });
  fenster.BefehlSetzen("mnuViewToolbarNoten2", [this] { mnuViewToolbarNoten_Click(2); });

  // The panel is the connections' context, so they end with it; a change of tab refills the panel
  // for the tab now shown.
  QObject::connect(panel_->cmdLinieÜbernehmen, &QPushButton::clicked, panel_, [this] { cmdLinieÜbernehmen_Click(); });
  QObject::connect(panel_->cmdLinieEinfügen, &QPushButton::clicked, panel_, [this] { cmdLinieEinfügen_Click(); });
  QObject::connect(panel_->cmdLinieLöschen, &QPushButton::clicked, panel_, [this] { cmdLinieLöschen_Click(); });
  QObject::connect(panel_->cmdTaktÜbernehmen, &QPushButton::clicked, panel_, [this] { cmdTaktÜbernehmen_Click(); });
  QObject::connect(panel_->tbsEigenschaften, &QTabWidget::currentChanged, panel_, [this](int) { Auffrischen(); });
}

void LinienTeil::Geladen(frmMain&) {
  // Start-up: every button released, the texts, the layout, and the view of "NotenToolbar".
  toolbar_->AllesLösen();
  TexteSetzen(*f_);
  AnsichtZeigen();
  Auffrischen();
}

void LinienTeil::TexteSetzen(frmMain&) {
  toolbar_->InitTexte();
  panel_->SetStrings();
  if (linieDialog_) linieDialog_->SetStrings();
}

void LinienTeil::FensterAktiviert(frmMain&, frmDocument&) { Auffrischen(); }

void LinienTeil::FensterGeschlossen(frmMain&) { Auffrischen(); }

// Only the active document's window refreshes the views; requests from other windows are ignored.
void LinienTeil::EigenschaftenAnzeigen(frmMain& fenster, frmDocument& dok) {
  if (fenster.FindActivDocument() == dok.slot()) Auffrischen();
}

// Slot 0 stands for no active document.
dokument::Dokument* LinienTeil::AktivesDokument() const {
  const int slot = f_->FindActivDocument();
  return slot ? f_->tabelle().Dokument(slot) : nullptr;
}

// The line and bar values are set only when the cursor yields them; otherwise the fields keep what
// they showed before, and the three flags decide which tabs and buttons are enabled.
void LinienTeil::Auffrischen() {
  dokument::Dokument* d = AktivesDokument();
  bool hatLinien = false, nachLetzterNote = false;
  if (d) {
    hatLinien = d->komposition.anzLinien > 0;
    nachLetzterNote = model::IstAktuelleNoteLetzteNote(d->komposition, d->Cursor);
    if (auto linie = edit::LinienWerteVon(*d)) panel_->LinienEigenschaftenSetzen(*linie);
    if (auto takt = edit::TaktWerteVon(*d)) {
      panel_->TaktEigenschaftenSetzen(*takt);
      toolbar_->SetzenTakt(takt->taAnzeigen, takt->taBool, takt->tempoBool, takt->ausgang, takt->beginn, takt->ende,
                           takt->breiteBool, takt->breite);
    }
    // A hook for the note part; left unset, the note views are not touched.
    if (notenAnzeigen) notenAnzeigen(*d);
  }
  panel_->tbsEigenschaften_Click(d != nullptr, hatLinien, nachLetzterNote);
}

// Called after every edit, so the panel and tool bar always show the document as the edit left it.
void LinienTeil::NachBefehl() {
  Auffrischen();
  // Without lines the cursor text has nothing to tell: the old one must not stay.
  if (dokument::Dokument* d = AktivesDokument(); d && d->Cursor.linie < 0) f_->SetStatusText("");
  // The focus goes back to the page, so the next keys edit the document instead of pressing a
  // panel button again.
  if (frmDocument* fenster = f_->DokumentFenster(f_->FindActivDocument())) fenster->picDocument->setFocus();
}

// ---- property views ----

void LinienTeil::AnsichtZeigen() {
  // The docks follow the ticks of the two menu entries, which mnuViewToolbarNoten_Click keeps from
  // both being ticked.
  toolbarDock_->setVisible(f_->Aktion("mnuViewToolbarNoten1")->isChecked());
  panelDock_->setVisible(f_->Aktion("mnuViewToolbarNoten2")->isChecked());
}

void LinienTeil::mnuViewToolbarNoten_Click(int ansicht) {
  QAction* gewählt = f_->Aktion(ansicht == 1 ? "mnuViewToolbarNoten1" : "mnuViewToolbarNoten2");
  QAction* andere = f_->Aktion(ansicht == 1 ? "mnuViewToolbarNoten2" : "mnuViewToolbarNoten1");
  // The entry ticks itself when chosen; choosing the ticked one unticks it, and neither view shows.
  if (gewählt->isChecked()) andere->setChecked(false);
  AnsichtZeigen();
  // Choosing view 2 while 1 is ticked: 2 is ticked, 1 unticked, "2" is saved; choosing 2 again
  // unticks it and saves "0".
  base::MySaveSetting("Settings", "NotenToolbar", gewählt->isChecked() ? std::to_string(ansicht) : "0");
}

// ---- lines ----

frmLinieEinfügen& LinienTeil::LinieDialog() {
  // Made once and kept, so an insertion starts from the values entered last time.
  if (!linieDialog_) linieDialog_ = new frmLinieEinfügen(f_);
  return *linieDialog_;
}

void LinienTeil::LinieEinfügenForm(bool einf) {
  base::LogAufruf("LinieEinfügenForm", einf);
  dokument::Dokument* d = AktivesDokument();
  // Editing needs the cursor on a line; inserting needs only a document.
  if (!d || (!einf && d->Cursor.linie < 0)) {
    base::oberfläche().Piep();
    return;
  }
  frmLinieEinfügen& dialog = LinieDialog();
  if (!einf) {
    // Edit fills the dialog with the cursor line's values; for an insertion the earlier entries
    // stay.
    if (auto w = edit::LinienWerteVon(*d)) dialog.Füllen(*w);
  }
  dialog.einfügen = einf;
  dialog.SetStrings();
  // Reset before showing, so a cancel after an earlier OK applies nothing.
  dialog.okWasPressed = false;
  ModalZeigen(dialog);
  // The document may have closed while the dialog was open.
  d = AktivesDokument();
  if (!dialog.okWasPressed || !d) return;
  if (einf)
    edit::LinieHinzufügen(*d, dialog.Werte());
  else
    edit::LinieÜbernehmen(*d, dialog.Werte());
  NachBefehl();
}

void LinienTeil::mnuEditLinieLöschen_Click() {
  if (dokument::Dokument* d = AktivesDokument()) edit::LinieLöschen(*d);
  NachBefehl();
}

void LinienTeil::cmdLinieÜbernehmen_Click() {
  base::LogAufruf("cmdLinieÜbernehmen_Click");
  dokument::Dokument* d = AktivesDokument();
  if (!d) return;
  const auto w = panel_->LinienWerteLesen();
  // No values when the panel's fields can't be read; nothing is changed then.
  if (!w) return;
  edit::LinieÜbernehmen(*d, *w);
  NachBefehl();
}

void LinienTeil::cmdLinieEinfügen_Click() {
  base::LogAufruf("cmdLinieEinfügen_Click");
  dokument::Dokument* d = AktivesDokument();
  if (!d) return;
  const auto w = panel_->LinienWerteLesen();
  if (!w) return;
  edit::LinieHinzufügen(*d, *w);
  NachBefehl();
}

void LinienTeil::cmdLinieLöschen_Click() {
  base::LogAufruf("cmdLinieLöschen_Click");
  // The panel's delete button does what the menu entry does, including NachBefehl.
  mnuEditLinieLöschen_Click();
}

void LinienTeil::cmdTaktÜbernehmen_Click() {
  base::LogAufruf("cmdTaktÜbernehmen_Click");
  dokument::Dokument* d = AktivesDokument();
  if (!d) return;
  const auto w = panel_->TaktWerteLesen();
  if (!w) return;
  edit::TaktÜbernehmen(*d, *w);
  NachBefehl();
}

// ---- range dialogs ----

bool LinienTeil::ShowFrmTaktartÄndern(dokument::Dokument& d) {
  base::LogAufruf("ShowFrmTaktartÄndern");
  // The range of bars the cursor or selection covers; linie below 0 means there is none, and the
  // button stays released.
  const edit::TaktBereich b = edit::TaktBereichVon(d);
  if (b.linie < 0) return false;
  const edit::BereichsWerte werte = edit::BereichsWerteVon(d, b);
  frmTaktartÄndern dialog(f_);
  // Both fields empty when the range has no single time signature to show.
  dialog.txtZähler->setText(werte.taktart ? QString::number(werte.taktart->zaehler) : QString());
  dialog.txtNenner->setText(werte.taktart ? QString::number(werte.taktart->nenner) : QString());
  ModalZeigen(dialog);
  // Applied: the result of the range edit becomes the button's pressed state.
  if (dialog.okWasPressed) return edit::BereichTaktart(d, b, GanzeZahl(dialog.txtZähler), GanzeZahl(dialog.txtNenner));
  // Cancelled: the button shows whether the range's first bar has its own time signature.
  return d.komposition.linien[b.linie].takte[b.von].taBool;
}

bool LinienTeil::ShowFrmTempoÄndern(dokument::Dokument& d) {
  base::LogAufruf("ShowFrmTempoÄndern");
  const edit::TaktBereich b = edit::TaktBereichVon(d);
  if (b.linie < 0) return false;
  const edit::BereichsWerte werte = edit::BereichsWerteVon(d, b);
  frmTempoÄndern dialog(f_);
  dialog.txtSchlägeProMinute->setText(werte.tempo ? QString::fromStdString(base::ZahlText(*werte.tempo)) : QString());
  ModalZeigen(dialog);
  if (dialog.okWasPressed) return edit::BereichTempo(d, b, static_cast<float>(Zahl(dialog.txtSchlägeProMinute)));
  return d.komposition.linien[b.linie].takte[b.von].tempoBool;
}

bool LinienTeil::ShowFrmTaktbreiteÄndern(dokument::Dokument& d) {
  base::LogAufruf("ShowFrmTaktbreiteÄndern");
  const edit::TaktBereich b = edit::TaktBereichVon(d);
  if (b.linie < 0) return false;
  const edit::BereichsWerte werte = edit::BereichsWerteVon(d, b);
  frmTaktbreiteÄndern dialog(f_);
  dialog.txtBreite->setText(Zahlwort(werte.breite));
  ModalZeigen(dialog);
  if (dialog.okWasPressed) return edit::BereichTaktbreite(d, b, GanzeZahl(dialog.txtBreite));
  return d.komposition.linien[b.linie].takte[b.von].breiteBool;
}

// ---- picture buttons ----

void LinienTeil::KnopfGeklickt(KnopfGruppe gruppe, int index) {
  // d may be null: the buttons still change their state without a document, only the edits are
  // skipped.
  dokument::Dokument* d = AktivesDokument();
  switch (gruppe) {
    case KnopfGruppe::GrosseNote:
      GrosseNoteGeklickt(d, index);
      break;
    case KnopfGruppe::KleineNote:
      KleineNoteGeklickt(d, index);
      break;
    case KnopfGruppe::Takt:
      TaktGeklickt(d, index);
      break;
  }
  if (d) {
    if (frmDocument* fenster = f_->DokumentFenster(f_->FindActivDocument())) fenster->picDocument->setFocus();
  }
}

void LinienTeil::GrosseNoteGeklickt(dokument::Dokument* d, int i) {
  NotenToolbar& t = *toolbar_;
  auto gruppe = [&](int von, int bis) { t.SetButtonGruppeGrosseNote(i, von, bis); };
  auto umschalten = [&] { t.ToogleButtonGrosseNote(i, i); };
  if (i <= 2) {
    gruppe(0, 2);
    if (d) edit::NotenArt(*d, i);
  } else if (i <= 4) {
    gruppe(3, 4);
    if (d) i == 3 ? edit::NoteRechts(*d) : edit::NoteLinks(*d);
  } else if (i <= 10) {
    gruppe(5, 10);
    // Buttons 5 to 10 are note values as powers of two: button 7 gives 1 << 2 = 4.
    if (d) edit::NotenWertÄndern(*d, 1 << (i - 5));
  } else if (i <= 13) {
    gruppe(11, 13);
    // Buttons 11 to 13 give 0 to 2 dots: button 12 gives 1.
    if (d) edit::NotePunkte(*d, i - 11);
  } else if (i == 14) {
    umschalten();
    if (d) edit::NoteGebunden(*d);
  } else if (i <= 20) {
    // A pressed button of 15 to 20 releases the whole group and button 14, and the note gets
    // kNächster instead of an ornament.
    if (t.Gedrückt(KnopfGruppe::GrosseNote, i)) {
      t.LöscheButtonGruppeGrosseNote(15, 20);
      t.ButtonGrosseNote(14, false);
      if (d) edit::NotenVorschläge(*d, edit::kNächster);
    } else {
      gruppe(15, 20);
      if (d) edit::NotenVorschläge(*d, i - 14);
    }
  } else if (i == 21) {
    // Button 21 toggles and passes its new state on; buttons 22 to 27 read it again when one of
    // them is chosen.
    const bool klein = !t.Gedrückt(KnopfGruppe::GrosseNote, 21);
    t.ButtonGrosseNote(21, klein);
    if (d) edit::NoteGerollt(*d, edit::kNächster, klein);
  } else if (i <= 27) {
    if (t.Gedrückt(KnopfGruppe::GrosseNote, i)) {
      t.ButtonGrosseNote(i, false);
      if (d) edit::NoteGerollt(*d, 0, true);
    } else {
      // The group reaches to 28; button 24 gives 5 + 2 * (24 - 22) = 9.
      gruppe(22, 28);
      if (d) edit::NoteGerollt(*d, 5 + 2 * (i - 22), t.Gedrückt(KnopfGruppe::GrosseNote, 21));
    }
  } else if (i == 28) {
    // Button 28 hands the choice to the rufWählen hook, then reads the result back.
    if (d && rufWählen) rufWählen(*d);
    Auffrischen();
  } else if (i == 29) {
    umschalten();
    if (d) edit::NotePause(*d);
  } else if (i == 30) {
    umschalten();
    if (d) edit::NoteFermate(*d);
  } else if (i <= 37) {
    gruppe(31, 37);
    if (d) edit::NoteDynamik(*d, i - 31);
  } else if (i == 38) {
    umschalten();
    if (d) edit::NoteAuftakt(*d);
  } else if (i == 39) {
    umschalten();
    if (d) edit::NoteBetont(*d);
  } else if (i == 40) {
    if (d && seiteWählen) seiteWählen(*d);
    // Button 40 never stays pressed: it only opens the choice.
    t.ButtonGrosseNote(40, false);
  }
}

void LinienTeil::KleineNoteGeklickt(dokument::Dokument* d, int i) {
  NotenToolbar& t = *toolbar_;
  auto gruppe = [&](int von, int bis) { t.SetButtonGruppeKleineNote(i, von, bis); };
  if (i == 0) {
    t.ToogleButtonKleineNote(0, 0);
    if (d) edit::NoteVorigeLinie(*d);
  } else if (i <= 2) {
    gruppe(1, 2);
    // Button 1 gives the value 4, button 2 the value 8.
    if (d) edit::NotenWertÄndernKleineNote(*d, i == 1 ? 4 : 8);
  } else if (i <= 5) {
    gruppe(3, 5);
    if (d) edit::NotePunkteKleineNote(*d, i - 3);
  } else if (i <= 7) {
    gruppe(6, 7);
    if (d) edit::NotenArtKleineNote(*d, i - 6);
  } else if (i <= 14) {
    gruppe(8, 14);
    if (d) edit::NoteDynamikKlein(*d, i - 8);
  }
}

void LinienTeil::TaktGeklickt(dokument::Dokument* d, int i) {
  NotenToolbar& t = *toolbar_;
  if (i == 0) {
    t.ToogleButtonTakt(0, 0);
    if (d) edit::TaktTaktartAnzeigen(*d, t.Gedrückt(KnopfGruppe::Takt, 0));
  } else if (i == 1 || i == 2 || i == 11) {
    bool eigen = false;
    if (d) {
      eigen = i == 1 ? ShowFrmTaktartÄndern(*d) : i == 2 ? ShowFrmTempoÄndern(*d) : ShowFrmTaktbreiteÄndern(*d);
      Auffrischen();
    }
    t.ButtonTakt(i, eigen);
  } else if (i <= 5) {
    t.SetButtonGruppeTakt(i, 3, 5);
    if (d) edit::TaktBeginn(*d, i - 3);
  } else if (i <= 8) {
    t.SetButtonGruppeTakt(i, 6, 8);
    if (d) edit::TaktEnde(*d, i - 6);
  } else if (i <= 10) {
    // Buttons 9 and 10 exclude each other but may both be released: pressing 10 gives 2, clicking
    // it again gives 0.
    if (t.Gedrückt(KnopfGruppe::Takt, i)) {
      t.ButtonTakt(i, false);
      if (d) edit::TaktAusgang(*d, 0);
    } else {
      t.ButtonTakt(i, true);
      t.ButtonTakt(i == 9 ? 10 : 9, false);
      if (d) edit::TaktAusgang(*d, i - 8);
    }
  }
}

}  // namespace forms
