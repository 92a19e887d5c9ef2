// Cursor and selection on a headless document: geometry, movement, position finding, the
// keyboard and mouse selection, blinking, scrolling and the status text. Every drawing goes to a
// window stand-in that keeps the inverted picture, and the picture must match the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edit/cursor.h"
#include "edit_hilfen.h"
#include "layout/notenlayout.h"
#include "support/log_mitschnitt.h"
#include "support/programm_zustand.h"
#include "texts/texte.h"

namespace {

using dokument::Dokument;
using edittest::Dok;
using edittest::Platz;
using edittest::TestAnzeige;

class CursorTest : public ::testing::Test, protected testsupport::KernZustand {
 protected:
  // The picture the inversions left equals the state: the bar at the cursor while it shows,
  // the strip between anchor and end while a selection is active.
  static void BildStimmt(const Dokument& d, const TestAnzeige& a) {
    EXPECT_EQ(a.Balken(), edittest::ErwarteteBalken(d));
    EXPECT_EQ(a.Streifen(), edittest::ErwarteteStreifen(d));
  }
};

TEST_F(CursorTest, HomeUndEndSetzenDenBalkenNachDerGeometrie) {
  Dokument d = Dok({0, 3});
  TestAnzeige a(d);
  // Before and after the notes: line start + note place - E/3; y above the staff by 4, bar 15.
  edit::CursorHome(d, 1);
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 0);
  EXPECT_DOUBLE_EQ(d.Cursor.x, Platz(d, 1, 0) - 1);
  EXPECT_DOUBLE_EQ(d.Cursor.y, 80 - 4);
  EXPECT_DOUBLE_EQ(d.Cursor.hoehe, 15);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  edit::CursorEnd(d, 1);
  EXPECT_EQ(d.Cursor.note, 3);
  EXPECT_DOUBLE_EQ(d.Cursor.x, Platz(d, 1, 3) - 1);
  BildStimmt(d, a);
  // A line without notes: line start + E x 2/3.
  edit::CursorEnd(d, 0);
  EXPECT_EQ(d.Cursor.note, 0);
  EXPECT_DOUBLE_EQ(d.Cursor.x, 10 + 2);
  EXPECT_DOUBLE_EQ(d.Cursor.y, 40 - 4);
  BildStimmt(d, a);
  // A line that does not exist changes nothing.
  edit::CursorHome(d, 2);
  edit::CursorHome(d, -1);
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(person.statusTexte.back(), "Zeile: 1   Takt: 1   Note: 1   Taktart: 4/4   Tempo: 120");
}

TEST_F(CursorTest, JedeBewegungSetztDenPlatzNachDerLetztenNoteZurück) {
  Dokument d = Dok({2});
  model::Note& frei = d.komposition.noten[0][2];
  frei.nenner = 16;
  frei.pause = 1;
  frei.Dynamik = "ff";
  edit::CursorHome(d, 0);
  EXPECT_EQ(frei.nenner, 4);
  EXPECT_EQ(frei.pause, 0);
  EXPECT_EQ(frei.Dynamik, "");
}

TEST_F(CursorTest, WaagrechteBewegungWechseltDieLinieAnDenEnden) {
  Dokument d = Dok({2, 0, 1});
  TestAnzeige a(d);
  edit::CursorHome(d, 0);
  struct Schritt {
    void (*befehl)(Dokument&);
    int linie, note;
  };
  // Right through every position of the document and back; at both ends nothing moves.
  const std::vector<Schritt> schritte = {
      {edit::CursorRight, 0, 1}, {edit::CursorRight, 0, 2}, {edit::CursorRight, 1, 0}, {edit::CursorRight, 2, 0},
      {edit::CursorRight, 2, 1}, {edit::CursorRight, 2, 1}, {edit::CursorLeft, 2, 0},  {edit::CursorLeft, 1, 0},
      {edit::CursorLeft, 0, 2},  {edit::CursorLeft, 0, 1},  {edit::CursorLeft, 0, 0},  {edit::CursorLeft, 0, 0},
  };
  for (size_t i = 0; i < schritte.size(); ++i) {
    const size_t texte = person.statusTexte.size();
    schritte[i].befehl(d);
    EXPECT_EQ(d.Cursor.linie, schritte[i].linie) << "Schritt " << i;
    EXPECT_EQ(d.Cursor.note, schritte[i].note) << "Schritt " << i;
    EXPECT_DOUBLE_EQ(d.Cursor.x, edit::CursorX(d, d.Cursor.linie, d.Cursor.note)) << "Schritt " << i;
    EXPECT_EQ(person.statusTexte.size(), texte + 1) << "Schritt " << i;
    BildStimmt(d, a);
  }
  EXPECT_EQ(person.pieps, 0);
}

