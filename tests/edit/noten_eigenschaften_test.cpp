// The note-property keys: each key on a note as a table (the note before, the note expected
// after), the rules for a selection, the side tables per number of pitches, the preset of the
// next note, and undo back to the start.
#include <functional>
#include <string>

#include "edit/noten_eigenschaften.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using edit::kAlt;
using edit::kCtrl;
using edit::kShift;
using model::Note;
using notentest::Gespeichert;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;
using notentest::Taste;

// Turns a digit into its key code by offsetting from kTaste0, so Z(7) is seven codes past kTaste0;
// this relies on the digit keys having consecutive codes.
constexpr int Z(int ziffer) { return edit::kTaste0 + ziffer; }
// Turns an uppercase letter into its key code by offsetting from kTasteA, so B('D') is kTasteA +
// 3; it only makes sense for 'A' to 'Z'.
constexpr int B(char c) { return edit::kTasteA + (c - 'A'); }
// The Ctrl+Shift mask used by the cases that change the note head, with Up, Down or a digit.
constexpr int kCS = kCtrl | kShift;

using Änderung = void (*)(Note&);
// As vorher, it keeps the quarter note MitWerten built; as nachher, it asserts that the key leaves
// the note exactly as it found it.
void Nichts(Note&) {}
// Marks every position element as moved, with the same offsets, so a case can check which elements
// a key puts back to their defaults and which it leaves moved.
void Verschoben(Note& n) {
  for (auto& e : n.posElemente) e = {true, 1, 2, 0, 0, 0, 0};
}

// One row of the single-note table: a key with its modifier mask, how to prepare the note, the
// change the key should make, and the undo text id.
struct Fall {
  const char* name;
  // shift is passed to Taste as the whole modifier mask, so it can hold Ctrl, Alt or kCS as well
  // as Shift.
  int taste, shift;
  Änderung vorher, nachher;  // nachher on a copy of the note as vorher left it
  int aktion;                // undo text, 0: no edit at all
};

