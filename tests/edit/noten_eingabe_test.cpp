// Typing, inserting and deleting notes through the editor's keys: a line in, keys pressed, the
// expected values and cursor out, then undo back to the start.
#include <string>

#include "edit/noten_eingabe.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using edit::kShift;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;
using notentest::Taste;
using notentest::Werte;

// Turns a digit into its key code by offsetting from kTaste0; it relies on the digit keys having
// consecutive codes.
constexpr int Z(int ziffer) { return edit::kTaste0 + ziffer; }
// Passed as bis, it means no selection, only a cursor.
constexpr int kKeine = -1;

struct Fall {
  const char* name;
  // The line's note values as denominators, so 4 is a quarter note.
  std::vector<int> vorher;
  int note, bis;  // cursor, and the end of a selection from note (kKeine: none)
  bool einfügen;  // the Insert toggle
  std::vector<int> tasten;
  base::Antwort antwort;  // to question 450
  std::vector<int> nachher;
  int cursor;
  int schritte;  // undo steps recorded
  int fragen;    // question 450 asked
};

// The digits 1, 2, 4 and 8 give their own values, 6 gives 16 and 3 gives 32. For example,
// selecting notes 1 and 2 of {4,4,4,4} and typing 6 gives {4,16,16,4}, with the cursor at 3.
const Fall kFälle[] = {
    {"4 4 8 8 hinten angehängt",
     {},
     0,
     kKeine,
     false,
     {Z(4), Z(4), Z(8), Z(8)},
     base::Antwort::OK,
     {4, 4, 8, 8},
     4,
     4,
     0},
    {"alle sechs Ziffern",
     {},
     0,
     kKeine,
     false,
     {Z(1), Z(2), Z(4), Z(8), Z(6), Z(3)},
     base::Antwort::OK,
     {1, 2, 4, 8, 16, 32},
     6,
     6,
     0},
    {"8 vor einer Note ändert sie", {4, 4, 4}, 1, kKeine, false, {Z(8)}, base::Antwort::OK, {4, 8, 4}, 1, 1, 0},
    {"eine Selektion bekommt den Wert", {4, 4, 4, 4}, 1, 3, false, {Z(6)}, base::Antwort::OK, {4, 16, 16, 4}, 3, 1, 0},
    {"0 5 7 9 tun nichts", {4}, 1, kKeine, false, {Z(0), Z(5), Z(7), Z(9)}, base::Antwort::OK, {4}, 1, 0, 0},
    {"einfügen vor der dritten von fünf",
     {1, 2, 4, 8, 16},
     2,
     kKeine,
     true,
     {Z(3)},
     base::Antwort::OK,
     {1, 2, 32, 4, 8, 16},
     2,
     1,
     0},
    {"einfügen hinten", {4, 4}, 2, kKeine, true, {Z(8), Z(8)}, base::Antwort::OK, {4, 4, 8, 8}, 4, 2, 0},
    {"einfügen ersetzt die Selektion nach OK", {1, 2, 4, 8}, 1, 3, true, {Z(8)}, base::Antwort::OK, {1, 8, 8}, 1, 2, 1},
    {"Abbrechen lässt alles", {1, 2, 4, 8}, 1, 3, true, {Z(8)}, base::Antwort::Abbrechen, {1, 2, 4, 8}, 3, 0, 1},
};

TEST_F(NotenTest, NotenwerteTippenÄndernUndEinfügen) {
  for (const Fall& f : kFälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(f.vorher);
    Setzen(d, f.note, f.bis);
    const model::Komposition start = d.komposition;
    const model::CursorPosition cursor = d.Cursor;
    const bool selektion = d.SelektionAktiv;
    person.meldungen.clear();
    // The answers the fake person gives, in order; here one answer per case, for question 450.
    person.antworten = {f.antwort};
    person.SetzeEinfügeModus(f.einfügen);

    for (int t : f.tasten) Taste(d, t);
    EXPECT_EQ(Werte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    EXPECT_EQ(d.undo.UndoAnzahl, f.schritte);
    EXPECT_EQ(d.status.dirty, f.schritte > 0);
    EXPECT_EQ(person.meldungen.size(), static_cast<size_t>(f.fragen));
    if (f.fragen) {
      EXPECT_EQ(person.meldungen[0].text, texts::GetText(450));
    }
    EXPECT_EQ(person.pieps, 0);
    // The template after the last note is a fresh note again.
    EXPECT_EQ(d.komposition.noten[0][d.komposition.linien[0].anzNoten].nenner, 4);

    notentest::AllesZurück(d, start, cursor, selektion);
    person.SetzeEinfügeModus(false);
  }
}

// Each kind of step, whether changing a value, inserting or deleting, names itself in the undo
// label.
TEST_F(NotenTest, UndoBeschriftungNenntDenSchritt) {
  Dokument d = MitWerten({4, 4});
  Taste(d, Z(8));
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Notenwert ändern");
  person.SetzeEinfügeModus(true);
  Taste(d, Z(8));
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) einfügen");
  Taste(d, edit::kTasteDelete);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Noten(n) löschen");
}

