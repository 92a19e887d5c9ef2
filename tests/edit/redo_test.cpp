// Redo headless: every kind of edit undone and redone gives back exactly the composition, cursor
// and selection that the edit left, and undone again the start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/satzdatei.h"
#include "edit/bearbeitung.h"
#include "edit/undo.h"
#include "edit_hilfen.h"
#include "files/kompositionsdatei.h"
#include "support/programm_zustand.h"

namespace {

using dokument::Dokument;
using edit::Umfang;

// The fixture adds KernZustand to every test, as for the note tests.
class RedoTest : public ::testing::Test, protected testsupport::KernZustand {};

// A step names the kind of snapshot, its line or text index and its action text id in Änderung,
// and changes the composition itself; each lambda here returns true.
struct Schritt {
  const char* name;
  edit::Änderung was;
  std::function<bool(model::Komposition&)> ändern;
};

// Five lines whose first notes tell them apart, and two text objects.
Dokument Anfang() {
  // Line l gets 1 to 5 notes and a first note of value 1 << l (1, 2, 4, 8, 16), so a line inserted
  // or deleted in the wrong place changes what is compared.
  Dokument d = edittest::Dok({1, 2, 3, 4, 5});
  for (int l = 0; l < 5; ++l) d.komposition.noten[l][0].nenner = static_cast<int16_t>(1 << l);
  d.komposition.TextObjekteAnzahlSetzen(2);
  d.komposition.textObjekte[1].text = "Tagwacht";
  d.komposition.textObjekte[2].text = "Retraite";
  layout::NotenNeuBerechnen(d, -1);
  d.Cursor = {0, 0, 0, false, 2, 1};
  return d;
}

// One edit of every kind of snapshot.
const std::vector<Schritt>& Schritte() {
  // Built once; each step's Änderung names the line or text object its lambda changes, so the
  // snapshot taken before it covers the change.
  static const std::vector<Schritt> schritte = {
      {"notes",
       {Umfang::Noten, 2, 0, 1007},
       [](model::Komposition& k) {
         k.noten[2][1].nenner = 16;
         k.noten[2][2].punkte = 1;
         return true;
       }},
      {"line record",
       {Umfang::Linie, 3, 0, 1029},
       [](model::Komposition& k) {
         k.linien[3].tempo = 96;
         k.linien[3].takte[1].ende = 1;
         return true;
       }},
      {"line inserted",
       {Umfang::LinieEinfügen, 2, 0, 1025},
       [](model::Komposition& k) {
         k.noten.insert(k.noten.begin() + 2, model::NotenZeile{});
         k.linien.insert(k.linien.begin() + 2, k.linien[1]);
         k.linien[2].anzNoten = 0;
         k.anzLinien = static_cast<int16_t>(k.anzLinien + 1);
         return true;
       }},
      {"line deleted",
       {Umfang::LinieLöschen, 1, 0, 1027},
       [](model::Komposition& k) {
         k.noten.erase(k.noten.begin() + 1);
         k.linien.erase(k.linien.begin() + 1);
         k.anzLinien = static_cast<int16_t>(k.anzLinien - 1);
         return true;
       }},
      {"text inserted",
       {Umfang::TextEinfügen, 0, 3, 1022},
       [](model::Komposition& k) {
         // The count goes to 3, so the new object is at index 3 after the two from Anfang.
         k.TextObjekteAnzahlSetzen(3);
         k.textObjekte[3].text = "Marsch";
         k.textObjekte[3].posX = 40;
         return true;
       }},
      {"text changed",
       {Umfang::TextÄndern, 0, 1, 1023},
       [](model::Komposition& k) {
         k.textObjekte[1].text = "Tagwacht 2";
         k.textObjekte[1].posY = 12;
         return true;
       }},
      {"text deleted",
       {Umfang::TextLöschen, 0, 2, 1024},
       [](model::Komposition& k) {
         // A deleted text object is left as an empty one; saving does not write it, which is why
         // Gleich compares the saved form.
         k.textObjekte[2].text.clear();
         return true;
       }},
  };
  return schritte;
}

struct Stand {
  model::Komposition komposition;
  model::CursorPosition cursor;
  dokument::SelektionsZustand selektion;
};
// Serialises the composition as it would be saved, for comparing without the slots that saving
// leaves out.
std::string Geschrieben(const model::Komposition& k) {
  base::SatzSchreiber w;
  files::KompositionSchreiben(k, w);
  return w.Nehmen();
}

Stand StandVon(const Dokument& d) { return {d.komposition, d.Cursor, dokument::Selektion(d)}; }

// The composition as saved (an undone text object stays as an empty one, which is not saved),
// with the cursor and selection; genau: every field of the composition too.
void Gleich(const Dokument& d, const Stand& s, bool genau = false) {
  // After an undo only the saved form must match; the exact check, used after a redo, also covers
  // empty text objects and unused slots.
  EXPECT_EQ(Geschrieben(d.komposition), Geschrieben(s.komposition));
  if (genau) {
    EXPECT_EQ(d.komposition, s.komposition);
  }
  EXPECT_EQ(d.Cursor.linie, s.cursor.linie);
  EXPECT_EQ(d.Cursor.note, s.cursor.note);
  EXPECT_EQ(dokument::Selektion(d), s.selektion);
}

void Ausführen(Dokument& d, const Schritt& s) {
  edit::Bearbeiten(d, s.was, s.ändern);
  // The cursor moves on after an edit, so that undo and redo have to put it back.
  d.Cursor.linie = 0;
  // Flips the note between 0 and 1, so the state after the step always differs from the cursor the
  // edit recorded.
  d.Cursor.note = static_cast<int16_t>(d.Cursor.note == 0 ? 1 : 0);
}

// For each kind: no redo at the start; undo gives the start back and offers redo with the action
// text; redo sets dirty again after a save and clears the redo offer; a second round must behave
// the same.
TEST_F(RedoTest, JedeArtVonSchrittKommtGenauWieder) {
  for (const Schritt& s : Schritte()) {
    SCOPED_TRACE(s.name);
    Dokument d = Anfang();
    const Stand anfang = StandVon(d);
    EXPECT_FALSE(edit::RedoBeschriftung(d).möglich);
    Ausführen(d, s);
    const Stand ende = StandVon(d);
    const std::string aktion = texts::GetText(s.was.aktionText);

    edit::Undo(d);
    Gleich(d, anfang);
    EXPECT_EQ(edit::RedoBeschriftung(d).text, "&Wiederherstellen: " + aktion);
    EXPECT_TRUE(edit::RedoBeschriftung(d).möglich);

    // Clearing dirty stands for a save after the undo, so the check below shows that the redo
    // itself marks the document changed.
    d.status.dirty = false;  // saved after the undo
    edit::Redo(d);
    Gleich(d, ende, true);
    EXPECT_TRUE(d.status.dirty);
    EXPECT_FALSE(edit::RedoBeschriftung(d).möglich);
    EXPECT_EQ(edit::RedoBeschriftung(d).text, "&Wiederherstellen");
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + aktion);

    edit::Undo(d);
    Gleich(d, anfang);
    edit::Redo(d);
    Gleich(d, ende, true);
  }
}

