// The key dispatcher: each navigation key and modifier pattern in the editor and in the player
// and viewer, on a cursor in the middle of a document.
#include <gtest/gtest.h>

#include "edit/cursor.h"
#include "edit/tasten.h"
#include "edit/tasten_editor.h"
#include "edit_hilfen.h"
#include "support/test_oberflaeche.h"

namespace {

using edit::kAlt;
using edit::kCtrl;
using edit::kShift;
using edit::Tastenumfang;

struct Fall {
  int taste, shift;
  int linie, note;  // where the cursor stands afterwards (it starts at line 1, note 2)
  bool selektion;
  int piepsEditor, piepsNavigation;
};

// Keys and patterns that act the same in all three programs, and those that beep only where
// the editor has a note command on them.
const Fall kFälle[] = {
    {edit::kTasteLeft, 0, 1, 1, false, 0, 0},
    {edit::kTasteLeft, kShift, 1, 1, true, 0, 0},
    {edit::kTasteLeft, kCtrl, 1, 2, false, 0, 0},
    {edit::kTasteLeft, kCtrl | kShift, 1, 2, false, 0, 0},
    {edit::kTasteLeft, kAlt, 1, 2, false, 1, 1},
    {edit::kTasteLeft, kShift | kAlt, 1, 2, false, 1, 1},
    {edit::kTasteRight, 0, 1, 3, false, 0, 0},
    {edit::kTasteRight, kShift, 1, 3, true, 0, 0},
    {edit::kTasteRight, kCtrl | kAlt, 1, 2, false, 1, 1},
    {edit::kTasteUp, 0, 0, 2, false, 0, 0},
    {edit::kTasteUp, kCtrl, 1, 2, false, 0, 1},
    {edit::kTasteUp, kCtrl | kAlt, 1, 2, false, 0, 1},
    {edit::kTasteUp, kCtrl | kShift, 1, 2, false, 0, 1},
    {edit::kTasteUp, kShift, 1, 2, false, 1, 1},
    {edit::kTasteDown, 0, 2, 2, false, 0, 0},
    {edit::kTasteDown, kAlt, 1, 2, false, 1, 1},
    {edit::kTasteDown, kCtrl, 1, 2, false, 0, 1},
    {edit::kTasteHome, 0, 1, 0, false, 0, 0},
    {edit::kTasteHome, kCtrl | kShift | kAlt, 1, 0, false, 0, 0},
    {edit::kTasteEnd, kAlt, 1, 4, false, 0, 0},
    {edit::kTasteEscape, 0, 1, 2, false, 0, 0},
    {edit::kTastePunkt, 0, 1, 2, false, 0, 0},
};

TEST(TastenTest, NavigationstastenInAllenProgrammen) {
  for (Tastenumfang umfang : {Tastenumfang::Editor, Tastenumfang::Navigation}) {
    for (const Fall& f : kFälle) {
      testsupport::TestOberfläche person;
      dokument::Dokument d = edittest::Dok({4, 4, 4});
      edit::CursorHome(d, 1);
      edit::CursorRight(d);
      edit::CursorRight(d);
      // The editor's window adds its table.
      edit::MyKeyDown(
          d, f.taste, f.shift, umfang,
          umfang == Tastenumfang::Editor ? edit::EditorTastentabelle() : std::span<const edit::Tastenbefehl>{});
      const std::string fall = std::to_string(f.taste) + "/" + std::to_string(f.shift) +
                               (umfang == Tastenumfang::Editor ? " Editor" : " Navigation");
      EXPECT_EQ(d.Cursor.linie, f.linie) << fall;
      EXPECT_EQ(d.Cursor.note, f.note) << fall;
      EXPECT_EQ(d.SelektionAktiv, f.selektion) << fall;
      EXPECT_EQ(person.pieps, umfang == Tastenumfang::Editor ? f.piepsEditor : f.piepsNavigation) << fall;
    }
  }
}

TEST(TastenTest, EscapeLöschtDieSelektionNurOhneModifikatoren) {
  testsupport::TestOberfläche person;
  dokument::Dokument d = edittest::Dok({4});
  edittest::TestAnzeige a(d);
  edit::CursorHome(d, 0);
  edit::MyKeyDown(d, edit::kTasteRight, kShift, Tastenumfang::Navigation);
  edit::MyKeyDown(d, edit::kTasteRight, kShift, Tastenumfang::Navigation);
  edit::MyKeyDown(d, edit::kTasteEscape, kShift, Tastenumfang::Navigation);
  EXPECT_TRUE(d.SelektionAktiv);
  edit::MyKeyDown(d, edit::kTasteEscape, 0, Tastenumfang::Navigation);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_TRUE(a.Streifen().empty());
}

TEST(TastenTest, DerPlayerUndDerViewerÄndernNichts) {
  // Editing keys do nothing outside the editor; no key acts on a document without lines.
  for (int taste : {edit::kTasteDelete, edit::kTasteBackspace, edit::kTasteInsert, edit::kTaste0 + 8, edit::kTasteA + 1,
                    edit::kTastePunkt}) {
    for (int shift : {0, kShift, kCtrl}) {
      testsupport::TestOberfläche person;
      dokument::Dokument d = edittest::Dok({4});
      edit::CursorEnd(d, 0);
      const dokument::Dokument vorher = d;
      // Even handed the editor's rows, the player and the viewer skip them.
      edit::MyKeyDown(d, taste, shift, Tastenumfang::Navigation, edit::EditorTastentabelle());
      EXPECT_EQ(d.komposition, vorher.komposition) << taste;
      EXPECT_EQ(d.Cursor, vorher.Cursor) << taste;
      EXPECT_EQ(person.pieps, 0);
    }
  }
  testsupport::TestOberfläche person;
  dokument::Dokument leer = edittest::Dok({});
  for (Tastenumfang umfang : {Tastenumfang::Editor, Tastenumfang::Navigation})
    for (int taste : {edit::kTasteLeft, edit::kTasteUp, edit::kTasteHome, edit::kTasteEscape})
      edit::MyKeyDown(leer, taste, kAlt, umfang);
  EXPECT_EQ(person.pieps, 0);
  EXPECT_EQ(leer.Cursor.linie, -1);
}

}  // namespace
