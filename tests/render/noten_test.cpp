// Note glyph strings, beams and flags, marks, rests and grace notes, read back from the
// recording surface.

#include <algorithm>
#include <cmath>

#include "render/noten_zeichnen.h"
#include "render/seite_zeichnen.h"
#include "zeichnen_umgebung.h"

namespace {

using namespace zeichnentest;
using render::Aufruf;

// Each test gets a fresh document from Dok() and a recording made for it. S() reads the global
// drawing state, so its values only mean something after SetUp has prepared drawing for d's
// options on a.
class Noten : public ZeichnenTest {
 protected:
  dokument::Dokument d = Dok();
  // a is built from d, so d must stay declared above it: members are constructed in declaration
  // order.
  render::Aufzeichnung a = Aufnahme(d);

  void SetUp() override { ZeichnenVorbereiten(d.optionen, a, true); }
  const render::Schriftmasse& S() const { return render::zustand().schrift; }

  // Draws n at (50, 30) without neighbours, in 2/4 with a 40 mm room.
  void Allein(model::Note& n, int mode = 1) {
    // The following note is a copy of n that differs only in leer = -1, and the preceding note is
    // KeineNote(). This is what the comment above calls drawing without neighbours.
    model::Note nach = n;
    nach.leer = -1;
    // The arguments are x 50 mm, y 30 mm, time {2, 4}, a room of 40, and the caller's mode.
    render::ZeichneNote(a, 50, 30, n, model::KeineNote(), nach, {2, 4}, 40, mode, false, false);
  }
  // Only text calls in the notation font are kept, in recording order. In these tests g[0] is the
  // note's own glyph string and any later entries are its marks.
  std::vector<Aufruf> Glyphen() const {
    std::vector<Aufruf> g;
    for (const Aufruf& r : Nur(a, Aufruf::Art::Text))
      if (r.schrift.name == "Korvalin_v4") g.push_back(r);
    return g;
  }
  // Draws line 0 of d (laid out) on a fresh recording.
  void Linie() {
    // Clearing first means only the calls of this one line are read back.
    a.aufrufe.clear();
    render::ZeichneLinie(d, a, 0, false, true);
  }
  model::Note& Note(int i) { return d.komposition.noten[0][i]; }
  // On a drawn line a note's x is its posX plus 20. Every beam and glyph position check below
  // depends on this offset.
  double X(int i) { return 20 + Note(i).posX; }
  // Beam boxes of level k (lower edge y + u - k x 1.4).
  std::vector<KastenMm> Balken(int k) const {
    // With the level-0 lower edge at 30 + balkenLage, level 1 lies 1.4 mm higher. The filter keeps
    // only 0.7 mm tall boxes whose lower edge matches within 0.006 mm, so rest boxes and other
    // boxes drop out.
    const double unten = 30 + S().balkenLage - k * 1.4;
    std::vector<KastenMm> b;
    for (const Aufruf& r : Nur(a, Aufruf::Art::Kasten)) {
      const KastenMm m = Mm(a, r);
      if (std::abs(m.u - unten) < 0.006 && std::abs(m.u - m.o - 0.7) < 0.006) b.push_back(m);
    }
    return b;
  }
};

// One row of the glyph table: a name for failure messages, the note, the draw mode, and the
// expected code string built with C.
struct GlyphFall {
  const char* name;
  model::Note note;
  int mode;
  std::string codes;
};

// Takes the note by value and returns the changed copy, so the table can hold tweaked notes.
// Captureless lambdas convert to this plain function pointer.
model::Note Mit(model::Note n, void (*setze)(model::Note&)) {
  setze(n);
  return n;
}

TEST_F(Noten, GlyphenfolgeJeNote) {
  // In every row except the whole note, the string ends 172, 173, 32. Art codes sit between 172
  // and 173, dot pairs follow 173, and flag and roll codes come before the head codes.
  const GlyphFall fälle[] = {
      {"Viertel oben", N(4, -1), 1, C({83, 66, 172, 173, 32})},
      {"Viertel unten", N(4, 1), 1, C({84, 67, 172, 173, 32})},
      {"beide Seiten", N(4, 0), 1, C({83, 66, 67, 172, 173, 32})},
      {"Halbe", N(2, -1), 1, C({83, 70, 172, 173, 32})},
      {"Ganze", N(1, 1), 1, C({75, 174, 175, 32})},
      {"Achtel", N(8, -1), 1, C({85, 83, 66, 172, 173, 32})},
      {"Sechzehntel", N(16, 1), 2, C({86, 84, 67, 172, 173, 32})},
      {"Zweiunddreissigstel", N(32, -1), 1, C({87, 83, 66, 172, 173, 32})},
      {"zwei Punkte", N(4, -1, 2), 1, C({83, 66, 172, 173, 170, 159, 170, 159, 32})},
      {"Punkt beide Seiten", N(4, 0, 1), 1, C({83, 66, 67, 172, 173, 170, 159, 160, 32})},
      {"Schlepp", Mit(N(4, 1), [](model::Note& n) { n.Art = 1; }), 1, C({84, 67, 172, 79, 173, 32})},
      {"Doublé", Mit(N(4, -1), [](model::Note& n) { n.Art = 2; }), 1, C({83, 66, 172, 121, 173, 32})},
      {"Ruf Viertel", Mit(N(4, 1), [](model::Note& n) { n.rollen = 4; }), 1, C({181, 84, 67, 172, 173, 32})},
      {"Ruf Achtel vor der Fahne", Mit(N(8, -1), [](model::Note& n) { n.rollen = 6; }), 1,
       C({178, 85, 83, 66, 172, 173, 32})},
      {"Ruf Sechzehntel ohne Zeichen", Mit(N(16, -1), [](model::Note& n) { n.rollen = 4; }), 1,
       C({86, 83, 66, 172, 173, 32})},
      {"Ruf mit kleiner Note ohne Zeichen", Mit(N(4, -1), [](model::Note& n) { n.rollen = 4, n.nenner_klein = 8; }), 1,
       C({83, 66, 172, 173, 32})},
      {"vier Tonhöhen aussen", N(8, -2), 4, C({92, 88, 65, 172, 173, 32})},
      {"vier Tonhöhen Akkord ohne Schlepp", Mit(N(4, -2), [](model::Note& n) { n.seite1 = 2, n.Art = 1; }), 4,
       C({88, 65, 68, 172, 173, 32})},
      {"vier Tonhöhen Doublé", Mit(N(4, 2), [](model::Note& n) { n.Art = 2; }), 4, C({91, 68, 172, 123, 173, 32})},
      {"anderer Kopf", Mit(N(4, -1), [](model::Note& n) { n.kopf_art = -1; }), 1, C({83, 147, 172, 173, 32})},
      {"Kopfform 2", Mit(N(2, 1), [](model::Note& n) { n.kopf_art = 2; }), 1, C({84, 221, 172, 173, 32})},
  };
  // The note is copied because f is const and Allein writes into the note it draws.
  for (const GlyphFall& f : fälle) {
    a.aufrufe.clear();
    model::Note n = f.note;
    Allein(n, f.mode);
    const auto g = Glyphen();
    ASSERT_FALSE(g.empty()) << f.name;
    EXPECT_EQ(Codes(g[0].text), f.codes) << f.name;
    // Recorded coordinates are hundredths of a millimetre, so x 50 mm becomes 5000. The glyph
    // string is placed glyphAbstand above y 30.
    EXPECT_EQ(g[0].punkte[0], (render::Punkt{5000, std::round((30 - S().glyphAbstand) * 100)})) << f.name;
    // The point size is truncated before the points-to-hundredths factor 2540 / 72 is applied. For
    // example, 51.9 pt gives lround(51 x 2540 / 72) = 1799.
    EXPECT_EQ(g[0].schrift.pixelHöhe, std::lround(std::trunc(S().schriftGrösse) * 2540 / 72)) << f.name;
  }
}

TEST_F(Noten, TrefferflächeDerNote) {
  model::Note n = N(8, 1);
  Allein(n);
  const model::PosElement& e = n.posElemente[0];
  const double z = S().zeilenEinheit;
  EXPECT_FLOAT_EQ(e.x, 50);
  // The hit box for a stem-down eighth starts a quarter of a line unit below y 30 and ends at the
  // beam position 30 + balkenLage.
  EXPECT_FLOAT_EQ(e.y, static_cast<float>(30 + z - 0.75 * z));
  EXPECT_FLOAT_EQ(e.breite, static_cast<float>(S().kopfBreite));
  EXPECT_FLOAT_EQ(e.y + e.hoehe, static_cast<float>(30 + S().balkenLage));
}

// Two eighths before a quarter share exactly one level-0 beam running from the first head to the
// second.
TEST_F(Noten, ZweiAchtelEinBalken) {
  Setze(d, 0, {N(8), N(8, 1), N(4)});
  Linie();
  EXPECT_EQ(Note(0).balkenNachher, 1);
  EXPECT_EQ(Note(1).balkenVorher, 1);
  EXPECT_EQ(Note(1).balkenNachher, 0);
  const auto b = Balken(0);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(b[0].l, X(0), 0.006);
  EXPECT_NEAR(b[0].r, X(1), 0.006);
  EXPECT_TRUE(Balken(1).empty());
  // This checks the first code of every notation-font call, so no drawn string may begin with the
  // flag code.
  for (const Aufruf& g : Glyphen()) EXPECT_NE(static_cast<unsigned char>(Codes(g.text)[0]), 85);  // no flag
}

TEST_F(Noten, SechzehntelMitTeilbalken) {
  Setze(d, 0, {N(16), N(8), N(16), N(4)});
  Linie();
  EXPECT_EQ(Note(0).balkenNachher, 1);
  // Partial beams are 0.7 mm stubs. The first sixteenth has nothing beamed before it, so its stub
  // runs from X(0) to the right; the third note's stub ends at X(2).
  EXPECT_EQ(Note(0).teilbalkenRechts, 1);  // no beamed predecessor: pointing right
  EXPECT_EQ(Note(1).balkenNachher, 1);
  EXPECT_EQ(Note(2).balkenVorher, 1);
  EXPECT_EQ(Note(2).teilbalkenLinks, 1);  // after an eighth: pointing left
  const auto stufe1 = Balken(1);
  ASSERT_EQ(stufe1.size(), 2u);
  EXPECT_NEAR(stufe1[0].l, X(0), 0.006);
  EXPECT_NEAR(stufe1[0].r, X(0) + 0.7, 0.006);
  EXPECT_NEAR(stufe1[1].l, X(2) - 0.7, 0.006);
  EXPECT_NEAR(stufe1[1].r, X(2), 0.006);
}

// The first eighth cannot be beamed because a quarter follows it, so it is drawn with a flag and
// no beam is recorded.
TEST_F(Noten, AchtelVorViertelMitFahne) {
  Setze(d, 0, {N(8), N(4), N(8)});
  Linie();
  const auto g = Glyphen();
  ASSERT_GE(g.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(Codes(g[0].text)[0]), 85);
  EXPECT_TRUE(Balken(0).empty());
}

TEST_F(Noten, PausenImBalkenWerdenÜberbrückt) {
  Setze(d, 0, {N(16), P(16), N(8), N(8), P(8), N(4)});
  Linie();
  // 16th, rest and eighth share one continuous beam; the eighth before the final rest has a flag.
  const auto b = Balken(0);
  // Level 0 is recorded as two boxes joined at the rest's x, X(1), rather than as one box.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0].l, X(0), 0.006);
  EXPECT_NEAR(b[0].r, X(1), 0.006);
  EXPECT_NEAR(b[1].l, X(1), 0.006);
  EXPECT_NEAR(b[1].r, X(2), 0.006);
  EXPECT_EQ(Balken(1).size(), 1u);  // the second level only between the two sixteenths' slots
  EXPECT_EQ(Note(1).balkenNachher, 1);
  EXPECT_EQ(Note(3).verbunden, 0);
  std::vector<std::string> achtel;
  for (const Aufruf& g : Glyphen()) achtel.push_back(Codes(g.text));
  // The flagged eighth's string equals the stand-alone stem-up eighth from the glyph table.
  EXPECT_NE(std::find(achtel.begin(), achtel.end(), C({85, 83, 66, 172, 173, 32})), achtel.end());
}

TEST_F(Noten, AkzentFolgtDemVerschieben) {
  const double z = S().zeilenEinheit;
  struct Fall {
    int seite, art;
    double höher;  // above the plain accent of a note above the line
  };
  // Cases are side and Art. Side 0 places the accent like side -1, and Art 1 and Art 2 lift it a
  // further 1 mm and 2 mm.
  for (const Fall& f : {Fall{-1, 0, 0}, Fall{0, 0, 0}, Fall{-1, 1, 1}, Fall{-1, 2, 2}}) {
    for (bool gezogen : {false, true}) {
      a.aufrufe.clear();
      model::Note n = N(4, f.seite);
      n.Art = static_cast<int16_t>(f.art);
      n.betont = 1;
      // Storing {true, 1, -2} in element 8 before drawing shifts both the accent glyph and its hit
      // box by 1 mm right and 2 mm up, as dx and dy below show.
      if (gezogen) n.posElemente[8] = {true, 1, -2};
      Allein(n);
      const double dx = gezogen ? 1 : 0, dy = gezogen ? -2 : 0;
      // For Art 2 this gives 30 - 0.9 - 0.5 - 3 - 2 = 23.6.
      const double ya = 30 - 0.9 - 0.5 - 3 - f.höher;  // head top minus betonunghöhe
      const auto g = Glyphen();
      ASSERT_EQ(g.size(), 2u);
      EXPECT_EQ(Codes(g[1].text), C({96}));
      EXPECT_NEAR(a.Mm(g[1].punkte[0].x), 50 + 0.4 + dx, 0.006);
      EXPECT_NEAR(a.Mm(g[1].punkte[0].y), ya - S().glyphAbstand + dy, 0.006);
      const model::PosElement& e = n.posElemente[8];
      EXPECT_NEAR(e.x, 50.4 + dx, 1e-4);
      // The accent's hit box starts 0.3 line units above the computed accent height and is half a
      // line unit tall.
      EXPECT_NEAR(e.y, ya - 0.3 * z + dy, 1e-4);
      EXPECT_NEAR(e.hoehe, 0.5 * z, 1e-4);
    }
  }
}

TEST_F(Noten, DynamikUndFermate) {
  const double z = S().zeilenEinheit;
  for (bool dynamik : {false, true}) {
    a.aufrufe.clear();
    model::Note n = N(4);
    n.fermate = true;
    if (dynamik) n.Dynamik = "mf";
    Allein(n);
    // The head top here is 28.6.
    const double kopf = 30 - (0.9 + 0.5);
    const auto texte = Nur(a, Aufruf::Art::Text);
    if (dynamik) {
      const auto it = std::find_if(texte.begin(), texte.end(), [](const Aufruf& r) { return r.text == "mf"; });
      ASSERT_NE(it, texte.end());
      // The dynamic text is centred over the head at 50.45 mm, and its element 5 is centred 6 mm
      // above the head top, at 22.6.
      EXPECT_NEAR(a.Mm(it->punkte[0].x), 50 + 0.9 / 2, 0.006);
      EXPECT_EQ(it->ausrichtung, render::kGrundlinie + render::kZentriert);
      const model::PosElement& e = n.posElemente[5];
      EXPECT_NEAR(e.x + e.breite / 2, 50.45, 1e-4);
      EXPECT_NEAR(e.y + e.hoehe / 2, kopf - 6, 1e-4);
    }
    // The fermata: betonunghöhe above the head, 4.5 mm higher over dynamics, at half size.
    const double yf = kopf - 3 - (dynamik ? 4.5 : 0);
    const auto g = Glyphen();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(Codes(g[1].text), C({188}));
    // The glyph origin is 3 mm below the fermata height, after the glyphAbstand shift. With
    // dynamics yf is 28.6 - 3 - 4.5 = 21.1.
    EXPECT_NEAR(a.Mm(g[1].punkte[0].y), yf - S().glyphAbstand + 3, 0.006);
    EXPECT_EQ(g[1].schrift.pixelHöhe, std::lround(std::trunc(S().schriftGrösse / 2) * 2540 / 72));
    EXPECT_NEAR(n.posElemente[7].y, yf - 0.9 * z, 1e-4);
  }
  // "ohne Dynamik" is not written.
  a.aufrufe.clear();
  model::Note n = N(4);
  n.Dynamik = "ohne Dynamik";
  Allein(n);
  // The one remaining text call is the note's own glyph string.
  EXPECT_EQ(Nur(a, Aufruf::Art::Text).size(), 1u);
}

TEST_F(Noten, GanzePauseHängtHalbeSitzt) {
  for (int nenner : {1, 2}) {
    a.aufrufe.clear();
    model::Note n = P(nenner);
    n.punkte = 1;
    model::Note nach = n;
    nach.leer = -1;
    render::ZeichnePause(a, 50, 30, n, nach, {4, 4}, 40);
    const auto k = Nur(a, Aufruf::Art::Kasten);
    ASSERT_EQ(k.size(), 1u);
    const KastenMm b = Mm(a, k[0]);
    // For the whole rest this is 50 + 60 / 2 = 80; for the half rest it is 65.
    const double mitte = 50 + 1.5 * 40.0 / nenner / 2;  // dotted: half of 1.5 times the value's room
    EXPECT_NEAR(b.l, mitte - 1.5, 0.006);
    EXPECT_NEAR(b.r, mitte + 1.5, 0.006);
    // The 3 mm box hangs from y 30 for the whole rest and sits on y 30 for the half rest.
    EXPECT_NEAR(b.o, nenner == 1 ? 30 : 29, 0.006);
    EXPECT_NEAR(b.u, nenner == 1 ? 31 : 30, 0.006);
    const auto punkte = Nur(a, Aufruf::Art::Kreis);
    ASSERT_EQ(punkte.size(), 1u);
    // The dot is 1 mm right of the box, at the box's vertical middle, with radius 10 hundredths.
    EXPECT_NEAR(a.Mm(punkte[0].punkte[0].x), mitte + 1.5 + 1, 0.006);
    EXPECT_NEAR(a.Mm(punkte[0].punkte[0].y), nenner == 1 ? 30.5 : 29.5, 0.006);
    EXPECT_EQ(punkte[0].radius, 10);
  }
}

TEST_F(Noten, PausenGlyphenUndTrefferflächen) {
  const double z = S().zeilenEinheit;
  struct Fall {
    int nenner, code;
    double e, f;
  };
  for (const Fall& fall :
       {Fall{4, 184, 0.7, 1.5}, Fall{8, 185, 0.5, 1.2}, Fall{16, 186, 0.5, 1.2}, Fall{32, 187, 0.5, 1.3}}) {
    a.aufrufe.clear();
    model::Note n = P(fall.nenner);
    Allein(n);
    const auto g = Glyphen();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(Codes(g[0].text), C({fall.code}));
    // The hit box top is fall.e line units above y 30, and its height is fall.f line units.
    EXPECT_NEAR(n.posElemente[0].y, 30 - fall.e * z, 1e-4);
    EXPECT_NEAR(n.posElemente[0].hoehe, fall.f * z, 1e-4);
  }
}

TEST_F(Noten, VorschlägeDerZweitenZeileAmEndeDerErsten) {
  d = Dok(2);
  Setze(d, 0, std::vector<model::Note>(8, N(4)));
  Setze(d, 1, std::vector<model::Note>(8, N(4)));
  d.komposition.noten[1][0].vorschlaege = 3;
  render::Aufzeichnung zeile0 = Aufnahme(d), zeile1 = Aufnahme(d);
  render::ZeichneLinie(d, zeile0, 0, false, true);
  render::ZeichneLinie(d, zeile1, 1, false, true);
  auto vorschläge = [](const render::Aufzeichnung& r) {
    std::vector<Aufruf> v;
    for (const Aufruf& t : Nur(r, Aufruf::Art::Text))
      if (t.schrift.name == "Korvalin_v4" && Codes(t.text) == C({164})) v.push_back(t);
    return v;
  };
  EXPECT_TRUE(vorschläge(zeile1).empty());
  const auto v = vorschläge(zeile0);
  ASSERT_EQ(v.size(), 1u);
  const model::Note& letzte = d.komposition.noten[0][7];
  const double nächste =
      20 + letzte.posX + layout::NotenAbstand(letzte, {2, 4}, d.komposition.linien[0].takte[3].notenBreite);
  const double breite = zeile0.TextWidth(render::PrivatCodes(C({164})));
  // The grace glyph ends erstenote before that position: its x is that position minus erstenote
  // minus its own text width.
  EXPECT_NEAR(zeile0.Mm(v[0].punkte[0].x), nächste - d.optionen.erstenote - breite, 0.006);
}

TEST_F(Noten, OffeneGruppeZeigtFehlerzeichen) {
  // The eighth leaves its group unfinished before the next quarter.
  Setze(d, 0, {N(4), N(8), N(4), N(4)});
  Linie();
  ASSERT_TRUE(Note(1).gruppeOffen);
  const auto zeichen = Nur(a, Aufruf::Art::FehlerSymbol);
  const double w = X(2) - X(1);
  // The gap from X(1) to X(2) is tiled with 2 mm squares, rounding up. For example, a 7 mm gap
  // gives 4 squares, and the last one runs past X(2).
  ASSERT_EQ(zeichen.size(), static_cast<size_t>(std::ceil(w / 2)));
  for (size_t i = 0; i < zeichen.size(); ++i) {
    const KastenMm k = Mm(a, zeichen[i]);
    EXPECT_NEAR(k.l, X(1) + 2.0 * i, 0.006);
    EXPECT_NEAR(k.o, 30 + d.optionen.stillänge + 3, 0.006);
    EXPECT_NEAR(k.r - k.l, 2, 0.006);
    // Each square is recorded while the mask raster operation is active.
    EXPECT_EQ(zeichen[i].rop, render::kRopMaske);
  }
  // Once the symbols are drawn, the draw mode is back to black.
  EXPECT_EQ(a.DrawMode, render::kRopSchwarz);
}

TEST_F(Noten, RufzahlUnterDemBogen) {
  model::Note n = N(4);
  n.rollen = 4;
  n.posElemente[3] = {true, 0.5f, 1};
  Allein(n);
  const auto texte = Nur(a, Aufruf::Art::Text);
  const auto it = std::find_if(texte.begin(), texte.end(), [](const Aufruf& r) { return r.text == "5"; });
  ASSERT_NE(it, texte.end());
  // The number "5" is placed at the stored rufZahl point plus element 3's offset (0.5, 1). It is
  // centred horizontally and top-aligned.
  EXPECT_NEAR(a.Mm(it->punkte[0].x), n.rufZahlX + 0.5, 0.006);
  EXPECT_NEAR(a.Mm(it->punkte[0].y), n.rufZahlY + 1, 0.006);
  EXPECT_EQ(it->ausrichtung, render::kZentriert + render::kOben);
  EXPECT_NEAR(n.posElemente[3].x + n.posElemente[3].breite / 2, n.rufZahlX + 0.5, 1e-4);
  // The number lies strictly between the two ends of the bow.
  EXPECT_GT(n.rufZahlX, n.rufBogenLinks);
  EXPECT_LT(n.rufZahlX, n.rufBogenRechts);
}

// A figure is drawn with its stored beams, note after note, without layout.
TEST_F(Noten, FigurMitGespeichertenBalken) {
  std::vector<model::Note> figur{N(8), N(8, 1), N(4)};
  figur[0].verbunden = -1;
  figur[1].posX = 10;  // as stored with the figure
  figur[2].posX = 20;
  // Note i is drawn at x 10 + its stored posX, so glyphs land at 10, 20 and 30 and the single beam
  // runs from 10 to 20.
  const int16_t ende = render::ZeichneFigur(a, 10, 30, figur, {2, 4}, 40, 1);
  EXPECT_EQ(ende, 50);  // 10 + 10 + 10 + 20
  EXPECT_EQ(figur[0].balkenNachher, 1);
  EXPECT_EQ(figur[1].balkenVorher, 1);
  const auto b = Balken(0);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(b[0].l, 10, 0.006);
  EXPECT_NEAR(b[0].r, 20, 0.006);
  std::vector<double> xs;
  for (const Aufruf& g : Glyphen()) xs.push_back(a.Mm(g.punkte[0].x));
  EXPECT_EQ(xs, (std::vector<double>{10, 20, 30}));
}

}  // namespace
