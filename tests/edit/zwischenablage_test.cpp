// Copy, cut and paste through the desktop's clipboard: a line in, the command, the expected line,
// cursor and clipboard out, then undo back to the start.
#include "edit/zwischenablage.h"

#include <string>
#include <vector>

#include "edit/noten_text.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;
using notentest::Werte;

// Passed to Setzen as the selection end when a case has no selection.
constexpr int kKeine = -1;

// The clipboard text of notes with these values.
std::string AlsText(const std::vector<int>& werte) {
  // Only nenner is set and every other field keeps its default; the text comes from the same
  // NotenAlsText that the code under test uses, so it matches that format.
  std::vector<model::Note> noten(werte.size());
  for (size_t i = 0; i < werte.size(); ++i) noten[i].nenner = static_cast<int16_t>(werte[i]);
  return edit::NotenAlsText(noten);
}

// The values of the notes on the clipboard; empty when it holds no notes text.
std::vector<int> AblageWerte(const std::string& text) {
  // A text that TextAlsNoten rejects yields an empty vector, so a comparison with expected values
  // fails instead of reading stale notes.
  edit::NotenZwischenablage a;
  std::vector<int> w;
  if (edit::TextAlsNoten(text, a))
    for (const model::Note& n : a.noten) w.push_back(n.nenner);
  return w;
}

TEST_F(NotenTest, KopierenLegtDieSelektionAlsTextAb) {
  // Setzen(d, 2, 5) selects notes 2 to 4, the end excluded, so exactly three notes are expected on
  // the clipboard, and the "ff" on note 3 must survive the text round trip.
  Dokument d = MitWerten({1, 2, 4, 8, 16, 32});
  d.komposition.noten[0][3].Dynamik = "ff";
  Setzen(d, 2, 5);
  const model::Komposition start = d.komposition;
  edit::ClipboardCopy(d);
  edit::NotenZwischenablage a;
  ASSERT_TRUE(edit::TextAlsNoten(person.zwischenablageText, a));
  ASSERT_EQ(a.noten.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(notentest::Gespeichert(a.noten[i]), notentest::Gespeichert(start.noten[0][2 + i])) << i;
  // Copying changes nothing in the document: there is no undo step, no dirty flag and no beep.
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
  EXPECT_FALSE(d.status.dirty);
  EXPECT_EQ(person.pieps, 0);
}

TEST_F(NotenTest, OhneSelektionPiepenKopierenUndAusschneiden) {
  for (auto befehl : {edit::ClipboardCopy, edit::ClipboardCut}) {
    Dokument d = MitWerten({4, 8});
    Setzen(d, 1);
    // The preset text shows that a command that beeps writes nothing to the clipboard.
    person.zwischenablageText = "vorher";
    person.pieps = 0;
    befehl(d);
    EXPECT_EQ(person.pieps, 1);
    EXPECT_EQ(person.zwischenablageText, "vorher");
    EXPECT_EQ(Werte(d), (std::vector{4, 8}));
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
  }
  // A document that was only initialised has no line, so copy, cut and paste each beep once, three
  // beeps in all.
  Dokument ohneLinie;
  dokument::Init(ohneLinie);
  person.pieps = 0;
  edit::ClipboardCopy(ohneLinie);
  edit::ClipboardCut(ohneLinie);
  edit::ClipboardPaste(ohneLinie);
  EXPECT_EQ(person.pieps, 3);
}

TEST_F(NotenTest, AusschneidenIstEinLöschschritt) {
  Dokument d = MitWerten({1, 2, 4, 8, 16});
  // Selecting notes 1 to 2 and cutting removes the values 2 and 4; the cursor is expected at note
  // 1, where the selection began, with the selection gone after one undo step.
  Setzen(d, 1, 3);
  const model::Komposition start = d.komposition;
  const model::CursorPosition cursor = d.Cursor;
  edit::ClipboardCut(d);
  EXPECT_EQ(Werte(d), (std::vector{1, 8, 16}));
  EXPECT_EQ(AblageWerte(person.zwischenablageText), (std::vector{2, 4}));
  EXPECT_EQ(d.Cursor.note, 1);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.undo.UndoAnzahl, 1);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Noten(n) löschen");
  notentest::AllesZurück(d, start, cursor, true);
}

