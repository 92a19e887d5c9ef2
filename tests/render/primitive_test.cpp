// Primitives in millimetres, the notation font's metrics and the raster operations.

#include <QImage>
#include <cmath>

#include "render/font_array.h"
#include "render/qt_zeichenflaeche.h"
#include "zeichnen_umgebung.h"

namespace {

using namespace zeichnentest;
using render::Aufruf;

// Each test draws on f and reads back its recorded calls. Coordinates are whole units at 100 per
// mm, so 1 mm becomes 100.
class Primitive : public ZeichnenTest {
 protected:
  // 100 px/mm, LOGPIXELSY 2540 (the same 100 px/mm).
  render::Aufzeichnung f{100, 80, kPxMm, layout::kBildschirm, 2540};
};

TEST_F(Primitive, KastenIstDunkelgrauGefülltLinieMitAktuellemStift) {
  f.DrawWidth = 4;
  // The last two flags choose the primitive. true, true gives a grey-filled box; true, false gives
  // an outline rectangle; false, false gives a line drawn with the current DrawWidth.
  render::MyLine(f, 1, 2, 3, 4.5f, 0, true, true);
  render::MyLine(f, 1, 2, 3, 4.5f, 0, true, false);
  render::MyLine(f, 1, 2, 3, 4.5f, 0, false, false);
  ASSERT_EQ(f.aufrufe.size(), 3u);
  EXPECT_EQ(f.aufrufe[0].art, Aufruf::Art::Kasten);
  EXPECT_EQ(f.aufrufe[0].farbe, render::kKastenGrau);
  EXPECT_EQ(f.aufrufe[0].punkte, (std::vector<render::Punkt>{{100, 200}, {300, 450}}));
  EXPECT_EQ(f.aufrufe[1].art, Aufruf::Art::Rechteck);
  EXPECT_EQ(f.aufrufe[2].art, Aufruf::Art::Linie);
  EXPECT_EQ(f.aufrufe[2].stiftBreite, 4);
}

TEST_F(Primitive, KreisradiusMitWaagrechtemMassstab) {
  // Metafile units differ across and down the page; the radius takes the horizontal scale.
  render::Aufzeichnung emf(210, 297, 1, layout::kMetafile);
  render::MyCircle(emf, 10, 10, 2, 0, true);
  ASSERT_EQ(emf.aufrufe.size(), 1u);
  // Across the page 2 mm is 2 x 10678 / 210 = 101.7, which rounds to 102. The vertical factor
  // 15357 / 297 is used only for y.
  EXPECT_EQ(emf.aufrufe[0].radius, std::round(2 * 10678.0 / 210));
  // The centre is (508, 517): x uses 10678 / 210 per mm, y uses 15357 / 297 per mm.
  EXPECT_EQ(emf.aufrufe[0].punkte[0], (render::Punkt{std::round(10 * 10678.0 / 210), std::round(10 * 15357.0 / 297)}));
  EXPECT_TRUE(emf.aufrufe[0].gefüllt);
}

TEST_F(Primitive, DeltaY) {
  render::BerechneFontGrösse(f, Dok().optionen);
  const double z = render::zustand().schrift.zeilenEinheit;
  // Steps 0 and -1 give no offset, positive steps give whole line units, -2 gives one unit upward,
  // and 7 falls to 0.
  EXPECT_EQ(render::DeltaY(0), 0);
  EXPECT_EQ(render::DeltaY(-1), 0);
  EXPECT_EQ(render::DeltaY(1), z);
  EXPECT_EQ(render::DeltaY(2), 2 * z);
  EXPECT_EQ(render::DeltaY(-2), -z);
  EXPECT_LT(render::DeltaY(-2), 0);
  EXPECT_EQ(render::DeltaY(7), 0);
}

// The notation font is scaled so that TextHeight("P") is 18 mm on every surface and zoom.
TEST_F(Primitive, SchriftmasseFolgenDerFläche) {
  const options::Optionen opt = Dok().optionen;
  for (double proMm : {0.945, 3.78, 15.12, 23.62, 100.0}) {
    render::Aufzeichnung a(297, 210, proMm, layout::kBildschirm, 96);
    render::BerechneFontGrösse(a, opt);
    const render::Schriftmasse& s = render::zustand().schrift;
    const double th = a.TextHeight("P");
    // The tolerance of 0.5 / proMm mm is half a pixel at each density.
    EXPECT_NEAR(th, 18, 0.5 / proMm) << proMm;  // whole pixels
    EXPECT_DOUBLE_EQ(a.FontSize, s.schriftGrösse);
    EXPECT_EQ(a.FontName, "Korvalin_v4");
    // With th = 18 mm the derived metrics are glyphAbstand 6.857, balkenLage 7.2, balkenLage4
    // 11.21 and zeilenEinheit 2.466.
    EXPECT_DOUBLE_EQ(s.glyphAbstand, th / 2.625);
    EXPECT_DOUBLE_EQ(s.balkenLage, th / 2.5);
    EXPECT_DOUBLE_EQ(s.balkenLage4, th / 1.605);
    EXPECT_DOUBLE_EQ(s.zeilenEinheit, th / 7.3);
    EXPECT_DOUBLE_EQ(s.kopfBreite, a.TextWidth(render::PrivatCodes(render::AbstandPaarCodes(2))));
    EXPECT_GT(s.kopfBreite, 0.5);
    // The small-note metrics are the full metrics scaled by opt.kleine_note.
    EXPECT_DOUBLE_EQ(s.schriftGrösseKlein, s.schriftGrösse * opt.kleine_note);
    EXPECT_DOUBLE_EQ(s.glyphAbstandKlein, s.glyphAbstand * opt.kleine_note);
    EXPECT_DOUBLE_EQ(s.kopfBreiteKlein, s.kopfBreite * opt.kleine_note);
  }
}

TEST_F(Primitive, TextgrössenInPixeln) {
  // Points by LOGPIXELSY; millimetres as mm2PixelY x 5.5 / 4; the notation font top-left.
  render::MyPrint(f, 5, 6, "Titel", "Arial", 12, true, false, true, render::kLinksbündig, render::kOben, false);
  render::MyPrintMM(f, 5, 6, "f", "Arial", 2, false, true, false, render::kZentriert, render::kGrundlinie, false);
  render::MyPrintKorvalin(f, 5, 6, C({83, 66}), 51.9f, false);
  ASSERT_EQ(f.aufrufe.size(), 3u);
  // Left plus top alignment is recorded as 0.
  EXPECT_EQ(f.aufrufe[0].schrift, (render::Schrift{"Arial", 423, true, false}));  // 12 x 2540 / 72 = 423.3
  EXPECT_EQ(f.aufrufe[0].ausrichtung, 0);
  // Centred plus baseline is recorded as 30, and this call asked for an opaque background.
  EXPECT_EQ(f.aufrufe[1].schrift, (render::Schrift{"Arial", 275, false, true}));  // 200 x 5.5 / 4
  EXPECT_EQ(f.aufrufe[1].ausrichtung, 30);
  EXPECT_FALSE(f.aufrufe[1].transparent);
  // Unlike note drawing, the notation font's size is not truncated here: 51.9 pt gives 1831. The
  // text is anchored top-left at (500, 600).
  EXPECT_EQ(f.aufrufe[2].schrift, (render::Schrift{"Korvalin_v4", 1831, false, false}));  // 51.9 x 2540 / 72
  EXPECT_EQ(Codes(f.aufrufe[2].text), C({83, 66}));
  EXPECT_EQ(f.aufrufe[2].punkte[0], (render::Punkt{500, 600}));
  EXPECT_TRUE(f.aufrufe[2].transparent);
}

TEST_F(Primitive, VertikalMittigSetztDieGrundlinieUnterDenPunkt) {
  const auto mass =
      render::MyPrintMM(f, 20, 10, "5", "Arial", 4, false, false, true, render::kZentriert, render::kMittig, true);
  ASSERT_EQ(f.aufrufe.size(), 1u);
  // 4 mm gives 400 x 5.5 / 4 = 550 units of height.
  const int höhe = static_cast<int>(std::lround(400 * 5.5 / 4));
  EXPECT_EQ(f.aufrufe[0].ausrichtung, render::kGrundlinie + render::kZentriert);
  // The middle alignment is turned into a baseline alignment 550 x 2 / 5.5 = 200 units below the
  // point, so y becomes 1200.
  EXPECT_EQ(f.aufrufe[0].punkte[0], (render::Punkt{2000, 1000 + std::round(höhe * 2 / 5.5)}));
  const render::TextMass m = f.TextGrösse("5", f.aufrufe[0].schrift);
  // The returned pair is the text's width and height in millimetres, which are the measured units
  // divided by 100.
  EXPECT_FLOAT_EQ(mass.first, static_cast<float>(m.breite / 100));
  EXPECT_FLOAT_EQ(mass.second, static_cast<float>(m.höhe / 100));
}

// On a real image: the ink of a centred text is centred on y; boxes are grey with a 1-pixel
// outline whatever the pen width; invert twice restores the picture.
class BildPrimitive : public ZeichnenTest {
 protected:
  QImage bild{400, 300, QImage::Format_RGB32};
  void SetUp() override { bild.fill(Qt::white); }
  // The tests read bild only after the surface returned here has been destroyed at the end of its
  // block.
  std::unique_ptr<render::QtZeichenfläche> Fläche() {
    // 10 px/mm on a 40 x 30 mm page.
    return std::make_unique<render::QtZeichenfläche>(bild, layout::kBildschirm, 40, 30, 400, 300, 254,
                                                     render::QtZeichenfläche::Einstellungen{});
  }
  // Returns the bounding box of all pixels darker than mid-grey, or an empty rectangle if there
  // are none.
  QRect Tinte() const {
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x)
        if (qGray(bild.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
  }
};

TEST_F(BildPrimitive, MittigerTextIstAufYZentriert) {
  {
    auto f = Fläche();
    render::MyPrintMM(*f, 20, 15, "H", "Arial", 5, false, false, true, render::kZentriert, render::kMittig, false);
  }
  const QRect tinte = Tinte();
  ASSERT_FALSE(tinte.isEmpty());
  // y 15 mm is pixel 150 at 10 px/mm, and 3 pixels of tolerance is 0.3 mm.
  EXPECT_NEAR((tinte.top() + tinte.bottom() + 1) / 2.0, 150, 3);  // within 0.3 mm
  EXPECT_NEAR((tinte.left() + tinte.right() + 1) / 2.0, 200, 3);
}

TEST_F(BildPrimitive, KastenGrauMitEinemPixelRand) {
  {
    auto f = Fläche();
    f->DrawWidth = 5;
    render::MyLine(*f, 10, 10, 12, 11, 0, true, true);
  }
  // The 10..12 by 10..11 mm box covers pixels 100..120 by 100..110 inclusive; pen width 5 does not
  // widen it.
  EXPECT_EQ(Tinte(), QRect(QPoint(100, 100), QPoint(120, 110)));
  // Inside the outline the box is filled with grey 50.
  EXPECT_EQ(bild.pixel(110, 105), qRgb(50, 50, 50));
}

TEST_F(BildPrimitive, RasteroperationenAufDemBild) {
  {
    auto f = Fläche();
    // A grey box spans 5..30 mm across at y 5..5.3 mm. The inverting 2 px line at x 10 mm then
    // crosses it.
    render::MyLine(*f, 5, 5, 30, 5.3f, 0, true, true);
    f->DrawMode = render::kRopInvertieren;
    f->DrawWidth = 2;
    render::MyLine(*f, 10, 2, 10, 20, 0, false, false);
  }
  const QImage einmal = bild.copy();
  EXPECT_EQ(einmal.pixel(100, 100), qRgb(0, 0, 0));       // white inverted
  // Inverting grey 50 gives 205.
  EXPECT_EQ(einmal.pixel(100, 51), qRgb(205, 205, 205));  // grey box inverted
  {
    auto f = Fläche();
    f->DrawMode = render::kRopInvertieren;
    f->DrawWidth = 2;
    // Inverting the same line a second time restores white to 255 and the box to grey 50.
    render::MyLine(*f, 10, 2, 10, 20, 0, false, false);
    f->DrawMode = render::kRopWeiss;
    render::MyLine(*f, 25, 4, 35, 6, 0, true, true);
  }
  EXPECT_EQ(bild.pixel(100, 100), qRgb(255, 255, 255));
  EXPECT_EQ(bild.pixel(100, 51), qRgb(50, 50, 50));
  // The white box spans 25..35 mm, so it covers pixel 280 (28 mm) but not pixel 200 (20 mm).
  EXPECT_EQ(bild.pixel(280, 51), qRgb(255, 255, 255));  // white box over the grey one
  EXPECT_EQ(bild.pixel(200, 51), qRgb(50, 50, 50));
}

TEST_F(BildPrimitive, FehlersymbolMitMaskeIstRot) {
  {
    auto f = Fläche();
    f->DrawMode = render::kRopMaske;
    f->FehlerSymbol({100, 100}, {120, 120});
  }
  int rot = 0;
  for (int y = 100; y <= 120; ++y)
    for (int x = 100; x <= 120; ++x)
      if (qRed(bild.pixel(x, y)) > 150 && qGreen(bild.pixel(x, y)) < 100) ++rot;
  EXPECT_GT(rot, 10);
}

}  // namespace
