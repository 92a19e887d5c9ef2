#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "layout/layout_hilfen.h"
#include "layout/layout_intern.h"
#include "layout/notenlayout.h"

namespace {

using layouttest::Auftakt;
using layouttest::Dok;
using layouttest::N;
using layouttest::Pause;
using layouttest::Setze;
using layouttest::Triole;
using layouttest::Viele;
using model::Note;

// A note counts as beamed to the next one when verbunden is -1. In the cases, the last note of
// each group reads false.
std::vector<bool> Verbunden(const dokument::Dokument& d, int anzahl) {
  std::vector<bool> v;
  for (int i = 0; i < anzahl; ++i) v.push_back(d.komposition.noten[0][i].verbunden == -1);
  return v;
}

// Feld is a pointer to member, so one helper reads any numeric or bool field. A bool comes back as
// 0 or 1.
template <typename Feld>
std::vector<int> Werte(const dokument::Dokument& d, int anzahl, Feld feld) {
  std::vector<int> v;
  for (int i = 0; i < anzahl; ++i) v.push_back(static_cast<int>(d.komposition.noten[0][i].*feld));
  return v;
}

// gruppenAnfang is -1 for notes inside a group. On the note that closes a group, it holds the
// index of the group's first note. Four eighths in 2/4 give {-1, 0, -1, 2}: note 1 closes the
// group from 0, and note 3 closes the group from 2.
struct BalkenFall {
  std::string name;
  int zaehler, nenner;
  std::vector<Note> noten;
  std::vector<bool> verbunden;
  std::vector<int> gruppenAnfang;
};

TEST(Balkengruppen, NachSchlagUndTaktart) {
  // In the rests case, notes 0 to 3 form one group closed by the rest at 3, yet only notes 1 and 2
  // are joined. The trailing quarter closes a one-note group of its own (4).
  const std::vector<BalkenFall> fälle = {
      {"2/4: two eighths per beat", 2, 4, Viele(4, N(8)), {true, false, true, false}, {-1, 0, -1, 2}},
      {"6/8: three eighths per beat",
       6,
       8,
       Viele(6, N(8)),
       {true, true, false, true, true, false},
       {-1, -1, 0, -1, -1, 3}},
      {"5/4: the whole bar is the beat",
       5,
       4,
       Viele(10, N(8)),
       {true, true, true, true, true, true, true, true, true, false},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}},
      {"2/4: a quarter across the beat closes the group", 2, 4, {N(8), N(4), N(8)}, {true, false, false}, {-1, 0, 2}},
      {"4/4: quarters, then a pair of eighths",
       4,
       4,
       {N(4), N(4), N(8), N(8)},
       {true, false, true, false},
       {-1, 0, -1, 2}},
      {"2/4: triplet eighths, three per beat",
       2,
       4,
       {Triole(1), Triole(3), Triole(2), Triole(1), Triole(3), Triole(2)},
       {true, true, false, true, true, false},
       {-1, -1, 0, -1, -1, 3}},
      {"rests at both ends of a group lose the beam",
       2,
       4,
       {Pause(16), N(16), N(16), Pause(16), N(4)},
       {false, true, false, false, false},
       {-1, -1, -1, 0, 4}},
      {"a rest between real notes keeps the beam",
       2,
       4,
       {N(16), Pause(16), N(16), N(16), N(4)},
       {true, true, true, false, false},
       {-1, -1, -1, 0, 4}},
      {"no beam across the bar line",
       2,
       4,
       {N(8), N(8), N(8), N(8), N(8), N(8)},
       {true, false, true, false, true, false},
       {-1, 0, -1, 2, -1, 4}},
  };
  for (const BalkenFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok(1, f.zaehler, f.nenner);
    Setze(d, 0, f.noten);
    // Linie 0 recalculates only that line. The Lauf tests use -1 for every line.
    layout::NotenNeuBerechnen(d, 0);
    int anzahl = static_cast<int>(f.noten.size());
    EXPECT_EQ(Verbunden(d, anzahl), f.verbunden);
    EXPECT_EQ(Werte(d, anzahl, &Note::gruppenAnfang), f.gruppenAnfang);
  }
}

