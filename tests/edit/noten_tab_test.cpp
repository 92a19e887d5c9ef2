// The note tab both ways: what notes show in its lists and check boxes, notes built from it,
// and "Übernehmen" on a selection of mixed values, which leaves the differing values alone.
#include <functional>
#include <string>

#include "edit/noten_tab.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using edit::Häkchen;
using edit::NotenTab;
using model::Note;
using notentest::Gespeichert;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;

// The tab of one note (equal flags all set).
NotenTab TabVon(const Note& n, int anzSeiten = 2) {
  // Builds a state marked as holding a note, with every "equal" flag set, so
  // NotenEigenschaftenSetzen fills each list and box from this one note and shows none of them as
  // mixed.
  edit::NotenStand s;
  s.note = true;
  s.werte = n;
  // Fifteen flags, all true: no field counts as differing, so no box turns grey and no list is
  // blanked for being mixed.
  s.gleich = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
  return edit::NotenEigenschaftenSetzen(s, anzSeiten);
}

// Each case starts from a default note, changes one field and checks the index of one list; -1 is
// expected where the note holds a value the list has no entry for.
TEST_F(NotenTest, EineNoteImNotenTab) {
  struct Fall {
    const char* name;
    std::function<void(Note&)> note;
    std::function<int(const NotenTab&)> feld;
    int index;
    // Most cases use two sides; the side cases use 1 or 4 because the side list maps differently
    // per count.
    int anzSeiten = 2;
  };
  const auto art = [](const NotenTab& t) { return t.Art; };
  const auto wert = [](const NotenTab& t) { return t.Notenwert; };
  const auto seite = [](const NotenTab& t) { return t.Seite; };
  const auto ruf = [](const NotenTab& t) { return t.RufVorschläge; };
  const auto klein = [](const NotenTab& t) { return t.WertKleineNote; };
  const auto dyn = [](const NotenTab& t) { return t.Dynamik; };
  const auto dynKlein = [](const NotenTab& t) { return t.DynamikKlein; };
  // From the cases: with one side, seite -1 shows entry 0 and seite 1 shows none; with four sides,
  // seite 2 shows entry 3; rollen 4 gives ruf entry 7, but with vorschlaege 3 set too the entry is
  // 3, so grace notes win over the roll.
  const Fall fälle[] = {
      {"Doublé", [](Note& n) { n.Art = 2; }, art, 2},
      {"Art fremd", [](Note& n) { n.Art = 5; }, art, -1},
      {"Ganze", [](Note& n) { n.nenner = 1; }, wert, 0},
      {"32-tel", [](Note& n) { n.nenner = 32; }, wert, 5},
      {"Wert fremd", [](Note& n) { n.nenner = 64; }, wert, -1},
      {"links", [](Note& n) { n.seite = 1; }, seite, 1},
      {"beide Seiten", [](Note& n) { n.seite = 0; }, seite, -1},
      {"eine Tonhöhe", [](Note& n) { n.seite = -1; }, seite, 0, 1},
      {"eine Tonhöhe links", [](Note& n) { n.seite = 1; }, seite, -1, 1},
      {"vier Tonhöhen", [](Note& n) { n.seite = 2; }, seite, 3, 4},
      {"ohne Ruf", [](Note&) {}, ruf, 0},
      {"Vorschläge vor Ruf", [](Note& n) { n.vorschlaege = 3, n.rollen = 4; }, ruf, 3},
      {"5er Ruf", [](Note& n) { n.rollen = 4; }, ruf, 7},
      {"17er Ruf", [](Note& n) { n.rollen = 16; }, ruf, 13},
      {"19er Ruf", [](Note& n) { n.rollen = 18; }, ruf, 14},
      {"33er Ruf", [](Note& n) { n.rollen = 32; }, ruf, 21},
      {"Ruf ungerade", [](Note& n) { n.rollen = 5; }, ruf, -1},
      {"keine kleine Note", [](Note& n) { n.punkte_klein = 2; }, klein, 0},
      {"1/4", [](Note& n) { n.nenner_klein = 4; }, klein, 1},
      {"1/8..", [](Note& n) { n.nenner_klein = 8, n.punkte_klein = 2; }, klein, 6},
      {"1/4. Schlepp", [](Note& n) { n.nenner_klein = 4, n.punkte_klein = 1, n.schlepp_klein = 1; }, klein, 8},
      {"1/8.. Schlepp", [](Note& n) { n.nenner_klein = 8, n.punkte_klein = 2, n.schlepp_klein = 1; }, klein, 12},
      {"kleine Note fremd", [](Note& n) { n.nenner_klein = 8, n.punkte_klein = 3; }, klein, -1},
      {"ohne Dynamik", [](Note&) {}, dyn, 0},
      {"mf", [](Note& n) { n.Dynamik = "mf"; }, dyn, 4},
      {"Dynamik fremd", [](Note& n) { n.Dynamik = "sfz"; }, dyn, -1},
      {"kleine ff", [](Note& n) { n.dynamik_klein = "ff"; }, dynKlein, 6},
  };
  // SCOPED_TRACE puts the case name on any failure, because all cases share one EXPECT.
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    Note n;
    f.note(n);
    EXPECT_EQ(f.feld(TabVon(n, f.anzSeiten)), f.index);
  }
  // Set flags must show as An and unset ones as Aus; with a single note, Grau never appears.
  Note n;
  n.betont = 1;
  n.fermate = true;
  const NotenTab t = TabVon(n);
  EXPECT_EQ(t.betont, Häkchen::An);
  EXPECT_EQ(t.fermate, Häkchen::An);
  EXPECT_EQ(t.pause, Häkchen::Aus);
  EXPECT_EQ(t.gebunden, Häkchen::Aus);
}

