/*
 * Records each drawing call as an Aufruf appended to aufrufe instead of painting. Neu stamps every
 * record with the surface's current colour, pen width, draw mode and fill style, so a test sees
 * the state in force at each call.
 */
#include "render/aufzeichnung.h"

#include <cmath>

namespace render {

// The page's pixel size is its mm size times pixelProMm, rounded: 210 mm at 4 px/mm gives 840 px.
Aufzeichnung::Aufzeichnung(double logischeBreite, double logischeHöhe, double pixelProMm, int ausgabeModus,
                           int logPixelsY)
    : Zeichenfläche(ausgabeModus, logischeBreite, logischeHöhe, std::round(logischeBreite * pixelProMm),
                    std::round(logischeHöhe * pixelProMm), logPixelsY),
      pixelProMm_(pixelProMm) {}

Aufruf Aufzeichnung::Neu(Aufruf::Art art) {
  Aufruf a;
  a.art = art;
  a.farbe = ForeColor;
  a.stiftBreite = DrawWidth;
  a.rop = DrawMode;
  a.füllStil = FillStyle;
  return a;
}

void Aufzeichnung::Linie(Punkt a, Punkt b) {
  Aufruf r = Neu(Aufruf::Art::Linie);
  r.punkte = {a, b};
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::Kasten(Punkt a, Punkt b, Farbe farbe) {
  Aufruf r = Neu(Aufruf::Art::Kasten);
  r.punkte = {a, b};
  r.farbe = farbe;
  r.gefüllt = true;
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::Rechteck(Punkt a, Punkt b) {
  Aufruf r = Neu(Aufruf::Art::Rechteck);
  r.punkte = {a, b};
  // Rectangle fill follows FillStyle at the time of the call, whereas Kasten is always filled and
  // replaces the pen colour from Neu with its own colour.
  r.gefüllt = FillStyle == kFüllungVoll;
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::Kreis(Punkt mitte, double radius, bool gefüllt) {
  Aufruf r = Neu(Aufruf::Art::Kreis);
  r.punkte = {mitte};
  r.radius = radius;
  r.gefüllt = gefüllt;
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::Bezier(const std::array<Punkt, 4>& p) {
  Aufruf r = Neu(Aufruf::Art::Bezier);
  r.punkte.assign(p.begin(), p.end());
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) {
  Aufruf r = Neu(Aufruf::Art::Text);
  r.punkte = {p};
  r.text = std::string(utf8);
  r.schrift = schrift;
  r.ausrichtung = ausrichtung;
  r.transparent = transparent;
  aufrufe.push_back(std::move(r));
}

void Aufzeichnung::FehlerSymbol(Punkt a, Punkt b) {
  Aufruf r = Neu(Aufruf::Art::FehlerSymbol);
  r.punkte = {a, b};
  aufrufe.push_back(std::move(r));
}

// Clearing is recorded as one more entry; earlier entries stay in aufrufe.
void Aufzeichnung::Löschen() { aufrufe.push_back(Neu(Aufruf::Art::Löschen)); }

}  // namespace render
