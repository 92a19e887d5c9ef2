#pragma once
// A surface that keeps the list of its device calls, so tests check the exact geometry of a
// drawing without pixels. Text is measured with Qt's fonts, as on the real surfaces.

#include <optional>
#include <string>
#include <vector>

#include "render/qt_zeichenflaeche.h"
#include "render/zeichenflaeche.h"

namespace render {

struct Aufruf {
  enum class Art { Linie, Kasten, Rechteck, Kreis, Bezier, Text, FehlerSymbol, Löschen };
  Art art = Art::Linie;
  std::vector<Punkt> punkte;  // page pixels: both ends, both corners, the centre, four points
  double radius = 0;
  bool gefüllt = false;
  Farbe farbe;       // pen colour (ForeColor), box colour
  std::string text;  // UTF-8 as drawn (notation-font codes as U+F000 + code)
  Schrift schrift;
  int ausrichtung = 0;
  bool transparent = true;
  // The surface's properties at the call.
  int stiftBreite = 1;
  int rop = kRopSchwarz;
  int füllStil = kFüllungTransparent;
};

class Aufzeichnung final : public Zeichenfläche {
 public:
  // A page of logischeBreite x logischeHöhe mm at pixelProMm pixels per millimetre.
  Aufzeichnung(double logischeBreite, double logischeHöhe, double pixelProMm, int ausgabeModus = layout::kBildschirm,
               int logPixelsY = 96);

  std::vector<Aufruf> aufrufe;
  // The part of the page a screen would show; the whole page when unset.
  std::optional<BereichMm> sichtbar;

  BereichMm SichtbarerBereich() const override { return sichtbar ? *sichtbar : Zeichenfläche::SichtbarerBereich(); }

  // Page pixels back to mm.
  double Mm(double pixel) const { return pixel / pixelProMm_; }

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
  Aufruf Neu(Aufruf::Art art);
  double pixelProMm_;
};

}  // namespace render
