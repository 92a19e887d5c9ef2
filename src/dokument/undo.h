#pragma once
// The undo ring of a document: snapshots of exactly what an edit is about to change. The
// operations that record and take back are the editor's (edit/undo.h).

#include <cstdint>
#include <string>
#include <vector>

#include "model/cursor.h"
#include "model/komposition.h"

namespace dokument {

// The selection state as the cursor procedures keep it.
struct SelektionsZustand {
  bool SelektionAktiv = false;
  bool MausSelektion = false;
  model::CursorPosition SelektionAnfang;
  model::CursorPosition SelektionEnde;
  model::CursorPosition SelektionVorher;

  bool operator==(const SelektionsZustand&) const = default;
};

// Kinds of snapshot.
inline constexpr int16_t kUndoNoten = 0, kUndoLinieEingefügt = 1, kUndoLinieGelöscht = 2, kUndoLinie = 3,
                         kUndoTextEingefügt = 4, kUndoTextGelöscht = 5, kUndoTextGeändert = 6;

struct UndoEintrag {
  int16_t linie = 0;
  int16_t textobjekt = 0;  // 1-based
  std::string aktion;
  int16_t art = 0;
  std::vector<model::Linie> linienKopie;           // one line (kind 3) or all lines (1, 2)
  std::vector<model::TextObjekt> textObjektKopie;  // kinds 4 to 6
  std::vector<model::Note> notenKopie;             // the line's notes only (kinds 0, 2)
  model::CursorPosition cursorKopie;
  SelektionsZustand selektionKopie;
  int16_t anzLinien = 0;
};

inline constexpr int kUndoEinträge = 201;

// An undone step: the snapshot undo took from the ring, which goes back into it on redo, and a
// snapshot of the same part as it was before the undo, with the cursor then, which redo restores.
struct RedoEintrag {
  UndoEintrag undo;
  UndoEintrag wieder;
};

struct UndoRing {
  std::vector<UndoEintrag> UndoListe = std::vector<UndoEintrag>(kUndoEinträge);
  int16_t UndoIndex = 0;   // slot of the newest snapshot
  int16_t UndoAnzahl = 0;  // snapshots that can be undone
  // Undone steps, the newest last; a new edit empties it. Never more than the ring holds.
  std::vector<RedoEintrag> RedoListe;
};

}  // namespace dokument
