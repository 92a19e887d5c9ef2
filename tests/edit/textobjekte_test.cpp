// Text objects: inserted, edited in the dialog, moved and deleted, each one undo step, and undo
// back to the start.
#include "edit/textobjekte.h"

#include <string>

#include "edit/undo.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::MitWerten;
using notentest::NotenTest;

// A dialog that answers with OK after changing the object, or cancels.
edit::TextDialog Dialog(bool ok, const std::string& text = "Marsch", int grösse = 14) {
  // The lambda captures its arguments by value, so the returned dialog still holds them after
  // Dialog returns; it writes them into the object it is handed and returns ok, which the tests
  // use to pick the OK or the cancel path.
  return [=](model::TextObjekt& t) {
    t.text = text;
    t.fontName = "Liberation Serif";
    t.fontSize = static_cast<int16_t>(grösse);
    t.fontBold = true;
    return ok;
  };
}

TEST_F(NotenTest, TextEinfügenMitDialogUndAbbrechen) {
  Dokument d = MitWerten({4, 4});
  notentest::Setzen(d, 1);
  const model::Komposition start = d.komposition;

  // Insert returns the new object's number, 1 for a composition that had none, and with OK the
  // position passed in (30, 20) is kept.
  EXPECT_EQ(edit::TextObjektEinfügen(d, 30, 20, Dialog(true)), 1);
  const model::TextObjekt& eins = d.komposition.textObjekte[1];
  EXPECT_EQ(eins.text, "Marsch");
  EXPECT_EQ(eins.fontName, "Liberation Serif");
  EXPECT_EQ(eins.fontSize, 14);
  EXPECT_TRUE(eins.fontBold);
  EXPECT_EQ(eins.posX, 30);
  EXPECT_EQ(eins.posY, 20);

  // Cancelled: the object stays with its default text, 10 mm above the cursor.
  EXPECT_EQ(edit::TextObjektEinfügen(d, 0, 0, Dialog(false)), 2);
  // After a cancel, the object is expected to keep the defaults: the text "Text 2", Arial at size
  // 10, placed at the cursor's x and 10 above its y.
  const model::TextObjekt& zwei = d.komposition.textObjekte[2];
  EXPECT_EQ(zwei.text, "Text 2");
  EXPECT_EQ(zwei.fontName, "Arial");
  EXPECT_EQ(zwei.fontSize, 10);
  EXPECT_FALSE(zwei.fontBold || zwei.fontItalic);
  EXPECT_FLOAT_EQ(zwei.posX, static_cast<float>(d.Cursor.x));
  EXPECT_FLOAT_EQ(zwei.posY, static_cast<float>(d.Cursor.y - 10));
  EXPECT_EQ(d.komposition.anzTextObjekte, 2);
  // Each insert is its own undo step, so two inserts give two steps and mark the document dirty.
  EXPECT_EQ(d.undo.UndoAnzahl, 2);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Text einfügen");
  EXPECT_TRUE(d.status.dirty);

  // Undoing both inserts takes the objects off the page, but the count is not checked to shrink;
  // the notes' lines are expected unchanged.
  edit::Undo(d);
  edit::Undo(d);
  // Undone objects keep their numbers but are gone from the page.
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 1));
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 2));
  EXPECT_EQ(d.komposition.linien, start.linien);
}

TEST_F(NotenTest, TextÄndernLöschenVerschiebenUndZurück) {
  Dokument d = MitWerten({4});
  // Objects are numbered from 1, so the loop fills numbers 1 to 3 and gives each a distinct text
  // and x, which lets later comparisons with start tell them apart.
  d.komposition.TextObjekteAnzahlSetzen(3);
  for (int i = 1; i <= 3; ++i) {
    d.komposition.textObjekte[i].text = "T" + std::to_string(i);
    d.komposition.textObjekte[i].posX = 10.0f * static_cast<float>(i);
  }
  const model::Komposition start = d.komposition;

  // A cancelled change must leave the composition equal to start and add no undo step.
  edit::TextObjektÄndern(d, 2, Dialog(false));
  EXPECT_EQ(d.komposition, start);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);

  // The size 2000 still fits the int16_t cast in Dialog, and the change is expected to store it as
  // 999.
  edit::TextObjektÄndern(d, 2, Dialog(true, "Neu", 2000));
  EXPECT_EQ(d.komposition.textObjekte[2].text, "Neu");
  EXPECT_EQ(d.komposition.textObjekte[2].fontSize, 999);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Text ändern");

  // A y of -3 is expected to come out as 0, while the x 55.5 is kept as given.
  edit::TextObjektVerschieben(d, 1, 55.5, -3);
  EXPECT_FLOAT_EQ(d.komposition.textObjekte[1].posX, 55.5f);
  EXPECT_FLOAT_EQ(d.komposition.textObjekte[1].posY, 0);  // not off the sheet

  edit::TextObjektLöschen(d, 2);
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 2));
  EXPECT_TRUE(edit::TextObjektVorhanden(d.komposition, 3));
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Text löschen");
  // Numbers are not reused.
  EXPECT_EQ(edit::TextObjektEinfügen(d, 1, 1, Dialog(false)), 4);

  // Deleted or unknown objects: a beep, nothing else.
  const int schritte = d.undo.UndoAnzahl;
  // The beep count is reset so that only the three failing calls below are counted: object 2 is
  // already deleted, 9 does not exist, and 0 is not a number in use; each must beep once and add
  // no undo step.
  person.pieps = 0;
  edit::TextObjektLöschen(d, 2);
  edit::TextObjektÄndern(d, 9, Dialog(true));
  edit::TextObjektVerschieben(d, 0, 1, 1);
  EXPECT_EQ(person.pieps, 3);
  EXPECT_EQ(d.undo.UndoAnzahl, schritte);

  while (d.undo.UndoAnzahl > 0) edit::Undo(d);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.komposition.textObjekte[i], start.textObjekte[i]) << i;
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 4));
}

TEST_F(NotenTest, TextObjektTreffen) {
  Dokument d = MitWerten({});
  d.komposition.TextObjekteAnzahlSetzen(3);
  auto setzen = [&](int i, const char* text, float x, float y) {
    model::TextObjekt& t = d.komposition.textObjekte[i];
    t.text = text;
    t.posX = x;
    t.posY = y;
    t.breite = 10;
    t.hoehe = 5;
  };
  // Object 1's box also covers (0, 0), but its empty text counts as deleted, so object 2 is
  // expected there.
  setzen(1, "", 0, 0);  // deleted: not found
  setzen(2, "a", 0, 0);
  setzen(3, "b", 5, 2);
  EXPECT_EQ(edit::FindeTextObjektXY(d, 0, 0), 2);
  // (10, 5) lies on the edge of object 2 and inside object 3's box, which spans 5 to 15 across and
  // 2 to 7 down; object 2 is expected there.
  EXPECT_EQ(edit::FindeTextObjektXY(d, 10, 5), 2);  // bounds included
  EXPECT_EQ(edit::FindeTextObjektXY(d, 12, 6), 3);
  // 15.5 lies beyond object 3's right edge at 5 + 10, so no object is found and 0 comes back.
  EXPECT_EQ(edit::FindeTextObjektXY(d, 15.5, 6), 0);
  EXPECT_EQ(edit::FindeTextObjektXY(d, -1, 1), 0);
}

}  // namespace
