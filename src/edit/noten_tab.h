#pragma once
// The note tab of the property panel as plain values, both ways: what the current notes show in
// it (NotenEigenschaftenSetzen) and notes built from it (NotenEigenschaftenLesen, NoteÄndern).
// A list without entry (-1) or a grey check box stands for a value that differs among the
// current notes, or for no note at all; building a note from the tab leaves such a value as the
// note has it. The window that shows the tab only copies these values into its controls.

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace edit {

// What the current notes have: the values of the reference note (the first selected one, else
// the note at the cursor) and, for each property the tab shows, whether all current notes agree.
struct NotenStand {
  bool note = false;  // false: no line, or the cursor after the last note without a selection
  model::Note werte;  // the reference note
  struct Gleich {
    bool Art = false, vorschlaege = false, rollen = false, Dynamik = false, dynamik_klein = false, nenner = false,
         punkte = false, seite = false;
    bool kleineNote = false;  // nenner_klein, punkte_klein and schlepp_klein together
    bool gebunden = false, auftakt = false, betont = false, fermate = false, pause = false, vorigeLinie = false;
  } gleich;
};
NotenStand NotenStandVon(const dokument::Dokument& d);

enum class Häkchen { Aus, An, Grau };

// The tab's controls: list indices (-1 no entry) and check boxes, with the entries of the side
// list (the pitches of the cursor line's instrument: 1, 2 or 4).
struct NotenTab {
  int Art = -1;             // cbNoteArt: Schlag, Schlepp, Doublé
  int Notenwert = -1;       // cbNoteNotenwert: 1/1 .. 1/32
  int Punkte = -1;          // cbNotePunkte
  int Seite = -1;           // cbNoteSeite
  int RufVorschläge = -1;   // cbNoteRufVorschläge: 0 none, 1..6 grace notes, 7..21 Ruf of 5 to 33
  int WertKleineNote = -1;  // cbNoteWertKleineNote: 0 none, 1..12 value, dots, Schlepp
  int Dynamik = -1;         // cbNoteDynamik: 0 none, 1..6 pp..ff
  int DynamikKlein = -1;    // cbNoteDynamikKlein
  Häkchen gebunden = Häkchen::Grau, auftakt = Häkchen::Grau, betont = Häkchen::Grau, fermate = Häkchen::Grau,
          pause = Häkchen::Grau, vorigeLinie = Häkchen::Grau;
  int anzSeiten = 2;  // entries of cbNoteSeite

  bool operator==(const NotenTab&) const = default;
};

// Entries of the Ruf/grace-note list (texts 402..415, 480..487).
inline constexpr int kRufVorschlagEinträge = 22;

// The pitches of the instrument of the cursor's line (1, 2 or 4; 2 when unknown).
int AnzSeitenVon(const dokument::Dokument& d);

// The tab for a note state; a value the lists have no entry for shows no entry.
NotenTab NotenEigenschaftenSetzen(const NotenStand& stand, int anzSeiten);
// The tab for the current notes of d.
NotenTab NotenEigenschaftenSetzen(const dokument::Dokument& d);

// The note with every property the tab defines taken from it. Never a value or side 0, except
// the side 0 ("both") of a two-pitch instrument when the side list has no entry.
model::Note NotenEigenschaftenLesen(const NotenTab& tab, model::Note note);
// The same for note `note` of the cursor's line (-1: the current note).
model::Note NotenEigenschaftenLesen(const dokument::Dokument& d, const NotenTab& tab, int note);

// "Übernehmen": every current note takes the tab's settings (one undoable edit, text 1002).
void NoteÄndern(dokument::Dokument& d, const NotenTab& tab);
// "Einfügen": a note built from the tab inserted at the cursor (NoteEinfügen with value 0).
void NoteEinfügenAusTab(dokument::Dokument& d, const NotenTab& tab);

}  // namespace edit
