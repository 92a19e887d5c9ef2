// Measures and queries of the note layout: bar positions, note advances, heights, counts.

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/zahlen.h"
#include "layout/layout_intern.h"
#include "layout/notenlayout.h"

namespace layout {

namespace intern {

// The smallest of the declared count, the line records and the note rows, so an index below it
// exists in all three and the result is never negative; e.g. anzLinien 5, 4 linien, 6 note rows
// gives 4.
int AnzahlLinien(const model::Komposition& k) {
  return std::max(0, std::min({static_cast<int>(k.anzLinien), static_cast<int>(k.linien.size()),
                               static_cast<int>(k.noten.size())}));
}

// Sums the widths of the bars before `takt`, so takt = AnzTakte gives the line's end and a
// negative takt gives 0; e.g. widths 40 and 30 with takt 2 give 70.
float TaktPosition(const model::Linie& l, int takt) {
  takt = std::clamp(takt, 0, AnzTakte(l));
  float summe = 0;
  for (int b = 0; b < takt; ++b) summe += static_cast<float>(TaktBreite(l, b));
  return summe;
}

}  // namespace intern

float TaktPositionBerechnen(const dokument::Dokument& d, int linie, int takt) {
  base::LogAufruf("TaktPositionBerechnen", linie, takt);
  base::LogErgebnis("TaktPositionBerechnen");
  if (!intern::LinieGültig(d.komposition, linie)) return 0;
  return intern::TaktPosition(d.komposition.linien[linie], takt);
}

// Element 0 holds the note's horizontal drag; its dx counts only while verschoben is set, so a
// stale dx of an undragged note is ignored.
float NotenPosX1(const model::Note& n) {
  base::LogAufruf("NotenPosX1", "n");
  const model::PosElement& e = n.posElemente[0];
  return e.verschoben ? n.posX + e.dx : n.posX;
}

float NotenPosX(const dokument::Dokument& d, int note, int linie) {
  base::LogAufruf("NotenPosX", note, linie);
  base::LogErgebnis("NotenPosX");
  // The line is checked first, so the row is only indexed for a valid line and a note in
  // 0..kNotenSlots-1.
  if (!intern::LinieGültig(d.komposition, linie) || note < 0 || note >= model::kNotenSlots) return 0;
  const model::Note& n = d.komposition.noten[linie][note];
  const model::PosElement& e = n.posElemente[0];
  return e.verschoben ? n.posX + e.dx : n.posX;
}

int16_t TaktNummer(const dokument::Dokument& d, int linie, int note) {
  base::LogAufruf("TaktNummer", linie, note);
  base::LogErgebnis("TaktNummer");
  if (note < 0 || note >= model::kNotenSlots || !intern::LinieGültig(d.komposition, linie)) return 0;
  return d.komposition.noten[linie][note].taktIndex;
}

// Worked in double: e.g. Notenwert 0.25, breite 60 mm and 3/4 give 0.25 × 60 / 0.75 = 20 mm. The
// zero test keeps the bar length from being 0, and isfinite turns an infinite or NaN result into
// 0.
float NotenAbstand(const model::Note& n, const model::Taktart& ta, float breite) {
  base::LogAufruf("NotenAbstand", "n", "ta", breite);
  if (ta.zaehler == 0 || ta.nenner == 0) return 0;
  double taktLaenge = static_cast<double>(ta.zaehler) / static_cast<double>(ta.nenner);
  auto abstand = static_cast<float>(static_cast<double>(model::Notenwert(n) * breite) / taktLaenge);
  return std::isfinite(abstand) ? abstand : 0.0f;
}

float NotenAbstandEff(const model::Note& n, const model::Note& n_nach, const model::Taktart& ta, float breite) {
  base::LogAufruf("NotenAbstandEff", "n", "n_nach", "ta", breite);
  // leer == -1 marks that there is no successor; the plain advance is then shortened by the note's
  // own drag so the drawn end stays at the undragged slot, e.g. advance 20 with dx 3 gives 17.
  if (n_nach.leer == -1) {
    float abstand = NotenAbstand(n, ta, breite);
    const model::PosElement& e = n.posElemente[0];
    return e.verschoben ? abstand - e.dx : abstand;
  }
  return NotenPosX1(n_nach) - NotenPosX1(n);
}

int16_t GetNotenHöhe(const dokument::Dokument& d) {
  base::LogAufruf("GetNotenHöhe");
  const options::Optionen& o = d.optionen;
  // Stem, head, head gap and two drag heights summed in the options' units, then rounded to the
  // int16 result.
  return base::RundeZu<int16_t>(o.stillänge + o.kopfhöhe + o.kopfabstand + 2 * o.schlepphöhe);
}

int16_t GetNotenHöheÜberStrich(const dokument::Dokument& d) {
  base::LogAufruf("GetNotenHöheÜberStrich");
  const options::Optionen& o = d.optionen;
  return base::RundeZu<int16_t>(o.kopfhöhe + o.kopfabstand + o.schlepphöhe);
}

float MaxNotenHöheÜberLinie(const dokument::Dokument& d) {
  base::LogAufruf("MaxNotenHöheÜberLinie");
  // Only the head and drag heights scale this bound; the stem length enters only the bound below
  // the line.
  return (d.optionen.kopfhöhe + d.optionen.schlepphöhe) * 3.5f;
}

float MaxNotenHöheUnterLinie(const dokument::Dokument& d) {
  base::LogAufruf("MaxNotenHöheUnterLinie");
  return d.optionen.stillänge + 5;
}

int16_t AnzahlPositionsElementeNote(const dokument::Dokument& d, int linie, int note) {
  base::LogAufruf("AnzahlPositionsElementeNote", linie, note);
  base::LogErgebnis("AnzahlPositionsElementeNote");
  if (!intern::LinieGültig(d.komposition, linie) || note < 0 || note >= model::kNotenSlots) return 0;
  const auto& elemente = d.komposition.noten[linie][note].posElemente;
  // Counts only the elements flagged verschoben, whatever their dx.
  return static_cast<int16_t>(
      std::count_if(elemente.begin(), elemente.end(), [](const model::PosElement& e) { return e.verschoben; }));
}

int16_t AnzahlPositionsElementeLinie(const dokument::Dokument& d, int linie) {
  base::LogAufruf("AnzahlPositionsElementeLinie", linie);
  base::LogErgebnis("AnzahlPositionsElementeLinie");
  if (!intern::LinieGültig(d.komposition, linie)) return 0;
  const auto& elemente = d.komposition.linien[linie].posElemente;
  return static_cast<int16_t>(
      std::count_if(elemente.begin(), elemente.end(), [](const model::PosElement& e) { return e.verschoben; }));
}

}  // namespace layout
