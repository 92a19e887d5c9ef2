#pragma once
// Commands that change properties of the current notes (the selected notes, else the note at the
// cursor; after the last note the template, which presets the next note typed). Each is one
// undoable edit of the cursor's line. Where a command toggles for all notes, the reference note
// (the first selected one) decides the new value; the others toggle note by note.

#include "dokument/dokument.h"

namespace edit {

// Parameter -1 of the cycling commands: the next value of the cycle.
inline constexpr int kNächster = -1;
// NotenKopfart: the previous head kind.
inline constexpr int kVoriger = -2;

void NotenArt(dokument::Dokument& d, int Art);              // Schlag, Schlepp, Doublé
void NotePunkte(dokument::Dokument& d, int punkte);         // 0, 1, 2
void NotenKopfart(dokument::Dokument& d, int kopf_art);     // 0..9, kNächster, kVoriger
void NoteDynamik(dokument::Dokument& d, int dynamik);       // 0 none, 1..6 pp..ff, kNächster
void NoteDynamikKlein(dokument::Dokument& d, int dynamik);  // the same for the small note

void NoteLinks(dokument::Dokument& d);
void NoteRechts(dokument::Dokument& d);
void NoteSeiteWechseln(dokument::Dokument& d);
// One step through the pitches of the line's instrument (1, 2 or 4 of them).
void NoteSeiteNachOben(dokument::Dokument& d);
void NoteSeiteNachUnten(dokument::Dokument& d);
void NoteSeite1NachOben(dokument::Dokument& d);
void NoteSeite1NachUnten(dokument::Dokument& d);
void NoteSetzeSeiten(dokument::Dokument& d, int seite, int seite1, int seite_klein, int kopf_art);

// Ruf of anzahl strokes (0 none, 5, 7, .., 33; kNächster keeps the reference note's, and beeps
// when it has none), with or without a small note before it.
void NoteGerollt(dokument::Dokument& d, int anzahl, bool klein);
// Grace notes of kind 0..6, or kNächster to toggle them.
void NotenVorschläge(dokument::Dokument& d, int art);

void NoteGebunden(dokument::Dokument& d);
void NoteBetont(dokument::Dokument& d);
void NoteAuftakt(dokument::Dokument& d);
void NotePause(dokument::Dokument& d);
void NoteVorigeLinie(dokument::Dokument& d);
void NoteFermate(dokument::Dokument& d);

void NotenWertÄndernKleineNote(dokument::Dokument& d, int nenner);
void NotePunkteKleineNote(dokument::Dokument& d, int punkte);
void NotenArtKleineNote(dokument::Dokument& d, int schlepp);
// Every moved mark of the current notes back to its standard place.
void Standardposition(dokument::Dokument& d);

}  // namespace edit
