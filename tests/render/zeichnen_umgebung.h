#pragma once
// The drawing tests' environment: a Qt application with the notation font loaded, small
// documents and notes, and reading recorded calls back in millimetres.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "layout/notenlayout.h"
#include "options/optionen.h"
#include "render/aufzeichnung.h"
#include "render/font_array.h"
#include "render/primitive.h"
#include "support/programm_zustand.h"
#include "support/zeichnen_zustand.h"

namespace zeichnentest {

// Ends Qt after the last test, before the static objects it relies on are gone.
class QtEnde : public ::testing::Environment {
 public:
  void TearDown() override { delete QGuiApplication::instance(); }
};

// Starts Qt once per process and loads the font built with the tests.
inline void QtStarten() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "render_zeichnen_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnde);
  QFontDatabase::addApplicationFont(KORVALIN_FONT_DATEI);
  render::InitFontArray();
}

// Every program-wide global the drawing touches is given back after each test
// (support/programm_zustand.h, support/zeichnen_zustand.h).
class ZeichnenTest : public ::testing::Test,
                     protected testsupport::OptionenZustand,
                     private testsupport::ZeichnenZustand {
 protected:
  static void SetUpTestSuite() { QtStarten(); }

  // The drawing state for drawing with opt on f, as ZeichneLinie sets it: measures, font
  // sizes, and whether the target is printed (or the screen).
  static void ZeichnenVorbereiten(const options::Optionen& opt, render::Zeichenfläche& f, bool drucken) {
    render::SetZeichnungsOptionen(opt);
    render::BerechneFontGrösse(f, opt);
    render::zustand().drucken = drucken;
  }
};

// A4 landscape, default drawing measures and instruments; lines 20 mm from the left edge,
// 30 mm apart, each of four 2/4 bars 40 mm wide, instrument `instrument`.
inline dokument::Dokument Dok(int anzLinien = 1, int instrument = 4) {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.slot = 1;
  d.status.frei = false;
  d.komposition.AutoVerbinden = 1;
  d.komposition.LinienAnzahlSetzen(anzLinien);
  for (int i = 0; i < anzLinien; ++i) {
    model::Linie& l = d.komposition.linien[i];
    l.nummer = std::to_string(i + 1);
    l.randAbstand = 20;
    l.posY = 30 + 30.0f * i;
    l.nummerX = 10;
    l.nummerY = l.posY;
    l.taktBreite = 40;
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = 4;
    l.instrument = static_cast<int16_t>(instrument);
  }
  return d;
}

inline void Setze(dokument::Dokument& d, int linie, const std::vector<model::Note>& noten) {
  d.komposition.linien[linie].anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[linie][i] = noten[i];
}

inline model::Note N(int nenner, int seite = -1, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.seite = static_cast<int16_t>(seite);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

inline model::Note P(int nenner) {
  model::Note n = N(nenner);
  n.pause = 1;
  return n;
}

// 100 pixels per mm: recorded coordinates are exact to 0.01 mm.
inline constexpr double kPxMm = 100;

inline render::Aufzeichnung Aufnahme(const dokument::Dokument& d, int ausgabeModus = layout::kBildschirm) {
  return render::Aufzeichnung(d.komposition.PapierBreite, d.komposition.PapierHöhe, kPxMm, ausgabeModus,
                              static_cast<int>(kPxMm * 25.4));
}

// Font-array codes back from the text of a recorded call.
inline std::string Codes(const std::string& utf8) {
  std::string codes;
  for (size_t i = 0; i + 2 < utf8.size(); i += 3) {
    const unsigned z = ((static_cast<unsigned char>(utf8[i]) & 0x0Fu) << 12) |
                       ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                       (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    codes += static_cast<char>(z - 0xF000u);
  }
  return codes;
}

inline std::string C(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The recorded calls of one kind.
inline std::vector<render::Aufruf> Nur(const render::Aufzeichnung& a, render::Aufruf::Art art) {
  std::vector<render::Aufruf> aus;
  for (const auto& r : a.aufrufe)
    if (r.art == art) aus.push_back(r);
  return aus;
}

// Corners of a recorded box in mm, normalised (left, top, right, bottom).
struct KastenMm {
  double l, o, r, u;
};
inline KastenMm Mm(const render::Aufzeichnung& a, const render::Aufruf& r) {
  const auto& p = r.punkte;
  return {a.Mm(std::min(p[0].x, p[1].x)), a.Mm(std::min(p[0].y, p[1].y)), a.Mm(std::max(p[0].x, p[1].x)),
          a.Mm(std::max(p[0].y, p[1].y))};
}

}  // namespace zeichnentest