// Each row runs on a fresh line of three quarter notes, with the cursor on the middle note. In "D
// fremd", for example, an unknown dynamic "sfz" stays as it is, yet aktion 1019 still expects one
// undo step.
const Fall kFälle[] = {
    {"S Schlag", B('S'), 0, Nichts, [](Note& n) { n.Art = 1; }, 1002},
    {"Shift+S Doublé", B('S'), kShift, [](Note& n) { n.Art = 2; }, [](Note& n) { n.Art = 0; }, 1002},
    {"Punkt 0", edit::kTastePunkt, 0, Nichts, [](Note& n) { n.punkte = 1; }, 1012},
    {"Punkt 2", edit::kTastePunkt, 0, [](Note& n) { n.punkte = 2; }, [](Note& n) { n.punkte = 0; }, 1012},
    {"Kopf 9 hinauf", edit::kTasteUp, kCS, [](Note& n) { n.kopf_art = 9; }, [](Note& n) { n.kopf_art = 0; }, 1002},
    {"Kopf 0 hinab", edit::kTasteDown, kCS, Nichts, [](Note& n) { n.kopf_art = 9; }, 1002},
    {"Kopf 4 hinab", edit::kTasteDown, kCS, [](Note& n) { n.kopf_art = 4; }, [](Note& n) { n.kopf_art = 3; }, 1002},
    {"Kopf Ziffer 7", Z(7), kCS, Nichts, [](Note& n) { n.kopf_art = 7; }, 1002},
    {"D ohne", B('D'), 0, Nichts, [](Note& n) { n.Dynamik = "pp"; }, 1019},
    {"D mf", B('D'), 0, [](Note& n) { n.Dynamik = "mf"; }, [](Note& n) { n.Dynamik = "f"; }, 1019},
    {"D ff", B('D'), 0, [](Note& n) { n.Dynamik = "ff"; }, [](Note& n) { n.Dynamik = ""; }, 1019},
    {"D fremd", B('D'), 0, [](Note& n) { n.Dynamik = "sfz"; }, Nichts, 1019},
    {"K", B('K'), 0, [](Note& n) { n.dynamik_klein = "mp"; }, [](Note& n) { n.dynamik_klein = "mf"; }, 1019},
    {"L", B('L'), 0, Nichts, [](Note& n) { n.seite = 1; }, 1009},
    {"R", B('R'), 0,
     [](Note& n) {
       // R on a note with seite 1 and seite1 2 sets seite to -1 and clears seite1 to 0.
       n.seite = 1;
       n.seite1 = 2;
     },
     [](Note& n) {
       n.seite = -1;
       n.seite1 = 0;
     },
     1014},
    {"W r/l", B('W'), 0, [](Note& n) { n.vorschlaege = 2; },
     [](Note& n) {
       // W changes the grace-note kind and the hand together: 2 becomes 3 with seite 1, 6 becomes
       // 5 with seite going from 2 to -2, and 4 becomes 1 with seite 1.
       n.seite = 1;
       n.vorschlaege = 3;
     },
     1015},
    {"W Schlepp l/l", B('W'), 0,
     [](Note& n) {
       n.seite = 2;
       n.vorschlaege = 6;
     },
     [](Note& n) {
       n.seite = -2;
       n.vorschlaege = 5;
     },
     1015},
    {"W l/l", B('W'), 0, [](Note& n) { n.vorschlaege = 4; },
     [](Note& n) {
       n.seite = 1;
       n.vorschlaege = 1;
     },
     1015},
    // Ruf: Ctrl without, Shift with the small note.
    {"Ctrl+5", Z(5), kCtrl, [](Note& n) { n.nenner_klein = 8; },
     [](Note& n) {
       // Ctrl sets the Ruf without a small note, so the eighth small note prepared here is
       // cleared.
       n.rollen = 4;
       n.nenner_klein = 0;
     },
     1002},
    {"Ctrl+1", Z(1), kCtrl, Nichts, [](Note& n) { n.rollen = 10; }, 1002},
    {"Ctrl+3", Z(3), kCtrl, Nichts, [](Note& n) { n.rollen = 12; }, 1002},
    {"Ctrl+9", Z(9), kCtrl, Nichts, [](Note& n) { n.rollen = 8; }, 1002},
    {"Ctrl+0", Z(0), kCtrl,
     [](Note& n) {
       // Ctrl+0 clears the Ruf and its small note, but leaves vorschlaege at 2.
       n.rollen = 4;
       n.nenner_klein = 8;
       n.vorschlaege = 2;
     },
     [](Note& n) {
       n.rollen = 0;
       n.nenner_klein = 0;
     },
     1002},
    {"Shift+7 mit Vorschlägen", Z(7), kShift,
     [](Note& n) {
       // Shift+7 on a note with grace notes removes them and schlepp_klein, and puts rollen 6 with
       // a dotted eighth small note in their place.
       n.vorschlaege = 3;
       n.schlepp_klein = 1;
     },
     [](Note& n) {
       n.rollen = 6;
       n.nenner_klein = 8;
       n.punkte_klein = 1;
       n.schlepp_klein = 0;
       n.vorschlaege = 0;
     },
     1002},
    {"Shift+5", Z(5), kShift, Nichts,
     [](Note& n) {
       // Across the Shift rows, the digit picks rollen as 5→4, 7→6, 9→8, 1→10 and 3→12. The small
       // note is an eighth for 5 and 7 and a quarter for 9, 1 and 3, dotted for 7, 1 and 3.
       n.rollen = 4;
       n.nenner_klein = 8;
     },
     1002},
    {"Shift+9", Z(9), kShift, Nichts,
     [](Note& n) {
       n.rollen = 8;
       n.nenner_klein = 4;
     },
     1002},
    {"Shift+1", Z(1), kShift, Nichts,
     [](Note& n) {
       n.rollen = 10;
       n.nenner_klein = 4;
       n.punkte_klein = 1;
     },
     1002},
    {"Shift+3", Z(3), kShift, Nichts,
     [](Note& n) {
       n.rollen = 12;
       n.nenner_klein = 4;
       n.punkte_klein = 1;
     },
     1002},
    {"Shift+0", Z(0), kShift,
     [](Note& n) {
       n.rollen = 4;
       n.nenner_klein = 8;
       n.punkte_klein = 2;
     },
     [](Note& n) {
       n.rollen = 0;
       n.nenner_klein = 0;
       n.punkte_klein = 0;
     },
     1002},
    // The Ruf's marks go back to their places: element 2 with 6, 9, 10, 11 and 12.
    {"Ctrl+7 Positionen", Z(7), kCtrl, Verschoben,
     [](Note& n) {
       // Elements not in this list keep the offsets that Verschoben gave them.
       n.rollen = 6;
       for (int e : {2, 6, 9, 10, 11, 12}) n.posElemente[e] = {false, 0, 0, 0, 0, 0, 0};
     },
     1002},
    // Grace notes: the other hand before a right-hand note.
    {"V rechts", B('V'), 0, Nichts, [](Note& n) { n.vorschlaege = 4; }, 1006},
    {"V links", B('V'), 0, [](Note& n) { n.seite = 1; }, [](Note& n) { n.vorschlaege = 1; }, 1006},
    {"V weg mit Bindung", B('V'), 0,
     [](Note& n) {
       // V on a note that already has grace notes and a tie removes both.
       n.vorschlaege = 4;
       n.gebunden = true;
     },
     [](Note& n) {
       n.vorschlaege = 0;
       n.gebunden = false;
     },
     1006},
    {"V statt Ruf mit kleiner Note", B('V'), 0,
     [](Note& n) {
       // A Ruf that has a small note gives way to the grace notes. The next row shows that a Ruf
       // without a small note keeps rollen 4 beside them.
       n.rollen = 4;
       n.nenner_klein = 8;
       n.punkte_klein = 1;
     },
     [](Note& n) {
       n.vorschlaege = 4;
       n.rollen = 0;
       n.nenner_klein = 0;
       n.punkte_klein = 0;
     },
     1006},
    {"V neben Ruf ohne kleine Note", B('V'), 0, [](Note& n) { n.rollen = 4; }, [](Note& n) { n.vorschlaege = 4; },
     1006},
    {"V Positionen", B('V'), 0, Verschoben,
     [](Note& n) {
       // V resets element 1 on top of the Ruf's elements.
       n.vorschlaege = 4;
       for (int e : {1, 2, 6, 9, 10, 11, 12}) n.posElemente[e] = {false, 0, 0, 0, 0, 0, 0};
     },
     1006},
    {"G", B('G'), 0, Verschoben,
     [](Note& n) {
       // G resets ten elements: 2, 6 and 9 to 16.
       n.gebunden = true;
       for (int e : {2, 6, 9, 10, 11, 12, 13, 14, 15, 16}) n.posElemente[e] = {false, 0, 0, 0, 0, 0, 0};
     },
     1002},
    {"B", B('B'), 0, Nichts, [](Note& n) { n.betont = 1; }, 1000},
    {"Shift+B", B('B'), kShift, [](Note& n) { n.betont = 1; }, [](Note& n) { n.betont = 0; }, 1000},
    {"A", B('A'), 0, Nichts, [](Note& n) { n.auftakt = true; }, 1017},
    {"P", B('P'), 0, [](Note& n) { n.pause = 1; }, [](Note& n) { n.pause = 0; }, 1016},
    {"F", B('F'), 0, Nichts, [](Note& n) { n.fermate = true; }, 1018},
    // Not the editor's: Ctrl and Alt with letters, Shift with the period, plain 0.
    {"Ctrl+B", B('B'), kCtrl, Nichts, Nichts, 0},
    {"Alt+S", B('S'), kAlt, Nichts, Nichts, 0},
    {"Ctrl+Alt+F", B('F'), kCtrl | kAlt, Nichts, Nichts, 0},
    {"Shift+Punkt", edit::kTastePunkt, kShift, Nichts, Nichts, 0},
    {"Ctrl+2", Z(2), kCtrl, Nichts, Nichts, 0},
    {"X", B('X'), 0, Nichts, Nichts, 0},
};

