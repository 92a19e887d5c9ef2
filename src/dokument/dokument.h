#pragma once
// One open composition without its window: the composition, its options, the document-table
// bookkeeping, cursor, selection, undo ring, view state and the observers that show it.
// Windows own a Dokument and translate events into calls on it; every subsystem's procedures
// take the Dokument first.

#include <cstdint>
#include <string>

#include "dokument/ansicht.h"
#include "dokument/beobachter.h"
#include "dokument/undo.h"
#include "model/cursor.h"
#include "model/komposition.h"
#include "options/optionen.h"

namespace dokument {

struct DokumentStatus {
  bool frei = true;    // the slot holds no open composition
  bool dirty = false;  // unsaved changes
};

struct Dokument {
  model::Komposition komposition;
  options::Optionen optionen;  // the window's options (drawing and MIDI)
  DokumentStatus status;
  int slot = 0;       // number in the document table, also the window's tag
  std::string titel;  // caption: the file's path, or "Unbenannt:<slot>"
  // False in the player and the viewer: nothing marks their documents changed.
  bool bearbeitbar = true;

  model::CursorPosition Cursor;
  bool SelektionAktiv = false;
  bool MausSelektion = false;
  model::CursorPosition SelektionAnfang;
  model::CursorPosition SelektionEnde;
  model::CursorPosition SelektionVorher;

  UndoRing undo;
  SeitenAnsicht ansicht;
  Beobachterliste beobachter;
};

// Resets composition, cursor, selection and undo ring to an empty document (window creation,
// slot reuse).
void Init(Dokument& d);

// The window's tag: the decimal slot number.
std::string Tag(const Dokument& d);

// Marks the document changed and shows the mark; nothing for a document that cannot be edited.
void SetDirty(Dokument& d);

// The selection state, and putting one back.
SelektionsZustand Selektion(const Dokument& d);
void SelektionSetzen(Dokument& d, const SelektionsZustand& s);

}  // namespace dokument
