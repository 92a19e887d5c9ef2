/*
 * Connects the note commands of the main window to the edit layer. Anmelden registers the Extras
 * commands and, when the lines' part exists, builds the note tab page inside that part's panel. It
 * also hands that part callbacks for the two note dialogs and for refreshing both the picture
 * buttons and the note page. The dialog functions copy the first current note into a dialog, show
 * it modally, and on OK write the result through edit functions. Commands look up the active
 * document from the main window at the moment they run. notenTab_ is refreshed when the active
 * document's properties are shown or a window closes.
 */
#include "app/forms/noten_teil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <optional>

#include "app/forms/eigenschaften_panel.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_ruf_waehlen.h"
#include "app/forms/frm_seite_aendern.h"
#include "app/forms/frm_teilung.h"
#include "app/forms/haken.h"
#include "app/forms/linien_teil.h"
#include "app/forms/noten_tab_seite.h"
#include "app/forms/noten_toolbar.h"
#include "base/log.h"
#include "edit/cresc_teilung.h"
#include "edit/noten_eigenschaften.h"
#include "edit/noten_eingabe.h"
#include "edit/noten_tab.h"

namespace forms {

// The dialog works on the first of the current notes (a.von). With no current line it returns
// false and shows nothing.
bool ShowFrmRufWählen(QWidget* eltern, dokument::Dokument& d) {
  base::LogAufruf("ShowFrmRufWählen");
  const edit::AktuelleNoten a = edit::AktuelleNotenVon(d);
  if (a.linie < 0) return false;
  const model::Note& n = d.komposition.noten[a.linie][a.von];
  frmRufWählen dialog(eltern);
  dialog.rollen = n.rollen;
  dialog.kleineNote = n.nenner_klein != 0;
  dialog.Form_Load();
  ModalZeigen(dialog);
  if (!dialog.okWasPressed) return false;
  const int k = dialog.cbAnzahlSchläge->currentIndex();
  // Entry k ≥ 1 of the count list becomes 2k + 3, so entry 1 gives 5 and entry 3 gives 9. Entry 0,
  // or no selection (-1), passes 0, which removes the Ruf.
  if (k >= 1)
    edit::NoteGerollt(d, 2 * k + 3, dialog.chkKleineNote->isChecked());
  else
    edit::NoteGerollt(d, 0, true);
  return true;
}

// nenner_klein and the options only inform the dialog. On OK, the four side and head values go to
// every current note through NoteSetzeSeiten.
bool ShowFrmSeiteÄndern(QWidget* eltern, dokument::Dokument& d) {
  base::LogAufruf("ShowFrmSeiteÄndern");
  const edit::AktuelleNoten a = edit::AktuelleNotenVon(d);
  if (a.linie < 0) return false;
  const model::Note& n = d.komposition.noten[a.linie][a.von];
  frmSeiteÄndern dialog(eltern);
  dialog.instrument = d.komposition.linien[a.linie].instrument;
  dialog.optionen = d.optionen;
  dialog.seite = n.seite;
  dialog.seite1 = n.seite1;
  dialog.seite_klein = n.seite_klein;
  dialog.nenner_klein = n.nenner_klein;
  dialog.kopf_art = n.kopf_art;
  dialog.Form_Activate();
  ModalZeigen(dialog);
  if (!dialog.okWasPressed) return false;
  edit::NoteSetzeSeiten(d, dialog.seite, dialog.seite1, dialog.seite_klein, dialog.kopf_art);
  return true;
}

void NotenTeil::Anmelden(frmMain& fenster) {
  // The window is kept for every later command and dialog parent.
  f_ = &fenster;
  fenster.BefehlSetzen("mnuExtrasCrescendo", [this] { mnuExtrasCrescendo_Click(); });
  fenster.BefehlSetzen("mnuExtrasDecrescendo", [this] { mnuExtrasDecrescendo_Click(); });
  fenster.BefehlSetzen("mnuExtrasCrescAufheben", [this] { mnuExtrasCrescAufheben_Click(); });
  fenster.BefehlSetzen("mnuExtrasTeilung", [this] { mnuExtrasTeilung_Click(); });
  // With the property views of the lines' part: the note page in its panel, the two dialogs of
  // the picture buttons, and both views following the current notes.
  if (auto* linien = fenster.TeilVon<LinienTeil>()) {
    auto* seite = new NotenTabSeite;
    linien->panel().NotenSeiteSetzen(seite);
    NotenTabVerbinden(seite);
    // With lines present, exactly one of the two buttons becomes the default ("Einfügen" after the
    // last note); without lines, neither is the default.
    linien->panel().notenSeiteAuffrischen = [seite](bool hatLinien, bool nachLetzterNote) {
      seite->cmdNoteÜbernehmen->setEnabled(hatLinien);
      seite->cmdNoteEinfügen->setEnabled(hatLinien);
      seite->cmdNoteEinfügen->setDefault(hatLinien && nachLetzterNote);
      seite->cmdNoteÜbernehmen->setDefault(hatLinien && !nachLetzterNote);
    };
    // The dialogs open over the main window; their result is not used here.
    linien->rufWählen = [this](dokument::Dokument& d) { ShowFrmRufWählen(f_, d); };
    linien->seiteWählen = [this](dokument::Dokument& d) { ShowFrmSeiteÄndern(f_, d); };
    NotenToolbar* knöpfe = &linien->toolbar();
    linien->notenAnzeigen = [this, knöpfe](dokument::Dokument& d) {
      NotenKnöpfeSetzen(*knöpfe, d);
      // notenTab_ is checked when this runs, because it is set through NotenTabVerbinden.
      if (notenTab_) notenTab_->Auffrischen(&d);
    };
  }
}

// NotenStandVon gives the values of the current notes plus one equality flag per property. Each
// Setzen call releases its group when its flag is false. The Ruf and grace group needs both flags
// to be true, and pause and betont are passed as "not zero".
void NotenKnöpfeSetzen(NotenToolbar& t, const dokument::Dokument& d) {
  const edit::NotenStand s = edit::NotenStandVon(d);
  const model::Note& n = s.werte;
  const auto& g = s.gleich;
  t.SetzenArt(n.Art, g.Art);
  t.SetzenSeite(n.seite, g.seite);
  t.SetzenNotenWert(n.nenner, g.nenner);
  t.SetzenPunkte(n.punkte, g.punkte);
  t.SetzenRufVorschläge(n.vorschlaege, n.rollen, g.vorschlaege && g.rollen);
  t.SetzenVorschlägeGebunden(n.gebunden, g.gebunden);
  t.SetzenPause(n.pause != 0, g.pause);
  t.SetzenFermate(n.fermate, g.fermate);
  t.SetzenAuftakt(n.auftakt, g.auftakt);
  t.SetzenBetont(n.betont != 0, g.betont);
  t.SetzenDynamik(n.Dynamik, g.Dynamik);
  t.SetzenWertKleineNote(n.nenner_klein, n.punkte_klein, n.schlepp_klein, g.kleineNote);
  t.SetzenDynamikKlein(n.dynamik_klein, g.dynamik_klein);
  t.SetzenVorigeLinie(n.vorigeLinie, g.vorigeLinie);
}

dokument::Dokument* NotenTeil::AktivesDokument() const {
  // Slot 0 means no active document.
  const int slot = f_->FindActivDocument();
  return slot ? f_->tabelle().Dokument(slot) : nullptr;
}

void NotenTeil::FokusZurück() const {
  // If the slot has no window, the focus is left alone.
  if (frmDocument* fenster = f_->DokumentFenster(f_->FindActivDocument())) fenster->setFocus();
}

void NotenTeil::mnuExtrasCrescendo_Click() {
  if (auto* d = AktivesDokument()) edit::Cresc(*d, edit::kCrescendo);
}

void NotenTeil::mnuExtrasDecrescendo_Click() {
  if (auto* d = AktivesDokument()) edit::Cresc(*d, edit::kDecrescendo);
}

void NotenTeil::mnuExtrasCrescAufheben_Click() {
  if (auto* d = AktivesDokument()) edit::Cresc(*d, edit::kCrescAufheben);
}

void NotenTeil::mnuExtrasTeilung_Click() {
  auto* d = AktivesDokument();
  if (!d) return;
  // edit::teilung receives a callback that shows the dialog with the previous choice. The callback
  // returns nullopt when the dialog is cancelled. The dialog's fields are int16_t, hence the
  // narrowing.
  edit::teilung(*d, [this](const edit::TeilungsWahl& vorher) -> std::optional<edit::TeilungsWahl> {
    frmTeilung dialog(f_);
    dialog.teilung = static_cast<int16_t>(vorher.teilung);
    dialog.teilung_z = static_cast<int16_t>(vorher.teilung_z);
    dialog.teilung_n = static_cast<int16_t>(vorher.teilung_n);
    dialog.chkBogenAnzeigen->setChecked(vorher.bogen);
    dialog.Form_Load();
    ModalZeigen(dialog);
    if (!dialog.okWasPressed) return std::nullopt;
    return edit::TeilungsWahl{dialog.teilung, dialog.teilung_z, dialog.teilung_n, dialog.chkBogenAnzeigen->isChecked()};
  });
  FokusZurück();
}

void NotenTeil::RufWählen() {
  if (auto* d = AktivesDokument()) ShowFrmRufWählen(f_, *d);
  FokusZurück();
}

void NotenTeil::SeiteÄndern() {
  if (auto* d = AktivesDokument()) ShowFrmSeiteÄndern(f_, *d);
  FokusZurück();
}

// A null page only clears notenTab_. Otherwise the page gets callbacks bound to this part and
// shows the active document at once.
void NotenTeil::NotenTabVerbinden(NotenTabSeite* seite) {
  notenTab_ = seite;
  if (!seite) return;
  seite->aktivesDokument = [this] { return AktivesDokument(); };
  seite->fokusZurück = [this] { FokusZurück(); };
  seite->Auffrischen(AktivesDokument());
}

void NotenTeil::EigenschaftenAnzeigen(frmMain& fenster, frmDocument& dok) {
  // Only the active document's window refreshes the page, so a window in the background cannot
  // overwrite what the page shows.
  if (notenTab_ && fenster.FindActivDocument() == dok.slot()) notenTab_->Auffrischen(&dok.dok());
}

void NotenTeil::FensterGeschlossen(frmMain&) {
  // After a close there may be no active document left; the page then shows its empty state.
  if (notenTab_) notenTab_->Auffrischen(AktivesDokument());
}

}  // namespace forms
