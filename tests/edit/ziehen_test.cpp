// Dragging on the page headless: the press fills the drag record, the drop (page mm) changes the
// composition; then undo back to the start.
#include "edit/ziehen.h"

#include <string>
#include <vector>

#include "edit/bearbeitung.h"
#include "edit/textobjekte.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::Setzen;
using notentest::Werte;

class ZiehenTest : public notentest::NotenTest {
 protected:
  ZiehenTest() { edit::DragDatenLeeren(); }
  ~ZiehenTest() override { edit::DragDatenLeeren(); }
};

// Lines of notes with the values 1, 2, 3, ... (as nenner; the layout takes any value).
Dokument Linien(const std::vector<int>& anzahl) {
  Dokument d = edittest::Dok(anzahl);
  int wert = 1;
  for (size_t l = 0; l < anzahl.size(); ++l)
    for (int i = 0; i < anzahl[l]; ++i) d.komposition.noten[l][i].nenner = static_cast<int16_t>(wert++);
  layout::NotenNeuBerechnen(d, -1);
  edit::CursorHome(d, 0);
  return d;
}

// The page point of the cursor place before note `note` of line `linie`.
struct Punkt {
  double x, y;
};
Punkt Vor(const Dokument& d, int linie, int note) {
  return {edit::CursorX(d, linie, note), d.komposition.linien[linie].posY};
}

void Fallen(Dokument& d, Punkt p) {
  edit::picDocument_DragOver(d, p.x, p.y);
  edit::picDocument_DragDrop(d, p.x, p.y);
}

TEST_F(ZiehenTest, DieSelektionInDerLinieVerschieben) {
  Dokument d = Linien({9});
  Setzen(d, 2, 4);
  const model::Komposition start = d.komposition;
  const model::CursorPosition cursor = d.Cursor;
  edit::SelektionToDragData(d);
  ASSERT_EQ(edit::dragDaten().anzNoten(), 2);
  Fallen(d, Vor(d, 0, 7));
  // Before the former note 7, which is now at index 5 + 2.
  EXPECT_EQ(Werte(d), (std::vector{1, 2, 5, 6, 7, 3, 4, 8, 9}));
  EXPECT_EQ(d.Cursor.note, 7);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.undo.UndoAnzahl, 1);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) einfügen");
  EXPECT_FALSE(edit::dragDaten().gueltig);
  notentest::AllesZurück(d, start, cursor, true);

  // Forwards to the front of the line.
  Setzen(d, 5, 8);
  edit::SelektionToDragData(d);
  Fallen(d, Vor(d, 0, 0));
  EXPECT_EQ(Werte(d), (std::vector{6, 7, 8, 1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(d.Cursor.note, 3);
}

// The selection's own line loses the notes, in a step of its own, and the drop line gets them.
TEST_F(ZiehenTest, DieSelektionInEineAndereLinieVerschieben) {
  Dokument d = Linien({4, 3});
  edittest::TestAnzeige bild(d);
  Setzen(d, 1, 3);
  bild.ZeichneSeite();
  const model::Komposition start = d.komposition;
  const model::CursorPosition cursor = d.Cursor;
  edit::SelektionToDragData(d);
  Fallen(d, Vor(d, 1, 2));
  EXPECT_EQ(Werte(d, 0), (std::vector{1, 4}));
  EXPECT_EQ(Werte(d, 1), (std::vector{5, 6, 2, 3, 7}));
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 4);
  // No bar is left behind in the first line where the removed notes stood.
  EXPECT_EQ(bild.Balken(), edittest::ErwarteteBalken(d));
  EXPECT_EQ(d.undo.UndoAnzahl, 2);
  edit::Undo(d);
  EXPECT_EQ(Werte(d, 1), (std::vector{5, 6, 7}));
  EXPECT_EQ(Werte(d, 0), (std::vector{1, 4}));
  edit::Redo(d);
  EXPECT_EQ(Werte(d, 1), (std::vector{5, 6, 2, 3, 7}));
  notentest::AllesZurück(d, start, cursor, true);
  EXPECT_EQ(d.Cursor.linie, 0);
}

TEST_F(ZiehenTest, AufDieEigeneSelektionFallenLassenÄndertNichts) {
  for (int ziel : {1, 2, 3}) {
    Dokument d = Linien({5});
    Setzen(d, 1, 3);
    const model::Komposition start = d.komposition;
    edit::SelektionToDragData(d);
    Fallen(d, Vor(d, 0, ziel));
    EXPECT_EQ(d.komposition, start) << ziel;
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
    EXPECT_TRUE(d.SelektionAktiv);
    EXPECT_EQ(d.Cursor.note, 3);
    EXPECT_FALSE(edit::dragDaten().gueltig);
  }
}

// A figure from the figure window, or notes from another document, dropped onto the selection
// replace it, as a figure double-clicked does; only the selection dropped onto itself (above)
// changes nothing.
TEST_F(ZiehenTest, FremdeNotenAufDerSelektionErsetzenSie) {
  struct Fall {
    const char* name;
    int ziel;
    std::vector<int> nachher;
    int cursor;
  };
  const Fall fälle[] = {
      {"an ihren Anfang", 1, {1, 20, 21, 4, 5}, 3},
      {"in sie hinein", 2, {1, 20, 21, 4, 5}, 3},
      {"an ihr Ende", 3, {1, 20, 21, 4, 5}, 3},
      {"hinter sie", 4, {1, 4, 20, 21, 5}, 4},
  };
  Dokument andere = Linien({1});
  for (const Fall& f : fälle) {
    for (const bool figur : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (figur ? ", Figur" : ", anderes Dokument"));
      Dokument d = Linien({5});
      Setzen(d, 1, 3);
      const model::Komposition start = d.komposition;
      const model::CursorPosition cursor = d.Cursor;
      edit::DragDaten& dd = edit::dragDaten();
      dd.noten = std::vector<model::Note>(2);
      dd.noten[0].nenner = 20;
      dd.noten[1].nenner = 21;
      dd.figurKey = figur ? "FigurLib1" : "";
      dd.quelle = figur ? nullptr : &andere;
      dd.gueltig = true;
      Fallen(d, Vor(d, 0, f.ziel));
      EXPECT_EQ(Werte(d), f.nachher);
      EXPECT_EQ(d.Cursor.note, f.cursor);
      EXPECT_FALSE(d.SelektionAktiv);
      EXPECT_EQ(d.undo.UndoAnzahl, 1);
      EXPECT_FALSE(edit::dragDaten().gueltig);
      notentest::AllesZurück(d, start, cursor, true);
    }
  }
}

