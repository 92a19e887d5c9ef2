// Page and line drawing through the recording surface: staff lines, bar lines, repeat signs,
// time signatures, endings, labels, text objects, the notice of rights, screen culling.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QImage>

#include "base/cp1252.h"
#include "beispiele.h"
#include "render/qt_zeichenflaeche.h"
#include "render/seite_zeichnen.h"
#include "support/log_mitschnitt.h"
#include "zeichnen_umgebung.h"

namespace {

using namespace zeichnentest;
using render::Aufruf;

class Seite : public ZeichnenTest {
 protected:
  // Two quarters in each of the four 2/4 bars.
  static dokument::Dokument Viertel(int instrument = 4) {
    dokument::Dokument d = Dok(1, instrument);
    Setze(d, 0, std::vector<model::Note>(8, N(4)));
    return d;
  }

  static std::vector<KastenMm> Kästen(const render::Aufzeichnung& a) {
    std::vector<KastenMm> k;
    for (const Aufruf& r : Nur(a, Aufruf::Art::Kasten)) k.push_back(Mm(a, r));
    return k;
  }
  // Boxes of the given height (mm), e.g. 0.1 for staff lines and brackets.
  static std::vector<KastenMm> Waagrecht(const render::Aufzeichnung& a, double breiteMin) {
    std::vector<KastenMm> k;
    for (const KastenMm& b : Kästen(a))
      if (std::abs(b.u - b.o - 0.1) < 0.006 && b.r - b.l >= breiteMin) k.push_back(b);
    return k;
  }
  static std::vector<std::string> Texte(const render::Aufzeichnung& a, const std::string& font = "Arial") {
    std::vector<std::string> t;
    for (const Aufruf& r : Nur(a, Aufruf::Art::Text))
      if (r.schrift.name == font) t.push_back(r.text);
    return t;
  }
  static double Z() { return render::zustand().schrift.zeilenEinheit; }
};

TEST_F(Seite, NotenlinieVomRandBisZumLinienende) {
  dokument::Dokument d = Viertel();
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinie(d, a, 0, false, true);
  const auto linien = Waagrecht(a, 100);
  ASSERT_EQ(linien.size(), 1u);
  EXPECT_NEAR(linien[0].l, 20, 0.006);
  EXPECT_NEAR(linien[0].r, 20 + 160, 0.006);
  EXPECT_NEAR(linien[0].o, 30 - 0.05, 0.006);
  EXPECT_EQ(d.komposition.linien[0].linienBreite, 160);
}

TEST_F(Seite, AuftaktUndTaktartVerlängernDieLinieNachLinks) {
  struct Fall {
    bool auftakt, taktart;
    int instrument;
    double erwartet;  // start of the staff line relative to randAbstand
  };
  for (const Fall& fall :
       {Fall{false, true, 4, -3}, Fall{true, false, 4, 0}, Fall{true, true, 4, -3}, Fall{false, true, 3, 0}}) {
    dokument::Dokument d = Dok(1, fall.instrument);
    std::vector<model::Note> noten(8, N(4));
    if (fall.auftakt) {
      model::Note a = N(8);
      a.auftakt = true;
      noten.insert(noten.begin(), a);
    }
    Setze(d, 0, noten);
    d.komposition.linien[0].takte[0].taAnzeigen = fall.taktart;
    render::Aufzeichnung a = Aufnahme(d);
    render::ZeichneLinie(d, a, 0, false, true);
    // An upbeat eighth in 2/4 with 40 mm bars stands 10 mm before erstenote; the line starts 1 mm left of it.
    const double auftakt = fall.auftakt ? -1 + (0.5 - 10) : 0;
    EXPECT_NEAR(Waagrecht(a, 100)[0].l, 20 + auftakt + fall.erwartet, 0.006)
        << fall.auftakt << fall.taktart << fall.instrument;
    if (fall.taktart) {
      // Numerator and denominator 1.5 mm right of the start, 1.5 mm above and below the line.
      std::vector<Aufruf> texte = Nur(a, Aufruf::Art::Text);
      auto zähler = std::find_if(texte.begin(), texte.end(), [](const Aufruf& r) { return r.text == "2"; });
      ASSERT_NE(zähler, texte.end());
      EXPECT_NEAR(a.Mm(zähler->punkte[0].x), 20 + (fall.auftakt ? -9.5 : 0) - 3 + 1.5, 0.006);
      EXPECT_EQ(zähler->ausrichtung, render::kGrundlinie + render::kZentriert);
    }
  }
}

TEST_F(Seite, VierTonhöhenFünfLinienOhneFlügel) {
  for (int instrument : {4, 3}) {
    dokument::Dokument d = Viertel(instrument);
    d.komposition.linien[0].takte[1].beginn = 1;
    d.komposition.linien[0].takte[2].ende = 1;
    render::Aufzeichnung a = Aufnahme(d);
    render::ZeichneLinie(d, a, 0, false, true);
    const double z = Z();
    const bool vier = instrument == 3;
    std::vector<double> höhen;
    for (const KastenMm& k : Waagrecht(a, 100)) höhen.push_back((k.o + k.u) / 2 - 30);
    std::sort(höhen.begin(), höhen.end());
    if (vier) {
      ASSERT_EQ(höhen.size(), 5u);
      for (int i = 0; i < 5; ++i) EXPECT_NEAR(höhen[i], (i - 2) * z, 0.006);
    } else {
      EXPECT_EQ(höhen.size(), 1u);
    }
    // Wings only with fewer than four pitches: two per repeat sign.
    EXPECT_EQ(Nur(a, Aufruf::Art::Linie).size(), vier ? 0u : 4u);
    EXPECT_EQ(Nur(a, Aufruf::Art::Kreis).size(), 4u);
    // The thin bar line at the line's start reaches h above and below the line.
    const double h = vier ? 2 * z : d.optionen.takthöhe;
    const auto kästen = Kästen(a);
    const bool gefunden = std::any_of(kästen.begin(), kästen.end(), [&](const KastenMm& k) {
      return std::abs(k.l - 19.95) < 0.006 && std::abs(k.o - (30 - h)) < 0.006 && std::abs(k.u - (30 + h)) < 0.006;
    });
    EXPECT_TRUE(gefunden) << instrument;
  }
}

TEST_F(Seite, WiederholungsendeUndAnfangZeigenBeideZeichen) {
  dokument::Dokument d = Viertel();
  d.komposition.linien[0].takte[1].ende = 1;
  d.komposition.linien[0].takte[2].beginn = 1;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinie(d, a, 0, false, true);
  const double bx = 20 + 80, th = d.optionen.takthöhe;
  const auto kästen = Kästen(a);
  auto da = [&](double l, double r, double o, double u) {
    return std::count_if(kästen.begin(), kästen.end(), [&](const KastenMm& k) {
      return std::abs(k.l - l) < 0.006 && std::abs(k.r - r) < 0.006 && std::abs(k.o - o) < 0.006 &&
             std::abs(k.u - u) < 0.006;
    });
  };
  EXPECT_EQ(da(bx - 0.5, bx + 0.5, 30 - th - 0.05, 30 + th + 0.05), 2);  // both thick lines
  EXPECT_EQ(da(bx - 1.05, bx - 0.95, 30 - th, 30 + th), 1);              // thin line of the end
  EXPECT_EQ(da(bx + 0.95, bx + 1.05, 30 - th, 30 + th), 1);              // thin line of the start
  std::vector<double> punkte;
  for (const Aufruf& k : Nur(a, Aufruf::Art::Kreis)) {
    punkte.push_back(a.Mm(k.punkte[0].x));
    EXPECT_EQ(k.radius, 50);
    EXPECT_TRUE(k.gefüllt);
  }
  std::sort(punkte.begin(), punkte.end());
  EXPECT_EQ(punkte, (std::vector<double>{bx - 2.1, bx - 2.1, bx + 2.1, bx + 2.1}));
  // Wings run from the thick line 0.5 mm out and 1.25 mm beyond takthöhe.
  const auto flügel = Nur(a, Aufruf::Art::Linie);
  ASSERT_EQ(flügel.size(), 4u);
  EXPECT_NEAR(a.Mm(flügel[0].punkte[0].x), bx - 0.5, 0.006);
  EXPECT_NEAR(a.Mm(flügel[0].punkte[1].x), bx - 1, 0.006);
  EXPECT_NEAR(a.Mm(flügel[0].punkte[1].y), 30 - th - 1.25, 0.006);
  // The layout makes room for both.
  EXPECT_NEAR(d.komposition.noten[0][4].posX, 80 + 0.5 + 2.6, 1e-4);
}

TEST_F(Seite, AusgängeTeilenEineKlammer) {
  dokument::Dokument d = Viertel();
  auto& t = d.komposition.linien[0].takte;
  t[0].ausgang = 1;
  t[1].ausgang = 1;
  t[2].ausgang = 2;
  t[3].ausgang = 2;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinie(d, a, 0, false, true);
  const options::Optionen& o = d.optionen;
  const double oben = 30 - o.ausganghöhe;
  // The brackets: one box per bar; between bars 1 and 2 they leave 0.5 mm each.
  std::vector<std::pair<double, double>> klammern;
  for (const KastenMm& k : Waagrecht(a, 10))
    if (std::abs(k.o - (oben - 0.05)) < 0.006) klammern.push_back({k.l, k.r});
  EXPECT_EQ(klammern, (std::vector<std::pair<double, double>>{{20, 60}, {60, 99.5}, {100.5, 140}, {140, 180}}));
  // Labels once per ending, hooks at the outer ends and at the change.
  EXPECT_EQ(Texte(a), (std::vector<std::string>{"1", "1.", "2."}));  // the line label, then the endings
  std::vector<double> haken;
  for (const KastenMm& k : Kästen(a))
    if (std::abs(k.o - oben) < 0.006 && std::abs(k.u - (oben + o.ausganghöhe1)) < 0.006) haken.push_back(k.l + 0.05);
  std::sort(haken.begin(), haken.end());
  EXPECT_EQ(haken.size(), 4u);
  EXPECT_NEAR(haken[0], 20, 0.006);
  EXPECT_NEAR(haken[1], 99.5, 0.006);
  EXPECT_NEAR(haken[2], 100.5, 0.006);
  EXPECT_NEAR(haken[3], 180, 0.006);  // the last bar always gets its end hook
  std::vector<Aufruf> texte;
  for (const Aufruf& r : Nur(a, Aufruf::Art::Text))
    if (r.text == "1.") texte.push_back(r);
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_NEAR(a.Mm(texte[0].punkte[0].x), 20.3, 0.006);
  EXPECT_EQ(texte[0].ausrichtung, render::kGrundlinie + render::kLinksbündig);
}

TEST_F(Seite, BeschriftungZentriertIn5mmArial) {
  dokument::Dokument d = Viertel();
  d.komposition.linien[0].nummer = "7b";
  d.komposition.linien[0].nummerX = 9;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinie(d, a, 0, false, true);
  const auto texte = Nur(a, Aufruf::Art::Text);
  auto it = std::find_if(texte.begin(), texte.end(), [](const Aufruf& r) { return r.text == "7b"; });
  ASSERT_NE(it, texte.end());
  EXPECT_EQ(it->punkte[0].x, 900);
  EXPECT_EQ(it->schrift, (render::Schrift{"Arial", 688, false, false}));  // 500 x 5.5 / 4 = 687.5
  EXPECT_EQ(it->ausrichtung, render::kGrundlinie + render::kZentriert);
}

TEST_F(Seite, LöschenMachtDenStreifenWeiss) {
  dokument::Dokument d = Viertel();
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinie(d, a, 0, true, false);
  ASSERT_FALSE(a.aufrufe.empty());
  const Aufruf& erster = a.aufrufe[0];
  EXPECT_EQ(erster.art, Aufruf::Art::Kasten);
  EXPECT_EQ(erster.rop, render::kRopWeiss);
  const KastenMm k = Mm(a, erster);
  EXPECT_NEAR(k.o, 30 - layout::MaxNotenHöheÜberLinie(d), 0.006);
  EXPECT_NEAR(k.u, 30 + layout::MaxNotenHöheUnterLinie(d), 0.006);
  EXPECT_EQ(k.r, d.komposition.PapierBreite);
  EXPECT_EQ(a.aufrufe[1].rop, render::kRopSchwarz);
}

TEST_F(Seite, AufDemBildschirmWirdNurSichtbaresGezeichnet) {
  dokument::Dokument d = Dok(2);
  Setze(d, 0, std::vector<model::Note>(8, N(4)));
  Setze(d, 1, std::vector<model::Note>(8, N(4)));
  d.komposition.noten[1][0].posX = -77;  // not laid out yet
  render::Aufzeichnung a = Aufnahme(d);
  a.sichtbar = render::BereichMm{0, 0, 70, 40};  // line 1 at y 60 is out of view
  render::ZeichneLinien(d, a, false);
  EXPECT_EQ(d.komposition.noten[1][0].posX, -77);
  size_t köpfe = 0;
  for (const Aufruf& r : Nur(a, Aufruf::Art::Text)) köpfe += r.schrift.name == "Korvalin_v4";
  // Notes from x 20.5 to 60.5 are within 10 mm of the visible 70 mm; 80.5 and beyond are not.
  EXPECT_EQ(köpfe, 3u);
  // Printing draws everything.
  render::Aufzeichnung druck = Aufnahme(d);
  druck.sichtbar = a.sichtbar;
  render::ZeichneLinien(d, druck, true);
  köpfe = 0;
  for (const Aufruf& r : Nur(druck, Aufruf::Art::Text)) köpfe += r.schrift.name == "Korvalin_v4";
  EXPECT_EQ(köpfe, 16u);
  EXPECT_NE(d.komposition.noten[1][0].posX, -77);
}

// The screen's hit boxes are those of the picture: a note drawn again gets fresh ones, a note no
// longer drawn has none, and a line that a redraw of another line's strip leaves alone keeps its own.
TEST_F(Seite, TrefferkästenFolgenDemBild) {
  dokument::Dokument d = Dok(2);
  Setze(d, 0, std::vector<model::Note>(8, N(4)));
  Setze(d, 1, std::vector<model::Note>(8, N(4)));
  const auto kasten = [&](int linie, int note) { return d.komposition.noten[linie][note].posElemente[0]; };
  render::Aufzeichnung ganz = Aufnahme(d);
  render::ZeichneLinien(d, ganz, false);
  const model::PosElement zweite = kasten(1, 0);
  ASSERT_GT(zweite.breite, 0);
  ASSERT_GT(kasten(0, 7).breite, 0);

  // Only the strip of line 0, and only its left part: line 1 at y 60 keeps its boxes.
  render::Aufzeichnung streifen = Aufnahme(d);
  streifen.sichtbar = render::BereichMm{0, 0, 70, 40};
  render::ZeichneLinien(d, streifen, false);
  EXPECT_GT(kasten(0, 0).breite, 0);
  EXPECT_EQ(kasten(0, 7).breite, 0);  // at x 160.5, off the shown part
  EXPECT_EQ(kasten(1, 0).x, zweite.x);
  EXPECT_EQ(kasten(1, 0).breite, zweite.breite);
}

TEST_F(Seite, OhneDokumentnummerNichts) {
  dokument::Dokument d = Viertel();
  d.optionen.copyrightText = "x";
  d.slot = 0;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneLinien(d, a, true);
  render::ZeichneCopyrightInfo(d, a, true);
  EXPECT_TRUE(a.aufrufe.empty());
}

TEST_F(Seite, TextobjekteFolgenAmBildschirmDemZoom) {
  dokument::Dokument d = Dok();
  d.komposition.TextObjekteAnzahlSetzen(2);
  d.komposition.textObjekte[1] = {"Marsch", -40, 12, 0, 0, 11, "Arial", true, false};
  d.komposition.textObjekte[2].text = "";
  d.ansicht.zoomFaktor = 1.5;
  for (bool drucken : {false, true}) {
    render::Aufzeichnung a = Aufnahme(d);
    d.komposition.textObjekte[1].breite = 0;
    render::ZeichneTextObjekte(d, a, drucken);
    const auto texte = Nur(a, Aufruf::Art::Text);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].punkte[0], (render::Punkt{4000, 1200}));  // absolute values of the position
    const double punkte = drucken ? 11 : 16;                     // 11 x 1.5 = 16.5, ties to even
    EXPECT_EQ(texte[0].schrift.pixelHöhe, std::lround(punkte * 2540 / 72)) << drucken;
    EXPECT_TRUE(texte[0].schrift.fett);
    EXPECT_EQ(texte[0].ausrichtung, 0);
    EXPECT_EQ(d.komposition.textObjekte[1].breite > 0, !drucken);
  }
}

