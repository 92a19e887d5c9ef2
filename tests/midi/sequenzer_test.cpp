#include "midi/sequenzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/notenlayout.h"
#include "midi/midi_ausgabe.h"
#include "midi/midi_ausgabe_info.h"
#include "midi/midi_datei.h"
#include "midi/midi_hilfen.h"
#include "midi/smf_parser.h"
#include "midi/statistik.h"
#include "support/test_oberflaeche.h"

namespace {

using midi::MidiNachricht;
using miditest::Dok;
using miditest::N;
using miditest::Schlag;
using miditest::Setze;
using model::Note;

Note Mit(Note n, void (*f)(Note&)) {
  f(n);
  return n;
}

Note Triole(int teilung) {
  Note n = N(8);
  n.teilung = static_cast<int16_t>(teilung);
  n.teilung_z = 3;
  n.teilung_n = 2;
  return n;
}

Note Ruf(bool betont) {
  Note n = N();
  n.rollen = 4;
  n.nenner_klein = 8;
  n.gebunden = true;
  n.betont = betont ? 1 : 0;
  return n;
}

struct Fall {
  const char* name;
  float tempo;
  std::vector<Note> noten;
  std::vector<Schlag> schläge;
};

// The strokes of single notes, with the default options (lead time 1 s, mf = 51, accent 180 %,
// small notes 50 % to 70 %). Times in ms, key 38.
TEST(Sequenzer, StrokesOfTheNotes) {
  const std::vector<Fall> fälle = {
      {"quarters at tempo 120 after the lead time", 120, {N(), N()}, {{1000, 38, 51}, {1500, 38, 51}}},
      {"triplet times are floored from single-precision durations",
       120,
       {Triole(1), Triole(3), Triole(2), N()},
       {{1000, 38, 51}, {1166, 38, 51}, {1333, 38, 51}, {1500, 38, 51}}},
      {"accented Schlepp: VA 92, the first stroke 10 ms before with 37",
       120,
       {Mit(N(), [](Note& n) { n.Art = 1, n.betont = 1; })},
       {{990, 38, 37}, {1000, 38, 92}}},
      {"32nd grace notes after a quarter: t - 333 and t - 167 with V / 1.5",
       120,
       {N(), Mit(N(), [](Note& n) { n.vorschlaege = 1; })},
       {{1000, 38, 51}, {1167, 38, 34}, {1333, 38, 34}, {1500, 38, 51}}},
      {"Ruf of 4 small notes, tied, 1/8, VA 92",
       120,
       {Ruf(true)},
       {{800, 38, 64}, {850, 38, 55}, {900, 38, 52}, {950, 38, 51}, {1000, 38, 92}}},
      {"Ruf below tempo 80 is spaced as at 80",
       60,
       {Ruf(false)},
       {{700, 38, 36}, {775, 38, 31}, {850, 38, 29}, {925, 38, 28}, {1000, 38, 51}}},
      {"Doublé on the first note takes its own duration",
       120,
       {Mit(N(), [](Note& n) { n.Art = 2; })},
       {{750, 38, 30}, {990, 38, 20}, {1000, 38, 51}}},
      {"rolled quarter moves towards the next note's velocity",
       120,
       {Mit(N(), [](Note& n) { n.rollen = 4; }), Mit(N(), [](Note& n) { n.Dynamik = "ff"; })},
       {{1000, 38, 51}, {1125, 38, 57}, {1250, 38, 64}, {1375, 38, 70}, {1500, 38, 76}}},
      {"velocity 137 of an accented ff is sent as 127",
       120,
       {Mit(N(), [](Note& n) { n.Dynamik = "ff", n.betont = 1; })},
       {{1000, 38, 127}}},
  };
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok(1, 2, 4, f.tempo);
    Setze(d, 0, f.noten);
    EXPECT_EQ(miditest::Schläge(miditest::Gerät(d)), f.schläge);
  }
}