struct EinfügeFall {
  const char* name;
  std::vector<int> vorher;
  int note, bis;  // cursor, and the end of a selection from note (kKeine: none)
  std::string text;
  base::Antwort antwort;  // to question 450
  std::vector<int> nachher;
  int cursor;
  int schritte, fragen, pieps;
  int meldung;  // text shown, 0 for none
};

TEST_F(NotenTest, EinfügenAusDerZwischenablage) {
  const std::vector<int> zehn = {1, 2, 4, 8, 16, 32, 64, 1, 2, 4};
  // In the first case, four notes go in before index 5 of the ten, and the cursor stays on 5, now
  // the first inserted note. When a selection is replaced, as in {1, 2, 4, 8} with 1 to 3
  // selected, one question is asked, and OK gives {1, 16, 8} in two undo steps. Cancel keeps
  // everything, with the cursor at 3, the selection end. Text that is not notes, empty text, a
  // broken field and zero notes each give one beep, no question and no change.
  const EinfügeFall fälle[] = {
      {"vier vor die fünfte von zehn",
       zehn,
       5,
       kKeine,
       AlsText({8, 8, 16, 16}),
       base::Antwort::OK,
       {1, 2, 4, 8, 16, 8, 8, 16, 16, 32, 64, 1, 2, 4},
       5,
       1,
       0,
       0,
       0},
      {"am Anfang", {4}, 0, kKeine, AlsText({8}), base::Antwort::OK, {8, 4}, 0, 1, 0, 0, 0},
      {"hinten", {4}, 1, kKeine, AlsText({8}), base::Antwort::OK, {4, 8}, 1, 1, 0, 0, 0},
      {"in eine leere Linie", {}, 0, kKeine, AlsText({2, 4}), base::Antwort::OK, {2, 4}, 0, 1, 0, 0, 0},
      {"statt der Selektion nach OK", {1, 2, 4, 8}, 1, 3, AlsText({16}), base::Antwort::OK, {1, 16, 8}, 1, 2, 1, 0, 0},
      {"Abbrechen lässt die Selektion",
       {1, 2, 4, 8},
       1,
       3,
       AlsText({16}),
       base::Antwort::Abbrechen,
       {1, 2, 4, 8},
       3,
       0,
       1,
       0,
       0},
      {"kein Notentext", {1, 2}, 1, kKeine, "1,2,3", base::Antwort::OK, {1, 2}, 1, 0, 0, 1, 0},
      {"leere Zwischenablage", {1, 2}, 1, kKeine, "", base::Antwort::OK, {1, 2}, 1, 0, 0, 1, 0},
      {"Notentext mit falschem Feld, Selektion bleibt",
       {1, 2, 4},
       0,
       2,
       AlsText({4}).replace(AlsText({4}).find(",4,"), 3, ",0,"),
       base::Antwort::OK,
       {1, 2, 4},
       2,
       0,
       0,
       1,
       0},
      {"null Noten", {1, 2}, 1, kKeine, AlsText({}), base::Antwort::OK, {1, 2}, 1, 0, 0, 1, 0},
  };
  for (const EinfügeFall& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(f.vorher);
    Setzen(d, f.note, f.bis);
    const model::Komposition start = d.komposition;
    const model::CursorPosition cursor = d.Cursor;
    const bool selektion = d.SelektionAktiv;
    person.meldungen.clear();
    person.pieps = 0;
    // The queued answer is what the test surface returns when the paste asks question 450.
    person.antworten = {f.antwort};
    person.zwischenablageText = f.text;

    edit::ClipboardPaste(d);
    EXPECT_EQ(Werte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    EXPECT_EQ(d.undo.UndoAnzahl, f.schritte);
    // The document must be dirty exactly when the paste made an undo step.
    EXPECT_EQ(d.status.dirty, f.schritte > 0);
    EXPECT_EQ(person.meldungen.size(), static_cast<size_t>(f.fragen));
    if (f.fragen) {
      EXPECT_EQ(person.meldungen[0].text, texts::GetText(450));
    }
    EXPECT_EQ(person.pieps, f.pieps);
    if (f.schritte) {
      EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) einfügen");
    }
    // The template after the last note moved along and is still a fresh note.
    EXPECT_EQ(d.komposition.noten[0][d.komposition.linien[0].anzNoten].nenner, 4);

    // Undoes every step and checks that the composition, the cursor and the selection state are
    // back as at start.
    notentest::AllesZurück(d, start, cursor, selektion);
  }
}

