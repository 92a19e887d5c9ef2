// Notes tapped along the metronome: a line in, taps at given times, the inserted values and dots
// in order with the cursor behind them, then undo back to the start.
#include <string>
#include <vector>

#include "edit/noten_tippen.h"
#include "midi/metronom.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;

constexpr double kLeertaste = -1;  // a time below 0 in the taps: Space at the next time

// The taps of one run at tempo 120 in d: each time is a key, kLeertaste makes the next time a
// Space. Returns the labels of the list.
std::vector<std::string> Tippen(Dokument& d, const std::vector<double>& zeiten) {
  midi::TippEingabe tippen;
  tippen.Starten(120);
  std::vector<std::string> liste;
  bool leertaste = false;
  for (double t : zeiten) {
    if (t == kLeertaste) {
      leertaste = true;
      continue;
    }
    if (leertaste) {
      tippen.Leertaste(t);
      leertaste = false;
      continue;
    }
    const midi::GetippterWert w = tippen.Tippen(t);
    if (w.nenner != 0) edit::GetippteNoteEinfügen(d, w.nenner, w.punkte);
    liste.push_back(w.text);
  }
  return liste;
}

std::vector<std::pair<int, int>> WerteUndPunkte(const Dokument& d) {
  std::vector<std::pair<int, int>> w;
  for (int i = 0; i < d.komposition.linien[0].anzNoten; ++i)
    w.emplace_back(d.komposition.noten[0][i].nenner, d.komposition.noten[0][i].punkte);
  return w;
}

struct Fall {
  const char* name;
  std::vector<int> vorher;
  int note;  // the cursor
  std::vector<double> zeiten;
  std::vector<std::string> liste;
  std::vector<std::pair<int, int>> nachher;  // value and dots
  int cursor;
};

const Fall kFälle[] = {
    {"mitten in der Linie, in der Reihenfolge der Schläge",
     {2, 2},
     1,
     {kLeertaste, 10.0, 10.5, 11.25, 11.5, 11.51, 13.0},
     {"1/4", "1/4.", "1/8", "Schlepp", "1/2."},
     {{2, 0}, {4, 0}, {4, 1}, {8, 0}, {2, 1}, {2, 0}},
     5},
    {"am Ende angehängt", {4}, 1, {kLeertaste, 0.0, 0.25, 0.5}, {"1/8", "1/8"}, {{4, 0}, {8, 0}, {8, 0}}, 3},
    {"erster Schlag ohne Leertaste", {4}, 0, {3.0, 3.5}, {"??", "1/4"}, {{4, 0}, {4, 0}}, 1},
    {"ungenaue Schläge fügen nichts ein", {4}, 0, {kLeertaste, 1.0, 1.6, 3.0}, {"??", "??"}, {{4, 0}}, 0},
    {"zwei Punkte", {}, 0, {kLeertaste, 0.0, 0.875}, {"1/4.."}, {{4, 2}}, 1},
};

TEST_F(NotenTest, GetippteNotenKommenInIhrerReihenfolge) {
  for (const Fall& f : kFälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(f.vorher);
    // The note at the cursor has properties a tapped note must not take over.
    if (!f.vorher.empty() && f.note < static_cast<int>(f.vorher.size())) {
      model::Note& n = d.komposition.noten[0][f.note];
      n.Art = 1;
      n.betont = 1;
      n.seite = 1;
    }
    Setzen(d, f.note);
    const model::Komposition start = d.komposition;
    const model::CursorPosition cursor = d.Cursor;

    EXPECT_EQ(Tippen(d, f.zeiten), f.liste);
    EXPECT_EQ(WerteUndPunkte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    for (int i = f.note; i < d.Cursor.note; ++i) {
      const model::Note& neu = d.komposition.noten[0][i];
      EXPECT_EQ(neu.Art, 0) << i;
      EXPECT_EQ(neu.betont, 0) << i;
      EXPECT_EQ(neu.seite, model::Note{}.seite) << i;
    }
    if (f.note < static_cast<int>(f.vorher.size())) {
      EXPECT_EQ(d.komposition.noten[0][d.Cursor.note].Art, 1);
    }
    EXPECT_EQ(person.pieps, 0);
    notentest::AllesZurück(d, start, cursor, false);
  }
}

TEST_F(NotenTest, GetippteNoteErsetztNachFrageDieSelektion) {
  for (const base::Antwort antwort : {base::Antwort::OK, base::Antwort::Abbrechen}) {
    Dokument d = MitWerten({1, 2, 4});
    Setzen(d, 0, 2);
    const model::Komposition start = d.komposition;
    person.antworten = {antwort};
    person.meldungen.clear();
    edit::GetippteNoteEinfügen(d, 8, 1);
    ASSERT_EQ(person.meldungen.size(), 1u);
    EXPECT_EQ(person.meldungen[0].text, texts::GetText(450));
    if (antwort == base::Antwort::OK) {
      EXPECT_EQ(WerteUndPunkte(d), (std::vector<std::pair<int, int>>{{8, 1}, {4, 0}}));
      EXPECT_EQ(d.Cursor.note, 1);
    } else {
      notentest::GleicheNoten(d.komposition, start);
      EXPECT_EQ(d.undo.UndoAnzahl, 0);
    }
  }
}

TEST_F(NotenTest, GetippteNoteInVollerLinieNurEinPiep) {
  Dokument d = MitWerten(std::vector<int>(model::kMaxNoten, 16));
  Setzen(d, 3);
  edit::GetippteNoteEinfügen(d, 4, 0);
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(d.komposition.linien[0].anzNoten, model::kMaxNoten);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
}

}  // namespace