TEST_F(CursorTest, SenkrechteBewegungBehältDenWaagrechtenPlatz) {
  Dokument d = Dok({8, 2, 8});
  TestAnzeige a(d);
  edit::CursorHome(d, 0);
  for (int i = 0; i < 5; ++i) edit::CursorRight(d);
  const double x = d.Cursor.x;
  // Down into a shorter line from right of its last note: after its last note.
  edit::CursorDown(d);
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_DOUBLE_EQ(d.Cursor.y, 80 - 4);
  BildStimmt(d, a);
  // Up again keeps the place remembered in x of the short line, not the one of line 0.
  edit::CursorUp(d);
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(d.Cursor.note, edit::FindeCursorPositionX(d, edit::CursorX(d, 1, 2)).note);
  EXPECT_LT(d.Cursor.x, x);
  BildStimmt(d, a);
  // Up on the first line: a beep, nothing moves, the status bar stays.
  const auto vorher = d.Cursor;
  const size_t texte = person.statusTexte.size();
  edit::CursorUp(d);
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(d.Cursor, vorher);
  EXPECT_EQ(person.statusTexte.size(), texte);
  edit::CursorEnd(d, 2);
  edit::CursorDown(d);
  EXPECT_EQ(person.pieps, 2);
  EXPECT_EQ(d.Cursor.linie, 2);
  BildStimmt(d, a);
}

TEST_F(CursorTest, FindeCursorPositionXStehtVorDerErstenNoteRechtsVonX) {
  Dokument d = Dok({4});
  edit::CursorHome(d, 0);
  const struct {
    double x;
    int note;
  } fälle[] = {
      {0, 0},
      {Platz(d, 0, 0) - 0.01, 0},
      {Platz(d, 0, 0), 1},  // a note exactly at x is passed
      {Platz(d, 0, 2) + 0.5, 3},
      {Platz(d, 0, 3) + 0.01, 4},
      {500, 4},
  };
  for (const auto& f : fälle) {
    const model::CursorPosition c = edit::FindeCursorPositionX(d, f.x);
    EXPECT_EQ(c.note, f.note) << f.x;
    EXPECT_DOUBLE_EQ(c.x, edit::CursorX(d, 0, f.note)) << f.x;
    EXPECT_EQ(c.linie, 0);
    EXPECT_DOUBLE_EQ(c.y, d.Cursor.y);
  }
}

TEST_F(CursorTest, FindeCursorPositionXYWähltDieNächsteLinie) {
  Dokument d = Dok({3, 3, 3, 3});
  // Lines 1 and 2 share one row (y 80): line 2 starts right of line 1.
  d.komposition.linien[2].posY = 80;
  d.komposition.linien[2].randAbstand = 200;
  d.komposition.linien[3].posY = 120;
  edit::CursorHome(d, 0);
  const double mitteLinks = Platz(d, 1, 1) - 0.5;
  const struct {
    double x, y;
    int abLinie, linie, note;
  } fälle[] = {
      {mitteLinks, 45, 0, 0, 1},
      {mitteLinks, 60, 0, 0, 1},  // halfway between line 0 and the row: the earlier line wins
      {mitteLinks, 61, 0, 1, 1},
      {250, 80, 0, 2, 3},  // beyond line 1's notes: its neighbour on the row
      {5, 80, 0, 1, 0},
      {mitteLinks, 45, 3, 3, 1},  // the search starts at abLinie
      {mitteLinks, 200, 0, 3, 1},
  };
  for (const auto& f : fälle) {
    const model::CursorPosition c = edit::FindeCursorPositionXY(d, f.x, f.y, f.abLinie);
    EXPECT_EQ(c.linie, f.linie) << f.x << "/" << f.y;
    EXPECT_EQ(c.note, f.note) << f.x << "/" << f.y;
    EXPECT_DOUBLE_EQ(c.x, edit::CursorX(d, f.linie, f.note));
    EXPECT_DOUBLE_EQ(c.y, d.komposition.linien[f.linie].posY - 4);
  }
}

