#pragma once
// Bows, division brackets and hairpins: the Ruf bow (which also places the Ruf count), the
// grace-note bow, the bracket of an unusual division and the crescendo/decrescendo hairpins.

#include <array>
#include <vector>

#include "model/komposition.h"
#include "render/zeichenflaeche.h"

namespace render {

// The Ruf bow of n from (x1, y1) to (x2, y2) mm; stores the count's anchor (rufZahlX/Y) and
// the bow's bounding box (rufBogenLinks ...) in n, on the screen also the hit boxes of
// elements 9..12.
void ZeichneRufBogen(Zeichenfläche& f, model::Note& n, float x1, float y1, float x2, float y2);
// The grace-note bow of n; on the screen the hit boxes of elements 13..16.
void ZeichneVorschlagBogen(Zeichenfläche& f, model::Note& n, float x1, float y1, float x2, float y2);
// The bracket of the division group starting with n: number (opaque) and, with teilungBogen,
// a bow below the beams; stores element 4's hit box.
void ZeichneTeilung(Zeichenfläche& f, float x, float y, model::Note& n, float width, int mode);
void ZeichneTeilungsBogen(Zeichenfläche& f, const model::Note& n, float x1, float x2, float y, float height);
// The hairpin from note n at x1 to endNote at x2 for a line at y.
void ZeichneCresc(Zeichenfläche& f, float x1, float y, const model::Note& n, float x2, const model::Note& endNote);

// The cubic Bézier through p as a polyline of whole page pixels (no repeated points).
std::vector<Punkt> BezierAbflachen(const std::array<Punkt, 4>& p);

// Whether a dynamics text is shown: not empty and not text 32 ("ohne Dynamik").
bool DynamikGezeigt(const std::string& dynamik);

}  // namespace render
