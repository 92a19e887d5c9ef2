/*
 * Tests the layout functions that place bars and notes: bar widths and bar positions on a line,
 * note x positions with drag offsets, note spacing by value and time signature, heights rounded to
 * whole numbers, counts of dragged position elements, and the log lines these functions write.
 * Each test builds a document with Dok, places notes with Setze where needed, and runs
 * NotenNeuBerechnen or LinienBreiteNeuBerechnen before reading results. The Protokoll fixture
 * captures the "layout" log so the order of calls can be checked.
 */
#include <gtest/gtest.h>

#include "support/log_mitschnitt.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/log.h"
#include "layout/layout_hilfen.h"
#include "layout/notenlayout.h"

namespace {

using layouttest::Dok;
using layouttest::N;
using layouttest::Setze;
using model::Note;

TEST(Taktposition, BreitenNormalisiertUndBegrenzt) {
  dokument::Dokument d = Dok(2);
  model::Linie& l = d.komposition.linien[1];
  l.takte[1].breiteBool = true;
  l.takte[1].breite = 60;
  l.takte[2].breite = 7;  // ignored without breiteBool
  l.takte[5].breite = 9;  // a spare slot stays as it is
  layout::LinienBreiteNeuBerechnen(d, 1);
  EXPECT_EQ(l.takte[0].breite, 40);
  EXPECT_EQ(l.takte[1].breite, 60);
  EXPECT_EQ(l.takte[2].breite, 40);
  EXPECT_EQ(l.takte[5].breite, 9);
  EXPECT_FLOAT_EQ(l.linienBreite, 180);
  EXPECT_FLOAT_EQ(d.komposition.linien[0].linienBreite, 0);  // only the line asked for

  // Each pair is a bar and its expected x. Bar 2 starts after 40+60 = 100, a bar past the end
  // clamps to the line width 180, and a negative bar gives 0.
  const std::vector<std::pair<int, float>> fälle = {{0, 0}, {1, 40}, {2, 100}, {4, 180}, {9, 180}, {-3, 0}};
  for (auto [takt, x] : fälle) EXPECT_FLOAT_EQ(layout::TaktPositionBerechnen(d, 1, takt), x) << takt;
  EXPECT_FLOAT_EQ(layout::TaktPositionBerechnen(d, 7, 2), 0);

  layout::LinienBreiteNeuBerechnen(d, -1);
  EXPECT_FLOAT_EQ(d.komposition.linien[0].linienBreite, 160);
}

TEST(NotenPosition, VerschiebungUndAbstaende) {
  dokument::Dokument d = Dok();
  Setze(d, 0, {N(4), N(4), N(4)});
  layout::NotenNeuBerechnen(d, 0);
  Note& n = d.komposition.noten[0][1];
  float posX = n.posX;
  n.posElemente[0].dx = 3;
  // The drag offset dx counts only once verschoben is set.
  EXPECT_FLOAT_EQ(layout::NotenPosX(d, 1, 0), posX);  // not marked as dragged
  n.posElemente[0].verschoben = true;
  EXPECT_FLOAT_EQ(layout::NotenPosX(d, 1, 0), posX + 3);
  EXPECT_FLOAT_EQ(layout::NotenPosX1(n), posX + 3);
  // An out-of-range note or an element index other than 0 yields 0 rather than a position.
  EXPECT_FLOAT_EQ(layout::NotenPosX(d, 301, 0), 0);
  EXPECT_FLOAT_EQ(layout::NotenPosX(d, 1, 1), 0);

  const model::Taktart zweiViertel{2, 4};
  const Note& vor = d.komposition.noten[0][0];
  // The effective distance is the dragged position of the following note less the position of this
  // one.
  EXPECT_FLOAT_EQ(layout::NotenAbstandEff(vor, n, zweiViertel, 38.5f), posX + 3 - vor.posX);
  // The last note: its own advance less its drag.
  EXPECT_FLOAT_EQ(layout::NotenAbstandEff(n, model::KeineNote(), zweiViertel, 38.5f), 19.25f - 3);

  EXPECT_EQ(layout::TaktNummer(d, 0, 2), 1);
  EXPECT_EQ(layout::TaktNummer(d, 0, -1), 0);
  EXPECT_EQ(layout::TaktNummer(d, 3, 2), 0);
}

// The expected spacing is the note's share of the bar times the width. A quarter in 2/4 with width
// 40 gives 40 * (1/4)/(2/4) = 20, and a triplet in 2/4 with width 36 gives 6. A zero in the note
// value or in either part of the time signature gives 0.
TEST(NotenPosition, NotenAbstandNachWertTaktartUndRaum) {
  struct Fall {
    Note n;
    model::Taktart ta;
    float breite, abstand;
  };
  Note triole = layouttest::Triole(3);
  const std::vector<Fall> fälle = {
      {N(4), {2, 4}, 40, 20}, {N(4, 1), {6, 8}, 30, 15}, {N(8, 2), {4, 4}, 32, 7}, {triole, {2, 4}, 36, 6},
      {N(1), {5, 4}, 50, 40}, {N(4), {0, 4}, 40, 0},     {N(4), {4, 0}, 40, 0},    {N(0), {2, 4}, 40, 0},
  };
  for (const Fall& f : fälle) {
    EXPECT_FLOAT_EQ(layout::NotenAbstand(f.n, f.ta, f.breite), f.abstand)
        << f.n.nenner << " " << f.ta.zaehler << "/" << f.ta.nenner;
  }
}

TEST(Masse, HoehenGerundetZurGeradenZahl) {
  dokument::Dokument d = Dok();
  options::Optionen& o = d.optionen;
  o.stillänge = 7;
  o.kopfhöhe = 0.9f;
  o.kopfabstand = 0.45f;
  o.schlepphöhe = 1.35f;
  EXPECT_EQ(layout::GetNotenHöhe(d), 11);           // 11.05
  EXPECT_EQ(layout::GetNotenHöheÜberStrich(d), 3);  // 2.7
  // The maximum heights above and below the line are expected unrounded.
  EXPECT_FLOAT_EQ(layout::MaxNotenHöheÜberLinie(d), 7.875f);
  EXPECT_FLOAT_EQ(layout::MaxNotenHöheUnterLinie(d), 12);
  // Ties go to the even neighbour: 10.5 and 2.5.
  o.stillänge = 6;
  o.kopfhöhe = 1;
  o.kopfabstand = 0.5f;
  o.schlepphöhe = 1.5f;
  EXPECT_EQ(layout::GetNotenHöhe(d), 10);
  o.stillänge = 8;
  o.kopfhöhe = 0.5f;
  o.kopfabstand = 0;
  EXPECT_EQ(layout::GetNotenHöhe(d), 12);  // 11.5
  o.kopfhöhe = 1;
  o.kopfabstand = 0.5f;
  o.schlepphöhe = 1;
  EXPECT_EQ(layout::GetNotenHöheÜberStrich(d), 2);  // 2.5
}

TEST(Masse, VerschobeneElementeGezaehlt) {
  dokument::Dokument d = Dok();
  Note& n = d.komposition.noten[0][4];
  // Elements 0, 5 and 16 of note 4 are dragged, and a dragged element of the line itself counts
  // only for the line.
  for (int e : {0, 5, 16}) n.posElemente[e].verschoben = true;
  d.komposition.linien[0].PosElementNr(18).verschoben = true;
  EXPECT_EQ(layout::AnzahlPositionsElementeNote(d, 0, 4), 3);
  EXPECT_EQ(layout::AnzahlPositionsElementeNote(d, 0, 3), 0);
  // A negative note index, or a note on a line without notes, counts 0.
  EXPECT_EQ(layout::AnzahlPositionsElementeNote(d, 0, -1), 0);
  EXPECT_EQ(layout::AnzahlPositionsElementeNote(d, 2, 4), 0);
  EXPECT_EQ(layout::AnzahlPositionsElementeLinie(d, 0), 1);
  EXPECT_EQ(layout::AnzahlPositionsElementeLinie(d, 1), 0);
}

// mitschnitt_ records the entries of the "layout" log for each test, and Einträge returns those
// recorded so far.
class Protokoll : public ::testing::Test {
 protected:
  std::vector<std::string> Einträge() { return mitschnitt_.Einträge(); }
  testsupport::LogMitschnitt mitschnitt_{"layout"};
};

// Each layout call logs its name with its arguments on entry and its bare name as a result mark on
// exit. Nested calls appear between them.
TEST_F(Protokoll, EintraegeUndErgebnismarken) {
  dokument::Dokument d = Dok();
  Setze(d, 0, {N(4)});
  layout::NotenNeuBerechnen(d, 0);
  std::vector<std::string> e = Einträge();
  ASSERT_GE(e.size(), 4u);
  EXPECT_EQ(e[0], "NotenNeuBerechnen(0)");
  EXPECT_EQ(e[1], "LinienBreiteNeuBerechnen(0)");
  EXPECT_EQ(e.back(), "NotenVerbindungenAufheben(0)");
  auto bar = std::find(e.begin(), e.end(), "TaktPositionBerechnen(0, 0)");
  ASSERT_NE(bar, e.end());
  EXPECT_EQ(*(bar + 1), "TaktPositionBerechnen");

  // Leeren drops the earlier entries so that the list below starts at NotenPosX.
  mitschnitt_.Leeren();
  layout::NotenPosX(d, 1, 0);
  layout::TaktNummer(d, 0, 1);
  layout::AnzahlPositionsElementeNote(d, 0, 0);
  layout::AnzahlPositionsElementeLinie(d, 0);
  layout::GetNotenHöhe(d);
  layout::AlleLinienNeuBerechnen(d, 0, 0);
  e = Einträge();
  ASSERT_GE(e.size(), 10u);
  const std::vector<std::string> erwartet = {"NotenPosX(1, 0)",
                                             "NotenPosX",
                                             "TaktNummer(0, 1)",
                                             "TaktNummer",
                                             "AnzahlPositionsElementeNote(0, 0)",
                                             "AnzahlPositionsElementeNote",
                                             "AnzahlPositionsElementeLinie(0)",
                                             "AnzahlPositionsElementeLinie",
                                             "GetNotenH\xF6he()",  // the log is Windows-1252
                                             "AlleLinienNeuBerechnen(0, 0)"};
  // Only the first ten entries are compared, so anything logged after the AlleLinienNeuBerechnen
  // entry is left unchecked.
  EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 10), erwartet);
}

}  // namespace
