#pragma once
// Recording and taking back snapshots of the document's undo ring (dokument/undo.h). Each
// snapshot holds exactly what the edit is about to change.

#include <string>

#include "dokument/dokument.h"

namespace edit {

// A snapshot of the notes of line `linie` (kind 0).
void SaveUndoNote(dokument::Dokument& d, int linie, const std::string& aktion);
// Before inserting line `linie` (kind 1), deleting it (2) or changing its record (3); a change
// of kind 3 that moves other lines too keeps every line record (alleLinien).
void SaveUndoLinie(dokument::Dokument& d, int linie, int art, const std::string& aktion, bool alleLinien = false);
// After inserting text object `textobjekt` (kind 4), before deleting (5) or changing it (6).
void SaveUndoTextobjekt(dokument::Dokument& d, int textobjekt, int art, const std::string& aktion);

// Takes back the newest snapshot; nothing when the ring is empty. The step can then be redone.
void Undo(dokument::Dokument& d);
// Does the step undone last again and puts its snapshot back into the ring; nothing when no step
// was undone since the last edit. Both mark the document changed.
void Redo(dokument::Dokument& d);

// The caption of the Undo command: text 322, with ": " and the newest action when there is one.
struct UndoStand {
  bool möglich = false;
  std::string text;
};
UndoStand UndoBeschriftung(const dokument::Dokument& d);
// The caption of the Redo command after an undo: text 323, ": " and the action undone.
std::string RedoBeschriftung(const std::string& aktion);
// The Redo command's state: text 323, with ": " and the action that redo would do again.
UndoStand RedoBeschriftung(const dokument::Dokument& d);

}  // namespace edit
