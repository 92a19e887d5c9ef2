/*
 * Keeps the surface's mm/pixel mapping and the device's LOGPIXELSY. It turns the point-sized font
 * properties into a device font and text extents into page millimetres: each measurement goes
 * through the subclass's TextGrösse with AktuelleSchrift and then the layout pixel-to-mm
 * conversion.
 */
#include "render/zeichenflaeche.h"

#include "base/zahlen.h"

namespace render {

Zeichenfläche::Zeichenfläche(int ausgabeModus, double logischeBreite, double logischeHöhe, double pixelBreite,
                             double pixelHöhe, int logPixelsY)
    : logPixelsY_(logPixelsY) {
  abbildung_.ausgabeModus = ausgabeModus;
  abbildung_.logischeBreite = logischeBreite;
  abbildung_.logischeHöhe = logischeHöhe;
  abbildung_.pixelBreite = pixelBreite;
  abbildung_.pixelHöhe = pixelHöhe;
}

BereichMm Zeichenfläche::SichtbarerBereich() const {
  return {0, 0, abbildung_.logischeBreite, abbildung_.logischeHöhe};
}

// For example, 10 points at 96 pixels per inch gives 10 * 96 / 72 = 13.33, which rounds to 13.
int PunkteZuPixel(double punkte, int logPixelsY) { return base::RundeZu<int>(punkte * logPixelsY / 72.0); }

Schrift Zeichenfläche::AktuelleSchrift() const {
  return {FontName, PunkteZuPixel(FontSize, logPixelsY_), FontBold, FontItalic};
}

double Zeichenfläche::TextHeight(std::string_view utf8) {
  return layout::Pixel2mmY(abbildung_, TextGrösse(utf8, AktuelleSchrift()).höhe);
}

double Zeichenfläche::TextWidth(std::string_view utf8) {
  return layout::Pixel2mmX(abbildung_, TextGrösse(utf8, AktuelleSchrift()).breite);
}

}  // namespace render
