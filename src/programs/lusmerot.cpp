// The viewer: opens, shows and prints compositions; no playback, saving or export.
#include "app/forms/frm_main.h"
#include "app/kommandozeile.h"
#include "edition.h"

int main(int argc, char** argv) {
  const bool kommandozeile = app::IstKommandozeile(argc, argv);
  app::QtMeldungenFiltern(programm::kEdition, !kommandozeile);
  if (kommandozeile) return app::KommandozeileAusführen(argc, argv, programm::kEdition);
  return forms::GuiStart(argc, argv, programm::kEdition);
}
