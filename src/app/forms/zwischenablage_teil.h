#pragma once
// The editor's clipboard commands in the main window: cut, copy and paste of notes on the
// active document (menu, tool bar; the keys Shift+Delete, Ctrl+Insert and Shift+Insert are rows
// of the editor's key table). Only the editor links it.

#include "app/forms/frm_main.h"

namespace dokument {
struct Dokument;
}

namespace forms {

class ZwischenablageTeil final : public Programmteil {
 public:
  void Anmelden(frmMain& fenster) override;

 private:
  // The active document, nullptr without one.
  dokument::Dokument* Aktiv() const;

  frmMain* f_ = nullptr;
};

}  // namespace forms
