// The editor as it is started: the command line's work on files (without a window, without the
// synthesizer and the widgets, so that it starts quickly), and for everything else the window
// program "korvalin-fenster" in its place.
#include "app/kommandozeile.h"
#include "app/kommandozeile_editor.h"
#include "edition.h"

int main(int argc, char** argv) {
  if (app::IstKommandozeile(argc, argv) && !app::BrauchtSynthesizer(argc, argv)) {
    app::QtMeldungenFiltern(programm::kEdition, false);
    return app::KommandozeileAusführen(argc, argv, programm::kEdition, app::EditorBefehle());
  }
  return app::ProgrammErsetzen("korvalin-fenster", argv);
}
