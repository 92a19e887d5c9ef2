/*
 * Supplies the silent person interface, whose message boxes answer without asking, and the pointer
 * through which the core reaches the installed interface. Passing nullptr falls back to the silent
 * one.
 */
#include "base/oberflaeche.h"

namespace base {

Antwort StilleOberfläche::Meldung(const std::string&, Knöpfe knöpfe, Symbol, const std::string&) {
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

namespace {
StilleOberfläche stille;
Oberfläche* aktuelle = &stille;
}  // namespace

Oberfläche& oberfläche() { return *aktuelle; }
void SetzeOberfläche(Oberfläche* o) { aktuelle = o ? o : &stille; }

}  // namespace base