TEST(Balkengruppen, OhneAutomatikBleibenVerbindungenAmTaktanfang) {
  // Mode 0 leaves the bar's first note as the user beamed it; mode 2 never beams it.
  for (int16_t modus : {0, 2}) {
    SCOPED_TRACE(modus);
    dokument::Dokument d = Dok();
    d.komposition.AutoVerbinden = modus;
    // Two quarters fill bar 0 of 2/4, so the third note is the first note of bar 1.
    Note n = N(4);
    n.verbunden = -1;
    Setze(d, 0, {n, N(4), n});
    layout::NotenNeuBerechnen(d, 0);
    EXPECT_EQ(d.komposition.noten[0][2].verbunden, modus == 0 ? -1 : 0);
  }
}

struct OffenFall {
  std::string name;
  std::vector<Note> noten;
  std::vector<int> gruppeOffen;
  std::vector<int> taktIndex;
};

TEST(Balkengruppen, GruppeOffenAmTaktende) {
  // In the first row, a quarter and an eighth make 3/8. The next quarter would overflow 2/4, so it
  // moves to bar 1 and the eighth, ending inside a beat, is marked open. In the second row, the
  // quarter ends on a beat and stays closed even though the half moves on.
  const std::vector<OffenFall> fälle = {
      {"last note ends inside a beat, next note overflows", {N(4), N(8), N(4)}, {0, 1, 0}, {0, 0, 1}},
      {"short bar ending on a beat", {N(4), N(2)}, {0, 0}, {0, 1}},
      {"a whole-bar note after an open bar", {N(4), N(8), N(2), N(4)}, {0, 1, 0, 0}, {0, 0, 1, 2}},
      {"the line's last note", {N(4), N(8)}, {0, 0}, {0, 0}},
  };
  for (const OffenFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    std::vector<Note> noten = f.noten;
    for (Note& n : noten) n.gruppeOffen = true;  // stale values from an earlier run
    Setze(d, 0, noten);
    layout::NotenNeuBerechnen(d, 0);
    int anzahl = static_cast<int>(noten.size());
    EXPECT_EQ(Werte(d, anzahl, &Note::gruppeOffen), f.gruppeOffen);
    EXPECT_EQ(Werte(d, anzahl, &Note::taktIndex), f.taktIndex);
  }
  // The open note closes its own group and loses its beam.
  dokument::Dokument d = Dok();
  Setze(d, 0, {N(4), N(8), N(4)});
  layout::NotenNeuBerechnen(d, 0);
  // gruppenAnfang 1 points at the note itself: it forms a group of one.
  EXPECT_EQ(d.komposition.noten[0][1].gruppenAnfang, 1);
  EXPECT_EQ(d.komposition.noten[0][1].verbunden, 0);
}

struct ZeichenFall {
  std::string name;
  std::function<void(model::Linie&)> setzen;
  float dx;     // shift of bar 1's first note
  float draum;  // change of bar 1's note room
};

TEST(Taktanfang, ZeichenVerschiebenNotenUndVerkleinernDenRaum) {
  // 2/4, bars of 40 mm: bar 1 starts at 40; first note at 40 + erstenote, room 40 - 1 - 0.5.
  const float x0 = 42, raum0 = 38.5f;
  // The rows show that signs at the start shift the note and shrink the room by the same amount,
  // while a sign at the end only shrinks the room. A previous end of 2 combined with an own start
  // of 1 gives the same 2.6 as the start alone, so the two shifts do not add up.
  const std::vector<ZeichenFall> fälle = {
      {"plain", [](model::Linie&) {}, 0, 0},
      {"repeat sign at the start", [](model::Linie& l) { l.takte[1].beginn = 1; }, 2.6f, -2.6f},
      {"double bar at the start", [](model::Linie& l) { l.takte[1].beginn = 2; }, 1.1f, -1.1f},
      {"repeat sign at the end", [](model::Linie& l) { l.takte[1].ende = 1; }, 0, -2.6f},
      {"double bar at the end", [](model::Linie& l) { l.takte[1].ende = 2; }, 0, -1.1f},
      {"time signature shown",
       [](model::Linie& l) {
         l.takte[0].taAnzeigen = true;
         l.takte[1].taAnzeigen = true;
       },
       2, -2},
      {"previous bar ends with a sign", [](model::Linie& l) { l.takte[0].ende = 1; }, 0.5f, -0.5f},
      {"previous end and own start",
       [](model::Linie& l) {
         l.takte[0].ende = 2;
         l.takte[1].beginn = 1;
       },
       2.6f, -2.6f},
  };
  for (const ZeichenFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    f.setzen(d.komposition.linien[0]);
    Setze(d, 0, {N(2), N(4), N(4)});
    layout::NotenNeuBerechnen(d, 0);
    const auto& noten = d.komposition.noten[0];
    const model::Takt& takt1 = d.komposition.linien[0].takte[1];
    // The half in bar 0 stands at erstenote whatever bar 1 carries.
    EXPECT_FLOAT_EQ(noten[0].posX, 2);
    EXPECT_FLOAT_EQ(noten[1].posX, x0 + f.dx);
    EXPECT_FLOAT_EQ(takt1.notenBreite, raum0 + f.draum);
    // A quarter takes half of a 2/4 bar's room.
    EXPECT_FLOAT_EQ(noten[2].posX, x0 + f.dx + (raum0 + f.draum) / 2);
    // Index 3 equals anzNoten: the run also places the slot after the last note, at the end of bar
    // 1's room.
    EXPECT_FLOAT_EQ(noten[3].posX, x0 + f.dx + (raum0 + f.draum));
    EXPECT_EQ(takt1.ersteNote, 1);
    // The first note copies its own bar's beginn and the previous bar's ende.
    EXPECT_EQ(noten[1].taktBeginn, takt1.beginn);
    EXPECT_EQ(noten[1].vorigesTaktEnde, d.komposition.linien[0].takte[0].ende);
    EXPECT_TRUE(noten[1].taktAnfang);
    EXPECT_FALSE(noten[2].taktAnfang);
  }
}