TEST_F(CursorTest, EineLinieOhneLayoutWirdBeimBetretenGelegt) {
  Dokument d = Dok({4, 4});
  for (auto& n : d.komposition.noten[1]) n.posX = 0;  // never drawn: never laid out
  edit::CursorHome(d, 0);
  edit::CursorRight(d);
  edit::CursorRight(d);
  edit::CursorDown(d);
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_GT(layout::NotenPosX(d, 1, 1), 0);
}

TEST_F(CursorTest, ShiftPfeileWählenAusOhneDieLinieZuVerlassen) {
  Dokument d = Dok({5, 5});
  TestAnzeige a(d);
  edit::CursorHome(d, 1);
  edit::CursorRight(d);
  // Three to the right and three back leave no selection and nothing on the picture.
  for (int i = 0; i < 3; ++i) {
    edit::CursorShiftRight(d);
    EXPECT_TRUE(d.SelektionAktiv);
    BildStimmt(d, a);
  }
  EXPECT_EQ((std::pair{edit::SelektierteNoten(d).von, edit::SelektierteNoten(d).bis}), (std::pair{1, 4}));
  for (int i = 0; i < 3; ++i) {
    edit::CursorShiftLeft(d);
    BildStimmt(d, a);
  }
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.note, 1);
  // Leftwards: the same notes as the mirrored selection.
  edit::CursorEnd(d, 1);
  edit::CursorShiftLeft(d);
  edit::CursorShiftLeft(d);
  EXPECT_EQ((std::pair{edit::SelektierteNoten(d).von, edit::SelektierteNoten(d).bis}), (std::pair{3, 5}));
  BildStimmt(d, a);
  // At the line's end: a beep and no change; the selection stays.
  edit::CursorShiftRight(d);
  edit::CursorShiftRight(d);
  EXPECT_EQ(person.pieps, 0);
  edit::CursorShiftRight(d);
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 5);
  EXPECT_FALSE(d.SelektionAktiv);  // back at the anchor
  edit::CursorHome(d, 1);
  edit::CursorShiftLeft(d);
  EXPECT_EQ(person.pieps, 2);
  EXPECT_EQ(d.Cursor.linie, 1);
  BildStimmt(d, a);
}

TEST_F(CursorTest, JedeEinfacheBewegungLöschtDieSelektion) {
  const std::vector<std::pair<const char*, std::function<void(Dokument&)>>> befehle = {
      {"Left", edit::CursorLeft},
      {"Right", edit::CursorRight},
      {"Up", edit::CursorUp},
      {"Down", edit::CursorDown},
      {"Home", [](Dokument& d) { edit::CursorHome(d, 1); }},
      {"End", [](Dokument& d) { edit::CursorEnd(d, 1); }},
      {"Löschen", edit::SelektionLöschen},
  };
  for (const auto& [name, befehl] : befehle) {
    Dokument d = Dok({5, 5, 5});
    TestAnzeige a(d);
    edit::CursorHome(d, 1);
    edit::CursorShiftRight(d);
    edit::CursorShiftRight(d);
    befehl(d);
    EXPECT_FALSE(d.SelektionAktiv) << name;
    BildStimmt(d, a);
  }
}

TEST_F(CursorTest, CtrlPfeileErneuernNurDieStatuszeile) {
  Dokument d = Dok({3});
  edit::CursorHome(d, 0);
  edit::CursorRight(d);
  const auto vorher = d.Cursor;
  for (auto befehl :
       {edit::CursorCtrlLeft, edit::CursorCtrlRight, edit::CursorCtrlShiftLeft, edit::CursorCtrlShiftRight}) {
    const size_t texte = person.statusTexte.size();
    befehl(d);
    EXPECT_EQ(d.Cursor, vorher);
    EXPECT_EQ(person.statusTexte.size(), texte + 1);
  }
}

