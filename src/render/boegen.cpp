/*
 * Draws the bows, division brackets and hairpins of notes, given in mm, on a Zeichenfläche, and
 * writes back into the note where they landed. The Ruf and grace-note bows share two helpers.
 * BogenPunkte turns the mm end points into the four pixel points of a cubic Bézier, with the
 * user's offsets added. BogenZeichnen strokes that curve. The Ruf bow then flattens the curve with
 * BezierAbflachen to find its bounding box and the anchor of its count. Bow hit boxes in
 * n.posElemente are refreshed only when drawing on the screen, while the division number's hit box
 * is stored on every draw.
 */
#include "render/boegen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/log.h"
#include "base/zahlen.h"
#include "render/primitive.h"
#include "texts/texte.h"

namespace render {

namespace {

// Splits a cubic Bézier recursively at its middle (de Casteljau) until it is flat, appending the
// end point of each flat piece to aus; the caller supplies the start point. The depth stops at 12,
// so there are at most 4096 pieces.
void Teile(const std::array<Punkt, 4>& p, int tiefe, std::vector<Punkt>& aus) {
  // Flat when both control points lie within half a pixel of the chord.
  const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
  const double länge = std::hypot(dx, dy);
  // Distance of q from the line through p[0] and p[3], from the cross product divided by the chord
  // length; for a zero-length chord it is the distance to p[0] instead.
  auto abstand = [&](const Punkt& q) {
    if (länge == 0) return std::hypot(q.x - p[0].x, q.y - p[0].y);
    return std::abs((q.x - p[0].x) * dy - (q.y - p[0].y) * dx) / länge;
  };
  if (tiefe >= 12 || (abstand(p[1]) <= 0.5 && abstand(p[2]) <= 0.5)) {
    aus.push_back(p[3]);
    return;
  }
  auto mitte = [](Punkt a, Punkt b) { return Punkt{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  // Midpoints of the three legs, then midpoints of those, give m, the point at t = 0.5, and the
  // control points of both halves.
  const Punkt a = mitte(p[0], p[1]), b = mitte(p[1], p[2]), c = mitte(p[2], p[3]);
  const Punkt d = mitte(a, b), e = mitte(b, c), m = mitte(d, e);
  Teile({p[0], a, d, m}, tiefe + 1, aus);
  Teile({m, e, c, p[3]}, tiefe + 1, aus);
}

// The four points of a Ruf or grace-note bow in page pixels, with the user's offsets of the
// elements erstesElement..+3; on the screen their hit boxes.
std::array<Punkt, 4> BogenPunkte(Zeichenfläche& f, model::Note& n, int erstesElement, float x1, float y1, float x2,
                                 float y2) {
  // Ordering by x makes element erstesElement the left end whichever way the caller passed the
  // points.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  double c1, c2;
  // Control heights lie above the higher end (smaller y); for example y1 = 10, y2 = 14 gives dy =
  // 4, top = 8, c1 = 9, c2 = 11. With dy of 2 or less the top is 2 mm above the higher end, and
  // equal ends put both control points 1 mm above.
  if (y1 == y2) {
    c1 = y1 - 1.0;
    c2 = y2 - 1.0;
  } else {
    const double lo = std::min(y1, y2);
    const double dy = std::abs(static_cast<double>(y1) - y2);
    const double top = dy > 2 ? lo - dy / 2 : lo - 2;
    c1 = (y1 + top) / 2;
    c2 = (y2 + top) / 2;
  }
  // The control points sit a quarter of the width in from each end.
  const double viertel = (static_cast<double>(x2) - x1) / 4;
  const std::array<Punkt, 4> mm{Punkt{x1, y1}, Punkt{x1 + viertel, c1}, Punkt{x2 - viertel, c2}, Punkt{x2, y2}};
  std::array<Punkt, 4> p;
  const bool bildschirm = AufBildschirm(f);
  for (int i = 0; i < 4; ++i) {
    p[i] = {static_cast<double>(mm2PixelX(f, mm[i].x)), static_cast<double>(mm2PixelY(f, mm[i].y))};
    // Elements erstesElement..+3 hold the start, the two control points and the end in order; a
    // moved element adds its dx, dy in mm, converted to pixels.
    model::PosElement& e = n.posElemente[erstesElement + i];
    if (e.verschoben) {
      p[i].x += mm2PixelX(f, e.dx);
      p[i].y += mm2PixelY(f, e.dy);
    }
    // On screen each point gets a 1 mm square hit box centred on where it was drawn, offsets
    // included.
    if (bildschirm) {
      e.x = static_cast<float>(Pixel2mmX(f, p[i].x) - 0.5);
      e.y = static_cast<float>(Pixel2mmY(f, p[i].y) - 0.5);
      e.breite = 1;
      e.hoehe = 1;
    }
  }
  return p;
}

void BogenZeichnen(Zeichenfläche& f, const std::array<Punkt, 4>& p) {
  f.Bezier(p);
  // The handles show where the points can be grabbed.
  if (AufBildschirm(f)) {
    f.Linie(p[0], p[1]);
    f.Linie(p[2], p[3]);
  }
}

}  // namespace

std::vector<Punkt> BezierAbflachen(const std::array<Punkt, 4>& p) {
  // The start point goes in first because Teile only appends end points.
  std::vector<Punkt> roh{p[0]};
  Teile(p, 0, roh);
  std::vector<Punkt> aus;
  aus.reserve(roh.size());
  for (const Punkt& q : roh) {
    // Rounding to whole pixels can make neighbours equal, and only consecutive repeats are
    // dropped: (10.2, 5.4) then (10.4, 5.1) both become (10, 5) and are kept once.
    const Punkt r{std::round(q.x), std::round(q.y)};
    if (aus.empty() || !(aus.back() == r)) aus.push_back(r);
  }
  return aus;
}

bool DynamikGezeigt(const std::string& dynamik) { return !dynamik.empty() && dynamik != texts::GetText(32); }

void ZeichneRufBogen(Zeichenfläche& f, model::Note& n, float x1, float y1, float x2, float y2) {
  base::LogAufruf("ZeichneRufBogen", "f", "hdc", "n", x1, y1, x2, y2);
  const std::array<Punkt, 4> p = BogenPunkte(f, n, 9, x1, y1, x2, y2);
  BogenZeichnen(f, p);

  const std::vector<Punkt> linie = BezierAbflachen(p);
  // Bounding box over the flattened pixel points; the list holds at least the start point, so the
  // starting values are always replaced.
  double links = 999999999, oben = 999999999, rechts = 0, unten = 0;
  for (const Punkt& q : linie) {
    links = std::min(links, q.x);
    oben = std::min(oben, q.y);
    rechts = std::max(rechts, q.x);
    unten = std::max(unten, q.y);
  }
  n.rufBogenLinks = Pixel2mmX(f, links);
  n.rufBogenOben = Pixel2mmY(f, oben);
  n.rufBogenRechts = Pixel2mmX(f, rechts);
  n.rufBogenUnten = Pixel2mmY(f, unten);
  if (linie.empty()) return;

  // The count goes under the highest point of the first two thirds of the bow. Where the top is
  // flat over several pixels (a shallow bow, a large zoom), under the middle of that flat run:
  // its first pixel would put the count off the apex by as much as the run is long.
  const double k = base::RundeGerade(linie.front().x + 0.66 * (linie.back().x - linie.front().x));
  bool gefunden = false;
  double ankerX = 0, ankerY = 0;
  // A point replaces the anchor only when strictly higher (smaller y), so among equal tops the
  // first wins. Its run of equal y to the right is then found: y = 20 at x = 40..46 gives ankerX =
  // RundeGerade(43).
  for (size_t i = 0; i < linie.size(); ++i) {
    const Punkt& q = linie[i];
    if (!gefunden || q.y < ankerY) {
      gefunden = true;
      ankerY = q.y;
      size_t ende = i;
      while (ende + 1 < linie.size() && linie[ende + 1].y == q.y) ++ende;
      ankerX = ende > i ? base::RundeGerade((q.x + linie[ende].x) / 2) : q.x;
    }
    // The break comes after the point is weighed, so the first point past k can still become the
    // anchor.
    if (q.x > k) break;
  }
  n.rufZahlX = Pixel2mmX(f, ankerX);
  n.rufZahlY = Pixel2mmY(f, ankerY);
}

void ZeichneVorschlagBogen(Zeichenfläche& f, model::Note& n, float x1, float y1, float x2, float y2) {
  base::LogAufruf("ZeichneVorschlagBogen", "f", "hdc", "n", x1, y1, x2, y2);
  BogenZeichnen(f, BogenPunkte(f, n, 13, x1, y1, x2, y2));
}

void ZeichneTeilung(Zeichenfläche& f, float x, float y, model::Note& n, float width, int mode) {
  base::LogAufruf("ZeichneTeilung", "f", "hdc", x, y, "n", width, mode);
  const Schriftmasse& s = zustand().schrift;
  // A mode below 3 uses balkenLage, any other mode balkenLage4, as the distance below y.
  const double b = mode < 3 ? s.balkenLage : s.balkenLage4;
  // The bracket bow starts 0.2 mm below that line and bulges by 1.5 mm.
  if (n.teilungBogen) ZeichneTeilungsBogen(f, n, x, x + width, static_cast<float>(y + b + 0.2), 1.5f);
  model::PosElement& e = n.posElemente[4];
  // Element 4's offsets move only the number, not the bow.
  const double dx = e.verschoben ? e.dx : 0, dy = e.verschoben ? e.dy : 0;
  const float cx = static_cast<float>(x + width / 2.0 + dx);
  const float cy = static_cast<float>(y + b + 1.8 + dy);
  // The sign of teilung_z is dropped: −3 prints as "3".
  const auto [breite, höhe] = MyPrintMM(f, cx, cy, std::to_string(std::abs(static_cast<int>(n.teilung_z))), "Arial", 2,
                                        false, false, false, kZentriert, kMittig, true);
  // The hit box is the measured text centred on (cx, cy), stored on every draw, not only on
  // screen.
  e.x = cx - breite / 2;
  e.y = cy - höhe / 2;
  e.breite = breite;
  e.hoehe = höhe;
}

void ZeichneTeilungsBogen(Zeichenfläche& f, const model::Note&, float x1, float x2, float y, float height) {
  base::LogAufruf("ZeichneTeilungsBogen", "f", "hdc", "n", x1, x2, y, height);
  // Both control points lie height mm from the line y, a quarter of the width in, with no offsets
  // or hit boxes.
  if (x1 > x2) std::swap(x1, x2);
  const double viertel = (static_cast<double>(x2) - x1) / 4;
  auto P = [&](double x, double yy) {
    return Punkt{static_cast<double>(mm2PixelX(f, x)), static_cast<double>(mm2PixelY(f, yy))};
  };
  f.Bezier({P(x1, y), P(x1 + viertel, y + height), P(x2 - viertel, y + height), P(x2, y)});
}

void ZeichneCresc(Zeichenfläche& f, float x1, float y, const model::Note& n, float x2, const model::Note& endNote) {
  base::LogAufruf("ZeichneCresc", "f", "hdc", x1, y, "n", x2, "endNote");
  const Zeichenmasse& m = zustand().masse;
  // The head height is kopfhöhe1 when nenner is below 3, otherwise kopfhöhe; ym lies above y by
  // the stretched head, kopfabstand and two betonunghöhe.
  const double kh = n.nenner < 3 ? m.kopfhöhe1 : m.kopfhöhe;
  const double ym = y - (kh * m.kopfdehnung + m.kopfabstand) - 2.0 * m.betonunghöhe;
  auto halbeBreite = [&](const std::string& dynamik) {
    // Half the width of the dynamics text plus two spaces, measured in pixels and turned into mm.
    return Pixel2mmX(f, MyGetTextSizeMM(f, dynamik + "  ", "Arial", 2, true, false).first) / 2;
  };
  double xs = x1;
  if (DynamikGezeigt(n.Dynamik)) xs = x1 + halbeBreite(n.Dynamik);
  double xe = x2;
  if (DynamikGezeigt(endNote.Dynamik)) xe = x2 - halbeBreite(endNote.Dynamik);
  // The end is pushed right by one stretched head width, with or without dynamics at the end note.
  xe += m.kopfhöhe * m.kopfdehnung;
  auto L = [&](double ax, double ay, double bx, double by) {
    MyLine(f, static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx), static_cast<float>(by), 0, false,
           false);
  };
  // Both lines are 1 mm apart at one end and meet at the other: crescArt 1 meets at xs and opens
  // toward xe, and any other value opens at xs and meets at xe.
  if (n.crescArt == 1) {
    L(xs, ym, xe, ym - 1);
    L(xs, ym, xe, ym);
  } else {
    L(xs, ym - 1, xe, ym);
    L(xs, ym, xe, ym);
  }
}

}  // namespace render
