// A figure put in at the cursor and the selection a figure is made of: a line in, the figure
// inserted, the expected values and cursor out, then undo back to the start in one step.
#include "edit/figur_einfuegen.h"

#include <string>

#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;
using notentest::Werte;

constexpr int kKeine = -1;

std::vector<model::Note> Figur(const std::vector<int>& werte) {
  std::vector<model::Note> noten;
  for (int w : werte) {
    model::Note n;
    n.nenner = static_cast<int16_t>(w);
    noten.push_back(n);
  }
  return noten;
}

struct Fall {
  const char* name;
  std::vector<int> vorher;
  int note, bis;  // cursor, and the end of a selection from note (kKeine: none)
  std::vector<int> figur;
  std::vector<int> nachher;
  int cursor;
};

const Fall kFälle[] = {
    {"vor der zweiten Note", {4, 4, 4}, 1, kKeine, {16, 16}, {4, 16, 16, 4, 4}, 3},
    {"am Anfang", {4}, 0, kKeine, {8}, {8, 4}, 1},
    {"hinten", {4, 4}, 2, kKeine, {32, 32, 16}, {4, 4, 32, 32, 16}, 5},
    {"in eine leere Linie", {}, 0, kKeine, {16, 16}, {16, 16}, 2},
    {"ersetzt die Selektion", {1, 2, 4, 8}, 1, 3, {16, 16, 16}, {1, 16, 16, 16, 8}, 4},
    {"ersetzt die ganze Linie", {2, 2}, 0, 2, {4}, {4}, 1},
};

TEST_F(NotenTest, FigurAmCursorEinfügenUndZurück) {
  for (const Fall& f : kFälle) {
    SCOPED_TRACE(f.name);
    Dokument d = MitWerten(f.vorher);
    Setzen(d, f.note, f.bis);
    const model::Komposition start = d.komposition;
    const model::CursorPosition cursor = d.Cursor;
    const bool selektion = d.SelektionAktiv;

    EXPECT_TRUE(edit::FigurEinfügen(d, Figur(f.figur)));
    EXPECT_EQ(Werte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    EXPECT_FALSE(d.SelektionAktiv);
    EXPECT_EQ(d.undo.UndoAnzahl, 1);
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) einfügen");
    EXPECT_TRUE(d.status.dirty);
    EXPECT_TRUE(person.meldungen.empty());
    // The template after the last note is a fresh note again.
    EXPECT_EQ(notentest::Gespeichert(d.komposition.noten[0][d.komposition.linien[0].anzNoten]),
              notentest::Gespeichert(model::Note{}));

    notentest::AllesZurück(d, start, cursor, selektion);
  }
}

// 300 notes per line at most: the line, its selection and the undo ring stay as they are.
TEST_F(NotenTest, FigurDieDieLinieUeberfuellenWuerdeWirdAbgelehnt) {
  struct Grenze {
    const char* name;
    int anzahl, note, bis, figur;
    bool eingefügt;
  };
  const Grenze fälle[] = {
      {"298 und 3", 298, 5, kKeine, 3, false},
      {"298 und 2", 298, 298, kKeine, 2, true},
      {"299, zwei selektiert, und 3", 299, 5, 7, 3, true},
      {"299, eine selektiert, und 3", 299, 5, 6, 3, false},
  };
  for (const Grenze& g : fälle) {
    SCOPED_TRACE(g.name);
    Dokument d = MitWerten(std::vector<int>(static_cast<size_t>(g.anzahl), 16));
    Setzen(d, g.note, g.bis);
    person.meldungen.clear();
    const bool selektion = d.SelektionAktiv;
    EXPECT_EQ(edit::FigurEinfügen(d, Figur(std::vector<int>(static_cast<size_t>(g.figur), 8))), g.eingefügt);
    if (g.eingefügt) {
      EXPECT_LE(d.komposition.linien[0].anzNoten, model::kMaxNoten);
      continue;
    }
    EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{texts::GetText(489)});
    EXPECT_EQ(d.komposition.linien[0].anzNoten, g.anzahl);
    EXPECT_EQ(d.SelektionAktiv, selektion);
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
    EXPECT_FALSE(d.status.dirty);
  }
}

TEST_F(NotenTest, OhneLinieOderNotenNurEinPiep) {
  Dokument leer = edittest::Dok({});
  EXPECT_FALSE(edit::FigurEinfügen(leer, Figur({4})));
  Dokument d = MitWerten({4});
  EXPECT_FALSE(edit::FigurEinfügen(d, {}));
  d.bearbeitbar = false;
  EXPECT_FALSE(edit::FigurEinfügen(d, Figur({4})));
  EXPECT_EQ(person.pieps, 3);
  EXPECT_EQ(Werte(d), std::vector<int>{4});
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
}

TEST_F(NotenTest, SelektionAlsNotenNimmtDieSelektiertenNoten) {
  Dokument d = MitWerten({1, 2, 4, 8, 16});
  EXPECT_TRUE(edit::SelektionAlsNoten(d).empty());
  Setzen(d, 1, 4);
  const auto noten = edit::SelektionAlsNoten(d);
  ASSERT_EQ(noten.size(), 3u);
  EXPECT_EQ(noten[0].nenner, 2);
  EXPECT_EQ(noten[2].nenner, 8);
  Setzen(d, 2, 2);  // ends at one note: no selection
  EXPECT_TRUE(edit::SelektionAlsNoten(d).empty());
}

}  // namespace