TEST(Sequenzer, SmallNotesUseTheirOwnSide) {
  dokument::Dokument d = Dok();
  d.komposition.linien[0].instrument = 3;  // "Bongo/Tom": -2: 50, -1: 48, 1: 43, 2: 41
  Note n = N();
  n.seite = 2;
  n.seite_klein = -2;
  n.rollen = 2;
  n.nenner_klein = 8;
  Note beide = N();
  beide.seite = 0;  // both inner sides: sounds as side -1
  Setze(d, 0, {n, beide});
  const std::vector<Schlag> s = miditest::Schläge(miditest::Gerät(d));
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].taste, 50);
  EXPECT_EQ(s[1].taste, 50);
  EXPECT_EQ(s[2].taste, 41);
  EXPECT_EQ(s[3].taste, 48);
}

// Every message of a short pass to the device: program change at 0, a note off before each
// stroke, the rest's note off carrying its tag, and the closing note off.
TEST(Sequenzer, DeviceMessagesAndTags) {
  dokument::Dokument d = Dok();
  Note pause = N();
  pause.pause = 1;
  Setze(d, 0, {N(), pause, N()});
  d.komposition.linien[0].nummer = "A";
  const std::vector<MidiNachricht> erwartet = {
      {0xC9, 0, 0, 0, 0},     {0x89, 38, 0, 999, 0},   {0x99, 38, 51, 1000, 1}, {0x89, 38, 0, 1500, 2},
      {0x89, 38, 0, 1999, 0}, {0x99, 38, 51, 2000, 3}, {0x89, 38, 0, 2500, 0},
  };
  EXPECT_EQ(miditest::Gerät(d), erwartet);
  EXPECT_EQ(midi::GetMidiAusgabeInfo(2), (midi::MidiAusgabeInfo{"A(1)", 0, 0, 1, 120, 2, 4}));
  EXPECT_EQ(midi::GetMidiAusgabeInfo(3).takt, 1);
  EXPECT_EQ(midi::GetMidiAusgabeInfo(4), midi::MidiAusgabeInfo{});
  EXPECT_EQ(midi::GetMidiAusgabeInfo(-1), midi::MidiAusgabeInfo{});

  // A counting pass leaves the device's table alone.
  midi::QueueTrack(d, midi::kAlles, midi::kZählen, false);
  EXPECT_EQ(midi::GetMidiAusgabeInfo(3).note, 2);
}

TEST(Sequenzer, InstrumentChangeQueuesProgramChange) {
  dokument::Dokument d = Dok(2);
  d.komposition.linien[1].instrument = 2;  // "Trommel 2": channel 1, program 127, key 50
  Setze(d, 0, {N()});
  Setze(d, 1, {N()});
  const std::vector<MidiNachricht> m = miditest::Gerät(d);
  ASSERT_GE(m.size(), 6u);
  EXPECT_EQ(m[0], (MidiNachricht{0xC9, 0, 0, 0, 0}));
  EXPECT_EQ(m[3], (MidiNachricht{0xC0, 127, 0, 0, 0}));
  EXPECT_EQ(m[5], (MidiNachricht{0x90, 50, 51, 1500, 2}));
}

struct Wiederholung {
  const char* name;
  void (*takte)(model::Linie&);
  std::vector<int> auftakte;
  std::vector<int> gespielt;
};

