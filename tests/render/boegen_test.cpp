// Bows (Bézier points, dragging, the Ruf count's anchor), division brackets and hairpins.

#include <algorithm>
#include <cmath>

#include "render/boegen.h"
#include "zeichnen_umgebung.h"

namespace {

using namespace zeichnentest;
using render::Aufruf;

class Boegen : public ZeichnenTest {
 protected:
  dokument::Dokument d = Dok();
  render::Aufzeichnung a = Aufnahme(d);

  void SetUp() override { ZeichnenVorbereiten(d.optionen, a, false); }  // the screen

  std::vector<render::Punkt> BezierMm(size_t i = 0) const {
    const auto b = Nur(a, Aufruf::Art::Bezier);
    std::vector<render::Punkt> p;
    for (const render::Punkt& q : b.at(i).punkte) p.push_back({a.Mm(q.x), a.Mm(q.y)});
    return p;
  }
};

TEST_F(Boegen, Kontrollpunkte) {
  struct Fall {
    float x1, y1, x2, y2;
    double c1, c2;  // heights of the control points
  };
  for (const Fall& f : {Fall{10, 20, 30, 20, 19, 19},           // same height: 1 mm above
                        Fall{10, 20, 30, 25, 18.75, 21.25},     // 5 mm apart: halfway to 2.5 mm above the higher end
                        Fall{10, 21, 30, 20, 19.5, 19},         // 1 mm apart: 2 mm above the higher end
                        Fall{30, 25, 10, 20, 18.75, 21.25}}) {  // right to left: the same bow
    a.aufrufe.clear();
    model::Note n;
    render::ZeichneRufBogen(a, n, f.x1, f.y1, f.x2, f.y2);
    const auto p = BezierMm();
    const double x1 = std::min(f.x1, f.x2), x2 = std::max(f.x1, f.x2);
    const double y1 = f.x1 < f.x2 ? f.y1 : f.y2, y2 = f.x1 < f.x2 ? f.y2 : f.y1;
    EXPECT_EQ(p, (std::vector<render::Punkt>{{x1, y1}, {x1 + 5, f.c1}, {x2 - 5, f.c2}, {x2, y2}}));
  }
  // A level bow rises 0.75 mm at its middle.
  const auto linie = render::BezierAbflachen({render::Punkt{1000, 2000}, {1500, 1900}, {2500, 1900}, {3000, 2000}});
  const double höchste = std::min_element(linie.begin(), linie.end(), [](auto& p, auto& q) { return p.y < q.y; })->y;
  EXPECT_EQ(höchste, 1925);
}

TEST_F(Boegen, AnfasserUndTrefferflächenNurAmBildschirm) {
  for (bool drucken : {false, true}) {
    a.aufrufe.clear();
    render::zustand().drucken = drucken;
    model::Note n;
    render::ZeichneVorschlagBogen(a, n, 10, 20, 30, 20);
    EXPECT_EQ(Nur(a, Aufruf::Art::Linie).size(), drucken ? 0u : 2u);
    const model::PosElement& e = n.posElemente[14];
    if (drucken) {
      EXPECT_EQ(e.breite, 0);
    } else {
      EXPECT_FLOAT_EQ(e.x, 15 - 0.5f);
      EXPECT_FLOAT_EQ(e.y, 19 - 0.5f);
      EXPECT_EQ(e.breite, 1);
      EXPECT_EQ(e.hoehe, 1);
    }
  }
}

TEST_F(Boegen, GezogenerZweiterPunktBewegtNurIhnUndDieZahlFolgt) {
  model::Note n;
  render::ZeichneRufBogen(a, n, 10, 20, 40, 20);
  const auto vorher = BezierMm();
  const double zahlX = n.rufZahlX, zahlY = n.rufZahlY;
  EXPECT_NEAR(zahlY, 19.25, 0.011);  // the top of a level bow
  EXPECT_NEAR(zahlX, 25, 0.011);     // under its middle
  EXPECT_DOUBLE_EQ(n.rufBogenLinks, 10);
  EXPECT_DOUBLE_EQ(n.rufBogenRechts, 40);
  EXPECT_NEAR(n.rufBogenOben, 19.25, 0.011);
  EXPECT_DOUBLE_EQ(n.rufBogenUnten, 20);

  a.aufrufe.clear();
  n.posElemente[10] = {true, -2, -3};
  render::ZeichneRufBogen(a, n, 10, 20, 40, 20);
  const auto nachher = BezierMm();
  EXPECT_EQ(nachher[0], vorher[0]);
  EXPECT_EQ(nachher[1], (render::Punkt{vorher[1].x - 2, vorher[1].y - 3}));
  EXPECT_EQ(nachher[2], vorher[2]);
  EXPECT_EQ(nachher[3], vorher[3]);
  EXPECT_LT(n.rufZahlY, zahlY - 0.5);
  EXPECT_LT(n.rufZahlX, zahlX);
  EXPECT_FLOAT_EQ(n.posElemente[10].x, 17.5f - 2 - 0.5f);
}

TEST_F(Boegen, RufzahlUnterDemHöchstenPunktDerErstenZweiDrittel) {
  model::Note n;
  // Rising to the right: the count stays within the first two thirds.
  render::ZeichneRufBogen(a, n, 10, 20, 40, 14);
  const auto linie = render::BezierAbflachen({render::Punkt{1000, 2000}, {1750, 1550}, {3250, 1250}, {4000, 1400}});
  ASSERT_FALSE(linie.empty());
  const double k = std::nearbyint(1000 + 0.66 * 3000);
  double höchste = 1e9, x = 0;
  for (size_t i = 0; i < linie.size(); ++i) {
    const render::Punkt& p = linie[i];
    if (p.y < höchste) {
      höchste = p.y;
      size_t ende = i;  // the end of a flat run at that height
      while (ende + 1 < linie.size() && linie[ende + 1].y == p.y) ++ende;
      x = std::nearbyint((p.x + linie[ende].x) / 2);
    }
    if (p.x > k) break;
  }
  EXPECT_DOUBLE_EQ(n.rufZahlY, höchste / 100);
  EXPECT_DOUBLE_EQ(n.rufZahlX, x / 100);
  EXPECT_LT(n.rufZahlX, 31);  // not at the bow's high right end
}

// At 300 % (11.3 pixels a millimetre) the flattened top of a level bow is one run of several
// points at the same height: the count stands under the middle of the run, not its first point.
TEST_F(Boegen, RufzahlUnterDerMitteEinerFlachenKuppe) {
  render::Aufzeichnung b(d.komposition.PapierBreite, d.komposition.PapierHöhe, 11.3);
  ZeichnenVorbereiten(d.optionen, b, false);
  model::Note n;
  render::ZeichneRufBogen(b, n, 10, 20, 40, 20);
  EXPECT_NEAR(n.rufZahlX, 25, 0.1);
}

TEST_F(Boegen, TeilungMitZahlDieDenBogenVerdeckt) {
  model::Note n;
  n.teilung_z = -3;
  n.teilungBogen = true;
  n.posElemente[4] = {true, 5, 0.5f};
  render::ZeichneTeilung(a, 20, 30, n, 16, 1);
  const double b = render::zustand().schrift.balkenLage;
  const auto p = BezierMm();
  EXPECT_NEAR(p[0].x, 20, 0.006);
  EXPECT_NEAR(p[0].y, 30 + b + 0.2, 0.006);
  EXPECT_NEAR(p[1].x, 24, 0.006);
  EXPECT_NEAR(p[1].y, 30 + b + 1.7, 0.006);  // hangs down
  EXPECT_NEAR(p[3].x, 36, 0.006);
  const auto texte = Nur(a, Aufruf::Art::Text);
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_EQ(texte[0].text, "3");
  EXPECT_FALSE(texte[0].transparent);                  // covers the bow behind it
  EXPECT_EQ(a.aufrufe.back().art, Aufruf::Art::Text);  // drawn after the bow
  // Dragged vertically only as drawn: the box is centred on the moved point.
  const model::PosElement& e = n.posElemente[4];
  EXPECT_NEAR(e.x + e.breite / 2, 28 + 5, 1e-4);
  EXPECT_NEAR(e.y + e.hoehe / 2, 30 + b + 1.8 + 0.5, 1e-4);
  // Four pitches: below the longer stems.
  a.aufrufe.clear();
  n.teilungBogen = false;
  render::ZeichneTeilung(a, 20, 30, n, 16, 4);
  EXPECT_TRUE(Nur(a, Aufruf::Art::Bezier).empty());
  EXPECT_NEAR(n.posElemente[4].y + n.posElemente[4].hoehe / 2, 30 + render::zustand().schrift.balkenLage4 + 1.8 + 0.5,
              1e-4);
}

TEST_F(Boegen, GabelVonFNachP) {
  for (int art : {1, 2}) {
    a.aufrufe.clear();
    model::Note von = N(4), bis = N(4);
    von.Dynamik = "f";
    von.crescArt = static_cast<int16_t>(art);
    bis.Dynamik = "p";
    render::ZeichneCresc(a, 30, 40, von, 70, bis);
    const auto linien = Nur(a, Aufruf::Art::Linie);
    ASSERT_EQ(linien.size(), 2u);
    auto halb = [&](const std::string& t) {
      return render::Pixel2mmX(a, render::MyGetTextSizeMM(a, t + "  ", "Arial", 2, true, false).first) / 2;
    };
    const double xs = 30 + halb("f"), xe = 70 - halb("p") + 0.9;
    const double ym = 40 - (0.9 + 0.5) - 6;
    auto mm = [&](const Aufruf& r, int i) { return render::Punkt{a.Mm(r.punkte[i].x), a.Mm(r.punkte[i].y)}; };
    EXPECT_NEAR(mm(linien[0], 0).x, xs, 0.006);
    EXPECT_NEAR(mm(linien[0], 1).x, xe, 0.006);
    EXPECT_GT(xs, 30.5);  // right of the "f"
    EXPECT_LT(xe, 70);    // left of the "p"
    // The lower edge is level; the other opens (crescendo) or closes (decrescendo) by 1 mm.
    EXPECT_NEAR(mm(linien[1], 0).y, ym, 0.006);
    EXPECT_NEAR(mm(linien[1], 1).y, ym, 0.006);
    EXPECT_NEAR(mm(linien[0], 0).y, art == 1 ? ym : ym - 1, 0.006);
    EXPECT_NEAR(mm(linien[0], 1).y, art == 1 ? ym - 1 : ym, 0.006);
  }
}

}  // namespace
