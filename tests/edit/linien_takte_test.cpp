// Lines and bars headless: a composition in, a line or bar command applied, the expected records
// out, and undo back to the start.
#include <gtest/gtest.h>

#include "edit/linien_takte.h"
#include "edit/undo.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using notentest::GleicheNoten;

// What a window is told to draw.
struct Zeichnungen final : dokument::Beobachter {
  // Registers itself with the document's observers on construction and unregisters in the
  // destructor, so it must not outlive the document. Copies are deleted because a copy would call
  // Abmelden with an address that was never registered.
  explicit Zeichnungen(Dokument& d) : d_(d) { d.beobachter.Anmelden(this); }
  ~Zeichnungen() override { d_.beobachter.Abmelden(this); }
  Zeichnungen(const Zeichnungen&) = delete;
  Zeichnungen& operator=(const Zeichnungen&) = delete;
  // Single-line redraws are recorded by index in call order and whole-page redraws are only
  // counted, so a test can tell a line redraw from a page redraw.
  void ZeichneLinie(int linie) override { linien.push_back(linie); }
  void ZeichneSeite() override { ++seiten; }
  int seiten = 0;
  std::vector<int> linien;

 private:
  Dokument& d_;
};

// Lines of `anzNoten` quarter notes (four 4/4 bars each), cursor at the start of line `linie`.
Dokument Linien(const std::vector<int>& anzNoten, int linie) {
  Dokument d = edittest::Dok(anzNoten);
  for (int l = 0; l < d.komposition.anzLinien; ++l) {
    d.komposition.linien[l].nummer = std::to_string(l + 1);
    model::NummerPositionSetzen(d.komposition.linien[l], 0);
    for (int i = 0; i < anzNoten[l]; ++i) d.komposition.noten[l][i].punkte = static_cast<int16_t>(l % 3);
  }
  layout::NotenNeuBerechnen(d, -1);
  edit::CursorHome(d, linie);
  return d;
}

// Undoes every entry in the ring, not just one, so tests with several edits end exactly at
// `start`.
void AllesZurück(Dokument& d, const model::Komposition& start) {
  while (d.undo.UndoAnzahl > 0) edit::Undo(d);
  GleicheNoten(d.komposition, start);
}

// Inherits `person` from NotenTest, which records messages and beeps.
class LinienTaktTest : public notentest::NotenTest {};

TEST_F(LinienTaktTest, EinGrössererZeilenabstandVerschiebtDieLinieUndAlleFolgenden) {
  Dokument d = Linien({1, 1, 1, 1, 1, 1}, 2);
  const model::Komposition start = d.komposition;
  Zeichnungen fenster(d);
  edit::LinienWerte w = *edit::LinienWerteVon(d);
  EXPECT_EQ(w.zeilenAbstand, 40);
  w.zeilenAbstand = 50;
  edit::LinieÜbernehmen(d, w);
  for (int l = 0; l < 6; ++l) {
    const float erwartet = 40 + 40.0f * l + (l >= 2 ? 10 : 0);
    EXPECT_EQ(d.komposition.linien[l].posY, erwartet) << l;
    EXPECT_EQ(d.komposition.linien[l].nummerY, erwartet) << l;
  }
  EXPECT_EQ(fenster.seiten, 1);
  EXPECT_TRUE(fenster.linien.empty());
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Linie ändern");

  // One undo puts every moved line back.
  edit::Undo(d);
  GleicheNoten(d.komposition, start);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
}

TEST_F(LinienTaktTest, NurDasTempoZeichnetNurDieLinie) {
  Dokument d = Linien({2, 2, 2}, 1);
  const model::Komposition start = d.komposition;
  Zeichnungen fenster(d);
  edit::LinienWerte w = *edit::LinienWerteVon(d);
  w.tempo = 96;
  edit::LinieÜbernehmen(d, w);
  EXPECT_EQ(d.komposition.linien[1].tempo, 96);
  EXPECT_EQ(d.komposition.linien[2].posY, 120);
  EXPECT_EQ(fenster.seiten, 0);
  EXPECT_EQ(fenster.linien, std::vector<int>{1});
  AllesZurück(d, start);
}

