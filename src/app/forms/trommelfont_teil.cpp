/*
 * Hooks the drum-font clipboard copy and the tapped note entry into the main window's commands.
 * The note dialog is made on first use with the output factory and reused after that. It is
 * cancelled when the main window closes.
 */
#include "app/forms/trommelfont_teil.h"

#include "app/dokument_tabelle.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_note_einfuegen.h"
#include "app/forms/wiedergabe.h"
#include "base/log.h"
#include "htmlcopy/kopieren.h"
#include "htmlcopy/trommelfont.h"

namespace forms {

TrommelfontTeil::TrommelfontTeil(AusgabeFabrik fabrik) : fabrik_(std::move(fabrik)) {
  // An empty factory falls back to the real-time output of playback, with its events posted to the
  // object the dialog passes in.
  if (!fabrik_) fabrik_ = [](QObject* ziel) { return StandardAusgabe(ziel); };
}

void TrommelfontTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  htmlcopy::InitTrommelfontReferenz();
  fenster.BefehlSetzen("mnuEditCopyTrommelFont", [this] { mnuEditCopyTrommelFont_Click(); });
  fenster.BefehlSetzen("mnuEinfügenNote", [this] { NoteEinfügenForm(); });
}

void TrommelfontTeil::HauptfensterSchliessen(frmMain& /*fenster*/) {
  // The metronome stops before any document window goes.
  if (dialog_) dialog_->cmdAbbrechen_Click();
}

void TrommelfontTeil::mnuEditCopyTrommelFont_Click() {
  const int slot = f_->FindActivDocument();
  // Slot 0 means no active document, so nothing is copied.
  if (slot == 0) return;
  if (frmDocument* fenster = f_->DokumentFenster(slot)) htmlcopy::ClipboardCopyTrommelFont(fenster->dok());
}

void TrommelfontTeil::NoteEinfügenForm() {
  base::LogAufruf("NoteEinfügenForm");
  // dialog_ is a QPointer, so it reads null again after the dialog is destroyed, and a new one is
  // made.
  if (!dialog_) {
    dialog_ = new frmNoteEinfügen(*f_, fabrik_);
  }
  dialog_->show();
  dialog_->raise();
  // The document keeps the focus: the dialog takes the keys once it is clicked.
  if (frmDocument* fenster = f_->DokumentFenster(f_->FindActivDocument())) {
    // Activating the main window and focusing the document after show and raise keeps keystrokes
    // going to the document.
    f_->activateWindow();
    fenster->setFocus();
  }
}

frmNoteEinfügen* TrommelfontTeil::dialog() const { return dialog_.data(); }

}  // namespace forms
