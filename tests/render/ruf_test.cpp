// The heights of the Ruf bows, for every stroke count from 5 to 17, both sides and
// the pitch counts 1, 2 and 4, read back from the recording surface.

#include <cmath>

#include "render/noten_zeichnen.h"
#include "render/seite_zeichnen.h"
#include "zeichnen_umgebung.h"

namespace {

using namespace zeichnentest;
using render::Aufruf;

constexpr double kY = 30;  // the staff line

class Rufe : public ZeichnenTest {
 protected:
  dokument::Dokument d = Dok();
  render::Aufzeichnung a = Aufnahme(d);

  void SetUp() override {
    render::SetZeichnungsOptionen(d.optionen);
    render::BerechneFontGrösse(a, d.optionen);
    render::zustand().drucken = true;
  }
  double Z() const { return render::zustand().schrift.zeilenEinheit; }

  // The start and end point of the one bow drawn, in mm.
  std::pair<render::Punkt, render::Punkt> Bogen() const {
    const auto b = Nur(a, Aufruf::Art::Bezier);
    EXPECT_EQ(b.size(), 1u);
    if (b.empty()) return {};
    const auto& p = b[0].punkte;
    return {{a.Mm(p[0].x), a.Mm(p[0].y)}, {a.Mm(p[3].x), a.Mm(p[3].y)}};
  }

  // Draws a quarter at (50, kY) with a Ruf of `schläge` strokes before a quarter on side
  // `seiteNach`; the next note opens a bar at a repeat sign when `wiederholung` is set.
  void OhneKleineNote(int schläge, int seite, int mode, int seiteNach, bool wiederholung) {
    a.aufrufe.clear();
    model::Note n = N(4, seite);
    n.rollen = static_cast<int16_t>(schläge - 1);
    model::Note nach = N(4, seiteNach);
    nach.posX = 20;  // a quarter's room further right
    if (wiederholung) {
      nach.taktAnfang = true;
      nach.taktBeginn = 1;
    }
    render::ZeichneNote(a, 50, kY, n, model::KeineNote(), nach, {2, 4}, 40, mode, false, false);
  }