TEST_F(Seite, CopyrightOrte) {
  struct Fall {
    int ort;
    double x, y;
    int ausrichtung;
  };
  for (const Fall& f : {Fall{0, 10, 10, 0}, Fall{1, 148.5, 10, 6}, Fall{2, 287, 10, 2}, Fall{3, 10, 200, 24},
                        Fall{4, 148.5, 200, 30}, Fall{5, 287, 200, 26}}) {
    dokument::Dokument d = Dok();
    d.optionen.copyrightText = "(c) 2026 Anna";
    d.optionen.copyright_ort = static_cast<int16_t>(f.ort);
    d.optionen.copyright_fontsize = 9;
    d.ansicht.zoomFaktor = 2;
    render::Aufzeichnung a = Aufnahme(d);
    render::ZeichneCopyrightInfo(d, a, false);
    const auto texte = Nur(a, Aufruf::Art::Text);
    ASSERT_EQ(texte.size(), 1u) << f.ort;
    EXPECT_EQ(texte[0].punkte[0], (render::Punkt{f.x * 100, f.y * 100})) << f.ort;
    EXPECT_EQ(texte[0].ausrichtung, f.ausrichtung) << f.ort;
    EXPECT_EQ(texte[0].schrift.pixelHöhe, std::lround(18 * 2540 / 72.0)) << f.ort;
  }
  dokument::Dokument d = Dok();
  d.optionen.copyrightText = "x";
  d.optionen.copyright_ort = 6;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneCopyrightInfo(d, a, true);
  EXPECT_TRUE(a.aufrufe.empty());
}

