/*
 * Checks that dokument::Init empties the composition's lines, puts the cursor at line -1 and note
 * 0 and clears the selection, while Tag still reports "2" after slot was set to 2.
 */
#include <gtest/gtest.h>

#include "dokument/dokument.h"

namespace {

TEST(Dokument, InitLeertKompositionCursorUndSelektion) {
  dokument::Dokument d;
  d.komposition.LinienAnzahlSetzen(2);
  d.Cursor.linie = 1;
  d.Cursor.note = 3;
  d.SelektionAktiv = true;
  d.SelektionEnde.note = 4;
  d.slot = 2;
  dokument::Init(d);
  EXPECT_EQ(d.komposition.anzLinien, 0);
  EXPECT_EQ(d.Cursor.linie, -1);
  EXPECT_EQ(d.Cursor.note, 0);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.SelektionEnde.note, 0);
  EXPECT_EQ(dokument::Tag(d), "2");
}

}  // namespace