// Runs every row of kFälle against a fresh document, so no row depends on another.
TEST_F(NotenTest, EigenschaftstastenAufEinerNote) {
  for (const Fall& f : kFälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten({4, 4, 4});
    // The note is prepared before NotenNeuBerechnen runs, so the layout is computed from the
    // prepared values.
    f.vorher(d.komposition.noten[0][1]);
    layout::NotenNeuBerechnen(d, -1);
    // Places the cursor on note 1 with no selection, so the key acts on that single note.
    Setzen(d, 1);
    // start is the state after preparation; undo must come back to it, not to the plain document.
    const model::Komposition start = d.komposition;
    Note erwartet = d.komposition.noten[0][1];
    f.nachher(erwartet);

    Taste(d, f.taste, f.shift);
    // Compares through Gespeichert, so only the stored form of the note must match the
    // expectation.
    EXPECT_EQ(Gespeichert(d.komposition.noten[0][1]), Gespeichert(erwartet));
    // Notes 0 and 2 must not change: the key only edits the note under the cursor.
    for (int i : {0, 2}) EXPECT_EQ(Gespeichert(d.komposition.noten[0][i]), Gespeichert(start.noten[0][i]));
    EXPECT_EQ(d.Cursor.note, 1);
    // An edit records exactly one undo step; keys with aktion 0 must record none and must not set
    // dirty.
    EXPECT_EQ(d.undo.UndoAnzahl, f.aktion ? 1 : 0);
    EXPECT_EQ(d.status.dirty, f.aktion != 0);
    if (f.aktion) {
      // The undo label is "&Rückgängig: " followed by the text for the row's aktion id.
      EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(f.aktion));
    }
    // No row may beep, not even the keys the editor ignores.
    EXPECT_EQ(person.pieps, 0);
    // Returns the document to start and to the cursor as it was, with false for no selection.
    notentest::AllesZurück(d, start, d.Cursor, false);
  }
}

