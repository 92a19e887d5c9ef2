#pragma once
// The drawing surface that writes an enhanced metafile (libEMF). Its units are the metafile
// units of ausgabeModus 3 (page mm x 10678/210 across, x 15357/297 down); they are mapped to the
// reference device so that the picture has the page's physical size. Text is measured by the
// caller's function (Qt's fonts), since a metafile cannot measure. The metafile is built in
// memory; the caller writes its bytes (so a failed write never leaves part of one behind).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "render/zeichenflaeche.h"

namespace render {

class EmfZeichenfläche final : public Zeichenfläche {
 public:
  using Messer = std::function<TextMass(std::string_view utf8, const Schrift& schrift)>;

  EmfZeichenfläche(const std::string& beschreibung, double seitenBreiteMm, double seitenHöheMm, Messer messer);
  ~EmfZeichenfläche() override;

  bool Aktiv() const;
  // Ends the metafile: its bytes, or nullopt when it could not be completed (or was ended).
  std::optional<std::string> Schliessen();

  void Linie(Punkt a, Punkt b) override;
  void Kasten(Punkt a, Punkt b, Farbe farbe) override;
  void Rechteck(Punkt a, Punkt b) override;
  void Kreis(Punkt mitte, double radius, bool gefüllt) override;
  void Bezier(const std::array<Punkt, 4>& p) override;
  void Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) override;
  TextMass TextGrösse(std::string_view utf8, const Schrift& schrift) override;
  void FehlerSymbol(Punkt a, Punkt b) override;
  void Löschen() override {}

 private:
  struct Intern;
  std::unique_ptr<Intern> intern_;
  Messer messer_;
};

}  // namespace render
