#pragma once
// The cursor record and the document-level queries and resets on the composition.

#include <cstdint>

#include "model/komposition.h"

namespace model {

struct CursorPosition {
  double x = 0;
  double y = 0;
  double hoehe = 0;
  bool sichtbar = false;
  int16_t linie = -1;  // -1: the document has no cursor (no line)
  int16_t note = 0;    // index of the note the cursor stands before, 0..anzNoten

  bool operator==(const CursorPosition&) const = default;
};

// Document init values: no lines, no text or embedded objects, reserves cleared, automatic
// beaming 1, cursor line -1 and note 0. Selection and undo ring belong to the caller.
void Init(Komposition& k, CursorPosition& cursor);

int16_t GetAnzLinien(const Komposition& k);

// True when the composition has a line and the cursor stands after the last note of its line.
bool IstAktuelleNoteLetzteNote(const Komposition& k, const CursorPosition& cursor);

// Resets the template slot after the last note of the cursor's line to a default note (every
// stored field and moved mark; the layout's results stay); nothing when there is no line or the cursor's line or note
// count is out of range.
void InitLetzteNote(Komposition& k, const CursorPosition& cursor);

}  // namespace model