// A drop that would take a line beyond 300 notes is refused before the selection goes.
TEST_F(ZiehenTest, HöchstensDreihundertNotenProLinie) {
  Dokument d = Linien({3, model::kMaxNoten - 1});
  Setzen(d, 0, 2);
  const model::Komposition start = d.komposition;
  edit::SelektionToDragData(d);
  Fallen(d, Vor(d, 1, 5));
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, texts::GetText(489));
  EXPECT_EQ(d.komposition, start);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);

  // Within a full line the count stays: that fits.
  Dokument voll = Linien({model::kMaxNoten});
  Setzen(voll, 10, 12);
  edit::SelektionToDragData(voll);
  voll.Cursor.note = 100;  // where the pointer would have put it
  EXPECT_TRUE(edit::DragDrop(voll));
  EXPECT_EQ(voll.komposition.linien[0].anzNoten, model::kMaxNoten);
  EXPECT_EQ(voll.komposition.noten[0][98].nenner, 11);
  EXPECT_EQ(person.meldungen.size(), 1u);
}

// Over the page the cursor shows the drop place; leaving (or cancelling) puts it back.
TEST_F(ZiehenTest, DerCursorZeigtDenPlatzUndKommtZurück) {
  Dokument d = Linien({5, 5});
  Setzen(d, 1, 2);
  const model::CursorPosition vorher = d.Cursor;
  edit::SelektionToDragData(d);
  const Punkt p = Vor(d, 1, 4);
  EXPECT_TRUE(edit::picDocument_DragOver(d, p.x, p.y));
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(d.Cursor.note, 4);
  edit::DragVerlassen(d, vorher);
  EXPECT_EQ(d.Cursor.linie, vorher.linie);
  EXPECT_EQ(d.Cursor.note, vorher.note);

  // Notes over a document without lines are not taken.
  Dokument leer;
  dokument::Init(leer);
  EXPECT_FALSE(edit::picDocument_DragOver(leer, 10, 10));
  edit::picDocument_DragDrop(leer, 10, 10);
  EXPECT_EQ(leer.undo.UndoAnzahl, 0);
}