// Seven steps give eight states; undo walks from index 6 down to 0 and redo back up to 7.
TEST_F(RedoTest, AlleArtenHintereinanderVorUndZurück) {
  Dokument d = Anfang();
  std::vector<Stand> stände = {StandVon(d)};
  for (const Schritt& s : Schritte()) {
    Ausführen(d, s);
    stände.push_back(StandVon(d));
  }
  for (int i = static_cast<int>(stände.size()) - 2; i >= 0; --i) {
    edit::Undo(d);
    SCOPED_TRACE("undo to " + std::to_string(i));
    Gleich(d, stände[i]);
  }
  for (std::size_t i = 1; i < stände.size(); ++i) {
    edit::Redo(d);
    SCOPED_TRACE("redo to " + std::to_string(i));
    Gleich(d, stände[i]);
  }
  // Half way back and forth again.
  for (int i = 0; i < 3; ++i) edit::Undo(d);
  // Three undos from index 7 end at index 4, which is size minus 4.
  Gleich(d, stände[stände.size() - 4]);
  for (int i = 0; i < 3; ++i) edit::Redo(d);
  Gleich(d, stände.back(), true);
  edit::Redo(d);  // nothing left to redo: nothing happens
  Gleich(d, stände.back(), true);
}

// After two steps and two undos, redo holds two entries; a new step must empty it, redo then
// changes nothing, and only the new step can be undone.
TEST_F(RedoTest, EinNeuerSchrittNachUndoLöschtWasZuWiederholenWar) {
  Dokument d = Anfang();
  Ausführen(d, Schritte()[0]);
  Ausführen(d, Schritte()[1]);
  edit::Undo(d);
  edit::Undo(d);
  ASSERT_EQ(d.undo.RedoListe.size(), 2u);
  Ausführen(d, Schritte()[5]);
  const Stand nachher = StandVon(d);
  EXPECT_TRUE(d.undo.RedoListe.empty());
  EXPECT_FALSE(edit::RedoBeschriftung(d).möglich);
  edit::Redo(d);
  Gleich(d, nachher);
  EXPECT_EQ(d.undo.UndoAnzahl, 1);
}

