// The built notation font file, loaded the way the programs load it.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "render/font_array.h"

namespace {

// Font units per millimetre when TH = 1 em = 18 mm, and the staff line below the top of a
// string printed with its top-left corner at the staff line minus glyphAbstand.
constexpr double kEm = 1000.0;
constexpr double kMm = kEm / 18.0;
constexpr double kGlyphAbstand = kEm / 2.625;
constexpr double kZ = 18.0 / 7.3;  // zeilenEinheit, mm

class FontDatei : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    id_ = QFontDatabase::addApplicationFont(KORVALIN_FONT_DATEI);
    render::InitFontArray();
  }
  static void TearDownTestSuite() { app_.reset(); }

  static QFont Schrift(int pixel) {
    QFont f("Korvalin_v4");
    f.setPixelSize(pixel);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
  }

  static QRawFont Roh() { return QRawFont(QString(KORVALIN_FONT_DATEI), kEm, QFont::PreferNoHinting); }

  static quint32 Glyphe(const QRawFont& roh, int code) {
    const auto indizes = roh.glyphIndexesForString(QString(QChar(char16_t(0xF000 + code))));
    return indizes.isEmpty() ? 0 : indizes.first();
  }

  // Ink of one glyph at 1 em = 1000 px: x in mm from the print point, y in mm below the staff
  // line (the baseline lies 800 - glyphAbstand units below the staff line).
  static QRectF TintMm(const QRawFont& roh, int code) {
    const QRectF r = roh.pathForGlyph(Glyphe(roh, code)).boundingRect();
    const double linie = -(800.0 - kGlyphAbstand);
    return QRectF(QPointF(r.left() / kMm, (r.top() - linie) / kMm),
                  QPointF(r.right() / kMm, (r.bottom() - linie) / kMm));
  }

  static double VorschubMm(const QRawFont& roh, int code) {
    return roh.advancesForGlyphIndexes(QList<quint32>{Glyphe(roh, code)}).first().x() / kMm;
  }

  static inline std::unique_ptr<QGuiApplication> app_;
  static inline int id_ = -1;
};

TEST_F(FontDatei, FamilieUndVersion) {
  ASSERT_GE(id_, 0) << KORVALIN_FONT_DATEI;
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(id_), QStringList{"Korvalin_v4"});
  EXPECT_EQ(QFontInfo(Schrift(40)).family(), "Korvalin_v4");

  // The font check: of the first 64000 bytes keep V, e, r, s, i, o, n, digits and '.'; the first
  // "Version" must be followed by "4.0".
  std::ifstream ein(KORVALIN_FONT_DATEI, std::ios::binary);
  std::string anfang(64000, '\0');
  ein.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
  anfang.resize(static_cast<size_t>(ein.gcount()));
  std::string behalten;
  for (char c : anfang)
    if (std::string_view("Version0123456789.").find(c) != std::string_view::npos) behalten += c;
  const size_t stelle = behalten.find("Version");
  ASSERT_NE(stelle, std::string::npos);
  EXPECT_EQ(behalten.substr(stelle, 10), "Version4.0");
}

TEST_F(FontDatei, ZeilenhöheIstDiePixelgrösse) {
  for (int pixel : {18, 40, 100, 250, 1000}) {
    const QFontMetricsF m(Schrift(pixel));
    EXPECT_DOUBLE_EQ(m.height(), pixel) << pixel;
    EXPECT_NEAR(m.ascent(), 0.8 * pixel, 1.0 / 64) << pixel;  // Qt keeps metrics in 1/64 px
    EXPECT_DOUBLE_EQ(m.leading(), 0.0) << pixel;
  }
}

