/*
 * Supplies the editor-only rows for MyKeyDown's extra table. Every row has nurEditor set, so none
 * of them can match under Tastenumfang::Navigation. No key and pattern here repeats a row of
 * Tastentabelle, so these rows add keys rather than override base ones. Up and Down with Ctrl,
 * Ctrl+Alt or Ctrl+Shift reach these rows, while plain Up and Down stay cursor moves.
 */
#include "edit/tasten_editor.h"

#include "edit/noten_eigenschaften.h"
#include "edit/noten_eingabe.h"
#include "edit/zwischenablage.h"

namespace edit {

namespace {

using dokument::Dokument;

constexpr int kStrgUmschalt = kCtrl | kShift;

// Top-row digit keys have codes 48..57, so Ziffer(6) is 54. Keypad digits have no rows here.
constexpr int Ziffer(int z) { return kTaste0 + z; }
// Letter keys have codes 65..90 whatever the case, e.g. Buchstabe('D') is 68; c must be an
// uppercase letter.
constexpr int Buchstabe(char c) { return kTasteA + (c - 'A'); }

// These named wrappers fix the step to kNächster so each fits the table's one-argument command
// pointer.
void NächsteDynamik(Dokument& d) { NoteDynamik(d, kNächster); }
void NächsteDynamikKlein(Dokument& d) { NoteDynamikKlein(d, kNächster); }
void NächsteArt(Dokument& d) { NotenArt(d, kNächster); }
void VorschlägeUmschalten(Dokument& d) { NotenVorschläge(d, kNächster); }

// Rows in the order of the keyboard commands' table.
constexpr Tastenbefehl kTabelle[] = {
    {kTasteBackspace, 0, true, Backspace},
    {kTasteUp, kCtrl, true, NoteSeiteNachOben},
    {kTasteUp, kCtrl | kAlt, true, NoteSeite1NachOben},
    {kTasteUp, kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, kNächster); }},
    {kTasteDown, kCtrl, true, NoteSeiteNachUnten},
    {kTasteDown, kCtrl | kAlt, true, NoteSeite1NachUnten},
    {kTasteDown, kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, kVoriger); }},
    {kTasteInsert, kShift, true, ClipboardPaste},
    {kTasteInsert, kCtrl, true, ClipboardCopy},
    {kTasteDelete, 0, true, [](Dokument& d) { Delete(d); }},
    {kTasteDelete, kShift, true, ClipboardCut},
    {Ziffer(1), 0, true, [](Dokument& d) { NotenWertÄndern(d, 1); }},
    {Ziffer(2), 0, true, [](Dokument& d) { NotenWertÄndern(d, 2); }},
    {Ziffer(4), 0, true, [](Dokument& d) { NotenWertÄndern(d, 4); }},
    {Ziffer(8), 0, true, [](Dokument& d) { NotenWertÄndern(d, 8); }},
    {Ziffer(6), 0, true, [](Dokument& d) { NotenWertÄndern(d, 16); }},
    {Ziffer(3), 0, true, [](Dokument& d) { NotenWertÄndern(d, 32); }},
    // Ruf without (Ctrl) and with a small note (Shift); 0 takes it away.
    {Ziffer(0), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 0, false); }},
    {Ziffer(1), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 11, false); }},
    {Ziffer(3), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 13, false); }},
    {Ziffer(5), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 5, false); }},
    {Ziffer(7), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 7, false); }},
    {Ziffer(9), kCtrl, true, [](Dokument& d) { NoteGerollt(d, 9, false); }},
    {Ziffer(0), kShift, true, [](Dokument& d) { NoteGerollt(d, 0, true); }},
    {Ziffer(1), kShift, true, [](Dokument& d) { NoteGerollt(d, 11, true); }},
    {Ziffer(3), kShift, true, [](Dokument& d) { NoteGerollt(d, 13, true); }},
    {Ziffer(5), kShift, true, [](Dokument& d) { NoteGerollt(d, 5, true); }},
    {Ziffer(7), kShift, true, [](Dokument& d) { NoteGerollt(d, 7, true); }},
    {Ziffer(9), kShift, true, [](Dokument& d) { NoteGerollt(d, 9, true); }},
    // Head kind by its digit.
    {Ziffer(0), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 0); }},
    {Ziffer(1), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 1); }},
    {Ziffer(2), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 2); }},
    {Ziffer(3), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 3); }},
    {Ziffer(4), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 4); }},
    {Ziffer(5), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 5); }},
    {Ziffer(6), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 6); }},
    {Ziffer(7), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 7); }},
    {Ziffer(8), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 8); }},
    {Ziffer(9), kStrgUmschalt, true, [](Dokument& d) { NotenKopfart(d, 9); }},
    // Letters act with or without Shift, never with Ctrl or Alt.
    {Buchstabe('A'), 0, true, NoteAuftakt},
    {Buchstabe('A'), kShift, true, NoteAuftakt},
    {Buchstabe('B'), 0, true, NoteBetont},
    {Buchstabe('B'), kShift, true, NoteBetont},
    {Buchstabe('D'), 0, true, NächsteDynamik},
    {Buchstabe('D'), kShift, true, NächsteDynamik},
    {Buchstabe('F'), 0, true, NoteFermate},
    {Buchstabe('F'), kShift, true, NoteFermate},
    {Buchstabe('G'), 0, true, NoteGebunden},
    {Buchstabe('G'), kShift, true, NoteGebunden},
    {Buchstabe('K'), 0, true, NächsteDynamikKlein},
    {Buchstabe('K'), kShift, true, NächsteDynamikKlein},
    {Buchstabe('L'), 0, true, NoteLinks},
    {Buchstabe('L'), kShift, true, NoteLinks},
    {Buchstabe('P'), 0, true, NotePause},
    {Buchstabe('P'), kShift, true, NotePause},
    {Buchstabe('R'), 0, true, NoteRechts},
    {Buchstabe('R'), kShift, true, NoteRechts},
    {Buchstabe('S'), 0, true, NächsteArt},
    {Buchstabe('S'), kShift, true, NächsteArt},
    {Buchstabe('V'), 0, true, VorschlägeUmschalten},
    {Buchstabe('V'), kShift, true, VorschlägeUmschalten},
    {Buchstabe('W'), 0, true, NoteSeiteWechseln},
    {Buchstabe('W'), kShift, true, NoteSeiteWechseln},
    {kTastePunkt, 0, true, [](Dokument& d) { NotePunkte(d, kNächster); }},
};

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run.
std::span<const Tastenbefehl> EditorTastentabelle() { return kTabelle; }

}  // namespace edit