// Edit i writes i + 1. The ring keeps the last 201 of 205 edits (4 to 204), so undo stops at the
// value from edit 3, which is 4, and the four extra undos and redos change nothing.
TEST_F(RedoTest, Redo201SchritteDesVollenRings) {
  Dokument d = edittest::Dok({2});
  d.Cursor = {0, 0, 0, false, 0, 0};
  for (int i = 0; i < 205; ++i)
    edit::NotenBearbeiten(d, 0, 1002, [i](model::Komposition& k) {
      k.noten[0][1].nenner = static_cast<int16_t>(i + 1);
      return true;
    });
  const model::Komposition ende = d.komposition;
  for (int i = 0; i < 205; ++i) edit::Undo(d);
  EXPECT_EQ(d.undo.RedoListe.size(), 201u);
  EXPECT_EQ(d.komposition.noten[0][1].nenner, 4);  // the four oldest steps were overwritten
  for (int i = 0; i < 205; ++i) edit::Redo(d);
  EXPECT_EQ(d.komposition, ende);
  EXPECT_EQ(d.undo.UndoAnzahl, 201);
  for (int i = 0; i < 201; ++i) edit::Undo(d);
  EXPECT_EQ(d.komposition.noten[0][1].nenner, 4);
}

// Counts the window calls; the counts are reset before the first redo, so only what the redos
// cause is counted.
TEST_F(RedoTest, RedoMeldetDenFensternUndZeichnetWasEsÄndert) {
  struct Mitschrift final : dokument::Beobachter {
    void UndoAnzeigen() override { ++undo; }
    void GeändertAnzeigen() override { ++geändert; }
    void ZeichneLinie(int linie) override { linien.push_back(linie); }
    void ZeichneSeite() override { ++seiten; }
    int undo = 0, geändert = 0, seiten = 0;
    std::vector<int> linien;
  } fenster;
  Dokument d = Anfang();
  d.beobachter.Anmelden(&fenster);
  Ausführen(d, Schritte()[0]);
  Ausführen(d, Schritte()[2]);
  edit::Undo(d);
  edit::Undo(d);
  fenster.undo = fenster.geändert = fenster.seiten = 0;
  fenster.linien.clear();
  edit::Redo(d);
  EXPECT_EQ(fenster.undo, 1);
  EXPECT_EQ(fenster.geändert, 1);
  EXPECT_EQ(fenster.linien, std::vector<int>{2});
  // Redoing the inserted line must redraw the page once.
  edit::Redo(d);
  EXPECT_EQ(fenster.seiten, 1);
  d.beobachter.Abmelden(&fenster);
}

}  // namespace