// Toggles for all follow the first selected note; fermata and tie toggle note by note.
TEST_F(NotenTest, InDerSelektionEntscheidetDieErsteNote) {
  // vorher and nachher get the three selected notes as a span, so index 0 is note 1 of the line.
  struct Sel {
    const char* name;
    int taste;
    std::function<void(std::span<Note>)> vorher;
    std::function<void(std::span<Note>)> nachher;
  };
  // Example: with B, an emphasized first note clears all three notes, and an unemphasized one sets
  // all three, even though n[1] was already emphasized.
  const Sel fälle[] = {
      {"B erste betont", B('B'), [](std::span<Note> n) { n[0].betont = n[2].betont = 1; },
       [](std::span<Note> n) { n[0].betont = n[1].betont = n[2].betont = 0; }},
      {"B erste unbetont", B('B'), [](std::span<Note> n) { n[1].betont = 1; },
       [](std::span<Note> n) { n[0].betont = n[1].betont = n[2].betont = 1; }},
      {"A", B('A'), [](std::span<Note> n) { n[0].auftakt = true; }, [](std::span<Note> n) { n[0].auftakt = false; }},
      {"P", B('P'), [](std::span<Note> n) { n[1].pause = 1; },
       [](std::span<Note> n) { n[0].pause = n[1].pause = n[2].pause = 1; }},
      {"F einzeln", B('F'), [](std::span<Note> n) { n[0].fermate = true; },
       [](std::span<Note> n) {
         n[0].fermate = false;
         n[1].fermate = n[2].fermate = true;
       }},
      {"G einzeln", B('G'), [](std::span<Note> n) { n[1].gebunden = true; },
       [](std::span<Note> n) {
         n[0].gebunden = n[2].gebunden = true;
         n[1].gebunden = false;
       }},
      {"V nur Achtel und länger", B('V'), [](std::span<Note> n) { n[0].nenner = 16; },
       [](std::span<Note> n) { n[1].vorschlaege = n[2].vorschlaege = 4; }},
      {"V erste lange entscheidet", B('V'),
       [](std::span<Note> n) {
         // A sixteenth note does not decide. n[1] is the first note of an eighth or longer, so its
         // grace notes and tie are removed, and n[0] and n[2] stay as they are.
         n[0].nenner = 16;
         n[0].vorschlaege = 0;
         n[1].vorschlaege = 1;
         n[1].gebunden = true;
         n[2].vorschlaege = 0;
       },
       [](std::span<Note> n) {
         n[1].vorschlaege = 0;
         n[1].gebunden = false;
       }},
      {"V nur kurze: die letzte entscheidet", B('V'),
       [](std::span<Note> n) {
         // When every note is short, the last one decides: n[2] has grace notes, so n[0] and n[2]
         // both lose theirs.
         for (Note& x : n) x.nenner = 32;
         n[0].vorschlaege = 2;
         n[2].vorschlaege = 1;
       },
       [](std::span<Note> n) { n[0].vorschlaege = n[2].vorschlaege = 0; }},
      {"V nur kurze ohne: nichts", B('V'),
       [](std::span<Note> n) {
         // Here the last short note has no grace notes, so V changes nothing in the selection.
         for (Note& x : n) x.nenner = 16;
         n[0].vorschlaege = 2;
       },
       [](std::span<Note>) {}},
      {"S", B('S'), [](std::span<Note> n) { n[1].Art = 2; },
       [](std::span<Note> n) {
         // Note by note, Art 0 becomes 1 and Art 2 becomes 0.
         n[0].Art = n[2].Art = 1;
         n[1].Art = 0;
       }},
  };
  for (const Sel& f : fälle) {
    SCOPED_TRACE(f.name);
    // With five notes, notes 0 and 4 lie outside the selection and act as guards that must stay
    // unchanged.
    Dokument d = MitWerten({4, 4, 4, 4, 4});
    f.vorher(std::span<Note>(d.komposition.noten[0]).subspan(1, 3));
    layout::NotenNeuBerechnen(d, -1);
    // Selects notes 1 to 3: the end, 4, is not included, which matches subspan(1, 3).
    Setzen(d, 1, 4);
    const model::Komposition start = d.komposition;
    model::NotenZeile erwartet = d.komposition.noten[0];
    f.nachher(std::span<Note>(erwartet).subspan(1, 3));
    Taste(d, f.taste);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Gespeichert(d.komposition.noten[0][i]), Gespeichert(erwartet[i])) << i;
    // The selection must still be active after the key.
    EXPECT_TRUE(d.SelektionAktiv);
    notentest::AllesZurück(d, start, d.Cursor, true);
  }
}