// Every entry read back gives the note that shows it again.
TEST_F(NotenTest, NotenTabHinUndZurück) {
  // For 1, 2 and 4 sides, every ruf entry, small-note entries 0 to 12 and each side: reading the
  // tab into a note and building the tab back must give the same tab.
  for (int anz : {1, 2, 4}) {
    NotenTab t;
    t.anzSeiten = anz;
    // The other fields stay fixed, so a failure points to the three varied lists.
    t.Art = 1, t.Notenwert = 3, t.Punkte = 0, t.Dynamik = 2, t.DynamikKlein = 0, t.Seite = 0;
    t.gebunden = t.auftakt = t.betont = t.fermate = t.pause = t.vorigeLinie = Häkchen::Aus;
    for (int ruf = 0; ruf < edit::kRufVorschlagEinträge; ++ruf) {
      for (int klein = 0; klein <= 12; ++klein) {
        for (int seite = 0; seite < anz; ++seite) {
          t.RufVorschläge = ruf, t.WertKleineNote = klein, t.Seite = seite;
          Note n;
          // seite1 has no entry in the tab, so reading must leave it as the note had it.
          n.seite1 = 2;
          const Note gelesen = edit::NotenEigenschaftenLesen(t, n);
          EXPECT_EQ(TabVon(gelesen, anz), t) << anz << " " << ruf << " " << klein << " " << seite;
          EXPECT_EQ(gelesen.seite1, 2);
        }
      }
    }
  }
}

// A default tab read onto a note with nenner 0 and both sides; fields the tab leaves unchosen keep
// the note's values.
TEST_F(NotenTest, NotenTabLesen) {
  Note n;
  n.nenner = 0;
  n.seite = 0;
  n.Dynamik = "sfz";
  n.rollen = 6;
  n.gebunden = true;
  NotenTab t;
  t.anzSeiten = 4;
  // Nothing chosen: only what may never be 0 changes.
  Note gelesen = edit::NotenEigenschaftenLesen(t, n);
  EXPECT_EQ(gelesen.nenner, 4);
  EXPECT_EQ(gelesen.seite, -1);
  EXPECT_EQ(gelesen.Dynamik, "sfz");
  EXPECT_EQ(gelesen.rollen, 6);
  EXPECT_TRUE(gelesen.gebunden);
  // Both sides of a two-pitch instrument stay.
  t.anzSeiten = 2;
  // With two sides, seite 0 is a real choice and stays; with four sides it became -1.
  EXPECT_EQ(edit::NotenEigenschaftenLesen(t, n).seite, 0);

  // Ruf entry 5 sets vorschlaege 5 and clears rollen; entry 21 sets rollen 32 and clears
  // vorschlaege, the reverse of the rollen 32 case above.
  t.RufVorschläge = 5;
  t.pause = Häkchen::An;
  t.gebunden = Häkchen::Aus;
  gelesen = edit::NotenEigenschaftenLesen(t, n);
  EXPECT_EQ(gelesen.vorschlaege, 5);
  EXPECT_EQ(gelesen.rollen, 0);
  EXPECT_EQ(gelesen.pause, 1);
  EXPECT_FALSE(gelesen.gebunden);
  t.RufVorschläge = 21;
  gelesen = edit::NotenEigenschaftenLesen(t, gelesen);
  EXPECT_EQ(gelesen.vorschlaege, 0);
  EXPECT_EQ(gelesen.rollen, 32);
}

