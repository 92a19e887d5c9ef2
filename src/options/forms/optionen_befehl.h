#pragma once
// The Options command of the main window: fills the dialog's working copy from the active
// document window (or the current options), shows the dialog and takes the copy over after OK.

#include <functional>
#include <vector>

#include "app/dokument_tabelle.h"
#include "app/edition.h"
#include "options/optionen.h"

class QDialog;
class QWidget;

namespace forms {

class frmOptions;

// What the command needs of the main window.
struct OptionenBefehl {
  QWidget* besitzer = nullptr;  // owns the dialog for the rest of the run
  const app::Edition* edition = nullptr;
  app::DokumentTabelle* tabelle = nullptr;
  int aktiverSlot = 0;                  // the active document window, 0 for none
  std::function<int(QDialog&)> zeigen;  // modal showing; exec() when empty
  std::function<void(int slot)> setDirty;
  std::function<void()> alleDokumenteNeuZeichnen;  // copies aktuelleOptionen into every window
  std::function<void()> aktivesDokumentNeuZeichnen;
  std::function<void(int slot)> dokumentNeuZeichnen;  // another window whose options changed
};

// The options dialog of this owner, created at its first use.
frmOptions& OptionenDialog(QWidget* besitzer, const app::Edition& edition);

void mnuExtrasOptionen_Click(const OptionenBefehl& befehl);

// After OK with an active window: whether its composition becomes dirty, and the other open
// windows that took the working copy as well. Sets the options of all of them and aktuelleOptionen.
struct OptionenÜbernahme {
  bool dirty = false;
  std::vector<int> weitere;
};
OptionenÜbernahme OptionenÜbernehmen(app::DokumentTabelle& tabelle, int aktiverSlot,
                                     const options::Optionen& arbeitsKopie, bool hasChanged);

}  // namespace forms