TEST_F(CursorTest, OhneLinienTutNichtsEtwas) {
  Dokument d = Dok({});
  TestAnzeige a(d);
  ASSERT_EQ(d.Cursor.linie, -1);
  for (auto befehl : {edit::CursorLeft, edit::CursorRight, edit::CursorUp, edit::CursorDown, edit::CursorShiftLeft,
                      edit::CursorShiftRight, edit::CursorCtrlLeft, edit::SelektionNeuBerechnen, edit::Timer1_Timer})
    befehl(d);
  edit::CursorHome(d, 0);
  edit::CursorEnd(d, 0);
  EXPECT_FALSE(edit::picDocument_MouseDown(d, 1, 0, 50, 50, true));
  edit::picDocument_MouseMove(d, 1, 0, 60, 50);
  edit::picDocument_MouseUp(d, 1, 0, 60, 50);
  edit::SetStatusText(d);
  EXPECT_EQ(d.Cursor.linie, -1);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_FALSE(d.MausSelektion);
  EXPECT_EQ(person.pieps, 0);
  EXPECT_TRUE(person.statusTexte.empty());
  EXPECT_EQ(a.balkenAufrufe + a.streifenAufrufe, 0);
}

TEST_F(CursorTest, DerTimerLässtDenBalkenBlinkenAusserBeiEinerSelektion) {
  Dokument d = Dok({3});
  TestAnzeige a(d);
  edit::CursorHome(d, 0);
  ASSERT_TRUE(d.Cursor.sichtbar);
  edit::Timer1_Timer(d);
  EXPECT_FALSE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  edit::Timer1_Timer(d);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  // Erasing a hidden bar and drawing a shown one change nothing.
  edit::Timer1_Timer(d);
  edit::CursorLöschen(d);
  BildStimmt(d, a);
  edit::CursorZeichnen(d);
  edit::CursorZeichnen(d);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  // No blinking while a selection is active or a mouse selection is dragged.
  edit::CursorShiftRight(d);
  const int aufrufe = a.balkenAufrufe;
  edit::Timer1_Timer(d);
  EXPECT_EQ(a.balkenAufrufe, aufrufe);
  edit::CursorLeft(d);
  edit::picDocument_MouseDown(d, 1, 0, Platz(d, 0, 1) - 0.5, 40, false);
  edit::Timer1_Timer(d);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
}

TEST_F(CursorTest, MausZiehenWähltNotenInDerLinieDesDrucks) {
  Dokument d = Dok({8, 8});
  TestAnzeige a(d);
  edit::CursorHome(d, 0);
  auto vor = [&](int linie, int note) { return Platz(d, linie, note) - 0.5; };
  // Press before note 2 of line 1, drag to before note 5 (passing through the line above),
  // release: notes 2 to 4 of line 1.
  EXPECT_FALSE(edit::picDocument_MouseDown(d, 1, 0, vor(1, 2), 82, true));
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_TRUE(d.MausSelektion);
  EXPECT_TRUE(a.timerLäuft);
  BildStimmt(d, a);
  for (int note : {3, 4, 6, 5}) {
    edit::picDocument_MouseMove(d, 1, 0, vor(1, note), note == 6 ? 40 : 82);
    EXPECT_EQ(d.Cursor.linie, 1);
    EXPECT_EQ(d.SelektionEnde.note, note);
    BildStimmt(d, a);
  }
  edit::picDocument_MouseUp(d, 1, 0, vor(1, 5), 82);
  EXPECT_FALSE(d.MausSelektion);
  EXPECT_TRUE(d.SelektionAktiv);
  EXPECT_EQ((std::pair{edit::SelektierteNoten(d).von, edit::SelektierteNoten(d).bis}), (std::pair{2, 5}));
  BildStimmt(d, a);

  // A press inside the selection starts a drag where dragging is allowed, and changes nothing.
  const double innen = (d.SelektionAnfang.x + d.SelektionEnde.x) / 2;
  EXPECT_TRUE(edit::PunktInSelektion(d, innen, 82));
  EXPECT_FALSE(edit::PunktInSelektion(d, innen, d.SelektionAnfang.y));  // the border is outside
  EXPECT_TRUE(edit::picDocument_MouseDown(d, 1, 0, innen, 82, true));
  EXPECT_TRUE(d.SelektionAktiv);
  EXPECT_FALSE(d.MausSelektion);
  // With the right button, or where nothing is dragged, it erases it and starts anew.
  const int unterDerMaus = edit::FindeCursorPositionX(d, innen).note;
  EXPECT_FALSE(edit::picDocument_MouseDown(d, 2, 0, innen, 82, true));
  EXPECT_EQ(d.Cursor.note, unterDerMaus);
  BildStimmt(d, a);
  edit::picDocument_MouseUp(d, 2, 0, innen, 82);
  EXPECT_FALSE(d.SelektionAktiv);
  BildStimmt(d, a);
}