// Eight quarters in 2/4: notes 2b and 2b + 1 form bar b.
TEST(Sequenzer, RepeatsEndingsAndUpbeats) {
  const std::vector<Wiederholung> fälle = {
      {"a section between repeat signs is played twice",
       [](model::Linie& l) { l.takte[1].beginn = 1, l.takte[2].ende = 1; },
       {},
       {0, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7}},
      {"upbeats sound in the section's first bar the first time, in its last bar the second time",
       [](model::Linie& l) { l.takte[1].beginn = 1, l.takte[2].ende = 1; },
       {2, 5},
       {0, 1, 2, 3, 4, 3, 4, 5, 6, 7}},
      {"the second time round the Primo is left out",
       [](model::Linie& l) {
         l.takte[0].beginn = 1;
         l.takte[1].ausgang = 1, l.takte[1].ende = 1;
         l.takte[2].ausgang = 2;
       },
       {},
       {0, 1, 2, 3, 0, 1, 4, 5, 6, 7}},
      {"a repeat-sign bar at the end of the range is repeated",
       [](model::Linie& l) { l.takte[2].beginn = 1, l.takte[3].ende = 1; },
       {},
       {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7}},
      {"a repeat sign without a start is not followed",
       [](model::Linie& l) { l.takte[1].ende = 1; },
       {},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a second ending with a repeat sign leads back once and then ends",
       [](model::Linie& l) {
         l.takte[0].beginn = 1;
         l.takte[1].ausgang = 1, l.takte[1].ende = 1;
         l.takte[2].ausgang = 2, l.takte[2].ende = 1;
       },
       {},
       {0, 1, 2, 3, 0, 1, 4, 5, 0, 1, 4, 5, 6, 7}},
  };
  for (const Wiederholung& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    std::vector<Note> noten = miditest::Viertel(8);
    for (int a : f.auftakte) noten[static_cast<size_t>(a)].auftakt = true;
    Setze(d, 0, noten);
    f.takte(d.komposition.linien[0]);
    EXPECT_EQ(miditest::NotenGespielt(d), f.gespielt);
  }
}

TEST(Sequenzer, PrimoWithoutRepeatSignEndsThePassWithText212) {
  testsupport::TestOberfläche ui;
  dokument::Dokument d = Dok();
  Setze(d, 0, miditest::Viertel(8));
  model::Linie& l = d.komposition.linien[0];
  l.takte[0].beginn = 1;
  l.takte[1].ausgang = 1, l.takte[1].ende = 1;
  l.takte[2].ausgang = 1;  // the Primo's last bar has no repeat sign
  l.takte[3].ausgang = 2;
  midi::SequenzErgebnis e;
  const std::vector<MidiNachricht> m = miditest::Gerät(d, midi::kAlles, &e);
  EXPECT_FALSE(e.vollständig);
  ASSERT_EQ(ui.MeldungsTexte().size(), 1u);
  EXPECT_EQ(ui.MeldungsTexte()[0].rfind("Fehler in Zeile 1: Der letzte Takt vom Primo", 0), 0u);
  EXPECT_EQ(miditest::NotenGespielt(d).size(), 6u);
  // No closing note off: the last message is the last stroke.
  EXPECT_EQ(m.back().status, 0x99);

  const midi::Statistik s = midi::StatistikZählen(d);
  EXPECT_EQ(s.anzSchläge, 6);
  EXPECT_EQ(s.statTime, 0);
}

// A one-bar line is followed by a line whose first bar has its own tempo: every line start is a
// bar change, so the tempo is taken.
TEST(Sequenzer, LineStartAlwaysTakesTheFirstBar) {
  dokument::Dokument d = Dok(2);
  Setze(d, 0, miditest::Viertel(2));
  Setze(d, 1, miditest::Viertel(2));
  d.komposition.linien[1].takte[0].tempoBool = true;
  d.komposition.linien[1].takte[0].tempo = 60;
  const std::vector<Schlag> s = miditest::Schläge(miditest::Gerät(d));
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[2].zeit, 2000);
  EXPECT_EQ(s[3].zeit, 3000);
}