// Undo after saving marks the document changed again; an undone appended note leaves nothing
// behind for the next one typed.
TEST_F(NotenTest, UndoMarkiertGeändertUndLässtKeineVorlageZurück) {
  Dokument d = MitWerten({4});
  Setzen(d, 1);
  // F behind the last note presets a fermata, which the 8 that follows turns into note 1.
  Taste(d, edit::kTasteA + ('F' - 'A'));
  Taste(d, Z(8));
  ASSERT_TRUE(d.komposition.noten[0][1].fermate);
  // Clears dirty so the test can show that Undo sets it again.
  d.status.dirty = false;  // saved
  edit::Undo(d);
  EXPECT_TRUE(d.status.dirty);
  EXPECT_EQ(Werte(d), std::vector<int>{4});
  EXPECT_EQ(d.Cursor.note, 1);
  // The note typed after the undo must not take over the fermata of the undone note.
  Taste(d, Z(4));
  EXPECT_FALSE(d.komposition.noten[0][1].fermate);
}

// A line of 300 notes has no room: a beep, nothing changed, no undo step, not marked changed.
TEST_F(NotenTest, EineVolleLinieNimmtKeineNoteMehr) {
  struct Voll {
    const char* name;
    int note, bis;
    bool einfügen;
    int anzahl;  // notes afterwards
    int pieps;
  };
  // The line holds 300 notes. Replacing one note gives 300 − 1 + 1 = 300, and replacing two gives
  // 300 − 2 + 1 = 299.
  const Voll fälle[] = {
      {"anhängen", model::kMaxNoten, kKeine, false, 300, 1},
      {"einfügen", 5, kKeine, true, 300, 1},
      {"einfügen hinten", model::kMaxNoten, kKeine, true, 300, 1},
      // Count − selected + 1 ≤ 300: replacing one note or more fits.
      {"einfügen statt einer Note", 5, 6, true, 300, 0},
      {"einfügen statt zwei Noten", 5, 7, true, 299, 0},
      {"ändern geht", 5, kKeine, false, 300, 0},
  };
  for (const Voll& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(std::vector<int>(model::kMaxNoten, 4));
    Setzen(d, f.note, f.bis);
    // Index kMaxNoten is the template slot behind a full line. A refused key must leave it
    // unchanged.
    const model::Note vorlage = d.komposition.noten[0][model::kMaxNoten];
    // The fake person keeps its counters across rows, so each row clears them first.
    person.pieps = 0;
    person.meldungen.clear();
    person.SetzeEinfügeModus(f.einfügen);
    Taste(d, Z(8));
    EXPECT_EQ(d.komposition.linien[0].anzNoten, f.anzahl);
    EXPECT_EQ(person.pieps, f.pieps);
    if (f.pieps) {
      EXPECT_EQ(d.undo.UndoAnzahl, 0);
      EXPECT_FALSE(d.status.dirty);
      EXPECT_TRUE(person.meldungen.empty());  // not asked either
      EXPECT_EQ(d.komposition.noten[0][model::kMaxNoten], vorlage);
    }
  }
}

// Deleting leaves nothing of the deleted notes in the template: the next note typed is new.
TEST_F(NotenTest, EineNeueNoteErbtNichtsVonEinerGelöschten) {
  // Delete with the cursor on 2 and Backspace with the cursor on 3 both remove note 2.
  for (int taste : {edit::kTasteDelete, edit::kTasteBackspace}) {
    Dokument d = MitWerten({4, 4, 4});
    model::Note& alt = d.komposition.noten[0][2];
    alt.fermate = alt.gebunden = alt.vorigeLinie = true;
    alt.seite1 = 2;
    alt.dynamik_klein = "pp";
    alt.schlepp_klein = 1;
    alt.crescBeginn = alt.crescEnde = true;
    alt.teilung_z = alt.teilung_n = 3;
    alt.posElemente[4].verschoben = true;
    alt.posElemente[4].dx = 2;
    Setzen(d, taste == edit::kTasteDelete ? 2 : 3);
    // A slot as earlier deletions left it, behind the last note.
    d.komposition.noten[0][3] = alt;
    Taste(d, taste);
    ASSERT_EQ(Werte(d), (std::vector<int>{4, 4})) << taste;
    Taste(d, Z(8));
    model::Note neu;
    neu.nenner = 8;
    // The new note must equal a default Note except for nenner 8.
    EXPECT_EQ(notentest::Gespeichert(d.komposition.noten[0][2]), neu) << taste;
  }
}

struct LöschFall {
  const char* name;
  std::vector<int> vorher;
  int note, bis;
  int taste, shift;
  std::vector<int> nachher;
  int cursor;
  int schritte;
};