// Hand and pitch steps by the number of pitches of the line's instrument.
TEST_F(NotenTest, SeitenNachDerZahlDerTonhöhen) {
  // One row: the number of pitches, the modifier used with Up or Down, the key, the starting seite
  // and seite1, and the values expected afterwards.
  struct Seiten {
    int anzahl;
    int shift;  // with Up/Down
    int taste;
    int seite, seite1;
    int nachSeite, nachSeite1;
  };
  // Ctrl steps seite and Ctrl+Alt steps seite1. For example, with four pitches and Ctrl+Alt+Up,
  // seite1 goes from 2 to 1.
  constexpr int O = edit::kTasteUp, U = edit::kTasteDown, CA = kCtrl | kAlt;
  // With four pitches, Ctrl+Up steps seite 2→1→-1→-2 and stops at -2, and Down runs back the other
  // way. With two pitches, 1 and -1 swap, and 0 goes to -1. With one pitch, 1 and 2 go to -1. With
  // three pitches, nothing changes.
  const Seiten fälle[] = {
      {1, kCtrl, O, 1, 0, -1, 0},  {1, kCtrl, U, 2, 0, -1, 0},  {1, CA, O, -1, 2, -1, 0},    {2, kCtrl, O, -1, 0, 1, 0},
      {2, kCtrl, O, 1, 0, -1, 0},  {2, kCtrl, O, 0, 0, -1, 0},  {2, kCtrl, O, 2, 0, 2, 0},   {2, kCtrl, U, -1, 0, 1, 0},
      {2, kCtrl, U, 1, 0, -1, 0},  {2, CA, U, -1, 1, -1, 0},    {4, kCtrl, O, 2, 0, 1, 0},   {4, kCtrl, O, 1, 0, -1, 0},
      {4, kCtrl, O, -1, 0, -2, 0}, {4, kCtrl, O, -2, 0, -2, 0}, {4, kCtrl, U, -2, 0, -1, 0}, {4, kCtrl, U, -1, 0, 1, 0},
      {4, kCtrl, U, 1, 0, 2, 0},   {4, kCtrl, U, -1, 1, 1, 0},  {4, kCtrl, U, -2, 1, -1, 1}, {4, kCtrl, U, 0, 2, 0, 2},
      {4, CA, O, -2, 0, -2, 0},    {4, CA, O, -1, 2, -1, 1},    {4, CA, O, -1, 1, -1, 0},    {4, CA, O, -2, 1, -2, -1},
      {4, CA, U, -2, 0, -2, -1},   {4, CA, U, -2, -1, -2, 1},   {4, CA, U, -1, 1, -1, 2},    {4, CA, U, -1, 2, -1, 0},
      {3, kCtrl, O, 1, 0, 1, 0},
  };
  for (const Seiten& f : fälle) {
    // A label that identifies the failing row, written as anzahl/shift/taste: seite,seite1.
    const std::string fall = std::to_string(f.anzahl) + "/" + std::to_string(f.shift) + "/" + std::to_string(f.taste) +
                             ": " + std::to_string(f.seite) + "," + std::to_string(f.seite1);
    Dokument d = MitWerten({4, 4});
    d.optionen.instrumente[3].anzahltonhöhen = static_cast<int16_t>(f.anzahl);
    d.komposition.linien[0].instrument = 3;
    d.komposition.noten[0][0].seite = static_cast<int16_t>(f.seite);
    d.komposition.noten[0][0].seite1 = static_cast<int16_t>(f.seite1);
    Taste(d, f.taste, f.shift);
    EXPECT_EQ(d.komposition.noten[0][0].seite, f.nachSeite) << fall;
    EXPECT_EQ(d.komposition.noten[0][0].seite1, f.nachSeite1) << fall;
    // The undo text depends only on the direction: 1010 for Up and 1011 for Down, whatever the
    // modifier.
    const int text = f.taste == O ? 1010 : 1011;
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(text)) << fall;
  }
}

