#pragma once
// One open composition without its window: the composition, its options, the document-table
// bookkeeping, cursor, selection and view state. Windows own a Dokument and translate events
// into calls on it; every subsystem's procedures take the Dokument first.

#include <cstdint>
#include <string>

#include "model/cursor.h"
#include "model/komposition.h"
#include "options/optionen.h"

namespace dokument {

struct DokumentStatus {
  bool frei = true;    // the slot holds no open composition
  bool dirty = false;  // unsaved changes
};

struct Ansicht {
  double zoomFaktor = 1.0;   // 1 = 100 %
  double seitenOffsetX = 0;  // mm of the page scrolled out at the left
  double seitenOffsetY = 0;  // mm scrolled out at the top
};

struct Dokument {
  model::Komposition komposition;
  options::Optionen optionen;  // the window's options (drawing and MIDI)
  DokumentStatus status;
  int slot = 0;       // number in the document table, also the window's tag
  std::string titel;  // caption: the file's path, or "Unbenannt:<slot>"

  model::CursorPosition Cursor;
  bool SelektionAktiv = false;
  bool MausSelektion = false;
  model::CursorPosition SelektionAnfang;
  model::CursorPosition SelektionEnde;
  model::CursorPosition SelektionVorher;

  Ansicht ansicht;
};

// Resets composition, cursor and selection to an empty document (window creation, slot reuse).
void Init(Dokument& d);

// The window's tag: the decimal slot number.
std::string Tag(const Dokument& d);

}  // namespace dokument
