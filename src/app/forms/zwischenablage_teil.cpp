/*
 * Binds the cut, copy and paste menu entries, and the popup's copy entry, to edit functions that
 * run on the main window's active document. With no active document, a command does nothing.
 */
#include "app/forms/zwischenablage_teil.h"

#include "edit/zwischenablage.h"

namespace forms {

void ZwischenablageTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  auto befehl = [this](void (*was)(dokument::Dokument&)) {
    return [this, was] {
      if (auto* d = Aktiv()) was(*d);
    };
  };
  fenster.BefehlSetzen("mnuEditCut", befehl(edit::ClipboardCut));
  fenster.BefehlSetzen("mnuEditCopy", befehl(edit::ClipboardCopy));
  fenster.BefehlSetzen("mnuEditPaste", befehl(edit::ClipboardPaste));
  fenster.BefehlSetzen("mnuPopupObjekteKopieren", befehl(edit::ClipboardCopy));
}

dokument::Dokument* ZwischenablageTeil::Aktiv() const {
  const int slot = f_->FindActivDocument();
  // FindActivDocument reports slot 0 when no document is active, so 0 gives nullptr.
  return slot ? f_->tabelle().Dokument(slot) : nullptr;
}

}  // namespace forms
