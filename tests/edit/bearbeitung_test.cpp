// The one edit path and the undo ring, headless: a composition in, an edit applied, the expected
// composition out, then undo back to the start.
#include <gtest/gtest.h>

#include "edit/bearbeitung.h"
#include "edit/undo.h"
#include "edit_hilfen.h"
#include "support/programm_zustand.h"

namespace {

using dokument::Dokument;

// What a window is told.
struct Mitschrift final : dokument::Beobachter {
  // Registers with the document on construction and deregisters in the destructor, so it must not
  // outlive d; copying is deleted so that no second object deregisters the same registration.
  explicit Mitschrift(Dokument& d) : d_(d) { d.beobachter.Anmelden(this); }
  ~Mitschrift() override { d_.beobachter.Abmelden(this); }
  Mitschrift(const Mitschrift&) = delete;
  Mitschrift& operator=(const Mitschrift&) = delete;
  void GeändertAnzeigen() override { ++geändert; }
  void UndoAnzeigen() override { ++undo; }
  void ZeichneLinie(int linie) override { linien.push_back(linie); }
  void ZeichneSeite() override { ++seiten; }
  void StatusAnzeigen(const std::string&) override { ++status; }
  int geändert = 0, undo = 0, seiten = 0, status = 0;
  std::vector<int> linien;