TEST_F(CursorTest, EinKlickSetztDenCursorOhneSelektion) {
  Dokument d = Dok({8});
  TestAnzeige a(d);
  edit::CursorHome(d, 0);
  const double x = Platz(d, 0, 3) - 0.5;
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseUp(d, 1, 0, x + 0.2, 40);
  edit::picDocument_Click(d);
  EXPECT_EQ(d.Cursor.note, 3);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  EXPECT_EQ(person.statusTexte.back(), "Zeile: 1   Takt: 1   Note: 4   Taktart: 4/4   Tempo: 120");
  // It blinks again.
  edit::Timer1_Timer(d);
  EXPECT_FALSE(d.Cursor.sichtbar);
  BildStimmt(d, a);

  // Dragged away and back to the press before releasing: a click too.
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseMove(d, 1, 0, Platz(d, 0, 6) - 0.5, 40);
  edit::picDocument_MouseMove(d, 1, 0, x, 40);
  edit::picDocument_MouseUp(d, 1, 0, x, 40);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_TRUE(d.Cursor.sichtbar);
  BildStimmt(d, a);
  // A release where no move was reported: the selection follows to the release.
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseUp(d, 1, 0, Platz(d, 0, 5) - 0.5, 40);
  EXPECT_EQ((std::pair{edit::SelektierteNoten(d).von, edit::SelektierteNoten(d).bis}), (std::pair{3, 5}));
  BildStimmt(d, a);
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseMove(d, 1, 0, Platz(d, 0, 6) - 0.5, 40);
  edit::picDocument_MouseUp(d, 1, 0, Platz(d, 0, 1) - 0.5, 40);
  EXPECT_EQ((std::pair{edit::SelektierteNoten(d).von, edit::SelektierteNoten(d).bis}), (std::pair{1, 3}));
  BildStimmt(d, a);
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseMove(d, 1, 0, Platz(d, 0, 6) - 0.5, 40);
  edit::picDocument_MouseUp(d, 1, 0, x, 40);
  EXPECT_FALSE(d.SelektionAktiv);
  BildStimmt(d, a);
  // A key during the drag ends it.
  edit::picDocument_MouseDown(d, 1, 0, x, 40, false);
  edit::picDocument_MouseMove(d, 1, 0, Platz(d, 0, 6) - 0.5, 40);
  edit::CursorLeft(d);
  EXPECT_FALSE(d.MausSelektion);
  edit::picDocument_MouseMove(d, 1, 0, Platz(d, 0, 7) - 0.5, 40);
  edit::picDocument_MouseUp(d, 1, 0, Platz(d, 0, 7) - 0.5, 40);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.note, 5);
  BildStimmt(d, a);
}