TEST_F(FontDatei, JederCodeDesFontArraysHatSeinZeichen) {
  std::set<unsigned char> codes{32};
  auto dazu = [&](const std::string& s) { codes.insert(s.begin(), s.end()); };
  for (int s = -2; s <= 2; ++s) {
    for (int hk = 0; hk <= 2; ++hk)
      for (int art = -1; art <= 9; ++art) dazu(render::KopfCodes(hk, art, s));
    for (int mode : {1, 4}) {
      dazu(render::HalsCodes(mode, s));
      dazu(render::DoubléCodes(mode, s));
    }
    for (int nenner : {4, 8}) dazu(render::RufCodes(nenner, s));
    dazu(render::SchleppCodes(s));
    dazu(render::PunktCodes(s));
  }
  for (int k = 0; k <= 3; ++k) {
    if (k <= 2) dazu(render::AbstandPaarCodes(k));
    dazu(render::FahnenCodes(k, 1));
    dazu(render::FahnenCodes(k, 4));
  }
  for (int v = 1; v <= 6; ++v) dazu(render::VorschlagCodes(v));
  for (int n : {4, 8, 16, 32}) dazu(render::PausenCodes(n));
  dazu(render::FermateCodes());
  dazu(render::AkzentCodes());
  // space and 0, heads, stems, Schlepp, Doublé, Ruf, dots with their spacer, head spacers, flags,
  // grace notes, rests, fermata and accent
  EXPECT_EQ(codes.size(), 2u + 56u + 6u + 4u + 5u + 8u + 5u + 4u + 6u + 6u + 4u + 2u);

  const QRawFont roh = Roh();
  ASSERT_TRUE(roh.isValid());
  for (unsigned char c : codes) EXPECT_TRUE(roh.supportsCharacter(QChar(char16_t(0xF000 + c)))) << int(c);
  EXPECT_TRUE(roh.supportsCharacter(QChar(u'P')));
  EXPECT_TRUE(roh.supportsCharacter(QChar(u' ')));
  // The plain codes are not mapped: Qt never shapes a soft hyphen or a C1 control from the font.
  for (char16_t c : {u'\u00AD', u'\u0096', u'A', u'\u00BC'}) EXPECT_FALSE(roh.supportsCharacter(QChar(c))) << int(c);
}

// Where the ink of single glyphs lies (mm; y below the staff line).
TEST_F(FontDatei, TintDerGlyphen) {
  const double kopfBreite = 64 / kMm;
  struct Fall {
    int code;
    double links, rechts, oben, unten;  // NaN: not checked
  };
  const double egal = std::numeric_limits<double>::quiet_NaN();
  const Fall fälle[] = {
      {66, 0, kopfBreite, -1.4, -0.5},               // filled head above the line: kopfabstand 0.5, kopfhöhe 0.9
      {67, 0, kopfBreite, 0.5, 1.4},                 // and below it
      {65, 0, kopfBreite, -1.4 - kZ, -0.5 - kZ},     // four pitches: one zeilenEinheit further out
      {72, 0, kopfBreite, 0.5 + kZ, 1.4 + kZ},       // half head
      {74, 0, 82 / kMm, -1.4, -0.5},                 // whole head, wider
      {83, 0, 8 / kMm, egal, 18.0 / 2.5},            // stem to balkenLage
      {84, 0, 8 / kMm, 0.95 + 5 / kMm, 18.0 / 2.5},  // from the height of the head's leftmost point
      {91, 0, 8 / kMm, egal, 18.0 / 1.605},          // 4 pitches: to balkenLage4
      {85, egal, egal, egal, 18.0 / 2.5},            // flag rooted at the stem end
      {94, egal, egal, egal, 18.0 / 1.605},
  };
  const QRawFont roh = Roh();
  for (const Fall& f : fälle) {
    const QRectF r = TintMm(roh, f.code);
    const double tol = 0.03;
    if (!std::isnan(f.links)) {
      EXPECT_NEAR(r.left(), f.links, tol) << f.code;
    }
    if (!std::isnan(f.rechts)) {
      EXPECT_NEAR(r.right(), f.rechts, tol) << f.code;
    }
    if (!std::isnan(f.oben)) {
      EXPECT_NEAR(r.top(), f.oben, tol) << f.code;
    }
    if (!std::isnan(f.unten)) {
      EXPECT_NEAR(r.bottom(), f.unten, tol) << f.code;
    }
  }
  EXPECT_NEAR(TintMm(roh, 85).left(), 8 / kMm, 0.03);  // the flag touches the stem
  EXPECT_NEAR(VorschubMm(roh, 172) + VorschubMm(roh, 173), kopfBreite, 1e-6);
  EXPECT_NEAR(VorschubMm(roh, 174) + VorschubMm(roh, 175), 82 / kMm, 1e-6);
}

