#pragma once
// The benchmarks' full composition: `linien` lines of 300 notes in 50 bars of 2/4 (beamed
// eighths and sixteenths, strokes, accents, dynamics and moved marks) and two text objects.

#include <string>

#include "model/komposition.h"

inline model::Komposition VolleKomposition(int linien) {
  model::Komposition k;
  k.LinienAnzahlSetzen(static_cast<int16_t>(linien));
  for (int i = 0; i < linien; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = 50;
    l.taktBreite = 20;
    l.randAbstand = 20;
    l.posY = 14.25f * (i + 1);
    l.nummerY = l.posY;
    l.nummerX = 10;
    l.tempo = 120;
    l.anzNoten = model::kMaxNoten;
    l.takte[0].beginn = 1;
    l.takte[49].ende = 1;
    for (int j = 0; j < model::kMaxNoten; ++j) {
      model::Note& n = k.noten[i][j];
      n.nenner = j % 4 == 0 ? 8 : 16;
      n.Art = static_cast<int16_t>(j % 3);
      n.seite = j % 2 ? 1 : -1;
      n.verbunden = j % 4 == 3 ? 0 : -1;
      n.betont = j % 8 == 0;
      if (j % 16 == 0) n.Dynamik = "mf";
      if (j % 10 == 0) n.posElemente[5] = {true, 0.5f, -1.25f, 1.5f, 120.75f, 33.5f, 2};
    }
  }
  k.TextObjekteAnzahlSetzen(2);
  k.textObjekte[1].text = "Tambourenmarsch";
  k.textObjekte[2].text = "Satz: Zürich 2026";
  return k;
}