TEST(Taktanfang, EigeneBreiteUndTaktart) {
  dokument::Dokument d = Dok();
  model::Linie& l = d.komposition.linien[0];
  l.takte[1].breiteBool = true;
  l.takte[1].breite = 60;
  l.takte[1].taBool = true;
  l.takte[1].zaehler = 3;
  l.takte[1].nenner = 8;
  Setze(d, 0, {N(2), N(8), N(8), N(8), N(4)});
  layout::NotenNeuBerechnen(d, 0);
  const auto& noten = d.komposition.noten[0];
  // The line width is the sum of the four bars: 40 + 60 + 40 + 40 = 180.
  EXPECT_FLOAT_EQ(l.linienBreite, 180);
  // Bar 1's room is its own width 60, less 1 and 0.5, the same deductions as raum0.
  EXPECT_FLOAT_EQ(l.takte[1].notenBreite, 58.5f);
  EXPECT_FLOAT_EQ(noten[1].posX, 42);
  EXPECT_FLOAT_EQ(noten[2].posX, 42 + 58.5f / 3);  // an eighth is a third of 3/8
  // The three eighths fill bar 1's 3/8, so the quarter opens bar 2.
  EXPECT_EQ(noten[4].taktIndex, 2);
  EXPECT_FLOAT_EQ(noten[4].posX, 102);  // bar 2 starts at 40 + 60
  EXPECT_EQ(Werte(d, 5, &Note::gruppenAnfang), (std::vector<int>{-1, -1, -1, 1, -1}));
  // posInLinie counts whole notes from bar 0's start. Bars 0 and 1 hold 2/4 + 3/8 = 7/8 = 0.875.
  EXPECT_DOUBLE_EQ(noten[4].posInLinie, 0.875);
}