// More than 300 notes in the line are refused with text 489 before anything changes: no question
// about the selection, which stays.
TEST_F(NotenTest, EinfügenHältDieGrenzeVonDreihundertNoten) {
  const struct {
    const char* name;
    int anzahl, note, bis, einzufügen;
    bool geht;
  } fälle[] = {
      {"298 und 3", 298, 10, kKeine, 3, false},
      {"298 und 2", 298, 10, kKeine, 2, true},
      {"300 hinten und 1", 300, 300, kKeine, 1, false},
      {"299, eine selektiert, und 3", 299, 5, 6, 3, false},
      {"299, zwei selektiert, und 3", 299, 5, 7, 3, true},
  };
  for (const auto& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(std::vector<int>(f.anzahl, 4));
    Setzen(d, f.note, f.bis);
    const model::Komposition start = d.komposition;
    person.meldungen.clear();
    person.zwischenablageText = AlsText(std::vector<int>(f.einzufügen, 8));
    edit::ClipboardPaste(d);
    if (f.geht) {
      EXPECT_EQ(d.komposition.linien[0].anzNoten, f.anzahl - (f.bis == kKeine ? 0 : f.bis - f.note) + f.einzufügen);
      continue;
    }
    ASSERT_EQ(person.meldungen.size(), 1u);
    EXPECT_EQ(person.meldungen[0].text, texts::GetText(489));
    EXPECT_EQ(d.komposition, start);
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
    EXPECT_FALSE(d.status.dirty);
    // A refused paste leaves a selection active only in the cases that started with one.
    EXPECT_EQ(d.SelektionAktiv, f.bis != kKeine);
  }
}

// Cut in one document, pasted in another: the notes arrive whole, with every stored field.
TEST_F(NotenTest, ZwischenDokumenten) {
  Dokument a = MitWerten({4, 8, 16});
  model::Note& besonders = a.komposition.noten[0][1];
  besonders.Dynamik = "p";
  // Fields besides nenner are set so that the comparison through Gespeichert shows they survive a
  // cut in one document and a paste in another.
  besonders.rollen = 9;
  besonders.nenner_klein = 8;
  besonders.fermate = true;
  besonders.Art = 1;
  const model::Note kopie = notentest::Gespeichert(besonders);
  Setzen(a, 1, 2);
  edit::ClipboardCut(a);
  Dokument b = MitWerten({2, 2});
  Setzen(b, 1);
  edit::ClipboardPaste(b);
  ASSERT_EQ(Werte(b), (std::vector{2, 8, 2}));
  model::Note angekommen = notentest::Gespeichert(b.komposition.noten[0][1]);
  EXPECT_EQ(angekommen, kopie);
  EXPECT_EQ(Werte(a), (std::vector{4, 16}));
}

// Shift+Delete, Ctrl+Insert and Shift+Insert are cut, copy and paste.
TEST_F(NotenTest, DieTastenDerZwischenablage) {
  Dokument d = MitWerten({1, 2, 4, 8});
  Setzen(d, 1, 3);
  notentest::Taste(d, edit::kTasteInsert, edit::kCtrl);
  EXPECT_EQ(AblageWerte(person.zwischenablageText), (std::vector{2, 4}));
  EXPECT_EQ(Werte(d), (std::vector{1, 2, 4, 8}));
  // Only the cut and the paste count as undo steps, so two are expected in the end; Shift+Insert
  // must not switch the surface into insert mode.
  notentest::Taste(d, edit::kTasteDelete, edit::kShift);
  EXPECT_EQ(Werte(d), (std::vector{1, 8}));
  Setzen(d, 2);
  notentest::Taste(d, edit::kTasteInsert, edit::kShift);
  EXPECT_EQ(Werte(d), (std::vector{1, 8, 2, 4}));
  EXPECT_EQ(d.undo.UndoAnzahl, 2);
  EXPECT_FALSE(person.EinfügeModus());
}

}  // namespace