TEST_F(CursorTest, NeuBerechnenFolgtDemLayout) {
  Dokument d = Dok({6});
  TestAnzeige a(d);
  edit::CursorEnd(d, 0);
  edit::CursorShiftLeft(d);
  edit::CursorShiftLeft(d);
  // Wider first-note room: the layout moves the notes; the line is drawn again without the
  // selection, which then follows the notes.
  const auto alt = a.Streifen();
  d.optionen.erstenote = 6;
  layout::NotenNeuBerechnen(d, 0);
  a.Wischen();
  edit::SelektionNeuBerechnen(d);
  EXPECT_DOUBLE_EQ(d.SelektionAnfang.x, edit::CursorX(d, 0, 6));
  EXPECT_DOUBLE_EQ(d.Cursor.x, edit::CursorX(d, 0, 4));
  EXPECT_EQ(d.SelektionVorher, d.Cursor);
  EXPECT_NE(alt, a.Streifen());
  BildStimmt(d, a);
  // Fewer notes: the bar moves and the cursor stays inside its line.
  edit::SelektionLöschen(d);
  edit::CursorZeichnen(d);
  d.komposition.linien[0].anzNoten = 2;
  layout::NotenNeuBerechnen(d, 0);
  edit::CursorNeuBerechnen(d, true);
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_DOUBLE_EQ(d.Cursor.x, edit::CursorX(d, 0, 2));
  BildStimmt(d, a);
}

TEST_F(CursorTest, ScrollZielBringtDenCursorInsBild) {
  const struct {
    const char* fall;
    double zoom, links, oben, x, y, neuLinks, neuOben;
  } fälle[] = {
      {"sichtbar", 1, 2, 2, 50, 30, 2, 2},
      {"rechts", 1, 2, 2, 250, 30, 196 - 250 - 49, 2},
      {"rechts am Rand", 1, 2, 2, 290, 30, 2 - 105.0 / 301 * 303, 2},
      {"links", 1, -150, 2, 100, 30, -100 + 49, 2},
      {"links am Rand", 1, -150, 2, 10, 30, 2, 2},
      {"unten", 1, 2, 2, 50, 150, 2, 96 - 150 - 15 - 15},
      {"oben", 1, 2, -100, 50, 40, 2, -40 + 15 + 10.5},
      {"Zoom 2", 2, 2, 2, 120, 30, 196 - 240 - 49, 2},
  };
  for (const auto& f : fälle) {
    Dokument d = Dok({1});
    edit::CursorHome(d, 0);
    d.Cursor.x = f.x;
    d.Cursor.y = f.y;
    layout::SeitenAnsicht a;
    a.innenBreite = 200;
    a.innenHöhe = 100;
    layout::zoom(a, f.zoom == 2 ? "200%" : "100%", 297, 210);
    a.links = f.links;
    a.oben = f.oben;
    const edit::SeitenVersatz v = edit::ScrollZiel(d, a);
    EXPECT_NEAR(v.links, f.neuLinks, 1e-9) << f.fall;
    EXPECT_NEAR(v.oben, f.neuOben, 1e-9) << f.fall;
    // Without scroll bars (a fitting zoom) the page stays.
    a.hScroll.sichtbar = a.vScroll.sichtbar = false;
    const edit::SeitenVersatz fest = edit::ScrollZiel(d, a);
    EXPECT_EQ(fest.links, f.links) << f.fall;
    EXPECT_EQ(fest.oben, f.oben) << f.fall;
  }
}

TEST_F(CursorTest, ScrollToCursorZeichnetNurBeimVerschiebenNeu) {
  Dokument d = Dok({8, 8, 8, 8});
  TestAnzeige a(d);
  a.ansicht.innenBreite = 200;
  a.ansicht.innenHöhe = 100;
  layout::zoom(a.ansicht, "100%", 297, 210);
  edit::CursorHome(d, 0);
  int seiten = a.seitenGezeichnet, positioniert = a.balkenPositioniert;
  edit::ScrollToCursor(d, false);
  EXPECT_EQ(a.seitenGezeichnet, seiten);
  EXPECT_EQ(a.balkenPositioniert, positioniert + 1);
  edit::ScrollToCursor(d, true);
  EXPECT_EQ(a.seitenGezeichnet, seiten + 1);
  // Line 1 (bar y 76) is still in the window of 96 mm; line 2 (y 116) is not.
  edit::CursorDown(d);
  EXPECT_EQ(a.seitenGezeichnet, seiten + 1);
  EXPECT_EQ(a.ansicht.oben, 2);
  edit::CursorDown(d);
  EXPECT_EQ(a.seitenGezeichnet, seiten + 2);
  EXPECT_DOUBLE_EQ(a.ansicht.oben, 96 - 116 - 15 - 15);
  EXPECT_EQ(a.balkenPositioniert, positioniert + 4);
  BildStimmt(d, a);
  // Back up: line 0's notes would reach above the window.
  edit::CursorUp(d);
  EXPECT_EQ(a.seitenGezeichnet, seiten + 2);
  edit::CursorUp(d);
  EXPECT_EQ(a.seitenGezeichnet, seiten + 3);
  EXPECT_DOUBLE_EQ(a.ansicht.oben, -36 + 15 + 10.5);
  BildStimmt(d, a);
}