TEST(Sequenzer, Ranges) {
  dokument::Dokument d = Dok(2);
  Setze(d, 0, miditest::Viertel(4));
  Setze(d, 1, miditest::Viertel(3));
  d.Cursor = {0, 0, 0, false, 1, 1};

  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(miditest::Gespielt(d, midi::kAlles), (P{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(miditest::Gespielt(d, midi::kLinie), (P{{1, 0}, {1, 1}, {1, 2}}));
  d.Cursor.linie = 0;
  EXPECT_EQ(miditest::Gespielt(d, midi::kAbCursor), (P{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}));

  // A selection made leftwards plays the same notes as one made rightwards.
  d.SelektionAktiv = true;
  d.SelektionAnfang = {0, 0, 0, false, 0, 3};
  d.SelektionEnde = {0, 0, 0, false, 0, 1};
  EXPECT_EQ(miditest::Gespielt(d, midi::kSelektion), (P{{0, 1}, {0, 2}}));
  std::swap(d.SelektionAnfang, d.SelektionEnde);
  EXPECT_EQ(miditest::Gespielt(d, midi::kSelektion), (P{{0, 1}, {0, 2}}));
  EXPECT_EQ(miditest::Gespielt(d, midi::kAbCursor), (P{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}));

  // An empty selection, or none at all (its ends are stale), plays only the closing note off.
  for (bool aktiv : {true, false}) {
    d.SelektionAktiv = aktiv;
    d.SelektionEnde.note = aktiv ? 1 : 3;
    const std::vector<MidiNachricht> m = miditest::Gerät(d, midi::kSelektion);
    EXPECT_EQ(m, (std::vector<MidiNachricht>{{0xC9, 0, 0, 0, 0}, {0x89, 38, 0, 1000, 0}}));
  }

  // Without a cursor line only the whole composition can be played.
  d.Cursor.linie = -1;
  EXPECT_TRUE(miditest::Gespielt(d, midi::kLinie).empty());
  EXPECT_EQ(miditest::Gespielt(d, midi::kAlles).size(), 7u);
}

// The layout carries the velocity from line to line; a pass lays out every line itself, so a
// line laid out alone on screen (starting at mf) or never laid out plays with the carried value.
TEST(Sequenzer, VelocityCarriesAcrossLines) {
  dokument::Dokument d = Dok(2);
  std::vector<Note> erste = miditest::Viertel(2);
  erste[1].Dynamik = "ff";
  Setze(d, 0, erste);
  Setze(d, 1, miditest::Viertel(2));
  d.Cursor.linie = 1;
  layout::NotenNeuBerechnen(d, 1);
  ASSERT_EQ(d.komposition.noten[1][0].lautstaerke, 51);
  for (int16_t was : {midi::kLinie, midi::kAlles}) {
    const std::vector<Schlag> s = miditest::Schläge(miditest::Gerät(d, was));
    EXPECT_EQ(s.back().velocity, 76);
  }
}

TEST(Sequenzer, CrescendoSpans) {
  struct Spanne {
    int16_t art;
    std::vector<int> velocities;
  };
  for (const Spanne& f : {Spanne{1, {26, 34, 43, 51}}, Spanne{2, {51, 43, 34, 26}}}) {
    dokument::Dokument d = Dok();
    std::vector<Note> noten = miditest::Viertel(4);
    noten[0].crescBeginn = true;
    noten[0].crescArt = f.art;
    noten[3].crescEnde = true;
    noten[3].crescArt = f.art;
    Setze(d, 0, noten);
    std::vector<int> v;
    for (const Schlag& s : miditest::Schläge(miditest::Gerät(d))) v.push_back(s.velocity);
    EXPECT_EQ(v, f.velocities) << "crescArt " << f.art;
  }

  // Two spans in a row: the second starts where the first ended.
  dokument::Dokument d = Dok();
  std::vector<Note> noten = miditest::Viertel(5);
  noten[0].crescBeginn = true, noten[0].crescArt = 1;
  noten[2].crescEnde = true, noten[2].crescArt = 1;
  noten[2].crescBeginn = true, noten[2].crescArt = 2;
  noten[4].crescEnde = true, noten[4].crescArt = 2;
  noten[4].Dynamik = "pp";
  Setze(d, 0, noten);
  layout::NotenNeuBerechnen(d, 0);
  midi::LautstärkeNeuBerechnen(d);
  std::vector<int> v;
  for (int j = 0; j < 5; ++j) v.push_back(d.komposition.noten[0][static_cast<size_t>(j)].lautstaerke);
  EXPECT_EQ(v, (std::vector<int>{26, 38, 51, 32, 13}));
}

midi::MidiDatei DateiPass(dokument::Dokument& d) {
  midi::MidiDatei f;
  f.Erstellen("unbenutzt.mid");
  f.NeueSpur();
  midi::QueueTrack(d, midi::kAlles, midi::kDatei, false, {nullptr, &f});
  return f;
}

// In the file a stroke earlier than the last one written is left out (here three Ruf small
// notes after the grace notes of the same note), while the device plays it.
TEST(Sequenzer, FileTargetDropsStrokesBeforeTheLastWritten) {
  dokument::Dokument d = Dok();
  Note n = Ruf(false);
  n.vorschlaege = 1;
  Setze(d, 0, {N(), n});
  const std::vector<Schlag> gerät = miditest::Schläge(miditest::Gerät(d));
  const std::vector<Schlag> erwartetGerät = {{1000, 38, 51}, {1333, 38, 34}, {1417, 38, 34}, {1300, 38, 36},
                                             {1350, 38, 31}, {1400, 38, 29}, {1450, 38, 28}, {1500, 38, 51}};
  EXPECT_EQ(gerät, erwartetGerät);

  const miditest::Smf smf = miditest::SmfLesen(DateiPass(d).Inhalt());
  ASSERT_EQ(smf.spuren.size(), 1u);
  const std::vector<miditest::Anschlag> erwartetDatei = {{1000, 38, 51}, {1333, 38, 34}, {1417, 38, 34},
                                                         {1450, 38, 28}, {1500, 38, 51}, {2000, 38, 0}};
  EXPECT_EQ(miditest::Anschläge(smf.spuren[0]), erwartetDatei);
  // Program change first, at delta 0.
  EXPECT_EQ(smf.spuren[0][0].status, 0xC9);
  EXPECT_EQ(smf.spuren[0][0].tick, 0);
}

TEST(Sequenzer, FileWritesRestsAsNoteOnWithVelocity0AndCapsVelocities) {
  dokument::Dokument d = Dok();
  Note pause = N();
  pause.pause = 1;
  Note laut = N();
  laut.Dynamik = "ff";
  laut.betont = 1;
  Setze(d, 0, {laut, pause});
  const miditest::Smf smf = miditest::SmfLesen(DateiPass(d).Inhalt());
  EXPECT_EQ(miditest::Anschläge(smf.spuren[0]),
            (std::vector<miditest::Anschlag>{{1000, 38, 127}, {1500, 38, 0}, {2000, 38, 0}}));
}

// A side the instrument has no pitch for (once key 0) sounds with the pitch of side -1,
// to the device and in the file: a left-hand note and a small note on the claves sound as claves.
TEST(Sequenzer, SideWithoutPitchSoundsAsSideMinus1) {
  dokument::Dokument d = Dok();
  d.komposition.linien[0].instrument = 4;  // "Claves": -1: 75, every other side 0
  Note links = N();
  links.seite = 1;
  Note klein = N();
  klein.seite = -1;
  klein.seite_klein = 2;
  klein.rollen = 1;
  klein.nenner_klein = 8;
  Setze(d, 0, {links, klein});
  const std::vector<midi::MidiNachricht> gerät = miditest::Gerät(d);
  for (const midi::MidiNachricht& n : gerät) {
    if ((n.status & 0xF0) == 0x90 || (n.status & 0xF0) == 0x80) {
      EXPECT_EQ(n.daten1, 75) << n.zeit;
    }
  }
  EXPECT_EQ(miditest::Schläge(gerät).size(), 3u);
  for (const miditest::Anschlag& a : miditest::Anschläge(miditest::SmfLesen(DateiPass(d).Inhalt()).spuren[0])) {
    EXPECT_EQ(a.taste, 75) << a.tick;
  }

  // A side that has a pitch keeps it: the cymbal's side 1 is its own, its side 2 is side -1's.
  d.komposition.linien[0].instrument = 5;  // "Jazzbecken": -1: 46, 1: 42
  const std::vector<Schlag> becken = miditest::Schläge(miditest::Gerät(d));
  ASSERT_EQ(becken.size(), 3u);
  EXPECT_EQ(becken[0].taste, 42);
  EXPECT_EQ(becken[1].taste, 46);
}

TEST(Sequenzer, CountingPass) {
  dokument::Dokument d = Dok();
  Note schlepp = N();
  schlepp.Art = 1;
  Note pause = N();
  pause.pause = 1;
  Setze(d, 0, {N(), schlepp, pause, Ruf(false)});
  const midi::Statistik s = midi::StatistikZählen(d);
  EXPECT_EQ(s.anzSchläge, 1 + 2 + 5);
  EXPECT_EQ(s.anzGrosseNoten, 2);
  EXPECT_EQ(s.statTime, 3000);
  EXPECT_EQ(s.dauer, "0 Minuten 3.0 Sekunden");
  EXPECT_EQ(d.komposition.statAnzSchläge, 8);
  EXPECT_EQ(d.komposition.statAnzGrossenoten, 2);
  EXPECT_EQ(d.komposition.statTime, 3000);
}

// 20 lines of 300 rolled notes of 16 strokes: more than 16 bits hold.
TEST(Sequenzer, CountsBeyond16Bits) {
  dokument::Dokument d = Dok(20);
  Note n = N(16);
  n.rollen = 16;
  for (int i = 0; i < 20; ++i) Setze(d, i, std::vector<Note>(300, n));
  const midi::Statistik s = midi::StatistikZählen(d);
  EXPECT_EQ(s.anzSchläge, 20 * 300 * 16);
  EXPECT_EQ(s.anzGrosseNoten, 6000);
  EXPECT_EQ(d.komposition.statAnzSchläge, 32767);
}

// A damaged file's huge stroke count is bounded by the largest Ruf the editor writes (32).
TEST(Sequenzer, HugeRufCountsAreBounded) {
  dokument::Dokument d = Dok();
  Note gerollt = N();
  gerollt.rollen = 30000;
  Note ruf = gerollt;
  ruf.nenner_klein = 8;
  Setze(d, 0, {gerollt, ruf});
  EXPECT_EQ(midi::StatistikZählen(d).anzSchläge, 32 + 33);
}

TEST(AufzeichnendeAusgabe, SendsInTimeOrderAndReportsTags) {
  struct Ereignisse : midi::MidiAusgabeEreignisse {
    std::vector<int32_t> tags;
    int leer = 0;
    void MessageSent(int32_t tag) override { tags.push_back(tag); }
    void QueueEmpty() override { ++leer; }
    void Error(int32_t, const std::string&) override {}
  } ereignisse;
  midi::AufzeichnendeAusgabe a({"Port 1"});
  a.EreignisseSetzen(&ereignisse);
  EXPECT_EQ(a.GeräteAnzahl(), 1);
  a.GerätWählen(0);
  EXPECT_TRUE(a.Öffnen());
  a.NachrichtEinreihen({0x99, 38, 51, 20, 2});
  a.NachrichtEinreihen({0x99, 38, 51, 10, 1});
  a.NachrichtEinreihen({0x89, 38, 0, 20, 3});
  a.NachrichtEinreihen({0x89, 38, 0, -5, 0});
  a.Starten();
  a.Abspielen();
  EXPECT_EQ(ereignisse.tags, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ereignisse.leer, 1);
  EXPECT_TRUE(a.Nachrichten().empty());
  a.GerätWählen(5);
  EXPECT_FALSE(a.Öffnen());
}

}  // namespace
