#include "base/oberflaeche.h"

namespace base {

namespace {
class StilleOberfläche final : public Oberfläche {
 public:
  Antwort Meldung(const std::string&, Knöpfe knöpfe, Symbol, const std::string&) override {
    switch (knöpfe) {
      case Knöpfe::JaNein:
      case Knöpfe::JaNeinAbbrechen:
        return Antwort::Ja;
      case Knöpfe::AbbrechenWiederholenIgnorieren:
        return Antwort::Abbruch;
      case Knöpfe::WiederholenAbbrechen:
        return Antwort::Abbrechen;
      default:
        return Antwort::OK;
    }
  }
  void Piep() override {}
  std::optional<std::string> DateiÖffnen(const std::string&, const DateiFilter&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> DateiSpeichern(const std::string&, const DateiFilter&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  int SpracheWählen() override { return 0; }
  void Sanduhr(bool) override {}
  void StatusText(const std::string&) override {}
  void ZwischenablageSetzen(const std::string&, const std::string&) override {}
  std::string ZwischenablageText() override { return {}; }
  bool EinfügeModus() const override { return false; }
};

StilleOberfläche stille;
Oberfläche* aktuelle = &stille;
}  // namespace

Oberfläche& oberfläche() { return *aktuelle; }
void SetzeOberfläche(Oberfläche* o) { aktuelle = o ? o : &stille; }

}  // namespace base
