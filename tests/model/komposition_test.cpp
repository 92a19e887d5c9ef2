/*
 * Unit tests for the score model. They cover the defaults of a new Komposition, Note and
 * TextObjekt, resizing the line and text-object tables, note copies, line-number placement,
 * resetting moved position elements, the cursor helpers around the slot after the last note, and
 * the log entries that model calls write. Most tests start from AlleElementeVerschoben, which
 * flags every position element as moved with distinct values, so any element a call touches shows
 * up in the set that Geleert returns. The Protokoll fixture records the entries logged under
 * "model" and compares them, in order, with the expected call names.
 */
#include <gtest/gtest.h>

#include "support/log_mitschnitt.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/log.h"
#include "model/cursor.h"
#include "model/komposition.h"
#include "model/nwert.h"

namespace {

using model::Komposition;
using model::Note;
using model::PosElement;

// Fills the six fields with wert to wert+5, so that element i of AlleElementeVerschoben gets dx =
// i + 1 (element 16 gets dx 17, as the copy test expects).
PosElement Verschoben(float wert) { return PosElement{true, wert, wert + 1, wert + 2, wert + 3, wert + 4, wert + 5}; }

// Every element is flagged as moved and differs from every other element, so a reset of any one of
// them is visible when notes are compared.
Note AlleElementeVerschoben() {
  Note n;
  for (int i = 0; i < model::kNotenElemente; ++i) n.posElemente[i] = Verschoben(static_cast<float>(i + 1));
  return n;
}

TEST(Komposition, NeueRecordsTragenIhreVorgaben) {
  Komposition k;
  EXPECT_EQ(k.PapierBreite, 297);
  EXPECT_EQ(k.PapierHöhe, 210);
  EXPECT_EQ(k.AutoVerbinden, 1);
  EXPECT_EQ(k.anzLinien, 0);
  EXPECT_TRUE(k.linien.empty());
  EXPECT_TRUE(k.noten.empty());
  EXPECT_EQ(k.textObjekte.size(), 1u);  // index 0 is not used

  Note n;
  EXPECT_EQ(n.nenner, 4);
  EXPECT_EQ(n.seite, -1);
  EXPECT_EQ(n.leer, 0);

  model::TextObjekt t;
  EXPECT_EQ(t.fontSize, 10);
  EXPECT_EQ(t.fontName, "Arial");
  EXPECT_FALSE(t.fontBold);
  EXPECT_FALSE(t.fontItalic);

  // The no-note marker: leer -1, every other field 0.
  Note leer = model::KeineNote();
  EXPECT_EQ(leer.leer, -1);
  // KeineNote has leer -1 and zeros everywhere else. After clearing leer it must equal a default
  // Note with only nenner, seite and the three index fields set to 0, which pins those as the only
  // nonzero defaults besides leer.
  Note null = leer;
  null.leer = 0;
  Note erwartet;
  erwartet.nenner = 0;
  erwartet.seite = 0;
  erwartet.crescEndeIndex = erwartet.teilungEndeIndex = erwartet.gruppenAnfang = 0;
  EXPECT_EQ(null, erwartet);
}

// Each noten row holds kNotenSlots notes, so index kMaxNoten is in range and is the slot after the
// last possible note.
TEST(Komposition, LinienAnzahlSetzenHältBeideFelderGleichLang) {
  Komposition k;
  k.LinienAnzahlSetzen(3);
  EXPECT_EQ(k.anzLinien, 3);
  ASSERT_EQ(k.linien.size(), 3u);
  ASSERT_EQ(k.noten.size(), 3u);
  EXPECT_EQ(k.noten[2].size(), static_cast<size_t>(model::kNotenSlots));
  EXPECT_EQ(k.noten[2][model::kMaxNoten], Note{});
  EXPECT_EQ(k.linien[2].takte.size(), static_cast<size_t>(model::kMaxTakte));

  k.linien[1].nummer = "2";
  k.noten[1][model::kMaxNoten].nenner = 16;
  // Growing to 5 and shrinking to 2 must keep row 1's number and its note at kMaxNoten, so
  // resizing preserves surviving rows.
  k.LinienAnzahlSetzen(5);
  k.LinienAnzahlSetzen(2);
  EXPECT_EQ(k.anzLinien, 2);
  EXPECT_EQ(k.linien[1].nummer, "2");
  EXPECT_EQ(k.noten[1][model::kMaxNoten].nenner, 16);

  // A negative count is clamped to 0 and clears both tables rather than being rejected.
  k.LinienAnzahlSetzen(-1);
  EXPECT_EQ(k.anzLinien, 0);
  EXPECT_TRUE(k.linien.empty());
  EXPECT_TRUE(k.noten.empty());

  // textObjekte keeps its unused index 0, so two objects make a size of 3.
  k.TextObjekteAnzahlSetzen(2);
  EXPECT_EQ(k.anzTextObjekte, 2);
  EXPECT_EQ(k.textObjekte.size(), 3u);
}

// Note copies by value: later changes to the original's position elements and strings must not
// show in the copy.
TEST(Komposition, KopieEinerNoteIstUnabhängig) {
  Note original = AlleElementeVerschoben();
  original.Dynamik = "ff";
  original.dynamik_klein = "p";
  Note kopie = original;
  EXPECT_EQ(kopie, original);
  original.posElemente[16].dx = 99;
  original.Dynamik = "pp";
  original.dynamik_klein.clear();
  EXPECT_EQ(kopie.posElemente[16].dx, 17);
  EXPECT_EQ(kopie.Dynamik, "ff");
  EXPECT_EQ(kopie.dynamik_klein, "p");
}

// PosElementNr takes element numbers from 17 upward and maps 17 to posElemente[0] and 18 to
// posElemente[1].
TEST(Linie, ElementeNachNummer) {
  model::Linie l;
  l.PosElementNr(17).dx = 1;
  l.PosElementNr(18).dx = 2;
  EXPECT_EQ(l.posElemente[0].dx, 1);
  EXPECT_EQ(l.posElemente[1].dx, 2);
}

TEST(Linie, BeschriftungSetzenUndZurücklesen) {
  struct Fall {
    int wahl;
    float nummerX, nummerY;
  };
  // For posY 40 and randAbstand 20, choice 0 puts the number at x 10 on the line's y, choice 1 at
  // y 36 and choice 2 at y 44. NummerPositionLesen must read each choice back.
  const Fall fälle[] = {{0, 10, 40}, {1, 20, 36}, {2, 20, 44}};
  for (const Fall& f : fälle) {
    model::Linie l;
    l.posY = 40;
    l.randAbstand = 20;
    model::NummerPositionSetzen(l, f.wahl);
    EXPECT_EQ(l.nummerX, f.nummerX) << f.wahl;
    EXPECT_EQ(l.nummerY, f.nummerY) << f.wahl;
    EXPECT_EQ(model::NummerPositionLesen(l), f.wahl);
  }

  model::Linie l;
  l.posY = 40;
  l.nummerX = 1;
  l.nummerY = 2;
  model::NummerPositionSetzen(l, 3);  // no such choice
  EXPECT_EQ(l.nummerX, 1);
  EXPECT_EQ(l.nummerY, 2);
  EXPECT_EQ(model::NummerPositionLesen(l), 1);  // anything above the line reads as "above"
  // A y just past posY, here 40.5, already reads as choice 2.
  l.nummerY = 40.5f;
  EXPECT_EQ(model::NummerPositionLesen(l), 2);
}

// Which elements were reset (PosElement{} after NotenPosInit, flag and offset only otherwise).
std::set<int> Geleert(const Note& vorher, const Note& nachher) {
  // The whole element is compared, so a change to any single field, even just the moved flag,
  // counts as reset.
  std::set<int> geleert;
  for (int i = 0; i < model::kNotenElemente; ++i)
    if (nachher.posElemente[i] != vorher.posElemente[i]) geleert.insert(i);
  return geleert;
}

// NotenPosInit resets the elements tied to features the note lacks. Without vorschlaege it resets
// 1 and 13–16, without gebunden 13–16, without nenner_klein 2 and 6, and without rollen 3 and
// 9–12. Elements 0, 4, 5, 7 and 8 stay in all six cases.
TEST(PosElemente, NotenPosInitLeertNurWasDieNoteNichtHat) {
  struct Fall {
    int16_t vorschlaege;
    bool gebunden;
    int16_t nenner_klein, rollen;
    std::set<int> geleert;
  };
  const std::vector<Fall> fälle = {
      {2, true, 8, 4, {}},
      {0, true, 8, 4, {1, 13, 14, 15, 16}},
      {2, false, 8, 4, {13, 14, 15, 16}},
      {2, true, 0, 4, {2, 6}},
      {2, true, 8, 0, {3, 9, 10, 11, 12}},
      {0, false, 0, 0, {1, 2, 3, 6, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const Fall& f : fälle) {
    Note n = AlleElementeVerschoben();
    n.vorschlaege = f.vorschlaege;
    n.gebunden = f.gebunden;
    n.nenner_klein = f.nenner_klein;
    n.rollen = f.rollen;
    Note vorher = n;
    model::NotenPosInit(n);
    EXPECT_EQ(Geleert(vorher, n), f.geleert) << f.vorschlaege << f.gebunden << f.nenner_klein << f.rollen;
    // A reset element must equal PosElement{} entirely, not only lose its flag.
    for (int i : f.geleert) EXPECT_EQ(n.posElemente[i], PosElement{}) << i;
  }
}

// Resetting one element also resets its dependents. Element 1 takes 2, 6 and 9–12 along, element 2
// takes 6 and 9–12, and element 13 takes 14–16. Element -1 resets all of them, while 17 and -2
// reset none.
TEST(PosElemente, StandardpositionNimmtAbhängigeMit) {
  struct Fall {
    int element;
    std::set<int> zurück;
  };
  std::set<int> alle;
  for (int i = 0; i < model::kNotenElemente; ++i) alle.insert(i);
  const std::vector<Fall> fälle = {
      {-1, alle},
      {1, {1, 2, 6, 9, 10, 11, 12}},
      {2, {2, 6, 9, 10, 11, 12}},
      {13, {13, 14, 15, 16}},
      {0, {0}},
      {6, {6}},
      {14, {14}},
      {17, {}},
      {-2, {}},
  };
  for (const Fall& f : fälle) {
    Note n = AlleElementeVerschoben();
    Note vorher = n;
    model::NotenObjektStandard1(n, f.element);
    EXPECT_EQ(Geleert(vorher, n), f.zurück) << f.element;
    // Unlike NotenPosInit, only the flag, dx and dy are cleared here, while x, y, breite and hoehe
    // keep their old values.
    for (int i : f.zurück) {
      const PosElement& e = n.posElemente[i];
      const PosElement& v = vorher.posElemente[i];
      EXPECT_FALSE(e.verschoben);
      EXPECT_EQ(e.dx, 0);
      EXPECT_EQ(e.dy, 0);
      // The hit box stays.
      EXPECT_EQ(e.x, v.x);
      EXPECT_EQ(e.y, v.y);
      EXPECT_EQ(e.breite, v.breite);
      EXPECT_EQ(e.hoehe, v.hoehe);
    }
  }

  Komposition k;
  k.LinienAnzahlSetzen(1);
  k.noten[0][5] = AlleElementeVerschoben();
  Komposition vorher = k;
  // The Komposition overload must ignore a line index past the single line and note index 301,
  // leaving k equal to its copy.
  model::NotenObjektStandard1(k, 1, 5, -1);  // no such line
  model::NotenObjektStandard1(k, 0, 301, -1);
  EXPECT_EQ(k, vorher);
  // Element 13 clears its dependent 16 but leaves 12, which belongs to element 1's group.
  model::NotenObjektStandard1(k, 0, 5, 13);
  EXPECT_FALSE(k.noten[0][5].posElemente[16].verschoben);
  EXPECT_TRUE(k.noten[0][5].posElemente[12].verschoben);
}

// A composition with one line of `anzNoten` notes.
Komposition MitEinerLinie(int16_t anzNoten) {
  Komposition k;
  k.LinienAnzahlSetzen(1);
  k.linien[0].anzNoten = anzNoten;
  return k;
}

// Init clears the lines, the text objects beyond the unused index 0, the OLE count and the reserve
// fields. It resets AutoVerbinden to 1 and places the cursor at line -1, note 0.
TEST(Cursor, InitSetztDokumentZurück) {
  Komposition k = MitEinerLinie(3);
  k.TextObjekteAnzahlSetzen(2);
  k.anzOleObjekte = 1;
  k.reserveA4 = 7;
  k.reserveA5 = true;
  k.AutoVerbinden = 2;
  k.PapierBreite = 210;
  model::CursorPosition c;
  c.linie = 0;
  c.note = 2;
  model::Init(k, c);
  EXPECT_EQ(k.anzLinien, 0);
  EXPECT_TRUE(k.linien.empty());
  EXPECT_TRUE(k.noten.empty());
  EXPECT_EQ(k.anzTextObjekte, 0);
  EXPECT_EQ(k.textObjekte.size(), 1u);
  EXPECT_EQ(k.anzOleObjekte, 0);
  EXPECT_EQ(k.reserveA4, 0);
  EXPECT_FALSE(k.reserveA5);
  EXPECT_EQ(k.AutoVerbinden, 1);
  EXPECT_EQ(k.PapierBreite, 210);  // paper size is the window's load, not Init
  EXPECT_EQ(c.linie, -1);
  EXPECT_EQ(c.note, 0);
}

TEST(Cursor, OhneLinie) {
  Komposition k;
  model::CursorPosition c;
  model::Init(k, c);
  EXPECT_EQ(model::GetAnzLinien(k), 0);
  EXPECT_FALSE(model::IstAktuelleNoteLetzteNote(k, c));
  c.linie = 0;  // a stale cursor must not reach into missing rows
  EXPECT_FALSE(model::IstAktuelleNoteLetzteNote(k, c));
  Komposition vorher = k;
  // With no lines, InitLetzteNote must leave k untouched.
  model::InitLetzteNote(k, c);
  EXPECT_EQ(k, vorher);
}

TEST(Cursor, NachDerLetztenNote) {
  Komposition k = MitEinerLinie(3);
  EXPECT_EQ(model::GetAnzLinien(k), 1);
  struct Fall {
    int16_t linie, note;
    bool letzte;
  };
  const Fall fälle[] = {{0, 3, true}, {0, 2, false}, {0, 0, false}, {-1, 3, false}, {1, 3, false}};
  for (const Fall& f : fälle) {
    model::CursorPosition c;
    c.linie = f.linie;
    c.note = f.note;
    EXPECT_EQ(model::IstAktuelleNoteLetzteNote(k, c), f.letzte) << f.linie << ", " << f.note;
  }
}

TEST(Cursor, InitLetzteNoteBereitetDieVorlageVor) {
  // Covers an empty line, a short line and a full one, where the template slot is index kMaxNoten.
  for (int16_t anzNoten : {int16_t{0}, int16_t{3}, int16_t{model::kMaxNoten}}) {
    Komposition k = MitEinerLinie(anzNoten);
    Note& vorlage = k.noten[0][anzNoten];
    vorlage = AlleElementeVerschoben();
    vorlage.teilung = 1;
    vorlage.nenner = 16;
    vorlage.pause = 1;
    vorlage.punkte = 2;
    vorlage.betont = 1;
    vorlage.seite = 2;
    vorlage.Art = 2;
    vorlage.rollen = 4;
    vorlage.nenner_klein = 8;
    vorlage.punkte_klein = 1;
    vorlage.vorschlaege = 3;
    vorlage.Dynamik = "ff";
    vorlage.crescArt = 1;
    vorlage.auftakt = true;
    vorlage.kopf_art = 5;
    // Fields a deleted note may have left in the slot.
    vorlage.teilung_z = 3;
    vorlage.teilung_n = 2;
    vorlage.teilungBogen = true;
    vorlage.seite1 = 2;
    vorlage.seite_klein = 1;
    vorlage.schlepp_klein = 1;
    vorlage.gebunden = true;
    vorlage.fermate = true;
    vorlage.vorigeLinie = true;
    vorlage.dynamik_klein = "p";
    vorlage.crescBeginn = true;
    vorlage.crescEnde = true;
    vorlage.verbunden = -1;
    vorlage.balkenVorher = 2;
    // The layout's results stay: the cursor after the last note stands on them.
    vorlage.posX = 12.5f;
    vorlage.taktIndex = 3;
    vorlage.posInLinie = 0.75;

    // The expected slot is a default Note except for the three layout fields. InitLetzteNote
    // therefore resets every other field, including the moved position elements.
    Note erwartet;
    erwartet.posX = 12.5f;
    erwartet.taktIndex = 3;
    erwartet.posInLinie = 0.75;

    model::CursorPosition c;
    c.linie = 0;
    model::InitLetzteNote(k, c);
    EXPECT_EQ(k.noten[0][anzNoten], erwartet) << anzNoten;
  }
}

// Collects the entries logged under "model" during each test; Einträge returns them in order.
class Protokoll : public ::testing::Test {
 protected:
  std::vector<std::string> Einträge() { return mitschnitt_.Einträge(); }
  testsupport::LogMitschnitt mitschnitt_{"model"};
};

// GetAnzLinien and IstAktuelleNoteLetzteNote each log a second entry without parentheses after
// their first. NWertAdd(1/4, 1/8) reaches Ggt(32, 12) because the unreduced sum is 1·8 + 1·4 = 12
// over 4·8 = 32. NotenPosInit on a note without vorschlaege logs NotenPosInit1 only for elements 1
// and 13–16.
TEST_F(Protokoll, AufrufeMitNamenUndErgebnismarken) {
  Komposition k = MitEinerLinie(2);
  model::CursorPosition c;
  c.linie = 0;
  model::GetAnzLinien(k);
  model::IstAktuelleNoteLetzteNote(k, c);
  model::NWertAdd(model::NWert{1, 4}, model::NWert{1, 8});
  Note n;
  n.nenner_klein = 8;
  n.rollen = 4;
  n.gebunden = true;
  model::NotenPosInit(n);
  model::NotenDauerMS(n, model::Taktart{}, 120);
  model::NotenObjektStandard1(k, 0, 5, -1);
  model::InitLetzteNote(k, c);
  const std::vector<std::string> erwartet = {
      "GetAnzLinien()",
      "GetAnzLinien",
      "IstAktuelleNoteLetzteNote()",
      "IstAktuelleNoteLetzteNote",
      "NWertAdd(nw1, nw2)",
      "Normalize(nw)",
      "Ggt(32, 12)",
      "NotenPosInit(n)",
      "NotenPosInit1(n, 1)",
      "NotenPosInit1(n, 13)",
      "NotenPosInit1(n, 14)",
      "NotenPosInit1(n, 15)",
      "NotenPosInit1(n, 16)",
      "NotenDauerMS(n, ta, 120)",
      "Notenwert(n)",
      "NotenObjektStandard1(0, 5, -1)",
      "InitLetzteNote()",
  };
  EXPECT_EQ(Einträge(), erwartet);
}

}  // namespace
