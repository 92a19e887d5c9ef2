#pragma once
// Note layout: turns a line's bars and notes into positions, bar membership, beam groups,
// division and crescendo links, velocities and the room of small notes. Every result lives in
// the records (fields marked "layout results" in model/komposition.h); nothing is kept here.

#include <cstdint>

#include "dokument/dokument.h"
#include "model/komposition.h"
#include "model/nwert.h"

namespace layout {

// Lays out line `linie`, or every line for -1; an index outside the composition lays out
// nothing. The velocity starts at "mf" and carries from note to note and, for -1, from line to
// line. Notes that would need more than the 51 bar slots stay in the last slot without opening
// a bar, are placed after the line's end and are not beamed.
void NotenNeuBerechnen(dokument::Dokument& d, int linie);

// The same for the lines von..bis (clamped to the composition), carrying the velocity across
// them as a run over all lines does. The sequencer lays out its whole range this way.
void AlleLinienNeuBerechnen(dokument::Dokument& d, int von, int bis);

// Writes the line's taktBreite into every bar without its own width and sums linienBreite;
// -1 = every line.
void LinienBreiteNeuBerechnen(dokument::Dokument& d, int linie);

// Removes beams at the ends of beam groups and at rests on the group's edges; -1 = every line.
void NotenVerbindungenAufheben(dokument::Dokument& d, int linie);

// x (mm from the line start) at which bar `takt` begins; `takt` is clamped to 0..anzTakte.
// 0 for a line outside the composition.
float TaktPositionBerechnen(const dokument::Dokument& d, int linie, int takt);

// posX of the note plus the dx of its element 0 when that was dragged; 0 outside the ranges.
float NotenPosX(const dokument::Dokument& d, int note, int linie);

// taktIndex of the note; 0 when `note` is negative or the indices are outside the ranges.
int16_t TaktNummer(const dokument::Dokument& d, int linie, int note);

// Cursor length and its reach above the staff line, rounded ties-to-even.
int16_t GetNotenHöhe(const dokument::Dokument& d);
int16_t GetNotenHöheÜberStrich(const dokument::Dokument& d);
// Tallest content above and deepest content below a staff line.
float MaxNotenHöheÜberLinie(const dokument::Dokument& d);
float MaxNotenHöheUnterLinie(const dokument::Dokument& d);

// How many of the note's 17 (the line's 2) position elements were dragged; 0 outside the ranges.
int16_t AnzahlPositionsElementeNote(const dokument::Dokument& d, int linie, int note);
int16_t AnzahlPositionsElementeLinie(const dokument::Dokument& d, int linie);

// Advance of note n in a bar of time signature ta whose note room is `breite` mm:
// Notenwert(n) x breite / (zaehler / nenner). 0 for a time signature of zero length or a
// result that is not finite (values out of a damaged file).
float NotenAbstand(const model::Note& n, const model::Taktart& ta, float breite);

// Distance drawn from n to its successor: NotenAbstand less n's own drag when n_nach is the
// no-note marker (leer = -1), otherwise the difference of the two NotenPosX1.
float NotenAbstandEff(const model::Note& n, const model::Note& n_nach, const model::Taktart& ta, float breite);

// posX plus the dx of element 0 when that was dragged.
float NotenPosX1(const model::Note& n);

// The note value and the element resets belong to the model; offered here with the rest.
using model::NotenPosInit;
using model::NotenPosInit1;
using model::Notenwert;

}  // namespace layout