// Sets four pitches on instrument 0 and does not assign the line to an instrument.
TEST_F(NotenTest, VierTonhöhenHinaufVonZwei) {
  Dokument d = MitWerten({4});
  d.optionen.instrumente[0].anzahltonhöhen = 4;
  d.komposition.noten[0][0].seite = 2;
  std::vector<int> seiten;
  for (int i = 0; i < 4; ++i) {
    Taste(d, edit::kTasteUp, kCtrl);
    seiten.push_back(d.komposition.noten[0][0].seite);
  }
  // From 2, Up passes 1 and -1, skips 0, and then stays at -2.
  EXPECT_EQ(seiten, (std::vector<int>{1, -1, -2, -2}));
}

// A key after the last note presets the next note typed; moving the cursor drops the preset.
TEST_F(NotenTest, EineTasteHinterDerLetztenNoteBereitetDieNächsteVor) {
  Dokument d = MitWerten({4});
  // Cursor 1 lies behind the only note, so the next keys act on the note that has not been typed
  // yet.
  Setzen(d, 1);
  Taste(d, B('L'));
  Taste(d, B('B'));
  Taste(d, Z(8));
  Taste(d, Z(8));
  const auto& noten = d.komposition.noten[0];
  // The first note typed takes the preset hand and emphasis.
  EXPECT_EQ(noten[1].seite, 1);
  EXPECT_EQ(noten[1].betont, 1);
  // The second note starts fresh, with seite -1 and no emphasis, so a preset applies to one note
  // only.
  EXPECT_EQ(noten[2].seite, -1);
  EXPECT_EQ(noten[2].betont, 0);

  Taste(d, B('L'));
  // Moving left and right drops the L preset, so note 3 gets the default seite -1.
  Taste(d, edit::kTasteLeft);
  Taste(d, edit::kTasteRight);
  Taste(d, Z(4));
  EXPECT_EQ(noten[3].seite, -1);
}