// A selection of mixed values: those lists show no entry, those boxes are grey, and
// "Übernehmen" of a changed value leaves the differing ones as each note has them.
TEST_F(NotenTest, GemischteSelektionÜbernehmen) {
  // The selection covers notes 1 to 3 (values 8, 4, 16), which differ in value, dynamics (p, ff,
  // none), roll and fermata but share Art 1, betont and no dots.
  Dokument d = MitWerten({4, 8, 4, 16, 4});
  auto& z = d.komposition.noten[0];
  z[1].Dynamik = "p";
  z[2].Dynamik = "ff";
  z[2].fermate = true;
  z[1].Art = z[2].Art = z[3].Art = 1;
  z[3].rollen = 4;
  z[1].betont = z[2].betont = z[3].betont = 1;
  // Layout is computed again after the direct field writes, before the cursor is placed.
  layout::NotenNeuBerechnen(d, -1);
  Setzen(d, 1, 4);
  // The start is taken with the selection already active, because AllesZurück expects it back
  // after undo.
  const model::Komposition start = d.komposition;

  NotenTab t = edit::NotenEigenschaftenSetzen(d);
  EXPECT_EQ(t.Notenwert, -1);
  EXPECT_EQ(t.Dynamik, -1);
  EXPECT_EQ(t.RufVorschläge, -1);
  EXPECT_EQ(t.fermate, Häkchen::Grau);
  EXPECT_EQ(t.Art, 1);
  EXPECT_EQ(t.betont, Häkchen::An);
  EXPECT_EQ(t.Punkte, 0);

  // Only Art and pause are changed; notes 1 to 3 must take just these, keep their own differing
  // values and leave notes 0 and 4 untouched.
  t.Art = 2;
  t.pause = Häkchen::An;
  edit::NoteÄndern(d, t);
  for (int i = 0; i < 5; ++i) {
    Note erwartet = start.noten[0][i];
    if (i >= 1 && i <= 3) erwartet.Art = 2, erwartet.pause = 1;
    EXPECT_EQ(Gespeichert(z[i]), Gespeichert(erwartet)) << i;
  }
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(1002));
  EXPECT_TRUE(d.SelektionAktiv);
  // The cursor after the edit is passed as the start cursor, so the edit must not move it, and the
  // selection must be active again after undo.
  notentest::AllesZurück(d, start, d.Cursor, true);
}

// The cursor stands after the last note, on the unused slot 2; its "pp" must not reach the tab,
// which stays default.
TEST_F(NotenTest, NotenTabOhneNote) {
  Dokument d = MitWerten({4, 4});
  d.komposition.noten[0][2].Dynamik = "pp";  // the template after the last note
  Setzen(d, 2);
  const NotenTab t = edit::NotenEigenschaftenSetzen(d);
  EXPECT_EQ(t, NotenTab{});

  // A default document gives the default tab, and NoteÄndern on it records no undo step.
  Dokument leer;
  EXPECT_EQ(edit::NotenEigenschaftenSetzen(leer), NotenTab{});
  edit::NoteÄndern(leer, t);
  EXPECT_EQ(leer.undo.UndoAnzahl, 0);
}

// Value entry 4 and dynamics entry 6 make a new 1/16 note with "ff", inserted before old note 1;
// the note after it keeps no dynamics and the cursor stays at 1.
TEST_F(NotenTest, NotenTabEinfügen) {
  Dokument d = MitWerten({4, 4, 4});
  Setzen(d, 1);
  const model::Komposition start = d.komposition;
  NotenTab t = edit::NotenEigenschaftenSetzen(d);
  t.Notenwert = 4;
  t.Dynamik = 6;
  t.betont = Häkchen::An;
  edit::NoteEinfügenAusTab(d, t);
  EXPECT_EQ(notentest::Werte(d), (std::vector<int>{4, 16, 4, 4}));
  EXPECT_EQ(d.komposition.noten[0][1].Dynamik, "ff");
  EXPECT_EQ(d.komposition.noten[0][1].betont, 1);
  EXPECT_EQ(d.komposition.noten[0][2].Dynamik, "");
  EXPECT_EQ(d.Cursor.note, 1);
  notentest::AllesZurück(d, start, d.Cursor, false);
}

}  // namespace
