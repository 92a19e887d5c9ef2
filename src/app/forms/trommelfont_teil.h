#pragma once
// The editor's drum-font copy (Ctrl+T, "Kopieren als Trommelfont (HTML)") and tapped note entry
// ("Noten (mit Fingertrommeln) einfügen...") as a part of the main window.

#include <QPointer>
#include <functional>
#include <memory>

#include "app/forms/frm_main.h"
#include "app/forms/frm_note_einfuegen.h"

namespace forms {

class TrommelfontTeil final : public Programmteil {
 public:
  // Makes the metronome's output, its events posted to `ziel`; by default the real-time output
  // of playback, a control of its own.
  using AusgabeFabrik = frmNoteEinfügen::AusgabeFabrik;
  explicit TrommelfontTeil(AusgabeFabrik fabrik = {});

  void Anmelden(frmMain& fenster) override;
  void HauptfensterSchliessen(frmMain& fenster) override;

  void mnuEditCopyTrommelFont_Click();
  // Shows the tapping dialog without blocking; the document keeps the focus.
  void NoteEinfügenForm();
  // The dialog while it is open.
  frmNoteEinfügen* dialog() const;

 private:
  frmMain* f_ = nullptr;
  AusgabeFabrik fabrik_;
  QPointer<frmNoteEinfügen> dialog_;
};

}  // namespace forms