 private:
  Dokument& d_;
};

// KernZustand supplies the person whose beeps (person.pieps) the tests count.
class BearbeitungTest : public ::testing::Test, protected testsupport::KernZustand {};

// Lines and their notes as saved: slots past a line's last note and layout results do not count.
void GleicheNoten(const model::Komposition& a, const model::Komposition& b) {
  ASSERT_EQ(a.anzLinien, b.anzLinien);
  for (int l = 0; l < a.anzLinien; ++l) {
    EXPECT_EQ(a.linien[l], b.linien[l]) << "line " << l;
    for (int i = 0; i < a.linien[l].anzNoten; ++i) EXPECT_EQ(a.noten[l][i], b.noten[l][i]) << l << ":" << i;
  }
}

bool Achtel(model::Komposition& k) {
  k.noten[1][2].nenner = 8;
  return true;
}

TEST_F(BearbeitungTest, EinNotenEditDurchläuftDenGanzenWegUndUndoGibtDenAnfangZurück) {
  Dokument d = edittest::Dok({4, 5, 3});
  d.Cursor = {0, 0, 0, false, 1, 3};
  const model::Komposition vorher = d.komposition;
  const model::CursorPosition cursorVorher = d.Cursor;
  Mitschrift fenster(d);

  edit::NotenBearbeiten(d, 1, 1007, Achtel);
  EXPECT_EQ(d.komposition.noten[1][2].nenner, 8);
  EXPECT_TRUE(d.status.dirty);
  EXPECT_EQ(fenster.geändert, 1);
  EXPECT_EQ(fenster.undo, 1);
  EXPECT_EQ(fenster.linien, std::vector<int>{1});
  EXPECT_GE(fenster.status, 1);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Notenwert ändern");
  // The snapshot holds the line's notes, not all 301 slots.
  EXPECT_EQ(d.undo.UndoListe[d.undo.UndoIndex].notenKopie.size(), 5u);

  // The cursor is moved away so that undo has to restore it, and dirty is cleared as if saved, so
  // undo must set it again.
  d.Cursor.note = 0;
  d.status.dirty = false;  // saved
  edit::Undo(d);
  EXPECT_EQ(d.komposition, vorher);
  EXPECT_TRUE(d.status.dirty);
  EXPECT_EQ(d.Cursor.linie, cursorVorher.linie);
  EXPECT_EQ(d.Cursor.note, cursorVorher.note);
  EXPECT_FALSE(edit::UndoBeschriftung(d).möglich);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig");
  EXPECT_EQ(fenster.undo, 2);
  edit::Undo(d);  // an empty ring does nothing
  EXPECT_EQ(d.komposition, vorher);
}

TEST_F(BearbeitungTest, DerRingHält201SchritteUndÜberschreibtDenÄltesten) {
  Dokument d = edittest::Dok({2});
  d.Cursor = {0, 0, 0, false, 0, 0};
  // 202 edits go into a ring that keeps 201; edit i sets nenner to i + 1, so after 201 undos only
  // edit 0 remains and nenner stays 1.
  for (int i = 0; i < 202; ++i)
    edit::NotenBearbeiten(d, 0, 1002, [i](model::Komposition& k) {
      k.noten[0][0].punkte = static_cast<int16_t>(i % 3);
      k.noten[0][1].nenner = static_cast<int16_t>(i + 1);
      return true;
    });
  EXPECT_EQ(d.undo.UndoAnzahl, 201);
  for (int i = 0; i < 201; ++i) edit::Undo(d);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
  // The oldest edit (i = 0) was overwritten: its result stays.
  EXPECT_EQ(d.komposition.noten[0][1].nenner, 1);
  edit::Undo(d);
  EXPECT_EQ(d.komposition.noten[0][1].nenner, 1);
}

TEST_F(BearbeitungTest, LinienEinfügenUndLöschenGebenJederLinieIhreNotenZurück) {
  Dokument d = edittest::Dok({1, 2, 3, 4, 5});
  d.Cursor = {0, 0, 0, false, 2, 0};
  for (int l = 0; l < 5; ++l) d.komposition.noten[l][0].nenner = static_cast<int16_t>(1 << l);
  layout::NotenNeuBerechnen(d, -1);
  const model::Komposition vorher = d.komposition;
  Mitschrift fenster(d);

  // Deleting the middle line moves the later lines up.
  edit::Bearbeiten(d, {edit::Umfang::LinieLöschen, 2, 0, 1027}, [](model::Komposition& k) {
    k.noten.erase(k.noten.begin() + 2);
    k.linien.erase(k.linien.begin() + 2);
    k.anzLinien = 4;
    return true;
  });
  ASSERT_EQ(d.komposition.anzLinien, 4);
  EXPECT_EQ(d.komposition.noten[2][0].nenner, 8);
  // Deleting a line redraws the whole page once instead of single lines.
  EXPECT_EQ(fenster.seiten, 1);
  edit::Undo(d);
  GleicheNoten(d.komposition, vorher);

  // Inserting a line after line 1 and taking it back.
  edit::Bearbeiten(d, {edit::Umfang::LinieEinfügen, 2, 0, 1025}, [](model::Komposition& k) {
    k.noten.insert(k.noten.begin() + 2, model::NotenZeile{});
    k.linien.insert(k.linien.begin() + 2, k.linien[1]);
    k.linien[2].anzNoten = 0;
    k.anzLinien = 6;
    return true;
  });
  ASSERT_EQ(d.komposition.anzLinien, 6);
  edit::Undo(d);
  GleicheNoten(d.komposition, vorher);
}

TEST_F(BearbeitungTest, EinEingefügterTextIstNachUndoLeer) {
  Dokument d = edittest::Dok({1});
  d.Cursor = {0, 0, 0, false, 0, 0};
  edit::Bearbeiten(d, {edit::Umfang::TextEinfügen, 0, 1, 1022}, [](model::Komposition& k) {
    k.TextObjekteAnzahlSetzen(1);
    k.textObjekte[1].text = "Tagwacht";
    return true;
  });
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Text einfügen");
  edit::Undo(d);
  // Undo leaves the text slot in place, but its text is empty.
  ASSERT_EQ(d.komposition.anzTextObjekte, 1);
  EXPECT_TRUE(d.komposition.textObjekte[1].text.empty());
}

TEST_F(BearbeitungTest, EinNichtBearbeitbaresDokumentBleibtUnverändert) {
  Dokument d = edittest::Dok({3});
  d.Cursor = {0, 0, 0, false, 0, 0};
  // A document that cannot be edited beeps once, gets no undo step and does not become dirty, even
  // through SetDirty.
  d.bearbeitbar = false;
  const model::Komposition vorher = d.komposition;
  edit::NotenBearbeiten(d, 0, 1007, [](model::Komposition& k) {
    k.noten[0][0].nenner = 16;
    return true;
  });
  EXPECT_EQ(d.komposition, vorher);
  EXPECT_FALSE(d.status.dirty);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
  EXPECT_EQ(person.pieps, 1);
  dokument::SetDirty(d);
  EXPECT_FALSE(d.status.dirty);
}

}  // namespace
