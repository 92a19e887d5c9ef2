#pragma once
// The drawing surface on any Qt paint device (QImage, QPrinter, QPdfWriter, QSvgGenerator), and
// the text metrics of Qt's fonts that the other surfaces share.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/zeichenflaeche.h"

class QPaintDevice;

namespace render {

// Fonts and laid-out texts (a page repeats few distinct strings).
class QtSchriften {
 public:
  struct Gesetzt {
    std::string schlüssel;   // font and text
    QList<QGlyphRun> läufe;  // glyph positions relative to the top-left corner of the cell
    double breite = 0;       // advance width
    double höhe = 0;         // cell height (ascent + descent)
    double aufstieg = 0;     // ascent
  };
  const QFont& Font(const Schrift& schrift);
  const Gesetzt& Setzen(std::string_view utf8, const Schrift& schrift);
  TextMass Mass(std::string_view utf8, const Schrift& schrift) {
    const Gesetzt& g = Setzen(utf8, schrift);
    return {g.breite, g.höhe};
  }
  void Leeren();

 private:
  std::unordered_map<std::string, QFont> fonts_;
  std::unordered_map<std::string, Gesetzt> texte_;
};

// The program's one cache; emptied whenever the font database changes.
QtSchriften& gemeinsameSchriften();

class QtZeichenfläche final : public Zeichenfläche {
 public:
  struct Einstellungen {
    // Page pixel shown at the device's (0, 0); the screen's backing image shows a viewport.
    QPoint ursprung{0, 0};
    // Nothing outside the page (0..pixelBreite, 0..pixelHöhe page pixels) is drawn.
    bool seiteBeschneiden = false;
    // Text drawn as outlines (SVG: the picture needs no fonts where it is shown).
    bool textAlsPfad = false;
    // Only these device pixels are painted, and only what reaches them is drawn (a strip
    // redrawn after an edit); empty: the whole device.
    QRect streifen;
  };

  // Begins painting on `gerät`; Aktiv() tells whether that worked. The painter ends with the
  // surface (for a printer that ends the print job).
  QtZeichenfläche(QPaintDevice& gerät, int ausgabeModus, double logischeBreite, double logischeHöhe, double pixelBreite,
                  double pixelHöhe, int logPixelsY, Einstellungen einstellungen);
  ~QtZeichenfläche() override;

  bool Aktiv() const { return maler_.isActive(); }
  // Ends painting; false when the device reported an error.
  bool Beenden();

  BereichMm SichtbarerBereich() const override;

  void Linie(Punkt a, Punkt b) override;
  void Kasten(Punkt a, Punkt b, Farbe farbe) override;
  void Rechteck(Punkt a, Punkt b) override;
  void Kreis(Punkt mitte, double radius, bool gefüllt) override;
  void Bezier(const std::array<Punkt, 4>& p) override;
  void Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) override;
  TextMass TextGrösse(std::string_view utf8, const Schrift& schrift) override {
    return gemeinsameSchriften().Mass(utf8, schrift);
  }
  void FehlerSymbol(Punkt a, Punkt b) override;
  void Löschen() override;

 private:
  // Sets composition mode and antialiasing for the current raster operation; returns the
  // colour that stands for `farbe` under it.
  QColor Rop(Farbe farbe, bool glätten);
  QPen Stift(const QColor& farbe) const;

  QPaintDevice& gerät_;
  QPainter maler_;
  Einstellungen einstellungen_;
  bool rasterOps_ = false;  // pixels of an image: raster operations and text pictures
};

}  // namespace render
