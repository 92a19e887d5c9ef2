#pragma once
// The page and its lines: staff lines, bar lines, repeat signs, time signatures, endings,
// labels, the notes of each line, the text objects and the notice of rights. The same
// procedures draw on the screen and, with drucken set, on printers and into pictures.

#include <functional>
#include <vector>

#include "dokument/dokument.h"
#include "render/zeichenflaeche.h"

namespace render {

// The page on the screen: cleared, all lines, text objects and the notice of rights. The
// window adds the selection, the cursor bar and an object's frame on top.
void ZeichneSeite(dokument::Dokument& d, Zeichenfläche& f);
void ZeichneLinien(dokument::Dokument& d, Zeichenfläche& f, bool drucken);
// One line; with löschen its strip is made white first. On the screen a line or note outside
// the surface's visible part is not drawn (a hidden line is not laid out either).
void ZeichneLinie(dokument::Dokument& d, Zeichenfläche& f, int linie, bool löschen, bool drucken);
// Text objects; on the screen their size follows the zoom and their measured size is stored.
void ZeichneTextObjekte(dokument::Dokument& d, Zeichenfläche& f, bool drucken);
void ZeichneCopyrightInfo(dokument::Dokument& d, Zeichenfläche& f, bool drucken);
// The whole page content as printing and export draw it (drucken set).
void ZeichneSeiteInhalt(dokument::Dokument& d, Zeichenfläche& f);

// The frame of a selected object (left, top, width, height in mm) and its handle points,
// moved by (dx, dy), in invert mode: drawing it twice removes it.
struct AuswahlRahmen {
  float links = 0, oben = 0, breite = 0, höhe = 0;
  std::vector<std::pair<float, float>> griffe;
};
void DrawSelectionBoxDelta(Zeichenfläche& f, const AuswahlRahmen& rahmen, float dx, float dy);

}  // namespace render
