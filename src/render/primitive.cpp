/*
 * Bridges the notation drawing code, which works in page millimetres, to a Zeichenfläche that
 * works in page pixels, and keeps the single drawing state that all drawing shares. The line, box,
 * circle and text calls convert their mm coordinates with the surface's mapping and hand them on.
 * The text variants turn points or mm into a pixel font height, and all of them end in
 * MyPrintPixel. SetZeichnungsOptionen and BerechneFontGrösse fill the state. The font metrics that
 * DeltaY and SetzeFontGrösse read stay zero until BerechneFontGrösse has run on a surface.
 */
#include "render/primitive.h"

#include "base/log.h"
#include "base/zahlen.h"
#include "render/font_array.h"

namespace render {

namespace {

// zustand() returns this object by reference, so every caller reads and writes the same one; it
// holds zeros until the two loaders below fill it.
Zeichenzustand gZustand;

// Maps a page-mm point to page pixels through the surface's mapping, the same conversion that
// mm2PixelX/Y use, but without logging each call.
Punkt P(const Zeichenfläche& f, double x, double y) {
  return {static_cast<double>(layout::mm2PixelX(f.Abbildung(), x)),
          static_cast<double>(layout::mm2PixelY(f.Abbildung(), y))};
}

}  // namespace

Zeichenzustand& zustand() { return gZustand; }

// Both conditions are needed: a screen surface still counts as not on screen while the state's
// drucken flag is set.
bool AufBildschirm(const Zeichenfläche& f) { return f.AusgabeModus() == layout::kBildschirm && !gZustand.drucken; }

int32_t mm2PixelX(const Zeichenfläche& f, double mm) {
  base::LogAufruf("mm2PixelX", "f", "hdc", mm);
  return layout::mm2PixelX(f.Abbildung(), mm);
}

int32_t mm2PixelY(const Zeichenfläche& f, double mm) {
  base::LogAufruf("mm2PixelY", "f", "hdc", mm);
  return layout::mm2PixelY(f.Abbildung(), mm);
}

double Pixel2mmX(const Zeichenfläche& f, double pixel) {
  base::LogAufruf("Pixel2mmX", "f", "hdc", pixel);
  return layout::Pixel2mmX(f.Abbildung(), pixel);
}

double Pixel2mmY(const Zeichenfläche& f, double pixel) {
  base::LogAufruf("Pixel2mmY", "f", "hdc", pixel);
  return layout::Pixel2mmY(f.Abbildung(), pixel);
}

void MyLine(Zeichenfläche& f, float x1, float y1, float x2, float y2, int32_t colour, bool box, bool filled) {
  base::LogAufruf("MyLine", "f", "hdc", x1, y1, x2, y2, colour, box, filled);
  const Punkt a = P(f, x1, y1), b = P(f, x2, y2);
  // Without box the two points are a line's ends; with box they are opposite corners, either
  // filled with kKastenGrau or outlined with the surface's pen.
  if (!box)
    f.Linie(a, b);
  else if (filled)
    f.Kasten(a, b, kKastenGrau);
  else
    f.Rechteck(a, b);
}

void MyCircle(Zeichenfläche& f, float x, float y, float r, int32_t colour, bool filled) {
  base::LogAufruf("MyCircle", "f", "hdc", x, y, r, colour, filled);
  // The radius goes through the horizontal scale only, so on a mapping with different X and Y
  // scales the circle follows X.
  f.Kreis(P(f, x, y), layout::mm2PixelX(f.Abbildung(), r), filled);
}

std::pair<float, float> MyPrintPixel(Zeichenfläche& f, float x, float y, const std::string& text,
                                     const std::string& fontName, int height, bool bold, bool italic, bool transparent,
                                     int hAlign, int vAlign, bool messen) {
  base::LogAufruf("MyPrintPixel", "f", "hdc", x, y, text, fontName, height, bold, italic, transparent, hAlign, vAlign,
                  messen ? 1 : 0);
  const Schrift schrift{fontName, height, bold, italic};
  Punkt p = P(f, x, y);
  // The horizontal and vertical alignment flags are summed into the one value the surface takes.
  int ausrichtung = hAlign + vAlign;
  // For centred text the baseline flag replaces kMittig and the point moves down; e.g. height 40
  // moves it by round(40 x 2 / 5.5) = round(14.55) = 15 pixels.
  if (vAlign == kMittig) {
    ausrichtung = kGrundlinie + hAlign;
    // In double: a height saturated at INT_MAX must not overflow when doubled.
    p.y += base::RundeZu<int32_t>(height * 2.0 / 5.5);
  }
  f.Text(p, text, schrift, ausrichtung, transparent);
  if (!messen) return {0.0f, 0.0f};
  // The extent comes back in pixels; width is converted with the X scale and height with the Y
  // scale.
  const TextMass mass = f.TextGrösse(text, schrift);
  return {static_cast<float>(layout::Pixel2mmX(f.Abbildung(), mass.breite)),
          static_cast<float>(layout::Pixel2mmY(f.Abbildung(), mass.höhe))};
}

// The metafile surface reports its own resolution (LOGPIXELSY), so point sizes need no
// metafile factor: text and glyphs come out at their printed size in every output.
std::pair<float, float> MyPrint(Zeichenfläche& f, float x, float y, const std::string& text,
                                const std::string& fontName, float size, bool bold, bool italic, bool transparent,
                                int hAlign, int vAlign, bool messen) {
  base::LogAufruf("MyPrint", "f", "hdc", x, y, text, fontName, size, bold, italic, transparent, hAlign, vAlign,
                  messen ? 1 : 0);
  // Points are converted with the surface's LogPixelsY, not with the page mapping that the mm
  // variants use.
  const int height = PunkteZuPixel(size, f.LogPixelsY());
  return MyPrintPixel(f, x, y, text, fontName, height, bold, italic, transparent, hAlign, vAlign, messen);
}

std::pair<float, float> MyPrintMM(Zeichenfläche& f, float x, float y, const std::string& text,
                                  const std::string& fontName, float heightMm, bool bold, bool italic, bool transparent,
                                  int hAlign, int vAlign, bool messen) {
  base::LogAufruf("MyPrintMM", "f", "hdc", x, y, text, fontName, heightMm, bold, italic, transparent, hAlign, vAlign,
                  messen ? 1 : 0);
  // The mm height becomes pixels and is enlarged by 5.5 / 4; e.g. 8 pixels give 11.
  // MyGetTextSizeMM uses the same formula, so its measure matches what this draws.
  const int height = base::RundeZu<int>(layout::mm2PixelY(f.Abbildung(), heightMm) * 5.5 / 4);
  return MyPrintPixel(f, x, y, text, fontName, height, bold, italic, transparent, hAlign, vAlign, messen);
}

std::pair<float, float> MyPrintKorvalin(Zeichenfläche& f, float x, float y, const std::string& codes, float size,
                                        bool messen) {
  base::LogAufruf("MyPrintKorvalin", "f", "hdc", x, y, codes, size, messen ? 1 : 0);
  const int height = PunkteZuPixel(size, f.LogPixelsY());
  // Codes are translated by PrivatCodes first and always drawn non-bold, non-italic, transparent
  // and top-left aligned.
  return MyPrintPixel(f, x, y, PrivatCodes(codes), kKorvalinSchrift, height, false, false, true, kLinksbündig, kOben,
                      messen);
}

std::pair<int32_t, int32_t> MyGetTextSizePixel(Zeichenfläche& f, const std::string& text, const std::string& fontName,
                                               int height, bool bold, bool italic) {
  base::LogAufruf("MyGetTextSizePixel", "f", "hdc", text, fontName, height, bold, italic);
  const TextMass mass = f.TextGrösse(text, Schrift{fontName, height, bold, italic});
  return {base::RundeZu<int32_t>(mass.breite), base::RundeZu<int32_t>(mass.höhe)};
}

std::pair<int32_t, int32_t> MyGetTextSizeMM(Zeichenfläche& f, const std::string& text, const std::string& fontName,
                                            float heightMm, bool bold, bool italic) {
  base::LogAufruf("MyGetTextSizeMM", "f", "hdc", text, fontName, heightMm, bold, italic);
  const int height = base::RundeZu<int>(layout::mm2PixelY(f.Abbildung(), heightMm) * 5.5 / 4);
  return MyGetTextSizePixel(f, text, fontName, height, bold, italic);
}

void SetZeichnungsOptionen(const options::Optionen& Opt) {
  base::LogAufruf("SetZeichnungsOptionen", "Opt");
  // Each measure is copied one by one, so a measure added to Zeichenmasse must be added here too
  // or it stays 0.
  Zeichenmasse& m = gZustand.masse;
  m.erstenote = Opt.erstenote;
  m.takthöhe = Opt.takthöhe;
  m.kopfhöhe = Opt.kopfhöhe;
  m.kopfhöhe1 = Opt.kopfhöhe1;
  m.kopfhöhe2 = Opt.kopfhöhe2;
  m.kopfdehnung = Opt.kopfdehnung;
  m.stillänge = Opt.stillänge;
  m.schlepphöhe = Opt.schlepphöhe;
  m.kopfabstand = Opt.kopfabstand;
  m.punktdurchmesser = Opt.punktdurchmesser;
  m.punktabstand = Opt.punktabstand;
  m.balkenabstand = Opt.balkenabstand;
  m.balkenhöhe = Opt.balkenhöhe;
  m.pausenhöhe = Opt.pausenhöhe;
  m.pausenbreite1 = Opt.pausenbreite1;
  m.pausenbreite2 = Opt.pausenbreite2;
  m.betonunghöhe = Opt.betonunghöhe;
  m.ausganghöhe = Opt.ausganghöhe;
  m.ausganghöhe1 = Opt.ausganghöhe1;
  m.kleine_note = Opt.kleine_note;
  m.stillänge2 = Opt.stillänge2;
  m.rolllänge = Opt.rolllänge;
  m.balkenabstand2 = Opt.balkenabstand2;
  m.balkenhöhe2 = Opt.balkenhöhe2;
  m.pausenbreite4 = Opt.pausenbreite4;
  m.pausenhöhe4 = Opt.pausenhöhe4;
  m.fahnenhöhe = Opt.fahnenhöhe;
  m.fahnenbreite = Opt.fahnenbreite;
  m.bogen_höhe = Opt.bogen_höhe;
}

void BerechneFontGrösse(Zeichenfläche& f, const options::Optionen& Opt) {
  base::LogAufruf("BerechneFontGrösse", "f", "hdc", "Opt");
  // The surface is switched to the notation font before measuring and keeps that name afterwards,
  // which KorvalinTextWidth relies on.
  f.FontName = kKorvalinSchrift;
  f.FontBold = false;
  f.FontItalic = false;
  f.FontSize = 18;
  Schriftmasse& s = gZustand.schrift;
  const double höhe18 = f.TextHeight("P");
  // Scales the size so that the measured height of "P" becomes 18: if "P" measures 6 at size 18,
  // the size becomes 18 x 18 / 6 = 54. A zero or negative measure leaves size 18.
  s.schriftGrösse = höhe18 > 0 ? f.FontSize * 18 / höhe18 : 18;
  f.FontSize = s.schriftGrösse;
  // Measured again at the new size, so the derived metrics follow the height actually reached.
  const double th = f.TextHeight("P");
  s.glyphAbstand = th / 2.625;
  s.balkenLage = th / 2.5;
  s.balkenLage4 = th / 1.605;
  s.zeilenEinheit = th / 7.3;
  s.kopfBreite = f.TextWidth(PrivatCodes(AbstandPaarCodes(2)));
  // The small-note metrics take kleine_note from the record passed in, so they do not depend on
  // SetZeichnungsOptionen having run first.
  s.schriftGrösseKlein = s.schriftGrösse * Opt.kleine_note;
  s.glyphAbstandKlein = s.glyphAbstand * Opt.kleine_note;
  s.kopfBreiteKlein = s.kopfBreite * Opt.kleine_note;
}

void SetzeFontGrösse(Zeichenfläche& f) {
  base::LogAufruf("SetzeFontGrösse", "f", "hdc");
  // Until BerechneFontGrösse has run, this sets the size to 0.
  f.FontSize = gZustand.schrift.schriftGrösse;
}

double DeltaY(int seite) {
  base::LogAufruf("DeltaY", seite);
  const double z = gZustand.schrift.zeilenEinheit;
  // seite 1 gives one zeilenEinheit, 2 gives two and -2 gives minus one; any other value, 0 and -1
  // included, gives 0. E.g. with zeilenEinheit 1.5 mm, DeltaY(2) is 3 mm.
  switch (seite) {
    case 1:
      return z;
    case 2:
      return 2 * z;
    case -2:
      return -z;
    default:
      return 0;
  }
}

// Uses whatever font name and size the surface has at the moment, so the caller sets them first
// (BerechneFontGrösse, SetzeFontGrösse).
double KorvalinTextWidth(Zeichenfläche& f, const std::string& codes) { return f.TextWidth(PrivatCodes(codes)); }

}  // namespace render