// The first line has no line above it, so its gap is measured from the page top. A gap of 25
// becomes posY 25, and LinienWerteVon reads 25 back.
TEST_F(LinienTaktTest, DieEinzigeLinieNimmtDenAbstandAlsPlatz) {
  Dokument d = Linien({1}, 0);
  edit::LinienWerte w = *edit::LinienWerteVon(d);
  w.zeilenAbstand = 25;
  edit::LinieÜbernehmen(d, w);
  EXPECT_EQ(d.komposition.linien[0].posY, 25);
  EXPECT_EQ(d.komposition.linien[0].nummerY, 25);
  EXPECT_EQ(edit::LinienWerteVon(d)->zeilenAbstand, 25);
}

// Growing from 4 to 6 bars keeps bars 0 to 2 but resets bar 3, the old last one, and the new bars
// 4 and 5, even though they held values before.
TEST_F(LinienTaktTest, MehrTakteSetzenDieTakteAbDemAltenLetztenZurück) {
  Dokument d = Linien({3}, 0);
  auto& takte = d.komposition.linien[0].takte;
  for (int t : {2, 3, 4, 5}) {
    takte[t] = {true, 3, 8, true, true, 90, 1, 2, 1, true, 30};
  }
  const model::Komposition start = d.komposition;
  edit::LinienWerte w = *edit::LinienWerteVon(d);
  w.anzTakte = 6;
  edit::LinieÜbernehmen(d, w);
  const auto& l = d.komposition.linien[0];
  EXPECT_EQ(l.anzTakte, 6);
  // Bar 2 stays as it was.
  EXPECT_TRUE(l.takte[2].taBool);
  EXPECT_EQ(l.takte[2].ausgang, 1);
  EXPECT_EQ(l.takte[2].ende, 2);
  for (int t : {3, 4, 5}) {
    EXPECT_FALSE(l.takte[t].taBool) << t;
    EXPECT_FALSE(l.takte[t].tempoBool) << t;
    EXPECT_FALSE(l.takte[t].taAnzeigen) << t;
    EXPECT_EQ(l.takte[t].ausgang, 0) << t;
    EXPECT_EQ(l.takte[t].beginn, 0) << t;
    EXPECT_EQ(l.takte[t].ende, 0) << t;
  }
  AllesZurück(d, start);
}

TEST_F(LinienTaktTest, DieBeschriftungStehtVorÜberOderUnterDerLinie) {
  struct Fall {
    int ort;
    float x, y;
  };
  for (const Fall& f : {Fall{0, 6, 80}, Fall{1, 12, 76}, Fall{2, 12, 84}}) {
    Dokument d = Linien({1, 1}, 1);
    edit::LinienWerte w = *edit::LinienWerteVon(d);
    w.randAbstand = 12;
    w.ortNummer = f.ort;
    w.nummer = "Marsch";
    edit::LinieÜbernehmen(d, w);
    const auto& l = d.komposition.linien[1];
    EXPECT_EQ(l.nummerX, f.x) << f.ort;
    EXPECT_EQ(l.nummerY, f.y) << f.ort;
    EXPECT_EQ(l.nummer, "Marsch");
    EXPECT_EQ(edit::LinienWerteVon(d)->ortNummer, f.ort);
  }
}