  // Draws a quarter at (50, kY) whose Ruf of `schläge` strokes starts at an eighth small note.
  void MitKleinerNote(int schläge, int seite, int mode) {
    a.aufrufe.clear();
    model::Note n = N(4, seite);
    n.rollen = static_cast<int16_t>(schläge - 1);
    n.nenner_klein = 8;
    model::Note nach = N(4, seite);
    nach.leer = -1;
    render::ZeichneNote(a, 50, kY, n, model::KeineNote(), nach, {2, 4}, 40, mode, false, false);
  }
};

constexpr int kSchläge[] = {5, 7, 9, 11, 13, 15, 17};

bool Ungerade(int schläge) { return schläge == 7 || schläge == 11 || schläge == 15; }

// Without a small note the bow runs from the note to the next one. With two pitches its start
// lies by the note's side (0.85 line units above the line for side -1, 0.1 for side 1), and its
// end on the same height for 5, 9, 13, 17 strokes, on the other side's for 7, 11, 15; 1 mm higher
// than those heights in each case.
TEST_F(Rufe, OhneKleineNoteZweiTonhöhen) {
  const double z = Z();
  for (int schläge : kSchläge) {
    for (int seite : {-1, 1}) {
      OhneKleineNote(schläge, seite, 2, seite, false);
      const double hier = seite == -1 ? 0.85 : 0.1, dort = seite == -1 ? 0.1 : 0.85;
      const double ende = Ungerade(schläge) ? dort : hier;
      const auto [start, ziel] = Bogen();
      const std::string fall = std::to_string(schläge) + "-er Ruf, Seite " + std::to_string(seite);
      EXPECT_NEAR(start.y, kY - hier * z - 1, 0.006) << fall;
      EXPECT_NEAR(ziel.y, kY - ende * z - 1, 0.006) << fall;
      const render::Schriftmasse& s = render::zustand().schrift;
      EXPECT_NEAR(start.x, 50 + 0.75 * s.kopfBreite, 0.006) << fall;
      EXPECT_NEAR(ziel.x, 50 + 20 + 0.25 * s.kopfBreite, 0.006) << fall;
    }
  }
}

// Before a repeat sign both ends rise 2.5 mm more, the start only when it is not below the end.
TEST_F(Rufe, OhneKleineNoteVorDemWiederholungszeichen) {
  const double z = Z();
  for (int schläge : kSchläge) {
    for (int seite : {-1, 1}) {
      OhneKleineNote(schläge, seite, 2, seite, true);
      const double hier = seite == -1 ? 0.85 : 0.1, dort = seite == -1 ? 0.1 : 0.85;
      double sy = kY - hier * z, ey = kY - (Ungerade(schläge) ? dort : hier) * z;
      if (sy <= ey) sy -= 2.5;
      ey -= 2.5;
      const auto [start, ziel] = Bogen();
      const std::string fall = std::to_string(schläge) + "-er Ruf, Seite " + std::to_string(seite);
      EXPECT_NEAR(start.y, sy - 1, 0.006) << fall;
      EXPECT_NEAR(ziel.y, ey - 1, 0.006) << fall;
    }
  }
  // The left hand's 7-er (side 1): starts low at its note, ends high, both raised only at the end.
  OhneKleineNote(7, 1, 2, 1, true);
  const auto [start, ziel] = Bogen();
  EXPECT_NEAR(start.y, kY - 0.1 * z - 1, 0.006);
  EXPECT_NEAR(ziel.y, kY - 0.85 * z - 2.5 - 1, 0.006);
}

// One pitch: both ends 0.85 line units above the line whatever the count; four pitches: each end
// 0.85 line units above its own note's pitch position.
TEST_F(Rufe, OhneKleineNoteEineUndVierTonhöhen) {
  const double z = Z();
  for (int schläge : kSchläge) {
    for (int seite : {-1, 1}) {
      OhneKleineNote(schläge, seite, 1, seite, false);
      auto [start, ziel] = Bogen();
      EXPECT_NEAR(start.y, kY - 0.85 * z - 1, 0.006) << schläge;
      EXPECT_NEAR(ziel.y, kY - 0.85 * z - 1, 0.006) << schläge;
    }
    for (auto [seite, seiteNach] : {std::pair{-2, 2}, std::pair{1, -1}, std::pair{2, -2}}) {
      OhneKleineNote(schläge, seite, 4, seiteNach, true);  // no raise before a repeat sign
      auto [start, ziel] = Bogen();
      EXPECT_NEAR(start.y, kY + render::DeltaY(seite) - 0.85 * z - 1, 0.006) << schläge;
      EXPECT_NEAR(ziel.y, kY + render::DeltaY(seiteNach) - 0.85 * z - 1, 0.006) << schläge;
    }
  }
}

// With a small note the end lies by the note's side (0.75 line units above the line for side -1,
// 0.1 for side 1) and the start, at the small note, on the other side for 7, 11, 15 strokes.
TEST_F(Rufe, MitKleinerNoteZweiTonhöhen) {
  const double z = Z();
  for (int schläge : kSchläge) {
    for (int seite : {-1, 1}) {
      MitKleinerNote(schläge, seite, 2);
      const double hier = seite == -1 ? 0.75 : 0.1, dort = seite == -1 ? 0.1 : 0.75;
      const auto [start, ziel] = Bogen();
      const std::string fall = std::to_string(schläge) + "-er Ruf, Seite " + std::to_string(seite);
      EXPECT_NEAR(start.y, kY - (Ungerade(schläge) ? dort : hier) * z, 0.006) << fall;
      EXPECT_NEAR(ziel.y, kY - hier * z, 0.006) << fall;
      EXPECT_NEAR(ziel.x, 50 + 0.25 * render::zustand().schrift.kopfBreiteKlein, 0.006) << fall;
    }
  }
}

// On a whole line of a two-pitch drum, the left hand's 7-er before a repeat sign starts at its
// note, as the direct calls above.
TEST_F(Rufe, SiebnerDerLinkenHandVorDerWiederholungInDerZeile) {
  d = Dok(1, 0);  // the snare drum: two pitches
  model::Note siebner = N(4, 1);
  siebner.rollen = 6;
  Setze(d, 0, {N(4), N(4), N(4), siebner, N(4), N(4)});
  d.komposition.linien[0].takte[2].beginn = 1;  // the third bar opens with a repeat sign
  layout::NotenNeuBerechnen(d, 0);
  ASSERT_TRUE(d.komposition.noten[0][4].taktAnfang);
  a.aufrufe.clear();
  render::ZeichneLinie(d, a, 0, false, true);
  const auto [start, ziel] = Bogen();
  const double z = Z();
  const double y = d.komposition.linien[0].posY;
  EXPECT_NEAR(start.y, y - 0.1 * z - 1, 0.006);
  EXPECT_NEAR(ziel.y, y - 0.85 * z - 2.5 - 1, 0.006);
}

}  // namespace
