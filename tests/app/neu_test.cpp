/*
 * Tests for creating a new composition and inserting a line. app::Neu fills the document's
 * komposition with evenly spaced staff lines, taking paper size, line count, bars, bar width, time
 * signature, tempo and the repeat, second-ending and numbering flags, and it calls whichever
 * LinienHaken hooks are set. app::LinieHinzufügen inserts a line below the cursor's line and
 * pushes the later lines down together with their notes. MaxTaktbreite and NeuSeitenFormat give
 * the limits of each paper format, and NeuAbVorlage reports an unreadable template through the
 * fixture's `person`.
 */
#include <gtest/gtest.h>

#include "app/neu.h"
#include "fenster_umgebung.h"
#include "texts/texte.h"

namespace {

class NeuTest : public testsupport::FensterUmgebung {
 protected:
  dokument::Dokument d;
};

// Eight lines on 297 mm land 30 apart, at 30, 60 … 240. The four-line document in the insert test
// is also spaced 30, while 20 lines on 148 mm get only 7.
TEST_F(NeuTest, StandardwerteGebenAchtLinienImAbstandDreissig) {
  int zeichnungen = 0, zooms = 0, cursorHome = 0;
  app::LinienHaken haken;
  haken.SeiteZeichnen = [&](dokument::Dokument&) { ++zeichnungen; };
  haken.ZoomBerechnen = [&](dokument::Dokument&) { ++zooms; };
  haken.CursorHome = [&](dokument::Dokument&, int linie) {
    EXPECT_EQ(linie, 0);
    ++cursorHome;
  };
  // Arguments in order: 210 × 297 paper, 8 lines, 8 bars per line, bar width 20, time 2/4, tempo
  // 120, then no repeat, no second ending and no line numbers.
  app::Neu(d, 210, 297, 8, 8, 20, 2, 4, 120, false, false, false, haken);
  const auto& k = d.komposition;
  EXPECT_EQ(k.PapierBreite, 210);
  EXPECT_EQ(k.PapierHöhe, 297);
  ASSERT_EQ(k.anzLinien, 8);
  for (int i = 0; i < 8; ++i) {
    const auto& l = k.linien[i];
    EXPECT_EQ(l.posY, 30.0f * (i + 1)) << i;
    EXPECT_EQ(l.nummer, "");
    EXPECT_EQ(l.nummerY, l.posY);
    EXPECT_EQ(l.nummerX, 10);
    EXPECT_EQ(l.randAbstand, 20);
    EXPECT_EQ(l.anzTakte, 8);
    EXPECT_EQ(l.zaehler, 2);
    EXPECT_EQ(l.nenner, 4);
    EXPECT_EQ(l.taktBreite, 20);
    // Line width is bars × bar width: 8 × 20 = 160.
    EXPECT_EQ(l.linienBreite, 160);
    EXPECT_EQ(l.tempo, 120);
    EXPECT_EQ(l.anzNoten, 0);
    EXPECT_EQ(l.takte[0].beginn, 0);
    EXPECT_EQ(l.takte[0].taAnzeigen, i == 0);
  }
  EXPECT_EQ(d.Cursor.linie, 7);
  EXPECT_EQ(zeichnungen, 1);  // only after the last line
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(cursorHome, 1);
  EXPECT_FALSE(d.status.dirty);  // no SetDirty hook given
}

TEST_F(NeuTest, ZeilenabstandUndNummern) {
  // 20 lines on 148 mm, 8 bars of width 10, time 3/8, tempo 100, line numbers on; no hooks are
  // passed.
  app::Neu(d, 210, 148, 20, 8, 10, 3, 8, 100, false, false, true);
  ASSERT_EQ(d.komposition.anzLinien, 20);
  EXPECT_EQ(d.komposition.linien[0].posY, 7);  // 148 / 21 = 7.05
  // The last of 20 lines sits at 20 × 7 = 140.
  EXPECT_EQ(d.komposition.linien[19].posY, 140);
  // Numbering counts from 1, so index 19 shows "20".
  EXPECT_EQ(d.komposition.linien[0].nummer, "1");
  EXPECT_EQ(d.komposition.linien[19].nummer, "20");
}

TEST_F(NeuTest, WiederholungenUndAusgänge) {
  struct Fall {
    int takte;
    bool wiederholt, primoScondo;
    // beginn, ende, ausgang of the last two bars and the first
    int beginn0, endeVorletzter, ausgangVorletzter, endeLetzter, ausgangLetzter;
  };
  // Without a repeat the second-ending flag has no effect. A repeat alone gives bar 0 beginn 1 and
  // the last bar ende 1. With both flags the next-to-last bar closes with ende 1 and ausgang 1,
  // and the last bar takes ausgang 2 with ende 0. With only two bars, bar 0 is both the repeat
  // start and the first ending.
  for (const Fall& f : {Fall{8, false, true, 0, 0, 0, 0, 0}, Fall{8, true, false, 1, 0, 0, 1, 0},
                        Fall{8, true, true, 1, 1, 1, 0, 2}, Fall{2, true, true, 1, 1, 1, 0, 2}}) {
    dokument::Dokument neu;
    // Each case builds two landscape lines, 297 × 210, and every line must carry the same marks.
    app::Neu(neu, 297, 210, 2, f.takte, 10, 4, 4, 120, f.wiederholt, f.primoScondo, false);
    for (const auto& l : neu.komposition.linien) {
      EXPECT_EQ(l.takte[0].beginn, f.beginn0) << f.takte << f.wiederholt << f.primoScondo;
      EXPECT_EQ(l.takte[f.takte - 2].ende, f.endeVorletzter);
      EXPECT_EQ(l.takte[f.takte - 2].ausgang, f.ausgangVorletzter);
      EXPECT_EQ(l.takte[f.takte - 1].ende, f.endeLetzter);
      EXPECT_EQ(l.takte[f.takte - 1].ausgang, f.ausgangLetzter);
    }
  }
}

TEST_F(NeuTest, GrössteTaktbreiteJeFormat) {
  // Per format and bar count: formats 0 and 3 with 8 bars allow 21, format 1 with 50 bars only 4,
  // and format 2 with 2 bars 58.
  EXPECT_EQ(app::MaxTaktbreite(0, 8), 21);
  EXPECT_EQ(app::MaxTaktbreite(1, 50), 4);
  EXPECT_EQ(app::MaxTaktbreite(2, 2), 58);
  EXPECT_EQ(app::MaxTaktbreite(3, 8), 21);
  // Format 1 is 297 wide and format 2 is 210 high.
  EXPECT_EQ(app::NeuSeitenFormat(1).breite, 297);
  EXPECT_EQ(app::NeuSeitenFormat(2).höhe, 210);
}

TEST_F(NeuTest, LinieEinfügenVerschiebtDieFolgendenLinien) {
  app::Neu(d, 210, 297, 4, 4, 20, 4, 4, 120, false, false, true);
  d.komposition.linien[2].anzNoten = 3;
  d.komposition.noten[2][0].nenner = 16;
  d.komposition.noten[3][1].nenner = 32;
  d.Cursor.linie = 1;

  int undo = -1;
  bool dirty = false;
  app::LinienHaken haken;
  haken.UndoSpeichern = [&](dokument::Dokument&, int linie) { undo = linie; };
  haken.SetDirty = [&](dokument::Dokument&) { dirty = true; };
  app::LinienWerte w;
  w.anzTakte = 6;
  w.zeilenAbstand = 25;
  w.nummer = "X";
  w.ortNummer = 1;
  w.randAbstand = 12;
  EXPECT_EQ(app::LinieHinzufügen(d, w, false, true, haken), 2);
  EXPECT_EQ(undo, 2);
  EXPECT_TRUE(dirty);

  const auto& k = d.komposition;
  ASSERT_EQ(k.anzLinien, 5);
  EXPECT_EQ(k.linien[2].posY, 60 + 25);  // one spacing below the current line
  EXPECT_EQ(k.linien[2].anzNoten, 0);
  EXPECT_EQ(k.linien[2].nummer, "X");
  // With ortNummer 1 the number sits 4 above the line, 85 − 4 = 81, while a shifted line keeps
  // nummerY equal to its posY.
  EXPECT_EQ(k.linien[2].nummerY, 85 - 4);
  EXPECT_EQ(k.linien[2].nummerX, 12);
  // Six bars of width 20 give 120.
  EXPECT_EQ(k.linien[2].linienBreite, 120);
  EXPECT_EQ(k.linien[3].posY, 90 + 25);
  // The shifted line keeps its old number "3"; it is not renumbered.
  EXPECT_EQ(k.linien[3].nummer, "3");
  EXPECT_EQ(k.linien[3].nummerY, 115);
  EXPECT_EQ(k.linien[3].anzNoten, 3);
  // noten moves row by row with linien: old row 2's value 16 is now in row 3, and old row 3's 32
  // is in row 4.
  EXPECT_EQ(k.noten[3][0].nenner, 16);
  EXPECT_EQ(k.linien[4].posY, 120 + 25);
  EXPECT_EQ(k.noten[4][1].nenner, 32);
  EXPECT_EQ(d.Cursor.linie, 1);  // the cursor stays on its line
}

TEST_F(NeuTest, VorlageDieFehlt) {
  bool gelesen = false;
  // The path does not exist, so the reader callback must never run and the call returns false.
  EXPECT_FALSE(app::NeuAbVorlage(d, "/nicht/da.kvl", [&](dokument::Dokument&, const std::string&) {
    gelesen = true;
    return true;
  }));
  EXPECT_FALSE(gelesen);
  // Exactly one message, and it names the path.
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Datei '/nicht/da.kvl' kann nicht geöffnet werden.");
}

}  // namespace