// Notes dragged into another document arrive there; the first one keeps them.
TEST_F(ZiehenTest, NotenInEinAnderesDokument) {
  Dokument a = Linien({4});
  Dokument b = Linien({2});
  Setzen(a, 1, 3);
  edit::SelektionToDragData(a);
  Setzen(b, 1);
  Fallen(b, Vor(b, 0, 1));
  EXPECT_EQ(Werte(b), (std::vector{1, 2, 3, 2}));
  EXPECT_EQ(Werte(a), (std::vector{1, 2, 3, 4}));
  EXPECT_EQ(a.undo.UndoAnzahl, 0);
}

// A mark's box moves by the pointer's travel; the bow's end point takes its control point along.
TEST_F(ZiehenTest, NotenmarkeVerschiebenUndStandardposition) {
  Dokument d = Linien({3});
  model::Note& n = d.komposition.noten[0][1];
  n.rollen = 4;
  n.posElemente[5] = {false, 0, 0, 10, 20, 4, 2};
  n.posElemente[9] = {true, 1, 1, 30, 30, 1, 1};
  n.posElemente[10] = {false, 0, 0, 32, 28, 1, 1};
  const model::Komposition start = d.komposition;
  const model::CursorPosition cursor = d.Cursor;

  edit::NotenObjektToDragData(d, 0, 1, 5, 11, 21);
  edit::picDocument_DragDrop(d, 16, 25);
  const model::PosElement& e5 = d.komposition.noten[0][1].posElemente[5];
  EXPECT_TRUE(e5.verschoben);
  EXPECT_FLOAT_EQ(e5.dx, 5);
  EXPECT_FLOAT_EQ(e5.dy, 4);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) einfügen");

  edit::NotenObjektToDragData(d, 0, 1, 9, 30.5, 30.5);
  edit::picDocument_DragDrop(d, 32.5, 29.5);
  const auto& e = d.komposition.noten[0][1].posElemente;
  EXPECT_FLOAT_EQ(e[9].dx, 3);
  EXPECT_FLOAT_EQ(e[9].dy, 0);
  EXPECT_TRUE(e[10].verschoben);
  EXPECT_FLOAT_EQ(e[10].dx, 2);
  EXPECT_FLOAT_EQ(e[10].dy, -1);

  // Only the element itself goes back.
  edit::NotenObjektStandard(d, 0, 1, 9);
  EXPECT_FALSE(e[9].verschoben);
  EXPECT_EQ(e[9].dx, 0);
  EXPECT_TRUE(e[10].verschoben);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Positionen zurücksetzen");
  EXPECT_EQ(d.undo.UndoAnzahl, 3);

  while (d.undo.UndoAnzahl > 0) edit::Undo(d);
  EXPECT_EQ(d.komposition.noten[0][1].posElemente, start.noten[0][1].posElemente);
  EXPECT_EQ(d.Cursor.note, cursor.note);
}