// The commands without a key: direct values.
TEST_F(NotenTest, BefehleMitWerten) {
  // Calls a command directly with its value. There is no Setzen, so the cursor stays on note 0 of
  // two quarter notes.
  struct Direkt {
    const char* name;
    std::function<void(Dokument&)> befehl;
    Änderung nachher;
    int aktion;
  };
  // Worked values: NoteDynamik 6 gives "ff" and 7 leaves the note as it is. NoteGerollt 33 stores
  // rollen 32, and 15 stores rollen 14 with a small note dotted twice.
  const Direkt fälle[] = {
      {"NotenArt 2", [](Dokument& d) { edit::NotenArt(d, 2); }, [](Note& n) { n.Art = 2; }, 1002},
      {"NotePunkte 2", [](Dokument& d) { edit::NotePunkte(d, 2); }, [](Note& n) { n.punkte = 2; }, 1012},
      {"NoteDynamik 6", [](Dokument& d) { edit::NoteDynamik(d, 6); }, [](Note& n) { n.Dynamik = "ff"; }, 1019},
      {"NoteDynamik 7", [](Dokument& d) { edit::NoteDynamik(d, 7); }, Nichts, 1019},
      {"NoteDynamikKlein 3", [](Dokument& d) { edit::NoteDynamikKlein(d, 3); }, [](Note& n) { n.dynamik_klein = "mp"; },
       1019},
      {"NotenVorschläge 5", [](Dokument& d) { edit::NotenVorschläge(d, 5); }, [](Note& n) { n.vorschlaege = 5; }, 1006},
      {"NoteGerollt 33 klein", [](Dokument& d) { edit::NoteGerollt(d, 33, true); },
       [](Note& n) {
         n.rollen = 32;
         n.nenner_klein = 4;
       },
       1002},
      {"NoteGerollt 15 klein", [](Dokument& d) { edit::NoteGerollt(d, 15, true); },
       [](Note& n) {
         n.rollen = 14;
         n.nenner_klein = 4;
         n.punkte_klein = 2;
       },
       1002},
      {"NoteGerollt 4 ändert keinen Ruf", [](Dokument& d) { edit::NoteGerollt(d, 4, false); }, Nichts, 1002},
      {"NoteSetzeSeiten", [](Dokument& d) { edit::NoteSetzeSeiten(d, 1, 2, -1, 3); },
       [](Note& n) {
         n.seite = 1;
         n.seite1 = 2;
         n.seite_klein = -1;
         n.kopf_art = 3;
       },
       1015},
      {"NoteVorigeLinie", edit::NoteVorigeLinie, [](Note& n) { n.vorigeLinie = true; }, 1002},
      {"NotenWertÄndernKleineNote", [](Dokument& d) { edit::NotenWertÄndernKleineNote(d, 8); },
       [](Note& n) { n.nenner_klein = 8; }, 1008},
      {"NotePunkteKleineNote", [](Dokument& d) { edit::NotePunkteKleineNote(d, 1); },
       [](Note& n) { n.punkte_klein = 1; }, 1013},
      {"NotenArtKleineNote", [](Dokument& d) { edit::NotenArtKleineNote(d, 1); }, [](Note& n) { n.schlepp_klein = 1; },
       1002},
  };
  for (const Direkt& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten({4, 4});
    const model::Komposition start = d.komposition;
    Note erwartet = d.komposition.noten[0][0];
    f.nachher(erwartet);
    f.befehl(d);
    EXPECT_EQ(Gespeichert(d.komposition.noten[0][0]), Gespeichert(erwartet));
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(f.aktion));
    // The undo label is still checked for every row, even for rows where the note itself stays
    // unchanged.
    notentest::AllesZurück(d, start, d.Cursor, false);
  }

  Dokument d = MitWerten({4});
  Verschoben(d.komposition.noten[0][0]);
  // Standardposition must put all position elements back to those of a default Note.
  edit::Standardposition(d);
  EXPECT_EQ(d.komposition.noten[0][0].posElemente, Note{}.posElemente);
}

}  // namespace

namespace {

// "Ruf mit kleiner Vornote" keeps the Ruf and switches its small note; a note without a Ruf
// keeps its grace notes, with a beep.
TEST_F(NotenTest, RufMitKleinerNoteBrauchtEinenRuf) {
  Dokument d = MitWerten({4, 4});
  Note& n = d.komposition.noten[0][0];
  n.vorschlaege = 2;
  n.gebunden = true;
  const Note vorher = n;
  // The note has grace notes and no Ruf, so the command keeps the note as it was, beeps once and
  // records no undo step.
  edit::NoteGerollt(d, edit::kNächster, true);
  EXPECT_EQ(Gespeichert(n), Gespeichert(vorher));
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);

  n.vorschlaege = 0;
  n.rollen = 8;
  // With rollen 8, kNächster keeps the Ruf. true switches the small note on, as a quarter, and
  // false switches it off again.
  edit::NoteGerollt(d, edit::kNächster, true);
  EXPECT_EQ(n.rollen, 8);
  EXPECT_EQ(n.nenner_klein, 4);
  edit::NoteGerollt(d, edit::kNächster, false);
  EXPECT_EQ(n.rollen, 8);
  EXPECT_EQ(n.nenner_klein, 0);
  // Still one beep: neither of the later calls beeps.
  EXPECT_EQ(person.pieps, 1);
}

}  // namespace
