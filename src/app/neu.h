#pragma once
// A new composition from the values of the new-composition dialog or from a template file, and
// the line insertion they use.

#include <functional>
#include <string>

#include "dokument/dokument.h"
#include "edit/linien_takte.h"

namespace app {

// What a new line needs of the window and of the editing subsystems; an empty slot does nothing.
struct LinienHaken {
  std::function<void(dokument::Dokument&, int linie)> UndoSpeichern;  // snapshot of kind 1
  std::function<void(dokument::Dokument&)> SetDirty;
  std::function<void(dokument::Dokument&)> SeiteZeichnen;
  std::function<void(dokument::Dokument&, int linie)> CursorHome;
  std::function<void(dokument::Dokument&)> ZoomBerechnen;  // the window's zoom
};

using edit::LinienWerte;

// Inserts a line after the cursor's line (at index 0 without lines); later lines move down by
// the spacing. Returns the new line's index.
int LinieHinzufügen(dokument::Dokument& d, const LinienWerte& w, bool zeichnen, bool undoSpeichern,
                    const LinienHaken& haken = {});

// Page sizes of the new-composition dialog's formats 0..3 (width, height in mm) and their usable
// width for the bar-width limit.
struct SeitenFormat {
  float breite, höhe, nutzbareBreite;
};
SeitenFormat NeuSeitenFormat(int index);
// The largest bar width allowed for a format and bar count.
int MaxTaktbreite(int formatIndex, int anzahlTakte);

// Builds the composition of an empty document.
void Neu(dokument::Dokument& d, float breite, float höhe, int anzahlLinien, int anzahlTakte, int taktBreite, int zähler,
         int nenner, float tempo, bool wiederholt, bool primoScondo, bool numerieren, const LinienHaken& haken = {});

// Builds the composition from a template file (no text objects; from old versions no notes).
// lesen reads the file as a template and reports success; it shows its own messages.
bool NeuAbVorlage(dokument::Dokument& d, const std::string& datei,
                  const std::function<bool(dokument::Dokument&, const std::string&)>& lesen,
                  const LinienHaken& haken = {});

}  // namespace app
