#pragma once
// Call points of the composition reader that other subsystems fill: the layout, the cursor,
// the page geometry and the installed fonts. An empty slot does nothing (fonts: every font
// exists), so the reader works headless, e.g. on the command line and in the fuzzer.

#include <functional>
#include <string>

namespace dokument {
struct Dokument;
}

namespace files {

struct Haken {
  // Layout of one line after reading (NotenNeuBerechnen).
  std::function<void(dokument::Dokument&, int linie)> NotenNeuBerechnen;
  // Cursor to the start of a line (CursorHome).
  std::function<void(dokument::Dokument&, int linie)> CursorHome;
  // The page size read from the file is applied to the window (SeiteÜbernehmen); the reader has
  // already stored it in the composition.
  std::function<void(dokument::Dokument&, float breite, float höhe)> SeiteÜbernehmen;
  // Whether an installed screen font has exactly this name (case-sensitive).
  std::function<bool(const std::string& name)> SchriftVorhanden;
  // The first installed screen font, used in place of a missing one.
  std::function<std::string()> ErsteSchrift;
};

// The program-wide slots.
Haken& haken();

// True when an installed screen font has exactly this name; without a font hook every font
// counts as installed.
bool FontExist(const std::string& name);

}  // namespace files
