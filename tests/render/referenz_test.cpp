// Reference pictures of a few pages, looked at by a person. Each is compared with its own
// tolerance; KORVALIN_REFERENZ_NEU=1 writes them anew (on purpose only), and
// KORVALIN_BILDER=<folder> also writes the rendered pictures there for looking at.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "beispiele.h"
#include "files/kompositionsdatei.h"
#include "render/export.h"
#include "zeichnen_umgebung.h"

namespace {

using zeichnentest::ZeichnenTest;

struct Referenz {
  const char* name;
  dokument::Dokument (*seite)();
  double zoom;
  double erlaubt;  // share of pixels that may differ clearly
};

// Share of pixels whose grey value differs by more than a quarter of the range.
double Abweichung(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  long anders = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* za = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* zb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (std::abs(qGray(za[x]) - qGray(zb[x])) > 64) ++anders;
  }
  return static_cast<double>(anders) / (static_cast<double>(a.width()) * a.height());
}

class ReferenzBild : public ZeichnenTest, public ::testing::WithParamInterface<Referenz> {};

TEST_P(ReferenzBild, GleichtDerReferenz) {
  const Referenz& r = GetParam();
  dokument::Dokument d = r.seite();
  const QImage bild = render::SeitenBild(d, r.zoom).convertToFormat(QImage::Format_RGB32);
  const QString datei = QStringLiteral(KORVALIN_REFERENZ_ORDNER "/%1.png").arg(r.name);
  if (const char* ordner = std::getenv("KORVALIN_BILDER")) {
    QDir().mkpath(ordner);
    bild.save(QStringLiteral("%1/%2.png").arg(ordner, r.name));
  }
  if (qEnvironmentVariable("KORVALIN_REFERENZ_NEU") == "1") {
    ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
    GTEST_SKIP() << "written anew: " << datei.toStdString();
  }
  const QImage referenz = QImage(datei).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(referenz.isNull()) << datei.toStdString();
  EXPECT_LE(Abweichung(bild, referenz), r.erlaubt) << r.name;
}

INSTANTIATE_TEST_SUITE_P(Seiten, ReferenzBild,
                         ::testing::Values(Referenz{"verzierungen", beispiele::Verzierungen, 3, 0.004},
                                           Referenz{"vier_tonhoehen", beispiele::VierTonhöhen, 3, 0.003},
                                           Referenz{"wiederholungen", beispiele::Wiederholungen, 3, 0.003},
                                           Referenz{"kopfarten", beispiele::Kopfarten, 3, 0.003}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pages as composition files for the command-line test; written with the references.
TEST_F(ZeichnenTest, BeispielDateienPassenZuDenSeiten) {
  const struct {
    const char* name;
    dokument::Dokument (*seite)();
  } seiten[] = {{"verzierungen", beispiele::Verzierungen},
                {"wiederholungen", beispiele::Wiederholungen},
                {"kopfarten", beispiele::Kopfarten}};
  for (const auto& s : seiten) {
    const dokument::Dokument d = s.seite();
    const std::string datei = std::string(KORVALIN_REFERENZ_ORDNER "/") + s.name + ".kvl";
    const std::string inhalt = files::KompositionsDatei(d.komposition);
    if (qEnvironmentVariable("KORVALIN_REFERENZ_NEU") == "1") {
      QFile aus(QString::fromStdString(datei));
      ASSERT_TRUE(aus.open(QIODevice::WriteOnly));
      aus.write(inhalt.data(), static_cast<qint64>(inhalt.size()));
      continue;
    }
    QFile ein(QString::fromStdString(datei));
    ASSERT_TRUE(ein.open(QIODevice::ReadOnly)) << datei;
    EXPECT_EQ(ein.readAll().toStdString(), inhalt) << datei;
  }
}

}  // namespace
