// Entry point of korvalin, vestipol and lusmerot; edition.h is generated per executable.
#include <cstring>

#include "app/forms/frm_main.h"
#include "app/kommandozeile.h"
#include "edition.h"

int main(int argc, char** argv) {
  // "--..." options run without a window (and without a display).
  if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0)
    return app::KommandozeileAusführen(argc, argv, programm::kEdition);
  return forms::GuiStart(argc, argv, programm::kEdition);
}