TEST_F(LinienTaktTest, EineNeueLinieIstLeerUndDieFolgendenBehaltenIhreNoten) {
  Dokument d = Linien({2, 3, 4, 5}, 1);
  const model::Komposition start = d.komposition;
  Zeichnungen fenster(d);
  edit::LinienWerte w;
  w.anzTakte = 6;
  w.zeilenAbstand = 25;
  w.nummer = "X";
  EXPECT_EQ(edit::LinieHinzufügen(d, w), 2);
  const auto& k = d.komposition;
  ASSERT_EQ(k.anzLinien, 5);
  EXPECT_EQ(k.linien[2].posY, 80 + 25);
  EXPECT_EQ(k.linien[2].anzNoten, 0);
  EXPECT_EQ(k.linien[2].anzTakte, 6);
  // The copied notes of the line before are gone from the new line's slots.
  EXPECT_EQ(notentest::Gespeichert(k.noten[2][0]), notentest::Gespeichert(model::Note{}));
  EXPECT_EQ(notentest::Gespeichert(k.noten[2][1]), notentest::Gespeichert(model::Note{}));
  EXPECT_EQ(k.linien[3].posY, 120 + 25);
  EXPECT_EQ(k.linien[3].anzNoten, 4);
  EXPECT_EQ(k.noten[3][0].punkte, 2);
  EXPECT_EQ(k.linien[4].anzNoten, 5);
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(fenster.seiten, 1);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Linie einfügen");
  AllesZurück(d, start);
}

// With no line the new line goes to index 0 at y 30 from default values and takes the cursor at
// note 0. Undo restores the cursor to -1 as well.
TEST_F(LinienTaktTest, DieErsteLinieEinesLeerenDokumentsBekommtDenCursor) {
  Dokument d = Linien({}, 0);
  ASSERT_EQ(d.Cursor.linie, -1);
  edit::LinienWerte w;
  EXPECT_EQ(edit::LinieHinzufügen(d, w), 0);
  ASSERT_EQ(d.komposition.anzLinien, 1);
  EXPECT_EQ(d.komposition.linien[0].posY, 30);
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(d.Cursor.note, 0);
  edit::Undo(d);
  EXPECT_EQ(d.komposition.anzLinien, 0);
  EXPECT_EQ(d.Cursor.linie, -1);
}

// Already at kMaxLinienEdit lines, adding returns -1 and leaves the document, the undo ring and
// the dirty flag untouched, with exactly one range message.
TEST_F(LinienTaktTest, DieHundertersteLinieWirdAbgelehnt) {
  Dokument d = Linien(std::vector<int>(edit::kMaxLinienEdit, 0), 99);
  const model::Komposition start = d.komposition;
  EXPECT_EQ(edit::LinieHinzufügen(d, edit::LinienWerte{}), -1);
  EXPECT_EQ(d.komposition, start);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
  EXPECT_FALSE(d.status.dirty);
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Anzahl Linien: Wert ist zu gross. Es sind nur Werte von 1 bis 100 zugelassen.");
}

TEST_F(LinienTaktTest, LöschenSchliesstDieSeiteUndSetztDenCursorAnDenLinienanfang) {
  Dokument d = Linien({2, 3, 4}, 0);
  d.komposition.linien[0].posY = 30;  // 30 from the top, then 40 to line 1
  d.komposition.linien[0].nummerY = 30;
  layout::NotenNeuBerechnen(d, -1);
  const model::Komposition start = d.komposition;
  edit::CursorEnd(d, 0);
  Zeichnungen fenster(d);
  edit::LinieLöschen(d);
  const auto& k = d.komposition;
  ASSERT_EQ(k.anzLinien, 2);
  EXPECT_EQ(k.linien[0].posY, 50);  // the former line 1, up by line 0's 30
  EXPECT_EQ(k.linien[0].nummerY, 50);
  EXPECT_EQ(k.linien[0].anzNoten, 3);
  EXPECT_EQ(k.linien[1].posY, 90);
  EXPECT_EQ(k.noten[1][0].punkte, 2);
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(d.Cursor.note, 0);
  EXPECT_EQ(fenster.seiten, 1);

  // The last line: the cursor goes to the line before it.
  edit::CursorHome(d, 1);
  edit::LinieLöschen(d);
  EXPECT_EQ(d.komposition.anzLinien, 1);
  EXPECT_EQ(d.Cursor.linie, 0);
  AllesZurück(d, start);
}