TEST_F(Seite, ZeichneSeiteLöschtZuerstUndLässtDieAuswahlDemFenster) {
  dokument::Dokument d = Viertel();
  d.SelektionAktiv = true;
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneSeite(d, a);
  EXPECT_EQ(a.aufrufe.front().art, Aufruf::Art::Löschen);
  // The selection is inverted by the window on top of the page, never by the page itself.
  for (const Aufruf& k : a.aufrufe) EXPECT_NE(k.rop, render::kRopInvertieren);
}

TEST_F(Seite, AuswahlrahmenZweimalGezeichnetHebtSichAuf) {
  render::Aufzeichnung a(100, 100, kPxMm);
  render::AuswahlRahmen r{10, 20, 5, 3, {{10, 20}, {15, 23}}};
  render::DrawSelectionBoxDelta(a, r, 1, -2);
  ASSERT_EQ(a.aufrufe.size(), 3u);
  for (const Aufruf& k : a.aufrufe) {
    EXPECT_EQ(k.art, Aufruf::Art::Rechteck);
    EXPECT_EQ(k.rop, render::kRopInvertieren);
  }
  EXPECT_EQ(a.aufrufe[0].punkte, (std::vector<render::Punkt>{{1100, 1800}, {1600, 2100}}));
  EXPECT_EQ(a.aufrufe[0].stiftBreite, 1);
  EXPECT_FALSE(a.aufrufe[0].gefüllt);
  EXPECT_EQ(a.aufrufe[2].punkte, (std::vector<render::Punkt>{{1590, 2090}, {1610, 2110}}));
  EXPECT_EQ(a.aufrufe[2].stiftBreite, 2);
  EXPECT_TRUE(a.aufrufe[2].gefüllt);
  EXPECT_EQ(a.DrawMode, render::kRopSchwarz);
}

