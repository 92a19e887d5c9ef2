/*
 * Holds every ranged field of a composition to its bounds through one walk, Alles, run with one of
 * two visitors. Begrenzer writes corrected values, while Prüfer only clears `gut` at the first
 * value out of range. Both visitors pass through the same Elemente, Takte, Noten and Linien
 * templates, so the check and the clamping agree on which fields and bounds apply. Fields switched
 * by a flag, such as a bar's own time signature or a note's division ratio, are visited only while
 * that flag is set.
 */
#include "files/wertebereich.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "options/optionen.h"

namespace files {

namespace {

using model::Komposition;
using model::Linie;
using model::Note;
using model::PosElement;
using model::Takt;
using model::TextObjekt;

// Visits every ranged field with its bounds. Zahl: clamped to [min, max]. Code: a value outside
// [min, max] becomes ersatz. Marke: any value but 0 becomes wert (flags kept as integers).
// Called for every slot of every line: kept to six plain calls the compiler can inline.
template <typename Besucher>
void Elemente(PosElement& e, Besucher& b) {
  // The same symmetric bound applies to displacements, positions and sizes alike.
  constexpr float min = -kMaxPositionMm, max = kMaxPositionMm;
  b.Zahl(e.dx, min, max);
  b.Zahl(e.dy, min, max);
  b.Zahl(e.x, min, max);
  b.Zahl(e.y, min, max);
  b.Zahl(e.breite, min, max);
  b.Zahl(e.hoehe, min, max);
}

template <typename Besucher>
void Takte(Takt& t, Besucher& b) {
  b.Code(t.beginn, 0, 2, 0);
  b.Code(t.ende, 0, 2, 0);
  b.Code(t.ausgang, 0, 2, 0);
  if (t.taBool) {
    b.Zahl(t.zaehler, 1, 64);
    b.Zahl(t.nenner, 1, 64);
  }
  b.Zahl(t.tempo, 0.0f, kMaxTempo);
  b.Zahl(t.breite, 0, 1000);
}

template <typename Besucher>
void Noten(Note& n, Besucher& b) {
  b.Zahl(n.teilung, 0, 99);
  // Under Begrenzer this tests the already clamped teilung, so teilung -3 first becomes 0 and the
  // ratio fields are skipped.
  if (n.teilung > 0) {
    b.Zahl(n.teilung_z, 1, 64);
    b.Zahl(n.teilung_n, 1, 64);
  }
  b.Zahl(n.nenner, 1, 64);
  b.Zahl(n.punkte, 0, 2);
  b.Zahl(n.seite, -2, 2);
  b.Zahl(n.seite1, -2, 2);
  b.Zahl(n.seite_klein, -2, 2);
  b.Code(n.Art, 0, 2, 0);
  b.Code(n.kopf_art, -1, 9, 0);
  b.Zahl(n.rollen, 0, 32);  // the longest Ruf the editor writes, the "33er-Ruf"
  b.Zahl(n.nenner_klein, 0, 64);
  b.Zahl(n.punkte_klein, 0, 2);
  b.Marke(n.schlepp_klein, 1);
  b.Marke(n.pause, 1);
  b.Code(n.vorschlaege, 0, 6, 0);
  b.Marke(n.betont, 1);
  b.Code(n.crescArt, 0, 2, 0);
  // A set connection mark is stored as -1, not 1.
  b.Marke(n.verbunden, -1);
  for (PosElement& e : n.posElemente) Elemente(e, b);
}

template <typename Besucher>
void Linien(Linie& l, Besucher& b) {
  for (float* v : {&l.nummerX, &l.nummerY, &l.randAbstand, &l.posY}) b.Zahl(*v, -kMaxPositionMm, kMaxPositionMm);
  b.Zahl(l.taktBreite, 0, 1000);
  b.Zahl(l.zaehler, 1, 64);
  b.Zahl(l.nenner, 1, 64);
  // A line always keeps at least one bar.
  b.Zahl(l.anzTakte, 1, model::kMaxTakte);
  b.Zahl(l.anzNoten, 0, model::kMaxNoten);
  b.Zahl(l.tempo, 0.0f, kMaxTempo);
  b.Code(l.instrument, 0, options::kAnzahlInstrumente - 1, 0);
  for (PosElement& e : l.posElemente) Elemente(e, b);
  for (Takt& t : l.takte) Takte(t, b);
}

template <typename Besucher>
void Alles(Komposition& k, Besucher& b) {
  b.Seite(k.PapierBreite, k.PapierHöhe);
  // Every slot is visited, not just the first anzLinien lines or anzNoten notes, so unused slots
  // are held to their ranges too.
  for (Linie& l : k.linien) Linien(l, b);
  for (model::NotenZeile& zeile : k.noten)
    for (Note& n : zeile) Noten(n, b);
  for (TextObjekt& t : k.textObjekte) {
    for (float* v : {&t.posX, &t.posY, &t.breite, &t.hoehe}) b.Zahl(*v, -kMaxPositionMm, kMaxPositionMm);
    b.Zahl(t.fontSize, 1, 999);
  }
}

struct Begrenzer {
  // Clamps in int and then narrows. Every bound passed here fits int16_t.
  void Zahl(int16_t& v, int min, int max) { v = static_cast<int16_t>(std::clamp<int>(v, min, max)); }
  // std::clamp would let NaN through because its comparisons are false, so NaN is mapped to 0
  // explicitly.
  void Zahl(float& v, float min, float max) { v = std::isnan(v) ? 0.0f : std::clamp(v, min, max); }
  void Code(int16_t& v, int min, int max, int ersatz) {
    if (v < min || v > max) v = static_cast<int16_t>(ersatz);
  }
  void Marke(int16_t& v, int wert) {
    if (v != 0) v = static_cast<int16_t>(wert);
  }
  // A side that is not positive gives the default page, as the page setup does; a huge one
  // is cut.
  void Seite(float& breite, float& höhe) {
    // The form !(x > 0) also catches NaN. One bad side resets both sides, so a NaN width gives a
    // 297 x 210 page.
    if (!(breite > 0) || !(höhe > 0)) {
      breite = 297;
      höhe = 210;
    }
    // This also cuts +infinity down to 5000.
    breite = std::min(breite, kMaxSeiteMm);
    höhe = std::min(höhe, kMaxSeiteMm);
  }
};

struct Prüfer {
  bool gut = true;
  void Zahl(const int16_t& v, int min, int max) { gut = gut && v >= min && v <= max; }
  // NaN fails this check, because both of its comparisons are false.
  void Zahl(const float& v, float min, float max) { gut = gut && v >= min && v <= max; }
  void Code(const int16_t& v, int min, int max, int) { gut = gut && v >= min && v <= max; }
  void Marke(const int16_t& v, int wert) { gut = gut && (v == 0 || v == wert); }
  void Seite(const float& breite, const float& höhe) {
    gut = gut && breite > 0 && höhe > 0 && breite <= kMaxSeiteMm && höhe <= kMaxSeiteMm;
  }
};

}  // namespace

void WerteBegrenzen(Komposition& k) {
  Begrenzer b;
  Alles(k, b);
}

bool WerteImBereich(const Komposition& k) {
  Prüfer p;
  Alles(const_cast<Komposition&>(k), p);  // the checker only reads
  return p.gut;
}

bool NoteImBereich(const Note& n) {
  Prüfer p;
  Noten(const_cast<Note&>(n), p);  // the checker only reads
  return p.gut;
}

bool NoteGültig(const Note& n) {
  // The match is exact, so "MF" or "mf " is rejected.
  static constexpr std::array<std::string_view, 7> kDynamiken = {"", "pp", "p", "mp", "mf", "f", "ff"};
  auto dynamik = [](const std::string& d) { return std::ranges::find(kDynamiken, d) != kDynamiken.end(); };
  // `leer` must be 0, and the range check runs before the dynamics are compared.
  return n.leer == 0 && NoteImBereich(n) && dynamik(n.Dynamik) && dynamik(n.dynamik_klein);
}

}  // namespace files