// Rests, grace notes, accent and fermata stay inside the hit boxes the drawing gives them.
TEST_F(FontDatei, TintInDenTrefferkästen) {
  struct Fall {
    int code;
    double oben, unten;  // box, mm below the print line
    double faktor;       // printed size
  };
  const Fall fälle[] = {
      {184, -0.7 * kZ, 0.8 * kZ, 1},  {185, -0.5 * kZ, 0.7 * kZ, 1},  {186, -0.5 * kZ, 0.7 * kZ, 1},
      {187, -0.5 * kZ, 0.8 * kZ, 1},  {162, -0.4 * kZ, 1.35 * kZ, 1}, {163, -0.4 * kZ, 1.35 * kZ, 1},
      {164, -0.4 * kZ, 1.35 * kZ, 1}, {165, 0.1 * kZ, 1.35 * kZ, 1},  {166, -0.4 * kZ, 1.35 * kZ, 1},
      {167, 0.1 * kZ, 1.35 * kZ, 1},  {96, -0.3 * kZ, 0.2 * kZ, 1},
  };
  const QRawFont roh = Roh();
  for (const Fall& f : fälle) {
    const QRectF r = TintMm(roh, f.code);
    EXPECT_GE(r.top(), f.oben) << f.code;
    EXPECT_LE(r.bottom(), f.unten) << f.code;
    if (f.code != 96) {  // the accent is centred on the head, left of its print point
      EXPECT_GE(r.left(), 0.0) << f.code;
      EXPECT_LE(r.right(), VorschubMm(roh, f.code)) << f.code;
    }
  }
  // Accent printed 0.4 mm right of the note: centred over the head.
  const QRectF akzent = TintMm(roh, 96);
  EXPECT_NEAR(0.4 + akzent.center().x(), 32 / kMm, 0.03);

  // Fermata at half size, printed at (x - 0.2, yf - glyphAbstand + 3) over a note: inside the
  // box yf - 0.9z .. yf - 0.1z and centred over the head.
  const QRectF fermate = TintMm(roh, 188);
  const double obenDesDrucks = -18.0 / 2.625 + 3;  // relative to yf
  const double druckOben = obenDesDrucks + (fermate.top() + 18.0 / 2.625) / 2;
  const double druckUnten = obenDesDrucks + (fermate.bottom() + 18.0 / 2.625) / 2;
  EXPECT_GE(druckOben, -0.9 * kZ);
  EXPECT_LE(druckUnten, -0.1 * kZ);
  EXPECT_NEAR(-0.2 + fermate.center().x() / 2, 32 / kMm, 0.03);
}

// A dotted quarter above the line as the note drawing builds it: stem, head, spacer pair, one
// dot, a space; printed with its top-left corner at glyphAbstand above the staff line.
TEST_F(FontDatei, NotenTextLiegtWoDieZeichnungMisst) {
  const int pixel = 1000;
  const QFont f = Schrift(pixel);
  const std::string codes = render::HalsCodes(1, -1) + render::KopfCodes(2, 0, -1) + render::AbstandPaarCodes(2) +
                            render::PunktCodes(-1) + " ";
  const QString text = QString::fromUtf8(render::PrivatCodes(codes).c_str());
  const QFontMetricsF m(f);
  QPainterPath pfad;
  pfad.addText(QPointF(0, m.ascent()), f, text);
  const QRectF r = pfad.boundingRect();
  const double th = m.height();
  auto mm = [&](double px) { return px * 18.0 / th; };
  EXPECT_NEAR(mm(r.left()), 0.0, 0.03);
  EXPECT_NEAR(mm(r.top() - th / 2.625), -1.4, 0.03);        // head top
  EXPECT_NEAR(mm(r.bottom() - th / 2.625), 7.2, 0.03);      // stem end at balkenLage: the beams attach here
  EXPECT_NEAR(mm(r.right()), 64 / kMm + 0.5 + 0.36, 0.03);  // dot 0.5 mm right of the head, 0.36 across
  EXPECT_NEAR(mm(m.horizontalAdvance(render::PrivatCodes(render::AbstandPaarCodes(2)).c_str())), 64 / kMm, 1e-3);
}

}  // namespace
