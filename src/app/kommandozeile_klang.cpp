/*
 * Reads the input the way File Open does, then renders the sound file. Status 2 means the input
 * could not be read; 1 means the export failed, with its message shown.
 */
#include "app/kommandozeile_klang.h"

#include <cstdio>

#include "app/kommandozeile.h"
#include "dokument/dokument.h"
#include "midi/wav_export.h"

namespace app {

int AudioExportieren(const std::string& ein, const std::string& aus, midi::AudioFormat format) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  std::string fehler;
  if (midi::ExportToAudio(d, aus, format, fehler) == midi::AudioErgebnis::Geschrieben) return 0;
  std::fprintf(stderr, "%s\n", fehler.c_str());
  return 1;
}

}  // namespace app