TEST_F(LinienTaktTest, DieEinzigeLinieGelöschtLässtKeinenCursor) {
  Dokument d = Linien({3}, 0);
  const model::Komposition start = d.komposition;
  edit::LinieLöschen(d);
  EXPECT_EQ(d.komposition.anzLinien, 0);
  EXPECT_EQ(d.Cursor.linie, -1);
  EXPECT_FALSE(edit::LinienWerteVon(d));
  EXPECT_FALSE(edit::TaktWerteVon(d));
  // Without a cursor the commands do nothing.
  edit::LinieLöschen(d);
  edit::LinieÜbernehmen(d, edit::LinienWerte{});
  edit::TaktBeginn(d, 1);
  EXPECT_EQ(d.undo.UndoAnzahl, 1);
  AllesZurück(d, start);
  EXPECT_EQ(d.Cursor.linie, 0);
}

// Notes 0–3 are bar 0, 4–7 bar 1, and so on. Note 18 and the place after the last note (20) are
// clamped to the last bar, 3.
TEST_F(LinienTaktTest, DerAktuelleTaktBleibtInDenTaktenDerLinie) {
  // 20 quarter notes in four 4/4 bars: notes 16 to 19 lie past the last bar.
  Dokument d = Linien({20}, 0);
  struct Fall {
    int note, takt;
  };
  for (const Fall& f : {Fall{0, 0}, Fall{5, 1}, Fall{15, 3}, Fall{18, 3}, Fall{20, 3}}) {
    d.Cursor.note = static_cast<int16_t>(f.note);
    EXPECT_EQ(edit::AktuellerTakt(d), f.takt) << f.note;
  }
  // An upbeat note counts to bar 0; after the last note of a short line its bar counts.
  Dokument kurz = Linien({6}, 0);
  kurz.komposition.noten[0][0].auftakt = true;
  layout::NotenNeuBerechnen(kurz, 0);
  EXPECT_EQ(edit::AktuellerTakt(kurz), 0);
  edit::CursorEnd(kurz, 0);
  EXPECT_EQ(edit::AktuellerTakt(kurz), 1);
}

// Note 5 lies in bar 1. The values first mirror the line (4/4, tempo 120, width 40). An entered
// tempo of 99.6 is stored as 100. Each of the four single bar commands adds its own undo entry,
// which with TaktÜbernehmen gives 5.
TEST_F(LinienTaktTest, TaktÜbernehmenUndDieEinzelnenTaktbefehle) {
  Dokument d = Linien({16}, 0);
  notentest::Setzen(d, 5);
  const model::Komposition start = d.komposition;
  edit::TaktWerte w = *edit::TaktWerteVon(d);
  EXPECT_EQ(w, (edit::TaktWerte{false, 4, 4, false, false, 120, 0, 0, 0, false, 40}));
  w = {true, 3, 4, true, true, 99.6f, 1, 2, 1, true, 35};
  edit::TaktÜbernehmen(d, w);
  const model::Takt& t = d.komposition.linien[0].takte[1];
  EXPECT_EQ(t, (model::Takt{true, 3, 4, true, true, 100, 1, 2, 1, true, 35, t.notenBreite, t.ersteNote}));
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Takt ändern");

  notentest::Setzen(d, 13);  // bar 3
  edit::TaktBeginn(d, 2);
  edit::TaktEnde(d, 1);
  edit::TaktAusgang(d, 2);
  edit::TaktTaktartAnzeigen(d, true);
  const model::Takt& t3 = d.komposition.linien[0].takte[3];
  EXPECT_EQ(t3.beginn, 2);
  EXPECT_EQ(t3.ende, 1);
  EXPECT_EQ(t3.ausgang, 2);
  EXPECT_TRUE(t3.taAnzeigen);
  EXPECT_EQ(d.undo.UndoAnzahl, 5);
  AllesZurück(d, start);
}

