/*
 * Tests the page-view layout functions, each starting from a SeitenAnsicht built by Fenster:
 * parsing and clamping of a typed zoom, the zoom list per language, the two fitting modes, scroll
 * bar ranges for a fixed zoom, the mapping between scroll bar values and page position,
 * millimetre-to-pixel conversion per output device, and the page-size default. Each zoom call
 * writes factor, page rectangle and scroll bar state back into the view, which later checks read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fenster_umgebung.h"
#include "layout/seite.h"
#include "texts/texte.h"

namespace {

class SeiteTest : public testsupport::FensterUmgebung {
 protected:
  // A window of 300 x 150 mm inside, scroll bars 5 mm thick.
  static layout::SeitenAnsicht Fenster(double breite = 300, double höhe = 150) {
    layout::SeitenAnsicht a;
    a.innenBreite = breite;
    a.innenHöhe = höhe;
    // Both bars get the same thickness, so the page-width case subtracts 5 once for the vertical
    // bar.
    a.hScrollDicke = a.vScrollDicke = 5;
    return a;
  }
};

TEST_F(SeiteTest, GetippterZoomWirdBegrenzt) {
  struct Fall {
    const char* getippt;
    const char* ergebnis;
  };
  // Typed values are clamped to 25..400 and cut to whole percent: 150.7 gives 150, spaces and the
  // sign are dropped, and anything without a number falls to the minimum of 25.
  for (const Fall& f : {Fall{"1000", "400%"}, Fall{"10", "25%"}, Fall{"85%", "85%"}, Fall{"150.7", "150%"},
                        Fall{" 200 %", "200%"}, Fall{"abc", "25%"}, Fall{"", "25%"}, Fall{"-50", "25%"}})
    EXPECT_EQ(layout::ZoomEingabe(f.getippt), f.ergebnis) << f.getippt;
  EXPECT_EQ(layout::ZahlWert("Seitenbreite"), 0);
  EXPECT_EQ(layout::ZahlWert("12.5%"), 12.5);
}

TEST_F(SeiteTest, ZoomListeUndAnpassungsartenFolgenDerSprache) {
  // Entries 0 to 5 are percentages from 400 down to 25, followed by the two fitting modes in the
  // current language.
  auto liste = layout::ZoomListe();
  EXPECT_EQ(liste[0], "400%");
  EXPECT_EQ(liste[5], "25%");
  EXPECT_EQ(liste[6], "Seitenbreite");
  EXPECT_EQ(liste[7], "Ganze Seite");
  EXPECT_EQ(layout::ZoomArtVon("Seitenbreite"), layout::ZoomArt::Seitenbreite);
  EXPECT_EQ(layout::ZoomArtVon("Ganze Seite"), layout::ZoomArt::GanzeSeite);
  EXPECT_EQ(layout::ZoomArtVon("150%"), layout::ZoomArt::Prozent);

  // A fitting mode stored in German is a plain (zero) percentage in French: 25 %.
  texts::sprache = texts::Französisch;
  EXPECT_EQ(layout::ZoomListe()[6], "Largeur de page");
  auto a = Fenster();
  // The German label is not a French mode name, so it is read as the number 0 and clamped to the
  // 25 % floor; the view is laid out but the display is left unchanged.
  auto e = layout::zoom(a, "Seitenbreite", 210, 297);
  EXPECT_TRUE(e.angewendet);
  EXPECT_FALSE(e.anzeigeSetzen);
  EXPECT_DOUBLE_EQ(a.zoomFaktor, 0.25);
}

TEST_F(SeiteTest, GanzeSeitePasstDieHöheEinUndZentriert) {
  auto a = Fenster();
  auto e = layout::zoom(a, "Ganze Seite", 210, 297);
  ASSERT_TRUE(e.angewendet);
  // The 2 mm margin on each side leaves 150 - 4 = 146 mm for the page height, so the factor is 146
  // / 297 and the page is centred horizontally.
  EXPECT_DOUBLE_EQ(a.zoomFaktor, 146.0 / 297);
  EXPECT_DOUBLE_EQ(a.oben, 2);
  EXPECT_DOUBLE_EQ(a.höhe, 146);
  EXPECT_DOUBLE_EQ(a.breite, 210 * a.zoomFaktor);
  EXPECT_DOUBLE_EQ(a.links, (300 - a.breite) / 2 + 2);
  EXPECT_FALSE(a.hScroll.sichtbar);
  EXPECT_FALSE(a.vScroll.sichtbar);
  EXPECT_FALSE(a.eckeSichtbar);
  EXPECT_EQ(e.zoomAnzeige, "49%");  // 49.16 truncated

  // A landscape page in a tall window fits the width instead; resizing fits again.
  a = Fenster(150, 300);
  e = layout::zoom(a, "Ganze Seite", 297, 210);
  // Here the width limits: 150 - 4 = 146 mm across a 297 mm wide page, giving the same factor, now
  // with the page centred vertically.
  EXPECT_DOUBLE_EQ(a.zoomFaktor, 146.0 / 297);
  EXPECT_DOUBLE_EQ(a.links, 2);
  EXPECT_DOUBLE_EQ(a.oben, (300 - a.höhe) / 2 + 2);
}

TEST_F(SeiteTest, SeitenbreiteZeigtNurDenSenkrechtenBalken) {
  auto a = Fenster();
  auto e = layout::zoom(a, "Seitenbreite", 210, 297);
  ASSERT_TRUE(e.anzeigeSetzen);
  // The usable width is 300 minus the 5 mm vertical bar minus both 2 mm margins, 291 / 210 ≈
  // 1.386, shown truncated as 138%.
  const double z = (300.0 - 5 - 4) / 210;
  EXPECT_DOUBLE_EQ(a.zoomFaktor, z);
  EXPECT_EQ(e.zoomAnzeige, "138%");
  EXPECT_TRUE(a.vScroll.sichtbar);
  EXPECT_FALSE(a.hScroll.sichtbar);
  EXPECT_DOUBLE_EQ(a.vScroll.höhe, 150);
  EXPECT_DOUBLE_EQ(a.vScroll.x, 295);
  EXPECT_EQ(a.vScroll.max, static_cast<int>(std::nearbyint(297 * z - 150 - 5)));
  EXPECT_EQ(a.vScroll.largeChange, 150);
}

TEST_F(SeiteTest, FesterZoomBerechnetDieBalken) {
  auto a = Fenster(200, 100);
  // At 100 % the page is larger than the 200 x 100 window in both directions, so both bars and the
  // corner square between them appear.
  auto e = layout::zoom(a, "100%", 297, 210);
  ASSERT_TRUE(e.angewendet);
  EXPECT_FALSE(e.anzeigeSetzen);
  EXPECT_DOUBLE_EQ(a.links, 2);
  EXPECT_DOUBLE_EQ(a.breite, 297);
  EXPECT_DOUBLE_EQ(a.hScroll.y, 95);
  EXPECT_DOUBLE_EQ(a.hScroll.breite, 195);
  EXPECT_DOUBLE_EQ(a.vScroll.höhe, 95);
  EXPECT_TRUE(a.eckeSichtbar);
  EXPECT_DOUBLE_EQ(a.eckeX, 195);
  EXPECT_EQ(a.hScroll.max, 107);  // 297 - (195 - 5)
  EXPECT_EQ(a.hScroll.largeChange, 195);
  EXPECT_EQ(a.hScroll.smallChange, 10);  // 9.7
  EXPECT_EQ(a.vScroll.max, 110);         // 210 - 95 - 5
  EXPECT_EQ(a.vScroll.largeChange, 95);
  EXPECT_EQ(a.vScroll.smallChange, 11);

  // Out-of-range percentages are clamped; a page smaller than the window needs no scrolling.
  layout::zoom(a, "1000%", 297, 210);
  EXPECT_DOUBLE_EQ(a.zoomFaktor, 4);
  // A 100 x 50 page at 25 % fits easily; ranges fall to 0 and the change steps to their minimum of
  // 1.
  layout::zoom(a, "25%", 100, 50);
  EXPECT_EQ(a.hScroll.max, 0);
  EXPECT_EQ(a.vScroll.max, 0);
  EXPECT_EQ(a.hScroll.largeChange, 1);
  EXPECT_EQ(a.vScroll.smallChange, 1);

  // A minimised window or one without height keeps only the new factor.
  a.minimiert = true;
  EXPECT_FALSE(layout::zoom(a, "200%", 297, 210).angewendet);
  EXPECT_DOUBLE_EQ(a.zoomFaktor, 2);
}

TEST_F(SeiteTest, BalkenUndSeitenlageEntsprechenSich) {
  auto a = Fenster(200, 100);
  layout::zoom(a, "200%", 297, 210);
  a.hScroll.value = 200;
  ASSERT_TRUE(layout::HScroll1_Change(a));
  // The bar value is the share of the range (max + largeChange) times the page extent plus bar and
  // margin, subtracted from the 2 mm start position.
  EXPECT_DOUBLE_EQ(a.links, 2 - 200.0 / (a.hScroll.max + a.hScroll.largeChange) * (a.breite + 5 + 2));
  a.vScroll.value = a.vScroll.max;
  ASSERT_TRUE(layout::VScroll1_Change(a));
  EXPECT_LT(a.oben + a.höhe, 100);

  const double links = a.links, oben = a.oben;
  a.hScroll.value = a.vScroll.value = 0;
  // Positioning inverts that mapping, so writing the page position back gives the values set
  // above.
  layout::ScrollBarsPositionieren(a);
  EXPECT_EQ(a.hScroll.value, 200);
  EXPECT_EQ(a.vScroll.value, a.vScroll.max);
  EXPECT_FALSE(a.scrollSperre);

  // While the values are written the change events move nothing.
  a.scrollSperre = true;
  a.hScroll.value = 0;
  // With the lock set, a change event leaves the page where it was and reports that nothing moved.
  EXPECT_FALSE(layout::HScroll1_Change(a));
  EXPECT_FALSE(layout::VScroll1_Change(a));
  EXPECT_DOUBLE_EQ(a.links, links);
  EXPECT_DOUBLE_EQ(a.oben, oben);

  // A position beyond the range is clamped to 0..Max.
  a.scrollSperre = false;
  // A page whose left edge lies right of the window maps below 0 and is clamped to 0; an extreme
  // top offset maps past the end and is clamped to max.
  a.links = 50;
  a.oben = -10000;
  layout::ScrollBarsPositionieren(a);
  EXPECT_EQ(a.hScroll.value, 0);
  EXPECT_EQ(a.vScroll.value, a.vScroll.max);
}

TEST_F(SeiteTest, MillimeterUndPixelJeAusgabegerät) {
  layout::Geräteabbildung drucker{layout::kDrucker, 210, 297, 4960, 7016};
  // 4960 pixels over 210 mm: 105 mm is exactly half the width, 2480 pixels.
  EXPECT_EQ(layout::mm2PixelX(drucker, 105), 2480);
  EXPECT_EQ(layout::mm2PixelY(drucker, 297), 7016);
  EXPECT_DOUBLE_EQ(layout::Pixel2mmX(drucker, 2480), 105);

  layout::Geräteabbildung schirm{layout::kBildschirm, 2, 2, 1, 1};
  EXPECT_EQ(layout::mm2PixelX(schirm, 1), 0);  // 0.5: ties to even
  EXPECT_EQ(layout::mm2PixelX(schirm, 3), 2);  // 1.5
  EXPECT_EQ(layout::mm2PixelY(schirm, 5), 2);  // 2.5
  EXPECT_DOUBLE_EQ(layout::Pixel2mmY(schirm, 3), 6);

  layout::Geräteabbildung emf{layout::kMetafile};
  EXPECT_EQ(layout::mm2PixelX(emf, 210), 10678);
  EXPECT_EQ(layout::mm2PixelY(emf, 297), 15357);
  EXPECT_DOUBLE_EQ(layout::Pixel2mmX(emf, 10678), 210);
  EXPECT_DOUBLE_EQ(layout::Pixel2mmY(emf, 15357), 297);

  layout::Geräteabbildung andere{0, 210, 297, 100, 100};
  // A device type that is neither printer, screen nor metafile converts to 0, as does a screen
  // mapping without sizes.
  EXPECT_EQ(layout::mm2PixelX(andere, 10), 0);
  EXPECT_EQ(layout::Pixel2mmY(andere, 10), 0);
  layout::Geräteabbildung leer{layout::kBildschirm};
  EXPECT_EQ(layout::mm2PixelX(leer, 10), 0);
  EXPECT_EQ(layout::Pixel2mmX(leer, 10), 0);
}

TEST_F(SeiteTest, SeiteÜbernehmenMitNullGibtA4Quer) {
  struct Fall {
    float breite, höhe, ergebnisBreite, ergebnisHöhe;
  };
  // A width or height that is zero or negative gives 297 x 210, A4 landscape; only two positive
  // values are taken as they are.
  for (const Fall& f : {Fall{0, 0, 297, 210}, Fall{0, 100, 297, 210}, Fall{148, 0, 297, 210}, Fall{-10, 100, 297, 210},
                        Fall{148, 210, 148, 210}, Fall{100, 150, 100, 150}}) {
    model::Komposition k;
    layout::SeiteÜbernehmen(k, f.breite, f.höhe);
    EXPECT_EQ(k.PapierBreite, f.ergebnisBreite) << f.breite << "x" << f.höhe;
    EXPECT_EQ(k.PapierHöhe, f.ergebnisHöhe) << f.breite << "x" << f.höhe;
  }
}

}  // namespace