TEST_F(CursorTest, DieStatuszeileZeigtLinieTaktNoteTaktartUndTempo) {
  Dokument d = Dok({6, 2});
  model::Linie& l = d.komposition.linien[0];
  l.nummer = "3a";
  l.takte[1].taBool = true;
  l.takte[1].zaehler = 2;
  l.takte[1].nenner = 4;
  l.takte[1].tempoBool = true;
  l.takte[1].tempo = 96.5f;
  d.komposition.noten[1][0].auftakt = true;
  layout::NotenNeuBerechnen(d, -1);
  const struct {
    int linie, note;
    const char* text;
  } fälle[] = {
      {0, 0, "Zeile: 1 (Nummer: \"3a\")   Takt: 1   Note: 1   Taktart: 4/4   Tempo: 120"},
      {0, 4, "Zeile: 1 (Nummer: \"3a\")   Takt: 2   Note: 5   Taktart: 2/4   Tempo: 96.5"},
      {0, 6, "Zeile: 1 (Nummer: \"3a\")   Takt: 2   Note: 7   Taktart: 2/4   Tempo: 96.5"},
      {1, 0, "Zeile: 2   Takt: 0   Note: 1   Taktart: 4/4   Tempo: 120"},  // an upbeat note
  };
  for (const auto& f : fälle) {
    d.Cursor.linie = static_cast<int16_t>(f.linie);
    d.Cursor.note = static_cast<int16_t>(f.note);
    EXPECT_EQ(edit::CursorText(d), f.text);
  }
  edit::SetStatusText(d);
  EXPECT_EQ(person.statusTexte.back(), fälle[3].text);
  texts::sprache = texts::Französisch;
  EXPECT_EQ(edit::CursorText(d), "Ligne: 2   Mesure: 0   Note: 1   Indication de mesure: 4/4   Tempo: 120");
  texts::sprache = texts::Deutsch;
  // A cursor without a line in a document without lines: dashes.
  d.komposition.LinienAnzahlSetzen(0);
  d.Cursor.linie = 0;
  EXPECT_EQ(edit::CursorText(d), "Zeile: -   Takt: -   Note: -   Taktart: -   Tempo: -");
  d.Cursor.linie = -1;
  EXPECT_EQ(edit::CursorText(d), "");
}

TEST_F(CursorTest, JedeProzedurSchreibtIhrenEintragInsProtokoll) {
  Dokument d = Dok({2, 2});
  std::vector<std::string> e;
  {
    testsupport::LogMitschnitt log("edit");
    edit::CursorHome(d, 1);
    edit::CursorLeft(d);
    e = log.Einträge();
  }
  const auto home = std::find(e.begin(), e.end(), "CursorHome(1)");
  const auto left = std::find(e.begin(), e.end(), "CursorLeft()");
  const auto end = std::find(e.begin(), e.end(), "CursorEnd(0)");
  ASSERT_NE(home, e.end());
  ASSERT_NE(left, e.end());
  ASSERT_NE(end, e.end());
  EXPECT_LT(home, left);
  EXPECT_LT(left, end);
  EXPECT_NE(std::find(e.begin(), e.end(), "SetStatusText()"), e.end());
}

}  // namespace