// Backspace removes the note before the cursor. Delete removes the note at the cursor, or the last
// note when the cursor is behind it. With a selection, both remove the selected notes.
const LöschFall kLöschFälle[] = {
    {"Backspace vor der ersten tut nichts", {1, 2, 4}, 0, kKeine, edit::kTasteBackspace, 0, {1, 2, 4}, 0, 0},
    {"Backspace in leerer Linie", {}, 0, kKeine, edit::kTasteBackspace, 0, {}, 0, 0},
    {"Backspace einzige Note davor", {1}, 0, kKeine, edit::kTasteBackspace, 0, {}, 0, 1},
    {"Backspace einzige Note dahinter", {1}, 1, kKeine, edit::kTasteBackspace, 0, {}, 0, 1},
    {"Backspace mitten", {1, 2, 4}, 2, kKeine, edit::kTasteBackspace, 0, {1, 4}, 1, 1},
    {"Backspace hinten", {1, 2, 4}, 3, kKeine, edit::kTasteBackspace, 0, {1, 2}, 2, 1},
    {"Backspace Selektion", {1, 2, 4, 8, 16}, 1, 3, edit::kTasteBackspace, 0, {1, 8, 16}, 1, 1},
    {"Backspace alles selektiert", {1, 2}, 0, 2, edit::kTasteBackspace, 0, {}, 0, 1},
    {"Delete leere Linie", {}, 0, kKeine, edit::kTasteDelete, 0, {}, 0, 0},
    {"Delete einzige Note dahinter", {1}, 1, kKeine, edit::kTasteDelete, 0, {}, 0, 1},
    {"Delete vorne", {1, 2, 4}, 0, kKeine, edit::kTasteDelete, 0, {2, 4}, 0, 1},
    {"Delete vor der letzten", {1, 2, 4}, 2, kKeine, edit::kTasteDelete, 0, {1, 2}, 2, 1},
    {"Delete hinten nimmt die letzte", {1, 2, 4}, 3, kKeine, edit::kTasteDelete, 0, {1, 2}, 2, 1},
    {"Delete Selektion", {1, 2, 4, 8}, 0, 2, edit::kTasteDelete, 0, {4, 8}, 0, 1},
    // The clipboard's keys are not these commands'.
    {"Shift+Delete", {1, 2, 4}, 1, kKeine, edit::kTasteDelete, kShift, {1, 2, 4}, 1, 0},
    {"Ctrl+Backspace", {1, 2, 4}, 1, kKeine, edit::kTasteBackspace, edit::kCtrl, {1, 2, 4}, 1, 0},
};

TEST_F(NotenTest, BackspaceUndDelete) {
  for (const LöschFall& f : kLöschFälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(f.vorher);
    Setzen(d, f.note, f.bis);
    const model::Komposition start = d.komposition;
    const model::CursorPosition cursor = d.Cursor;
    const bool selektion = d.SelektionAktiv;
    Taste(d, f.taste, f.shift);
    EXPECT_EQ(Werte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    // Both keys end any selection, even when nothing is deleted.
    EXPECT_FALSE(d.SelektionAktiv);
    EXPECT_EQ(d.undo.UndoAnzahl, f.schritte);
    EXPECT_EQ(d.status.dirty, f.schritte > 0);
    notentest::AllesZurück(d, start, cursor, selektion);
  }
}

TEST_F(NotenTest, BackspaceEinerNachLinksGezogenenSelektion) {
  Dokument d = MitWerten({1, 2, 4, 8});
  Setzen(d, 3);
  // Two Shift+Left presses from cursor 3 select notes 1 and 2, with the cursor at the left end of
  // the selection.
  edit::CursorShiftLeft(d);
  edit::CursorShiftLeft(d);
  Taste(d, edit::kTasteBackspace);
  EXPECT_EQ(Werte(d), (std::vector<int>{1, 8}));
  EXPECT_EQ(d.Cursor.note, 1);
}

TEST_F(NotenTest, DeleteGibtDieEntferntenNotenAb) {
  Dokument d = MitWerten({1, 2, 4, 8});
  Setzen(d, 1, 4);
  std::vector<int> abgelegt;
  // Delete hands the removed notes, in line order, to the callback before the line closes the gap.
  edit::Delete(d, [&](std::span<const model::Note> noten) {
    for (const model::Note& n : noten) abgelegt.push_back(n.nenner);
  });
  EXPECT_EQ(abgelegt, (std::vector<int>{2, 4, 8}));
  EXPECT_EQ(Werte(d), std::vector<int>{1});
}

TEST_F(NotenTest, OhneLinienUndImNurLesendenDokumentGeschiehtNichts) {
  Dokument leer;
  // A document without lines ignores typing and deleting, and records no undo step.
  for (int t : {Z(4), edit::kTasteDelete, edit::kTasteBackspace}) Taste(leer, t);
  EXPECT_EQ(leer.undo.UndoAnzahl, 0);

  Dokument d = MitWerten({4, 4});
  d.bearbeitbar = false;
  Setzen(d, 0, 1);
  person.SetzeEinfügeModus(true);
  // In a read-only document, even Insert over a selection neither asks question 450 nor changes
  // anything.
  Taste(d, Z(8));
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_EQ(Werte(d), (std::vector<int>{4, 4}));
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
}

}  // namespace
