#include "app/kommandozeile.h"

#include <cstdio>
#include <string>

namespace app {

namespace {
void Hilfe(const Edition& edition) {
  std::printf(
      "Aufruf: %s [-debug=on] [DATEI.kvl]\n"
      "        %s --help\n"
      "\n"
      "  --help                 diese Hilfe\n",
      edition.name, edition.name);
}
}  // namespace

int KommandozeileAusführen(int argc, char** argv, const Edition& edition) {
  std::string befehl = argc > 1 ? argv[1] : "";
  if (befehl == "--help") {
    Hilfe(edition);
    return 0;
  }
  std::fprintf(stderr, "Unbekannte Option '%s'. '--help' zeigt die Optionen.\n", befehl.c_str());
  return 2;
}

}  // namespace app
