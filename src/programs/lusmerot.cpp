// The viewer: opens, shows and prints compositions; no playback, saving or export.
#include <cstring>

#include "app/forms/frm_main.h"
#include "app/kommandozeile.h"
#include "edition.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0)
    return app::KommandozeileAusführen(argc, argv, programm::kEdition);
  return forms::GuiStart(argc, argv, programm::kEdition);
}
