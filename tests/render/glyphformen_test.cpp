// The shapes of single glyphs of the built notation font, read from their ink in a rendered
// cell: the head kinds at their codes, the whole head's hole and the
// hooks of the short rests.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Font units: 1000 to the em, the staff line 800 - 1000/2.625 above the baseline; a head's
// centre lies 0.95 mm (two pitches) or 0.95 mm + zeilenEinheit (four) from the line.
constexpr double kMm = 1000.0 / 18.0;
constexpr double kLinie = 800.0 - 1000.0 / 2.625;
constexpr double kZ = 18.0 / 7.3;

double KopfMitte(int s) {
  const double d = 0.95 + (std::abs(s) == 2 ? kZ : 0.0);
  return kLinie + (s < 0 ? d : -d) * kMm;  // font y, up from the baseline
}

// A glyph drawn at 1 px per font unit into a cell around (x 0, y cy): ink is read at points
// given in font units, x from the print point and y up from cy.
class Zelle {
 public:
  Zelle(const QRawFont& roh, int code, double cy) : bild_(kBreite, kHöhe, QImage::Format_RGB32) {
    bild_.fill(Qt::white);
    const auto glyphen = roh.glyphIndexesForString(QString(QChar(char16_t(0xF000 + code))));
    if (glyphen.isEmpty()) return;
    QPainter p(&bild_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Qt's glyph paths run downwards from the baseline: font y u lies at -u.
    p.translate(kLinks, kOben + cy);
    p.drawPath(roh.pathForGlyph(glyphen.first()));
  }
  bool Tinte(double x, double y) const {
    const int px = static_cast<int>(kLinks + x), py = static_cast<int>(kOben - y);
    if (px < 0 || py < 0 || px >= kBreite || py >= kHöhe) return false;
    return qGray(bild_.pixel(px, py)) < 128;
  }

 private:
  static constexpr int kLinks = 40, kOben = 80, kBreite = 160, kHöhe = 160;
  QImage bild_;
};

struct Punkt {
  double x, y;
};

class Glyphformen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }

  static QRawFont Roh() { return QRawFont(QString(KORVALIN_FONT_DATEI), 1000, QFont::PreferNoHinting); }

  // The glyph of the head group starting at `erster` for position s (-2, -1, 1, 2 in turn) has
  // ink at every point of `ja` and none at the points of `nein`; its ink also fills part of
  // the stem's top (x 0..8, up to 5 units below the centre), so that a stem meets it.
  static void PrüfeKopf(const std::string& name, int erster, const std::vector<Punkt>& ja,
                        const std::vector<Punkt>& nein) {
    const QRawFont roh = Roh();
    ASSERT_TRUE(roh.isValid());
    const int seiten[] = {-2, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
      const int code = erster + i;
      const Zelle z(roh, code, KopfMitte(seiten[i]));
      const std::string fall = name + ", code " + std::to_string(code);
      for (const Punkt& p : ja) EXPECT_TRUE(z.Tinte(p.x, p.y)) << fall << ": ink at " << p.x << ", " << p.y;
      for (const Punkt& p : nein) EXPECT_FALSE(z.Tinte(p.x, p.y)) << fall << ": no ink at " << p.x << ", " << p.y;
      bool amHals = false;
      for (int y = -25; y <= -5 && !amHals; ++y)
        for (int x = 1; x <= 7 && !amHals; ++x) amHals = z.Tinte(x, y);
      EXPECT_TRUE(amHals) << fall << ": the stem does not meet the head";
    }
  }

  static inline std::unique_ptr<QGuiApplication> app_;
};