// A moved mark may stand outside its line's strip: taking the move back or doing it again draws
// the whole page, so that the mark is not left behind at the place it leaves. Without moved marks
// an undo draws the line alone.
TEST_F(ZiehenTest, ZurücknehmenEinesVerschobenenZeichensZeichnetDieSeite) {
  Dokument d = Linien({3, 3});
  edittest::TestAnzeige bild(d);
  d.komposition.noten[1][1].posElemente[5] = {false, 0, 0, 10, 80, 4, 2};
  edit::NotenBearbeiten(d, 0, 1001, [](model::Komposition& k) {
    k.noten[0][0].nenner = 8;
    return true;
  });
  int seiten = bild.seitenGezeichnet;
  edit::Undo(d);
  EXPECT_EQ(bild.seitenGezeichnet, seiten);

  edit::NotenObjektToDragData(d, 1, 1, 5, 11, 81);
  edit::picDocument_DragDrop(d, 11, 40);
  ASSERT_TRUE(d.komposition.noten[1][1].posElemente[5].verschoben);
  seiten = bild.seitenGezeichnet;
  edit::Undo(d);
  EXPECT_FALSE(d.komposition.noten[1][1].posElemente[5].verschoben);
  EXPECT_EQ(bild.seitenGezeichnet, seiten + 1);
  edit::Redo(d);
  EXPECT_TRUE(d.komposition.noten[1][1].posElemente[5].verschoben);
  EXPECT_EQ(bild.seitenGezeichnet, seiten + 2);
}

TEST_F(ZiehenTest, TextObjektVerschieben) {
  Dokument d = Linien({1});
  d.komposition.TextObjekteAnzahlSetzen(1);
  model::TextObjekt& t = d.komposition.textObjekte[1];
  t.text = "Marsch";
  t.posX = 10;
  t.posY = 20;
  edit::TextObjektToDragData(d, 1, 15, 22);
  edit::picDocument_DragDrop(d, 40, 50);
  EXPECT_FLOAT_EQ(t.posX, 35);
  EXPECT_FLOAT_EQ(t.posY, 48);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Text ändern");
  edit::Undo(d);
  EXPECT_FLOAT_EQ(t.posX, 10);
  EXPECT_FLOAT_EQ(t.posY, 20);
}

// A mark or text object picked in one document drops nowhere else: the other document's
// objects of the same numbers stay, and the drag is over.
TEST_F(ZiehenTest, MarkenUndTexteNurAufDerEigenenSeite) {
  Dokument a = Linien({2});
  Dokument b = Linien({2});
  for (Dokument* d : {&a, &b}) {
    d->komposition.TextObjekteAnzahlSetzen(1);
    d->komposition.textObjekte[1].text = "x";
    d->komposition.noten[0][0].posElemente[5] = {false, 0, 0, 10, 20, 4, 2};
  }
  const model::Komposition vorher = b.komposition;
  edit::TextObjektToDragData(a, 1, 1, 1);
  EXPECT_FALSE(edit::picDocument_DragOver(b, 30, 30));
  edit::picDocument_DragDrop(b, 30, 30);
  EXPECT_FALSE(edit::dragDaten().gueltig);
  edit::NotenObjektToDragData(a, 0, 0, 5, 11, 21);
  edit::picDocument_DragDrop(b, 30, 30);
  EXPECT_EQ(b.komposition, vorher);
  EXPECT_EQ(b.undo.UndoAnzahl, 0);
  EXPECT_EQ(a.undo.UndoAnzahl, 0);
  EXPECT_FALSE(edit::dragDaten().gueltig);
}

TEST_F(ZiehenTest, NotenmarkeTreffen) {
  Dokument d = Linien({2, 1});
  auto& n0 = d.komposition.noten[0][0].posElemente;
  auto& n1 = d.komposition.noten[1][0].posElemente;
  n0[7] = {false, 0, 0, 10, 10, 2, 2};
  n1[3] = {false, 0, 0, 11, 11, 2, 2};
  const struct {
    double x, y;
    int element, linie, notePlusEins;
  } fälle[] = {
      {10, 10, 7, 0, 1},                       // bounds included
      {12, 12, 7, 0, 1},                       // the first in order wins
      {12.5, 12.5, 3, 1, 1}, {0, 0, 0, 0, 0},  // boxes never drawn are no marks
      {50, 50, 0, 0, 0},
  };
  for (const auto& f : fälle) {
    const edit::NotenObjektTreffer t = edit::FindeNotenObjektXY(d, f.x, f.y);
    EXPECT_EQ(t.notePlusEins, f.notePlusEins) << f.x;
    if (f.notePlusEins) {
      EXPECT_EQ(t.element, f.element) << f.x;
      EXPECT_EQ(t.linie, f.linie) << f.x;
    }
  }
}

}  // namespace
