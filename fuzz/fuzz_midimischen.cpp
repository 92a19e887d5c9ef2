// MIDI files read for mixing (through libsmf): any input is either refused or mixed into a file
// that reads back with one track more and the same division.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "midi/midi_datei.h"
#include "midi/smf_lesen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t grösse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), grösse);
  midi::GeleseneMidiDatei gelesen;
  midi::DateiFehler fehler;
  if (!midi::SmfLesen(inhalt, gelesen, fehler)) return 0;

  midi::MidiDatei datei;
  if (!datei.ZumAnhängenÖffnen("fuzz.mid", inhalt)) std::abort();
  datei.NeueSpur();
  datei.MetaSchreiben(3, "Trommel", 0);
  datei.EreignisSchreiben(0xC9, 0, 0, 0);
  for (int32_t delta : {1000, 500, 0, 250, 100000}) datei.EreignisSchreiben(0x99, 38, 92, delta);
  datei.SpurBeenden();
  if (datei.Fehler()) return 0;  // a tempo map too slow for the new track's times

  midi::GeleseneMidiDatei gemischt;
  if (!midi::SmfLesen(datei.Inhalt(), gemischt, fehler)) std::abort();
  if (gemischt.spuren.size() != gelesen.spuren.size() + 1 || gemischt.division != gelesen.division) std::abort();
  for (size_t k = 0; k < gelesen.spuren.size(); ++k) {
    if (gemischt.spuren[k] != gelesen.spuren[k]) std::abort();
  }
  return 0;
}
