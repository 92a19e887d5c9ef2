#pragma once
// The drawing surface: a page of logical millimetres shown on a device of pixels, with the
// properties the drawing procedures set (pen width, raster operation, fill, font) and the
// device operations they need. Coordinates of the device operations are page pixels as
// mm2PixelX/mm2PixelY give them; a surface that shows only part of the page (the screen's
// backing image) moves them itself. Implementations: QPainter on any paint device, an EMF
// writer, and a recording surface for tests.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/seite.h"

namespace render {

// Raster operations (DrawMode): black draws the given colours, invert turns every touched pixel
// into its complement (drawing twice restores it), mask ANDs the colours into the picture,
// white draws everything white.
inline constexpr int kRopSchwarz = 1, kRopInvertieren = 6, kRopMaske = 9, kRopWeiss = 16;
// Fill styles (FillStyle).
inline constexpr int kFüllungVoll = 0, kFüllungTransparent = 1;
// Text alignment as the GDI flags: horizontal 0 left, 2 right, 6 centre, plus vertical 0 top
// or 24 baseline. 999 as vertical alignment centres the text on y (see MyPrintPixel).
inline constexpr int kLinksbündig = 0, kRechtsbündig = 2, kZentriert = 6;
inline constexpr int kOben = 0, kGrundlinie = 24, kMittig = 999;

struct Farbe {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Farbe&) const = default;
};
inline constexpr Farbe kSchwarz{0, 0, 0};
inline constexpr Farbe kWeiss{255, 255, 255};
inline constexpr Farbe kKastenGrau{50, 50, 50};

// A point in page pixels.
struct Punkt {
  double x = 0, y = 0;
  bool operator==(const Punkt&) const = default;
};

// A font as the device creates it.
struct Schrift {
  std::string name;
  int pixelHöhe = 0;  // em height in device pixels
  bool fett = false;
  bool kursiv = false;
  bool operator==(const Schrift&) const = default;
};

// Text extent in device pixels: the advance width and the height of the character cell.
struct TextMass {
  double breite = 0, höhe = 0;
};

// A rectangle of the page in millimetres.
struct BereichMm {
  double links = 0, oben = 0, rechts = 0, unten = 0;
};

class Zeichenfläche {
 public:
  // logischeBreite x logischeHöhe page millimetres on pixelBreite x pixelHöhe device pixels
  // (the client size of a picture area, HORZRES/VERTRES of a printer); logPixelsY is the
  // device's LOGPIXELSY, which turns point sizes into pixels.
  Zeichenfläche(int ausgabeModus, double logischeBreite, double logischeHöhe, double pixelBreite, double pixelHöhe,
                int logPixelsY);
  virtual ~Zeichenfläche() = default;
  Zeichenfläche(const Zeichenfläche&) = delete;
  Zeichenfläche& operator=(const Zeichenfläche&) = delete;

  // The mm/pixel mapping of the surface (ausgabeModus 1 printer, 2 screen or picture, 3 EMF).
  const layout::Geräteabbildung& Abbildung() const { return abbildung_; }
  int AusgabeModus() const { return abbildung_.ausgabeModus; }
  double LogischeBreite() const { return abbildung_.logischeBreite; }
  double LogischeHöhe() const { return abbildung_.logischeHöhe; }
  int LogPixelsY() const { return logPixelsY_; }

  // The part of the page the device shows (screen culling); the whole page by default.
  virtual BereichMm SichtbarerBereich() const;

  // Device pixels per pen pixel (DrawWidth). 1 on the screen; pictures and printers use the
  // pixels of a 600-dpi printer, so that a pen keeps its width on paper at any resolution.
  double StiftFaktor = 1;

  // Properties the drawing procedures set, as a picture area has them.
  int DrawWidth = 1;  // pen width in pixels
  int DrawMode = kRopSchwarz;
  int FillStyle = kFüllungTransparent;
  Farbe FillColor = kSchwarz;
  Farbe ForeColor = kSchwarz;
  std::string FontName = "Arial";
  double FontSize = 10;  // points
  bool FontBold = false;
  bool FontItalic = false;

  // The font FontName/FontSize/FontBold/FontItalic as the device creates it (whole pixels).
  Schrift AktuelleSchrift() const;
  // Extent of a text in the current font, page millimetres (TextHeight is the cell height).
  double TextHeight(std::string_view utf8);
  double TextWidth(std::string_view utf8);

  // Device operations, page pixels.
  // A straight line with the current pen (DrawWidth, ForeColor, DrawMode).
  virtual void Linie(Punkt a, Punkt b) = 0;
  // A closed path a -> (a.x, b.y) -> b -> (b.x, a.y), stroked with a 1-pixel pen and filled,
  // both in the given colour.
  virtual void Kasten(Punkt a, Punkt b, Farbe farbe) = 0;
  // A rectangle with the current pen and, unless FillStyle is transparent, FillColor inside.
  virtual void Rechteck(Punkt a, Punkt b) = 0;
  // A circle with a 1-pixel black pen, filled black or white.
  virtual void Kreis(Punkt mitte, double radius, bool gefüllt) = 0;
  // A cubic Bézier curve with the current pen.
  virtual void Bezier(const std::array<Punkt, 4>& p) = 0;
  // Black text at p with the given alignment (horizontal + 0 top or 24 baseline); an opaque
  // text first fills its cell white.
  virtual void Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) = 0;
  virtual TextMass TextGrösse(std::string_view utf8, const Schrift& schrift) = 0;
  // The error symbol picture stretched over the rectangle, with the current raster operation.
  virtual void FehlerSymbol(Punkt a, Punkt b) = 0;
  // The whole surface white.
  virtual void Löschen() = 0;

 private:
  layout::Geräteabbildung abbildung_;
  int logPixelsY_;
};

// Pixel size of a font of `punkte` points on a device with logPixelsY (nearest, ties to even).
int PunkteZuPixel(double punkte, int logPixelsY);

}  // namespace render