TEST(Auftakt, StehtLinksVomErstenTaktRueckwaertsGelegt) {
  dokument::Dokument d = Dok();
  Note alt = Auftakt(N(8));
  // The stale taktIndex and gruppeOffen must be reset by the run, as checked below.
  alt.gruppeOffen = true;  // stale from a time it ended a bar
  alt.taktIndex = 3;
  Setze(d, 0, {alt, Auftakt(N(8)), N(4), N(4)});
  layout::NotenNeuBerechnen(d, 0);
  const auto& noten = d.komposition.noten[0];
  // An eighth in 2/4 over bar 0's full 40 mm is 10 mm, walked left from erstenote.
  EXPECT_FLOAT_EQ(noten[1].posX, -8);
  EXPECT_FLOAT_EQ(noten[0].posX, -18);
  EXPECT_FLOAT_EQ(noten[2].posX, 2);
  // Bar 0's room is 40 - 1 - 0.5 = 38.5, so the second quarter stands at 2 + 38.5 / 2 = 21.25.
  EXPECT_FLOAT_EQ(noten[3].posX, 21.25f);
  EXPECT_FLOAT_EQ(noten[4].posX, 40.5f);  // the slot after the last note
  // Upbeat notes get taktIndex -1 and are not bar starts. Bar 0's first note is index 2, which
  // also becomes takte[0].ersteNote.
  EXPECT_EQ(Werte(d, 4, &Note::taktIndex), (std::vector<int>{-1, -1, 0, 0}));
  EXPECT_EQ(Werte(d, 4, &Note::taktAnfang), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(Werte(d, 4, &Note::gruppeOffen), (std::vector<int>{0, 0, 0, 0}));
  // The beam never runs from the upbeat into bar 0.
  EXPECT_EQ(Verbunden(d, 2), (std::vector<bool>{true, false}));
  // Negative positions count back from bar 0's start: the two eighths sit at -2/8 and -1/8 of a
  // whole.
  EXPECT_DOUBLE_EQ(noten[0].posInLinie, -0.25);
  EXPECT_DOUBLE_EQ(noten[1].posInLinie, -0.125);
  EXPECT_DOUBLE_EQ(noten[3].posInLinie, 0.25);
  EXPECT_EQ(d.komposition.linien[0].takte[0].ersteNote, 2);
}

TEST(Auftakt, SlotNachDerLetztenNoteOhneTakt) {
  for (bool nurAuftakt : {false, true}) {
    SCOPED_TRACE(nurAuftakt);
    dokument::Dokument d = Dok();
    if (nurAuftakt) Setze(d, 0, {Auftakt(N(8))});
    // With no notes, the slot is index 0; with one upbeat note, it is index 1. The preset 99 shows
    // the run overwrites it.
    d.komposition.noten[0][d.komposition.linien[0].anzNoten].posX = 99;
    layout::NotenNeuBerechnen(d, 0);
    // Where the first note of bar 0 would stand, as CursorHome expects.
    EXPECT_FLOAT_EQ(d.komposition.noten[0][d.komposition.linien[0].anzNoten].posX, 2);
  }
}

struct LautFall {
  std::string name;
  std::vector<Note> noten;
  std::vector<int> lautstaerke;
};

Note Dyn(const char* dynamik, bool auftakt = false) {
  Note n = N(4);
  n.Dynamik = dynamik;
  n.auftakt = auftakt;
  return n;
}

TEST(Lautstaerke, TraegtDieLetzteDynamikWeiter) {
  // Each loudness is the option entry for the dynamic times 1.27, rounded. For example, mf takes
  // entry 3, 40, giving 50.8 and then 51. The upbeat is walked from its last note back, starting
  // at mf, so note 1 gets 51 and note 0 gets ff. The bars then go on from ff.
  const std::vector<LautFall> fälle = {
      {"starts at mf", {Dyn(""), Dyn("")}, {51, 51}},
      {"each mark sets the carry",
       {Dyn(""), Dyn("f"), Dyn(""), Dyn("pp"), Dyn(""), Dyn("ff"), Dyn("mp"), Dyn("p")},
       {51, 64, 64, 13, 13, 76, 38, 25}},
      {"an unknown text takes the carry", {Dyn("p"), Dyn("sfz")}, {25, 25}},
      {"the upbeat is walked backwards", {Dyn("ff", true), Dyn("", true), Dyn("")}, {76, 51, 76}},
  };
  for (const LautFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    Setze(d, 0, f.noten);
    layout::NotenNeuBerechnen(d, 0);
    EXPECT_EQ(Werte(d, static_cast<int>(f.noten.size()), &Note::lautstaerke), f.lautstaerke);
  }
}

TEST(Lautstaerke, GerundetZurGeradenZahl) {
  dokument::Dokument d = Dok();
  // 50 × 1.27 = 63.5 rounds to the even 64, and 150 × 1.27 = 190.5 rounds to the even 190.
  d.optionen.midi_dynamiklautstärke[3] = 50;   // 63.5
  d.optionen.midi_dynamiklautstärke[4] = 150;  // 190.5, not limited to 127
  Setze(d, 0, {Dyn(""), Dyn("f")});
  layout::NotenNeuBerechnen(d, 0);
  EXPECT_EQ(Werte(d, 2, &Note::lautstaerke), (std::vector<int>{64, 190}));
}

TEST(Lautstaerke, UeberLinienNurImLaufUeberMehrereLinien) {
  dokument::Dokument d = Dok(3);
  Setze(d, 0, {Dyn(""), Dyn("p")});
  Setze(d, 1, {Dyn(""), Dyn("f")});
  Setze(d, 2, {Dyn("")});
  auto erste = [&d](int linie) { return d.komposition.noten[linie][0].lautstaerke; };

  layout::NotenNeuBerechnen(d, -1);
  EXPECT_EQ(erste(1), 25);
  EXPECT_EQ(erste(2), 64);

  // A run over one line starts again at mf (51).
  layout::NotenNeuBerechnen(d, 1);
  EXPECT_EQ(erste(1), 51);

  // A sequencer range starts at mf on its first line and carries from there.
  layout::NotenNeuBerechnen(d, -1);
  // AlleLinienNeuBerechnen takes the first and the last line of the range.
  layout::AlleLinienNeuBerechnen(d, 1, 2);
  EXPECT_EQ(erste(1), 51);
  EXPECT_EQ(erste(2), 64);
}

struct CrescFall {
  std::string name;
  std::vector<Note> noten;
  std::vector<int> crescEndeIndex;
};

Note Cresc(bool beginn, bool ende, bool auftakt = false) {
  Note n = N(8);
  n.crescBeginn = beginn;
  n.crescEnde = ende;
  n.auftakt = auftakt;
  return n;
}

TEST(Verknuepfungen, CrescendoZurNaechstenSpaeterenEndnote) {
  // crescEndeIndex is set on a start note and points at the next end strictly after it. In the
  // third row, note 1 is both an end and a start, so note 0 links to 1 and note 1 links to 2. The
  // stale value 7 is always overwritten, with -1 where no end follows.
  const Note o = Cresc(false, false);
  const std::vector<CrescFall> fälle = {
      {"simple span", {Cresc(true, false), o, Cresc(false, true), o}, {2, -1, -1, -1}},
      {"two starts share the first end", {Cresc(true, false), Cresc(true, false), Cresc(false, true)}, {2, 2, -1}},
      {"an end that starts the next span", {Cresc(true, false), Cresc(true, true), Cresc(false, true)}, {1, 2, -1}},
      {"a start without end", {Cresc(true, false), o, o}, {-1, -1, -1}},
      {"an end before the start does not count", {Cresc(false, true), Cresc(true, false)}, {-1, -1}},
      {"inside the upbeat", {Cresc(true, false, true), Cresc(false, true, true), o}, {1, -1, -1}},
      {"from the upbeat into the bars", {Cresc(true, false, true), o, Cresc(false, true)}, {2, -1, -1}},
  };
  for (const CrescFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    std::vector<Note> noten = f.noten;
    for (Note& n : noten) n.crescEndeIndex = 7;  // stale
    Setze(d, 0, noten);
    layout::NotenNeuBerechnen(d, 0);
    EXPECT_EQ(Werte(d, static_cast<int>(noten.size()), &Note::crescEndeIndex), f.crescEndeIndex);
  }
}

TEST(Verknuepfungen, TeilungsgruppenJeAuftaktUndTakte) {
  // teilungEndeIndex links a group's first note (teilung 1) to its last (teilung 2). Upbeat and
  // bars are matched separately, so an upbeat start finds no end in bar 0. A start followed by
  // another start loses its link to the later one.
  const std::vector<CrescFall> fälle = {
      {"two triplets", {Triole(1), Triole(3), Triole(2), Triole(1), Triole(3), Triole(2)}, {2, -1, -1, 5, -1, -1}},
      {"a group inside the upbeat", {Auftakt(Triole(1)), Auftakt(Triole(2)), N(4)}, {1, -1, -1}},
      {"no group across the first bar line", {Auftakt(Triole(1)), Auftakt(Triole(3)), Triole(2)}, {-1, -1, -1}},
      {"a start without its end is replaced", {Triole(1), Triole(1), Triole(2)}, {-1, 2, -1}},
      {"the same backwards in the upbeat",
       {Auftakt(Triole(1)), Auftakt(Triole(1)), Auftakt(Triole(2)), N(4)},
       {-1, 2, -1, -1}},
  };
  for (const CrescFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    Setze(d, 0, f.noten);
    layout::NotenNeuBerechnen(d, 0);
    EXPECT_EQ(Werte(d, static_cast<int>(f.noten.size()), &Note::teilungEndeIndex), f.crescEndeIndex);
  }
}

TEST(KleineNote, RaumNachWertUndVorschlaegen) {
  dokument::Dokument d = Dok();
  Note klein = N(4);
  klein.nenner_klein = 8;
  Note punktiert = klein;
  punktiert.punkte_klein = 1;
  Note vorschlag = N(4);
  vorschlag.vorschlaege = 1;
  Setze(d, 0, {vorschlag, klein, punktiert, vorschlag});
  layout::NotenNeuBerechnen(d, 0);
  const auto& noten = d.komposition.noten[0];
  // In 2/4 over the bar's full 40 mm: a sixteenth is 5 mm, an eighth 10 mm.
  EXPECT_FLOAT_EQ(noten[0].kleineNoteBreite, 5);
  // The small eighth is 10 mm × 0.9 - 1 = 8. The dotted one is 15 mm × 0.9 - 1 = 12.5.
  EXPECT_FLOAT_EQ(noten[1].kleineNoteBreite, 10 * 0.9f - 1);
  EXPECT_FLOAT_EQ(noten[2].kleineNoteBreite, 15 * 0.9f - 1);
  EXPECT_FLOAT_EQ(noten[3].kleineNoteBreite, 0);  // grace notes count only on note 0
}

TEST(Ueberlauf, NotenJenseitsDerTaktSlotsNachDemLinienende) {
  struct Fall {
    int anzTakte;
    float linienEnde;
  };
  // In 1/4 with 5 mm bars, each quarter fills a bar. 51 bars give a line end of 255, and 4 bars
  // give 20.
  for (Fall f : {Fall{51, 255}, Fall{4, 20}}) {
    SCOPED_TRACE(f.anzTakte);
    dokument::Dokument d = Dok(1, 1, 4);  // one quarter per bar
    model::Linie& l = d.komposition.linien[0];
    l.anzTakte = static_cast<int16_t>(f.anzTakte);
    l.taktBreite = 5;
    Setze(d, 0, Viele(60, N(4)));
    layout::NotenNeuBerechnen(d, 0);
    const auto& noten = d.komposition.noten[0];
    EXPECT_FLOAT_EQ(l.linienBreite, f.linienEnde);
    for (int i = 0; i <= 50; ++i) {
      EXPECT_EQ(noten[i].taktIndex, i);
      EXPECT_TRUE(noten[i].taktAnfang);
      EXPECT_EQ(l.takte[i].ersteNote, i);
      // Bars past anzTakte pile up at the line's end.
      if (i >= f.anzTakte) {
        // The pile-up sits at the line end plus erstenote 2.
        EXPECT_FLOAT_EQ(noten[i].posX, f.linienEnde + 2);
      }
    }
    // Notes 51 to 59 find no further bar, so they stay in bar 50 without beams or groups but still
    // move to the right one after another.
    for (int i = 51; i < 60; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(noten[i].taktIndex, 50);
      EXPECT_FALSE(noten[i].taktAnfang);
      EXPECT_GE(noten[i].posX, f.linienEnde + 2);
      EXPECT_GT(noten[i].posX, noten[i - 1].posX);
      EXPECT_EQ(noten[i].verbunden, 0);
      EXPECT_EQ(noten[i].gruppenAnfang, -1);
      EXPECT_FALSE(noten[i].gruppeOffen);
    }
    EXPECT_GT(noten[60].posX, noten[59].posX);
  }
}

struct DefektFall {
  std::string name;
  std::function<void(dokument::Dokument&)> verderben;
};

TEST(Ueberlauf, BeschaedigteWerteBleibenImBereich) {
  // Each row damages one value before both kinds of run. The test only checks that bar indices and
  // note links stay inside their arrays, not what the layout looks like.
  const std::vector<DefektFall> fälle = {
      {"time signature 0/4", [](dokument::Dokument& d) { d.komposition.linien[0].zaehler = 0; }},
      {"time signature 4/0", [](dokument::Dokument& d) { d.komposition.linien[0].nenner = 0; }},
      {"negative time signature", [](dokument::Dokument& d) { d.komposition.linien[0].zaehler = -3; }},
      {"note value 1/0",
       [](dokument::Dokument& d) {
         for (Note& n : d.komposition.noten[0]) n.nenner = 0;
       }},
      {"negative note values",
       [](dokument::Dokument& d) {
         for (Note& n : d.komposition.noten[0]) n.nenner = -4;
       }},
      {"notes without length",
       [](dokument::Dokument& d) {
         for (Note& n : d.komposition.noten[0]) {
           n.teilung = 3;
           n.teilung_n = 0;
           n.teilung_z = 1;
         }
       }},
      {"huge note over a tiny beat",
       [](dokument::Dokument& d) {
         model::Linie& l = d.komposition.linien[0];
         l.zaehler = 1;
         l.nenner = 32767;
         for (Note& n : d.komposition.noten[0]) {
           n.teilung = 3;
           n.teilung_n = 32767;
           n.teilung_z = 1;
         }
       }},
      {"note count above 300", [](dokument::Dokument& d) { d.komposition.linien[0].anzNoten = 400; }},
      {"negative note count", [](dokument::Dokument& d) { d.komposition.linien[0].anzNoten = -5; }},
      {"no bars", [](dokument::Dokument& d) { d.komposition.linien[0].anzTakte = 0; }},
      {"bar count above 51", [](dokument::Dokument& d) { d.komposition.linien[0].anzTakte = 99; }},
      {"line count above the arrays", [](dokument::Dokument& d) { d.komposition.anzLinien = 9; }},
      {"stale group links",
       [](dokument::Dokument& d) {
         for (Note& n : d.komposition.noten[0]) n.gruppenAnfang = 999;
       }},
  };
  for (const DefektFall& f : fälle) {
    SCOPED_TRACE(f.name);
    dokument::Dokument d = Dok();
    // Every seventh note starts a crescendo and a tuplet, so the link fields have starts to work
    // from.
    std::vector<Note> noten = Viele(300, N(16));
    for (size_t i = 0; i < noten.size(); i += 7) {
      noten[i].crescBeginn = true;
      noten[i].teilung = 1;
    }
    Setze(d, 0, noten);
    f.verderben(d);
    layout::NotenNeuBerechnen(d, -1);
    layout::AlleLinienNeuBerechnen(d, 0, 99);
    // Some rows set anzNoten to 400 or -5, so the count of notes checked is clamped to 0..300.
    const int anz = std::clamp<int>(d.komposition.linien[0].anzNoten, 0, 300);
    for (int i = 0; i < anz; ++i) {
      const Note& n = d.komposition.noten[0][i];
      ASSERT_GE(n.taktIndex, -1) << i;
      ASSERT_LT(n.taktIndex, model::kMaxTakte) << i;
      ASSERT_GE(n.gruppenAnfang, -1) << i;
      ASSERT_LE(n.gruppenAnfang, i) << i;
      ASSERT_GE(n.crescEndeIndex, -1) << i;
      ASSERT_LT(n.crescEndeIndex, anz) << i;
      ASSERT_GE(n.teilungEndeIndex, -1) << i;
      ASSERT_LT(n.teilungEndeIndex, anz) << i;
    }
  }
}

TEST(Lauf, LinieAusserhalbAendertNichts) {
  for (int linie : {1, 5, -2}) {
    SCOPED_TRACE(linie);
    dokument::Dokument d = Dok();
    Setze(d, 0, {N(4), N(8)});
    const model::Komposition vorher = d.komposition;
    layout::NotenNeuBerechnen(d, linie);
    layout::LinienBreiteNeuBerechnen(d, linie);
    layout::NotenVerbindungenAufheben(d, linie);
    EXPECT_EQ(d.komposition, vorher);
  }
  // A default document has no lines; both kinds of run must accept it.
  dokument::Dokument leer;
  layout::NotenNeuBerechnen(leer, -1);
  layout::AlleLinienNeuBerechnen(leer, 0, 3);
  EXPECT_EQ(leer.komposition.anzLinien, 0);
}

TEST(Lauf, BereichGleichtDemLaufUeberAlleLinien) {
  dokument::Dokument a = Dok(3);
  Setze(a, 0, {Auftakt(Dyn("p")), N(8), N(8), Cresc(true, false), Dyn("f"), Cresc(false, true)});
  Setze(a, 1, {Triole(1), Triole(3), Triole(2), N(4), Pause(8), N(8), N(2)});
  Setze(a, 2, Viele(40, N(16)));
  a.komposition.linien[1].takte[1].beginn = 1;
  dokument::Dokument b = a;
  layout::NotenNeuBerechnen(a, -1);
  // The range -4..10 covers more than the three lines and must give the same result as -1.
  layout::AlleLinienNeuBerechnen(b, -4, 10);
  EXPECT_EQ(a.komposition, b.komposition);
  // A second run gives the same result: nothing depends on what the previous run left.
  layout::NotenNeuBerechnen(b, -1);
  EXPECT_EQ(a.komposition, b.komposition);
}

// Random lines of plausible notation, for comparing the two arithmetics of the bar filling.
dokument::Dokument Zufallskomposition(unsigned saat) {
  std::mt19937 zufall(saat);
  // wahl(n) gives 0..n-1 by taking the generator's output modulo n.
  auto wahl = [&zufall](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  const std::vector<model::Taktart> taktarten = {{2, 4}, {3, 4}, {4, 4},  {5, 4}, {6, 8}, {3, 8},
                                                 {9, 8}, {7, 8}, {12, 8}, {2, 2}, {1, 4}};
  const int nenner[] = {1, 2, 4, 8, 8, 8, 16, 16, 32};
  const char* dynamiken[] = {"", "", "", "", "pp", "p", "mp", "mf", "f", "ff"};
  dokument::Dokument d = Dok(6);
  for (int li = 0; li < 6; ++li) {
    model::Linie& l = d.komposition.linien[li];
    model::Taktart ta = taktarten[wahl(static_cast<int>(taktarten.size()))];
    l.zaehler = ta.zaehler;
    l.nenner = ta.nenner;
    l.anzTakte = static_cast<int16_t>(1 + wahl(51));
    for (model::Takt& t : l.takte) {
      // Four times in six the sign is 0; otherwise it is drawn from 0..2, which can also be 0.
      t.beginn = static_cast<int16_t>(wahl(6) < 4 ? 0 : wahl(3));
      t.ende = static_cast<int16_t>(wahl(6) < 4 ? 0 : wahl(3));
      t.taAnzeigen = wahl(5) == 0;
      t.breiteBool = wahl(4) == 0;
      t.breite = static_cast<int16_t>(20 + wahl(40));
      if (wahl(6) == 0) {
        model::Taktart eigene = taktarten[wahl(static_cast<int>(taktarten.size()))];
        t.taBool = true;
        t.zaehler = eigene.zaehler;
        t.nenner = eigene.nenner;
      }
    }
    // Up to 300 notes, of which the first 0 to 3 become upbeat.
    int anzahl = wahl(301);
    int auftakt = wahl(4);
    std::vector<Note> noten;
    while (static_cast<int>(noten.size()) < anzahl) {
      // A tuplet needs room for at least three notes. A group of five can still be cut short at
      // anzahl, leaving a start without its end.
      if (wahl(8) == 0 && static_cast<int>(noten.size()) + 3 <= anzahl) {
        int z = wahl(2) == 0 ? 3 : 5;
        for (int k = 0; k < z && static_cast<int>(noten.size()) < anzahl; ++k) {
          // Index 3 + wahl(4) picks from 8, 8, 8 and 16.
          Note n = N(nenner[3 + wahl(4)]);
          n.teilung = static_cast<int16_t>(k == 0 ? 1 : k == z - 1 ? 2 : 3);
          n.teilung_z = static_cast<int16_t>(z);
          n.teilung_n = static_cast<int16_t>(z == 3 ? 2 : 4);
          noten.push_back(n);
        }
        continue;
      }
      Note n = N(nenner[wahl(9)], wahl(5) == 0 ? 1 + wahl(2) : 0);
      n.pause = wahl(7) == 0 ? 1 : 0;
      n.Dynamik = dynamiken[wahl(10)];
      n.crescBeginn = wahl(9) == 0;
      n.crescEnde = wahl(9) == 0;
      n.nenner_klein = static_cast<int16_t>(wahl(10) == 0 ? 8 : 0);
      n.vorschlaege = static_cast<int16_t>(wahl(12) == 0 ? 1 : 0);
      noten.push_back(n);
    }
    for (int i = 0; i < auftakt && i < anzahl; ++i) noten[i].auftakt = true;
    Setze(d, li, noten);
  }
  return d;
}

TEST(Rechnung, TicksGleichenDenBruechen) {
  for (unsigned saat = 1; saat <= 40; ++saat) {
    SCOPED_TRACE(saat);
    // Copying before either run gives both arithmetics the same input for each seed.
    dokument::Dokument ticks = Zufallskomposition(saat);
    dokument::Dokument brüche = ticks;
    layout::NotenNeuBerechnen(ticks, -1);
    // The flag is global, so it is reset right after the fraction run, before the assertion can
    // end the test.
    layout::intern::nurNWert = true;
    layout::NotenNeuBerechnen(brüche, -1);
    layout::intern::nurNWert = false;
    ASSERT_EQ(ticks.komposition, brüche.komposition);
  }
}

}  // namespace