// The screen's backing image shows the page from an offset: the same pixels as the whole page,
// nothing outside the sheet, and the bow handles that only the screen shows.
TEST_F(Seite, BildschirmausschnittGleichtDerGanzenSeite) {
  dokument::Dokument d = beispiele::Verzierungen();
  const double proMm = 2 * 96 / 25.4;  // 200 %
  const int breite = static_cast<int>(std::lround(200 * proMm)), höhe = static_cast<int>(std::lround(106 * proMm));
  auto zeichnen = [&](QImage& bild, QPoint ursprung) {
    bild.fill(Qt::gray);
    render::QtZeichenfläche::Einstellungen e;
    e.ursprung = ursprung;
    e.seiteBeschneiden = true;
    render::QtZeichenfläche f(bild, layout::kBildschirm, 200, 106, breite, höhe, 96, e);
    d.ansicht.zoomFaktor = 2;
    render::ZeichneSeite(d, f);
  };
  QImage ganz(breite, höhe, QImage::Format_RGB32), teil(700, 500, QImage::Format_RGB32);
  zeichnen(ganz, {0, 0});
  const QPoint ursprung(1100, 300);
  zeichnen(teil, ursprung);
  if (const char* ablage = std::getenv("KORVALIN_BILDER")) ganz.save(QString("%1/bildschirm.png").arg(ablage));
  int anders = 0;
  for (int y = 0; y < teil.height(); ++y)
    for (int x = 0; x < teil.width(); ++x) {
      const QPoint p = QPoint(x, y) + ursprung;
      if (p.x() >= breite || p.y() >= höhe)
        anders += teil.pixel(x, y) != QColor(Qt::gray).rgb();  // beyond the sheet: untouched
      else
        anders += teil.pixel(x, y) != ganz.pixel(p);
    }
  EXPECT_EQ(anders, 0);
  // On the screen every bow shows its two handle lines.
  render::Aufzeichnung a = Aufnahme(d);
  render::ZeichneSeite(d, a);
  render::Aufzeichnung druck = Aufnahme(d);
  render::ZeichneSeiteInhalt(d, druck);
  const size_t bögen = Nur(a, Aufruf::Art::Bezier).size();
  ASSERT_EQ(bögen, 6u);  // three Ruf bows, two grace-note bows, one division bow (without handles)
  EXPECT_EQ(Nur(a, Aufruf::Art::Linie).size(), Nur(druck, Aufruf::Art::Linie).size() + 2 * (bögen - 1));
}

