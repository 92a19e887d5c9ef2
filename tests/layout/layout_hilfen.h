#pragma once
// Small documents and notes for the layout tests.

#include <vector>

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace layouttest {

// Round measures so expected positions are easy to follow: bars 40 mm, erstenote 2, head 1 x 1.
inline dokument::Dokument Dok(int anzLinien = 1, int zaehler = 2, int nenner = 4) {
  dokument::Dokument d;
  options::Optionen& o = d.optionen;
  o.erstenote = 2;
  o.kopfhöhe = 1;
  o.kopfdehnung = 1;
  o.stillänge = 7;
  o.kopfabstand = 0.5f;
  o.schlepphöhe = 1;
  o.midi_dynamiklautstärke = {10, 20, 30, 40, 50, 60};
  d.komposition.LinienAnzahlSetzen(anzLinien);
  for (model::Linie& l : d.komposition.linien) {
    l.taktBreite = 40;
    l.zaehler = static_cast<int16_t>(zaehler);
    l.nenner = static_cast<int16_t>(nenner);
    l.anzTakte = 4;
  }
  return d;
}

inline void Setze(dokument::Dokument& d, int linie, const std::vector<model::Note>& noten) {
  d.komposition.linien[linie].anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[linie][i] = noten[i];
}

inline model::Note N(int nenner, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

inline model::Note Pause(int nenner) {
  model::Note n = N(nenner);
  n.pause = 1;
  return n;
}

inline model::Note Auftakt(model::Note n) {
  n.auftakt = true;
  return n;
}

// An eighth of a triplet group: teilung 1 (first), 2 (last) or 3 (between).
inline model::Note Triole(int teilung) {
  model::Note n = N(8);
  n.teilung = static_cast<int16_t>(teilung);
  n.teilung_z = 3;
  n.teilung_n = 2;
  return n;
}

inline std::vector<model::Note> Viele(int anzahl, const model::Note& n) { return std::vector<model::Note>(anzahl, n); }

}  // namespace layouttest