// The selection end is exclusive: 2..9 covers notes 2 to 8, that is bars 0 to 2. A bis of -1 means
// no selection, so the range is just the cursor's bar.
TEST_F(LinienTaktTest, DerBereichReichtVonDerErstenBisZurLetztenGewähltenNote) {
  Dokument d = Linien({16}, 0);
  struct Fall {
    int von, bis, erster, letzter;
  };
  // Notes 4..7 are exactly bar 1: the note after them opens bar 2, which is not in the range.
  for (const Fall& f : {Fall{4, 8, 1, 1}, Fall{2, 9, 0, 2}, Fall{12, 16, 3, 3}, Fall{6, -1, 1, 1}}) {
    notentest::Setzen(d, f.von, f.bis);
    const edit::TaktBereich b = edit::TaktBereichVon(d);
    EXPECT_EQ(b.linie, 0);
    EXPECT_EQ(b.von, f.erster) << f.von << ".." << f.bis;
    EXPECT_EQ(b.bis, f.letzter) << f.von << ".." << f.bis;
  }
}

// Bars 1 to 3 hold tempos 100, 120 and the line's 120, so tempo has no common value. The width is
// 50 on bar 3 but the line's 40 elsewhere, so width has none either. Setting a tempo over the
// range marks and sets all three bars and leaves bar 0 alone.
TEST_F(LinienTaktTest, DieBereichsdialogeZeigenUndSetzenDenWertAllerTakte) {
  Dokument d = Linien({16}, 0);
  auto& takte = d.komposition.linien[0].takte;
  takte[1].tempoBool = true, takte[1].tempo = 100;
  takte[2].tempoBool = true, takte[2].tempo = 120;
  takte[2].taBool = true, takte[2].zaehler = 3, takte[2].nenner = 4;  // only the numerator differs
  takte[3].breiteBool = true, takte[3].breite = 50;
  const model::Komposition start = d.komposition;
  notentest::Setzen(d, 4, 16);
  const edit::TaktBereich b = edit::TaktBereichVon(d);
  ASSERT_EQ(b.von, 1);
  ASSERT_EQ(b.bis, 3);
  const edit::BereichsWerte werte = edit::BereichsWerteVon(d, b);
  EXPECT_FALSE(werte.tempo);
  ASSERT_TRUE(werte.taktart);
  EXPECT_EQ(*werte.taktart, (model::Taktart{4, 4}));
  EXPECT_FALSE(werte.breite);

  EXPECT_TRUE(edit::BereichTempo(d, b, 88.5f));
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Tempo ändern");
  for (int t = 1; t <= 3; ++t) {
    EXPECT_TRUE(takte[t].tempoBool) << t;
    EXPECT_EQ(takte[t].tempo, 88.5f) << t;
  }
  EXPECT_FALSE(takte[0].tempoBool);
  EXPECT_EQ(*edit::BereichsWerteVon(d, b).tempo, 88.5f);

  // The line's own values clear the bars' flags.
  EXPECT_FALSE(edit::BereichTaktart(d, b, 4, 4));
  EXPECT_FALSE(takte[2].taBool);
  EXPECT_FALSE(edit::BereichTaktbreite(d, b, 40));
  EXPECT_FALSE(takte[3].breiteBool);
  EXPECT_TRUE(edit::BereichTaktart(d, b, 6, 8));
  EXPECT_EQ(takte[3].zaehler, 6);
  EXPECT_EQ(takte[3].nenner, 8);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Takt ändern");
  AllesZurück(d, start);
}

// Without lines the range has linie -1, so the range commands return false and add nothing to the
// undo ring.
TEST_F(LinienTaktTest, OhneCursorÄndernDieBereichsdialogeNichts) {
  Dokument d = Linien({}, 0);
  const edit::TaktBereich b = edit::TaktBereichVon(d);
  EXPECT_EQ(b.linie, -1);
  EXPECT_FALSE(edit::BereichTempo(d, b, 100));
  EXPECT_FALSE(edit::BereichsWerteVon(d, b).tempo);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
}

}  // namespace
