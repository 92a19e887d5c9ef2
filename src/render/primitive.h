#pragma once
// The drawing primitives in page millimetres, the drawing state (options copy and the font
// metrics of the notation font on the surface in use) and the mm/pixel conversions.

#include <cstdint>
#include <string>
#include <utility>

#include "options/optionen.h"
#include "render/zeichenflaeche.h"

namespace render {

inline constexpr const char* kKorvalinSchrift = "Korvalin_v4";

// The drawing measures of the options (mm, except the factors kopfdehnung and kleine_note).
struct Zeichenmasse {
  float erstenote = 0, takthöhe = 0, kopfhöhe = 0, kopfhöhe1 = 0, kopfhöhe2 = 0, kopfdehnung = 0, stillänge = 0,
        schlepphöhe = 0, kopfabstand = 0, punktdurchmesser = 0, punktabstand = 0, balkenabstand = 0, balkenhöhe = 0,
        pausenhöhe = 0, pausenbreite1 = 0, pausenbreite2 = 0, betonunghöhe = 0, ausganghöhe = 0, ausganghöhe1 = 0,
        kleine_note = 0;
  // Copied too; no drawing result depends on them.
  float stillänge2 = 0, rolllänge = 0, balkenabstand2 = 0, balkenhöhe2 = 0, pausenbreite4 = 0, pausenhöhe4 = 0,
        fahnenhöhe = 0, fahnenbreite = 0, bogen_höhe = 0;
};

// Font metrics of the notation font on the surface in use (doubles; lengths in page mm).
struct Schriftmasse {
  double schriftGrösse = 0;  // points
  double glyphAbstand = 0;
  double balkenLage = 0;
  double balkenLage4 = 0;
  double zeilenEinheit = 0;
  double kopfBreite = 0;
  double schriftGrösseKlein = 0;
  double glyphAbstandKlein = 0;
  double kopfBreiteKlein = 0;
};

// The one drawing state of the program: every line drawn reloads it.
struct Zeichenzustand {
  Zeichenmasse masse;
  Schriftmasse schrift;
  // The target is not the screen (printer, exported picture): no screen-only marks.
  bool drucken = false;
};
Zeichenzustand& zustand();

// True when drawing on the screen: hit boxes of bow points and their handle lines.
bool AufBildschirm(const Zeichenfläche& f);

// Page millimetres to page pixels of the surface and back (Part of the page geometry).
int32_t mm2PixelX(const Zeichenfläche& f, double mm);
int32_t mm2PixelY(const Zeichenfläche& f, double mm);
double Pixel2mmX(const Zeichenfläche& f, double pixel);
double Pixel2mmY(const Zeichenfläche& f, double pixel);

// A line with the current pen; with box a rectangle: filled boxes are dark grey RGB(50, 50, 50)
// with a 1-pixel outline, unfilled ones use the current pen and brush. colour is not used.
void MyLine(Zeichenfläche& f, float x1, float y1, float x2, float y2, int32_t colour, bool box, bool filled);
// A circle whose radius is converted with the horizontal scale; 1-pixel black outline, filled
// black or white.
void MyCircle(Zeichenfläche& f, float x, float y, float r, int32_t colour, bool filled);
// Text with a font of `height` pixels (em height). vAlign 999 aligns the baseline and moves it
// down by height x 2 / 5.5, centring the text on y. With messen the text's extent in mm.
std::pair<float, float> MyPrintPixel(Zeichenfläche& f, float x, float y, const std::string& text,
                                     const std::string& fontName, int height, bool bold, bool italic, bool transparent,
                                     int hAlign, int vAlign, bool messen);
// The same with a size in points (text objects, the notice of rights).
std::pair<float, float> MyPrint(Zeichenfläche& f, float x, float y, const std::string& text,
                                const std::string& fontName, float size, bool bold, bool italic, bool transparent,
                                int hAlign, int vAlign, bool messen);
// The same with a height in mm (dynamics, numbers, labels): mm2PixelY(height) x 5.5 / 4 pixels.
std::pair<float, float> MyPrintMM(Zeichenfläche& f, float x, float y, const std::string& text,
                                  const std::string& fontName, float heightMm, bool bold, bool italic, bool transparent,
                                  int hAlign, int vAlign, bool messen);
// Codes of the notation font (font array bytes) at `size` points, top-left aligned.
std::pair<float, float> MyPrintKorvalin(Zeichenfläche& f, float x, float y, const std::string& codes, float size,
                                        bool messen);
// Extent in pixels of a text whose height is given in mm as for MyPrintMM.
std::pair<int32_t, int32_t> MyGetTextSizeMM(Zeichenfläche& f, const std::string& text, const std::string& fontName,
                                            float heightMm, bool bold, bool italic);
std::pair<int32_t, int32_t> MyGetTextSizePixel(Zeichenfläche& f, const std::string& text, const std::string& fontName,
                                               int height, bool bold, bool italic);

// Loads the drawing measures of an options record into the drawing state.
void SetZeichnungsOptionen(const options::Optionen& Opt);
// Sets the surface's font to the notation font scaled so that TextHeight("P") is 18 mm and
// computes the font metrics.
void BerechneFontGrösse(Zeichenfläche& f, const options::Optionen& Opt);
// The surface's FontSize back to schriftGrösse.
void SetzeFontGrösse(Zeichenfläche& f);
// Vertical offset of a pitch position from position -1.
double DeltaY(int seite);

// TextWidth of font-array codes in the notation font at the surface's current size (mm).
double KorvalinTextWidth(Zeichenfläche& f, const std::string& codes);

}  // namespace render
