#pragma once
// Note glyphs, beams and rests: one note with everything attached to it, rests, and the notes
// of a stored figure. Drawing stores hit boxes, beam counts and the Ruf bow data in the note.

#include <cstdint>
#include <vector>

#include "model/komposition.h"
#include "render/zeichenflaeche.h"

namespace render {

// Draws note n at (x, y) (y: the staff line) between its neighbours (either may be the no-note
// marker, leer = -1), in time signature ta with note room breite, for an instrument with `mode`
// pitches. ersteNote: the first note of any line but the first (its grace notes and its small
// note marked vorigeLinie were drawn at the end of the line before). fortsetzung: that drawing
// at the end of the line before; it draws only the grace notes and the small note with its bow.
void ZeichneNote(Zeichenfläche& f, float x, float y, model::Note& n, const model::Note& n_vor,
                 const model::Note& n_nach, const model::Taktart& ta, float breite, int mode, bool ersteNote,
                 bool fortsetzung);

// The rest n: whole and half rests as boxes, shorter ones as glyphs, and their dots.
void ZeichnePause(Zeichenfläche& f, float x, float y, model::Note& n, const model::Note& n_nach,
                  const model::Taktart& ta, float breite);

// The notes of a figure from x onwards with their stored beams and positions; returns the x
// after the last note.
int16_t ZeichneFigur(Zeichenfläche& f, float x, float y, std::vector<model::Note>& fig, const model::Taktart& ta,
                     float breite, int mode);

}  // namespace render
