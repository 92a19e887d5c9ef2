// The options dialog's rules without a window: the grid rows, the simple drawing form, the
// choice between the two forms, the pitch lists and the copyright font size.
#include "options/optionen_dialog_regeln.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/einstellungen.h"
#include "support/programm_zustand.h"
#include "texts/texte.h"

namespace {

using options::Optionen;

// The person member inherited from OptionenZustand collects the messages shown, and o starts from
// StandardOptionen for each test.
class DialogRegelnTest : public ::testing::Test, protected testsupport::OptionenZustand {
 protected:
  Optionen o = testsupport::StandardOptionen();
};

TEST_F(DialogRegelnTest, GridZeilenSindNachTitelnSortiertUndDeckenAlle29MasseAb) {
  // Every measure exactly once.
  for (int a = 0; a < 29; ++a)
    for (int b = a + 1; b < 29; ++b) EXPECT_NE(options::kGridFelder[a], options::kGridFelder[b]) << a << " " << b;
  // Sample rows pin the order, for example row 23 is schlepphöhe and row 28 is bogen_höhe.
  const std::pair<int, float Optionen::*> stichproben[] = {{0, &Optionen::ausganghöhe},  {1, &Optionen::ausganghöhe1},
                                                           {11, &Optionen::kopfdehnung}, {17, &Optionen::pausenbreite4},
                                                           {19, &Optionen::pausenhöhe4}, {23, &Optionen::schlepphöhe},
                                                           {27, &Optionen::kleine_note}, {28, &Optionen::bogen_höhe}};
  for (auto [zeile, feld] : stichproben) EXPECT_EQ(options::kGridFelder[zeile], feld) << zeile;
  // The titles of the rows really are sorted (the text table is German here).
  for (int r = 1; r < 28; ++r)
    EXPECT_LT(texts::GetText(options::kGridTitelText + r - 1), texts::GetText(options::kGridTitelText + r)) << r;
  EXPECT_EQ(texts::GetText(options::kGridBeschreibungText + 23),
            "Die Höhe des Striches von Schlepps und Doublés (in mm)");

  // Row r gets 0.25·(r+1), so row 23 must store 6 in schlepphöhe, and GridWerteAus must return the
  // same array unchanged.
  options::GridWerte werte{};
  for (int r = 0; r < 29; ++r) werte[r] = 0.25f * (r + 1);
  options::GridWerteÜbernehmen(o, werte);
  EXPECT_FLOAT_EQ(o.schlepphöhe, 0.25f * 24);
  EXPECT_EQ(options::GridWerteAus(o), werte);
}

TEST_F(DialogRegelnTest, EinfacheFormAusDenStandardsUndAbleitung) {
  // StandardOptionen give a simple form of note size 7.9, head diameter 0.9 and ratio 0.6.
  const options::ZeichnenEinfach e = options::ZeichnenEinfachAus(o);
  EXPECT_FLOAT_EQ(e.notengrösse, 7.9f);
  EXPECT_FLOAT_EQ(e.kopfdurchmesser, 0.9f);
  EXPECT_FLOAT_EQ(e.verhältnis, 0.6f);

  Optionen a = o;
  options::ZeichnenAusEinfach(a, 7.9f, 0.9f, 0.6f);
  // ZeichnenAusEinfach sets all 29 grid measures from the three simple values. Here kopfhöhe,
  // kopfhöhe1 and pausenhöhe take the head diameter 0.9, and kleine_note takes the ratio 0.6.
  const std::pair<float Optionen::*, float> erwartet[] = {
      {&Optionen::stillänge, 7},        {&Optionen::stillänge2, 3.5f},        {&Optionen::takthöhe, 1},
      {&Optionen::balkenabstand, 0.7f}, {&Optionen::balkenhöhe, 0.7f},        {&Optionen::balkenabstand2, 0.35f},
      {&Optionen::balkenhöhe2, 0.35f},  {&Optionen::kopfhöhe, 0.9f},          {&Optionen::kopfhöhe1, 0.9f},
      {&Optionen::pausenhöhe, 0.9f},    {&Optionen::kopfhöhe2, 0.675f},       {&Optionen::kopfabstand, 0.45f},
      {&Optionen::erstenote, 0.45f},    {&Optionen::punktabstand, 0.45f},     {&Optionen::schlepphöhe, 1.35f},
      {&Optionen::betonunghöhe, 2.7f},  {&Optionen::pausenbreite1, 2.7f},     {&Optionen::pausenbreite2, 2.7f},
      {&Optionen::pausenhöhe4, 2.7f},   {&Optionen::fahnenbreite, 1.08f},     {&Optionen::fahnenhöhe, 1.8f},
      {&Optionen::pausenbreite4, 1.8f}, {&Optionen::punktdurchmesser, 0.18f}, {&Optionen::rolllänge, 0.3f},
      {&Optionen::ausganghöhe, 7.65f},  {&Optionen::ausganghöhe1, 0.9875f},   {&Optionen::bogen_höhe, 1.3f},
      {&Optionen::kopfdehnung, 1},      {&Optionen::kleine_note, 0.6f}};
  // Guards that the table names as many fields as the grid has rows.
  ASSERT_EQ(std::size(erwartet), 29u);
  for (auto [feld, wert] : erwartet) EXPECT_FLOAT_EQ(a.*feld, wert);
}

TEST_F(DialogRegelnTest, AnwendenEntscheidetZwischenDenBeidenFormen) {
  struct Fall {
    bool zeichnen, erweitert;
    options::ZeichnenWahl antwort;
    bool gefragt;
    options::AnwendenErgebnis ergebnis;
    float kopfhöhe;  // 0.5 from the simple form, 2 from the grid, 0.9 unchanged
    bool markenDanach;
  };
  using W = options::ZeichnenWahl;
  using E = options::AnwendenErgebnis;
  // A single edited form is applied without asking. When both forms were edited, the answer picks
  // the simple form (kopfhöhe 0.5) or the grid (kopfhöhe 2). Abbrechen returns Abgebrochen, leaves
  // kopfhöhe at 0.9 and keeps the marks.
  const Fall fälle[] = {
      {false, false, W::Zeichnen, false, E::Übernommen, 0.9f, false},
      {true, false, W::Erweitert, false, E::Übernommen, 0.5f, false},
      {false, true, W::Zeichnen, false, E::Übernommen, 2.0f, false},
      {true, true, W::Zeichnen, true, E::Übernommen, 0.5f, false},
      {true, true, W::Erweitert, true, E::Übernommen, 2.0f, false},
      {true, true, W::Abbrechen, true, E::Abgebrochen, 0.9f, true},
  };
  for (const Fall& f : fälle) {
    Optionen a = o;
    bool z = f.zeichnen, e = f.erweitert, gefragt = false;
    options::GridWerte grid = options::GridWerteAus(o);
    grid[12] = 2;  // Kopfhöhe 1
    const auto ergebnis = options::ZeichnenAnwenden(
        a, z, e,
        [&] {
          gefragt = true;
          return f.antwort;
        },
        [] {
          return std::optional<options::ZeichnenEinfach>({7.5f, 0.5f, 0.6f});
        },
        [&] { return std::optional<options::GridWerte>(grid); });
    SCOPED_TRACE(testing::Message() << f.zeichnen << f.erweitert << static_cast<int>(f.antwort));
    EXPECT_EQ(gefragt, f.gefragt);
    EXPECT_EQ(ergebnis, f.ergebnis);
    EXPECT_FLOAT_EQ(a.kopfhöhe, f.kopfhöhe);
    // Each mark is cleared after a result that applies a form, and keeps its starting value only
    // when the case expects the marks to remain.
    EXPECT_EQ(z, f.markenDanach && f.zeichnen);
    EXPECT_EQ(e, f.markenDanach && f.erweitert);
  }

  // A refused input changes nothing and keeps both marks for the next try.
  Optionen a = o;
  bool z = true, e = true;
  // Both readers return an empty optional, which must yield Abgelehnt.
  EXPECT_EQ(options::ZeichnenAnwenden(
                a, z, e, [] { return W::Zeichnen; }, [] { return std::optional<options::ZeichnenEinfach>(); },
                [] { return std::optional<options::GridWerte>(); }),
            E::Abgelehnt);
  EXPECT_TRUE(z && e);
  EXPECT_EQ(a, o);
}

TEST_F(DialogRegelnTest, ZahlenDerEinfachenFormOhneBereichsprüfung) {
  // A decimal comma is accepted and no upper bound applies. Empty text and a trailing unit each
  // fail and add one message, texts 203 and 204 in that order.
  EXPECT_FLOAT_EQ(*options::ZahlOderMeldung("1,5"), 1.5f);
  EXPECT_FLOAT_EQ(*options::ZahlOderMeldung("1200"), 1200.f);
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_FALSE(options::ZahlOderMeldung(""));
  EXPECT_FALSE(options::ZahlOderMeldung("7,9mm"));
  EXPECT_EQ(person.MeldungsTexte(), (std::vector<std::string>{texts::GetText(203), texts::GetText(204)}));
}

TEST_F(DialogRegelnTest, TonhöhenlisteMitStandardtexten) {
  options::Instrument trommel = o.instrumente[0];  // slot -1 "rechts", slot 1 "links"
  // Two sides per direction list slots -2, -1, 1 and 2, set the count to 4 and fill slots -2 and
  // 2. The texts array is indexed by slot + 2.
  EXPECT_EQ(options::TonhöhenAuflisten(trommel, 2), (std::vector<int>{-2, -1, 1, 2}));
  EXPECT_EQ(trommel.anzahltonhöhen, 4);
  EXPECT_EQ(trommel.textprotonhöhe, (std::array<std::string, 5>{"Seite1", "rechts", "", "links", "Seite4"}));
  EXPECT_EQ(options::TonhöhenAuflisten(trommel, 1), (std::vector<int>{-1, 1}));
  EXPECT_EQ(trommel.anzahltonhöhen, 2);
  EXPECT_EQ(trommel.textprotonhöhe[0], "Seite1");  // the texts of slots -2 and 2 stay

  options::Instrument leer;
  // For an empty instrument, count 0 still lists slot -1 with a default text. Count -1 lists
  // nothing and keeps the count.
  EXPECT_EQ(options::TonhöhenAuflisten(leer, 0), (std::vector<int>{-1}));
  EXPECT_EQ(leer.textprotonhöhe[1], "Seite1");
  EXPECT_EQ(leer.anzahltonhöhen, 1);
  EXPECT_TRUE(options::TonhöhenAuflisten(leer, -1).empty());
  EXPECT_EQ(leer.anzahltonhöhen, 1);

  // 1 maps to entry 0 and 4 maps to entry 2, while 3 has no entry and gives -1.
  EXPECT_EQ(options::AnzahlSeitenEintrag(1), 0);
  EXPECT_EQ(options::AnzahlSeitenEintrag(4), 2);
  EXPECT_EQ(options::AnzahlSeitenEintrag(3), -1);
  struct Slot {
    int anzahl, index, slot;
  };
  // With 4 sides, indices 0..3 map to -2, -1, 1, 2 and index 4 maps to 0. With 1 side every index
  // gives -1. With 2 sides, index 0 gives -1 and indices 1 and -1 give 1. Count 3 gives 0.
  for (const Slot& s : {Slot{1, 0, -1}, Slot{1, 3, -1}, Slot{2, 0, -1}, Slot{2, 1, 1}, Slot{2, -1, 1}, Slot{4, 0, -2},
                        Slot{4, 1, -1}, Slot{4, 2, 1}, Slot{4, 3, 2}, Slot{4, 4, 0}, Slot{3, 0, 0}})
    EXPECT_EQ(options::TonhöhenSlot(s.anzahl, s.index), s.slot) << s.anzahl << " " << s.index;
}

TEST_F(DialogRegelnTest, CopyrightSchriftgrösse) {
  struct Fall {
    double grösse;
    int16_t gespeichert;
    bool zuKlein;
  };
  // Sizes below 8 are stored as 8 and set zuKlein. Other sizes are rounded, with halves going to
  // the even neighbour, so 10.5 stores 10 and 11.5 stores 12.
  for (const Fall& f : {Fall{6, 8, true}, Fall{7.99, 8, true}, Fall{8, 8, false}, Fall{10.5, 10, false},
                        Fall{11.5, 12, false}, Fall{12.4, 12, false}}) {
    bool zuKlein = false;
    EXPECT_EQ(options::CopyrightSchriftgrösse(f.grösse, zuKlein), f.gespeichert) << f.grösse;
    EXPECT_EQ(zuKlein, f.zuKlein) << f.grösse;
  }
}

TEST_F(DialogRegelnTest, BenutzernameÜberlebtDenNeustart) {
  Optionen start = o;
  options::BenutzerNameLesen(start);  // nothing stored: nothing changes
  EXPECT_EQ(start, o);

  options::BenutzerNameSpeichern("Anna Beispiel");
  EXPECT_EQ(options::benutzerName, "Anna Beispiel");
  options::benutzerName.clear();
  options::BenutzerNameLesen(start);
  EXPECT_EQ(options::benutzerName, "Anna Beispiel");
  EXPECT_EQ(start.copyrightBenutzer, "Anna Beispiel");
  EXPECT_TRUE(start.copyrightText.starts_with("Copyright (c) 20")) << start.copyrightText;
  EXPECT_TRUE(start.copyrightText.ends_with(", Anna Beispiel")) << start.copyrightText;
}

}  // namespace