// The head kinds' names; codes m..m+3 for the positions -2, -1, 1, 2, m = 211 + 4a.
TEST_F(Glyphformen, KopfartenHabenIhreForm) {
  // 1 Kreuz: two diagonals, 54 wide; open between the arms.
  PrüfeKopf("Kreuz", 215, {{27, 0}, {6, -20}, {48, 20}, {6, 20}, {48, -20}}, {{27, 20}, {27, -20}, {4, 0}, {50, 0}});
  // 2 Viereck leer: four walls round an empty middle.
  PrüfeKopf("Viereck leer", 219, {{4, 0}, {46, 0}, {25, 21}, {25, -21}, {3, 22}, {47, -22}},
            {{25, 0}, {15, 10}, {35, -10}, {55, 0}});
  // 3 Viereck voll.
  PrüfeKopf("Viereck voll", 223, {{25, 0}, {4, 0}, {46, 0}, {25, 21}, {25, -21}, {10, 10}, {40, -10}, {3, 22}},
            {{55, 0}, {25, 30}});
  // 4 Viereck und Kreuz: the walls and both diagonals, open between them.
  PrüfeKopf("Viereck und Kreuz", 227, {{4, 0}, {46, 0}, {25, 21}, {25, -21}, {25, 0}, {15, 10}, {35, 10}, {15, -10}},
            {{25, 13}, {25, -13}, {12, 0}, {38, 0}});
  // 5 Dreieck, Spitze oben: wide at the bottom, a point at the top (x -13..51).
  PrüfeKopf("Dreieck Spitze oben", 231, {{19, 0}, {19, 18}, {-8, -22}, {46, -22}, {19, -21}},
            {{-8, 18}, {46, 18}, {19, 30}});
  // 6 Dreieck, Spitze unten: wide at the top, a point at the bottom (x 0..64).
  PrüfeKopf("Dreieck Spitze unten", 235, {{32, 0}, {32, -18}, {12, 21}, {56, 21}}, {{56, -18}, {16, -18}, {32, -30}});
  // 7 Kreis mit schräger Linie: a ring and a line from lower left to upper right; the other
  // diagonal stays open.
  PrüfeKopf("Kreis mit schräger Linie", 239, {{3, 0}, {53, 0}, {28, 22}, {28, -22}, {28, 0}, {38, 8}, {18, -8}},
            {{18, 9}, {38, -9}, {3, 22}, {53, -22}});
  // 8 Viereck 45° leer: corners left and right on the stem's top height, above and below the
  // middle (x 0..52, centred 5 units low), the middle open.
  PrüfeKopf("Viereck 45° leer", 243, {{4, -5}, {48, -5}, {26, 17}, {26, -27}}, {{26, -5}, {4, 17}, {48, -27}});
  // 9 Viereck 45° voll.
  PrüfeKopf("Viereck 45° voll", 247, {{26, -5}, {4, -5}, {48, -5}, {26, 17}, {26, -27}, {18, 3}}, {{4, 17}, {48, -27}});
}

// kopf_art -1: upright round heads, filled (146..149) and open (150..153); no cross.
TEST_F(Glyphformen, AlternativeKöpfeSindRund) {
  PrüfeKopf("rund voll", 146, {{29, 0}, {3, 0}, {55, 0}, {29, 22}, {29, -22}}, {{3, 22}, {55, -22}, {3, -22}});
  PrüfeKopf("rund offen", 150, {{3, 0}, {55, 0}, {29, 22}, {29, -22}}, {{29, 0}, {3, 22}, {55, -22}});
}

// The whole head keeps a hole that reads at 100 %: open 30 units (0.54 mm) across its middle,
// closed by thin walls above and below and heavy sides.
TEST_F(Glyphformen, GanzeNoteMitOffenemLoch) {
  const QRawFont roh = Roh();
  const int seiten[] = {-2, -1, 1, 2};
  for (int i = 0; i < 4; ++i) {
    const Zelle z(roh, 73 + i, KopfMitte(seiten[i]));
    for (double x : {41.0 - 15, 41.0, 41.0 + 15}) EXPECT_FALSE(z.Tinte(x, 0)) << 73 + i << " at " << x;
    for (Punkt p : {Punkt{41, 22}, Punkt{41, -22}, Punkt{6, 0}, Punkt{76, 0}, Punkt{18, 0}, Punkt{64, 0}})
      EXPECT_TRUE(z.Tinte(p.x, p.y)) << 73 + i << " at " << p.x << ", " << p.y;
  }
}

// Each flag of a short rest is a hook of its own: along the line through the hooks' round
// heads (parallel to the stem) the ink comes in as many separate pieces as the rest has flags.
TEST_F(Glyphformen, KurzePausenHabenGetrennteHaken) {
  const QRawFont roh = Roh();
  for (int haken = 1; haken <= 3; ++haken) {
    const int code = 184 + haken;
    const Zelle z(roh, code, kLinie);
    // The top hook's head: 38 units left of and 14 below the stem's top end (x 70 + 12 per
    // extra flag, 1.15 mm + 4 units above the line); each further hook 50 units lower and 15
    // further left, along the stem's slant of 0.3.
    const double x0 = 70 + 12 * (haken - 1) - 38, y0 = 1.15 * kMm - 4 - 14;
    int stücke = 0, lücke = 0, kleinsteLücke = 1000;
    bool vorher = false;
    for (double t = 20; t >= -130; t -= 1) {
      const bool tinte = z.Tinte(x0 + 0.3 * t, y0 + t);
      if (tinte && !vorher) {
        if (stücke > 0) kleinsteLücke = std::min(kleinsteLücke, lücke);
        ++stücke;
      }
      lücke = tinte ? 0 : lücke + 1;
      vorher = tinte;
    }
    EXPECT_EQ(stücke, haken) << code;
    // White of at least 20 units (0.36 mm) between two hooks: they do not run together.
    if (haken > 1) {
      EXPECT_GE(kleinsteLücke, 20) << code;
    }
  }
}

}  // namespace
