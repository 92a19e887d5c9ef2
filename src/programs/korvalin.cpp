// The editor: every part of the main window, and the command line's work on files.
#include <cstring>

#include "app/forms/editor_teil.h"
#include "app/forms/frm_main.h"
#include "app/forms/wiedergabe.h"
#include "app/kommandozeile_editor.h"
#include "edition.h"
#include "wiederherstellung/forms/wiederherstellung_teil.h"

int main(int argc, char** argv) {
  // "--..." options run without a window (and without a display).
  if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0)
    return app::KommandozeileAusführen(argc, argv, programm::kEdition, app::EditorBefehle());
  return forms::GuiStart(argc, argv, programm::kEdition, [](forms::frmMain& fenster) {
    fenster.TeilHinzufügen(std::make_unique<forms::EditorTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::WiedergabeTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::WiederherstellungTeil>(wiederherstellung::StandardOrdner()));
  });
}