// With "-debug=on" every drawing procedure writes its call entry first.
TEST_F(Seite, SpurZeigtDieAufrufe) {
  dokument::Dokument d = Dok();
  Setze(d, 0, {N(8), N(8), N(4)});
  d.komposition.noten[0][0].betont = 1;
  render::Aufzeichnung a = Aufnahme(d);
  std::vector<std::string> e;
  {
    testsupport::LogMitschnitt log("render-seite");
    render::ZeichneLinie(d, a, 0, false, true);
    for (const std::string& eintrag : log.Einträge()) e.push_back(base::Cp1252ZuUtf8(eintrag));  // Windows-1252
  }
  ASSERT_GE(e.size(), 4u);
  EXPECT_EQ(e[0], "ZeichneLinie(obj, hdc, 0, False, True)");
  EXPECT_EQ(e[1], "SetZeichnungsOptionen(Opt)");
  EXPECT_EQ(e[2], "BerechneFontGrösse(f, hdc, Opt)");
  auto zähle = [&](const std::string& anfang) {
    return std::count_if(e.begin(), e.end(), [&](const std::string& z) { return z.rfind(anfang, 0) == 0; });
  };
  EXPECT_EQ(zähle("ZeichneNote(f, hdc, 20.5, 30, n, n_vor, n_nach, ta, "), 1);
  EXPECT_EQ(zähle("ZeichneNote("), 3);
  EXPECT_EQ(zähle("SetzeFontGrösse(f, hdc)"), 3);
  EXPECT_EQ(zähle("MyPrintKorvalin("), 4);  // three notes and the accent
  EXPECT_GE(zähle("MyLine(f, hdc, "), 10);
  EXPECT_EQ(zähle("NotenNeuBerechnen(0)"), 1);
}

}  // namespace
