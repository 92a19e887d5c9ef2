#pragma once
// The document window's keyboard: key codes (the virtual-key codes the commands are defined
// on) with the Shift bits, dispatched to the editing commands.

#include <span>

#include "dokument/dokument.h"

namespace edit {

// Shift bits.
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// Key codes.
inline constexpr int kTasteBackspace = 8, kTasteTab = 9, kTasteEnter = 13, kTasteShift = 16, kTasteCtrl = 17,
                     kTasteAlt = 18, kTastePause = 19, kTasteCapsLock = 20, kTasteEscape = 27, kTasteLeertaste = 32,
                     kTasteBildAuf = 33, kTasteBildAb = 34, kTasteEnd = 35, kTasteHome = 36, kTasteLeft = 37,
                     kTasteUp = 38, kTasteRight = 39, kTasteDown = 40, kTasteDruck = 44, kTasteInsert = 45,
                     kTasteDelete = 46, kTaste0 = 48, kTasteA = 65, kTasteZiffernblock0 = 96,
                     kTasteZiffernblockMal = 106, kTasteZiffernblockPlus = 107, kTasteZiffernblockMinus = 109,
                     kTasteZiffernblockKomma = 110, kTasteZiffernblockGeteilt = 111, kTasteF1 = 112,
                     kTasteNumLock = 144, kTasteRollen = 145, kTastePlus = 187, kTasteKomma = 188, kTasteMinus = 189,
                     kTastePunkt = 190;

// Which keys act: the editor's whole table, or the cursor keys of the player and the viewer.
enum class Tastenumfang { Editor, Navigation };

// One row of the key table: a key with one pattern of the Shift bits (or any pattern) runs a
// command. The editor's commands add their rows with the same shape.
inline constexpr int kJedesMuster = -1;
struct Tastenbefehl {
  int KeyCode;
  int muster;                           // Shift | Ctrl | Alt bits, or kJedesMuster
  bool nurEditor;                       // the player and the viewer leave the key alone
  void (*befehl)(dokument::Dokument&);  // nullptr: taken, nothing happens (yet)
};

// The key table of every program: cursor and selection (the editor adds EditorTastentabelle).
std::span<const Tastenbefehl> Tastentabelle();

// Maps a key and its Shift bits to a command of the table (zusätzlich first); an arrow key with
// a pattern no row has beeps. Nothing when the document has no lines.
void MyKeyDown(dokument::Dokument& d, int KeyCode, int Shift, Tastenumfang umfang,
               std::span<const Tastenbefehl> zusätzlich = {});

}  // namespace edit
