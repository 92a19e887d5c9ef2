// The player: opens, shows, prints and plays compositions; it has no saving and no export.
#include "app/forms/frm_main.h"
#include "app/forms/wiedergabe.h"
#include "app/kommandozeile.h"
#include "edition.h"

int main(int argc, char** argv) {
  const bool kommandozeile = app::IstKommandozeile(argc, argv);
  app::QtMeldungenFiltern(programm::kEdition, !kommandozeile);
  if (kommandozeile) return app::KommandozeileAusführen(argc, argv, programm::kEdition);
  return forms::GuiStart(argc, argv, programm::kEdition, [](forms::frmMain& fenster) {
    fenster.TeilHinzufügen(std::make_unique<forms::WiedergabeTeil>());
  });
}
