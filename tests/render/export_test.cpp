// Picture exports: bitmap sizes, the overwrite question, choosing by the ending, PDF and SVG page
// sizes, and enhanced metafiles read back record by record.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <map>

#include "beispiele.h"
#include "render/export.h"
#include "render/geraet.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"
#include "zeichnen_umgebung.h"

namespace {

using zeichnentest::ZeichnenTest;

// Each test gets its own temporary folder. person records the messages an export shows in
// meldungen and answers questions from antworten, so tests can check both; Pfad places a name
// inside the folder.
class Export : public ZeichnenTest {
 protected:
  QTemporaryDir ordner;
  testsupport::TestOberfläche person;
  std::string Pfad(const char* name) const { return ordner.filePath(name).toStdString(); }
};

TEST_F(Export, BitmapFolgtDemZoom) {
  dokument::Dokument d = beispiele::Wiederholungen();
  ASSERT_TRUE(render::ExportToBMP(d, Pfad("a.bmp"), 1, true));
  ASSERT_TRUE(render::ExportToBMP(d, Pfad("b.bmp"), 2, true));
  const QImage eins(QString::fromStdString(Pfad("a.bmp"))), zwei(QString::fromStdString(Pfad("b.bmp")));
  EXPECT_EQ(eins.size(), QSize(756, 302));  // 200 x 80 mm at 96 dpi
  // At zoom 2 the sizes are rounded on their own: 1511.8 x 604.7 give 1512 x 605, while twice 756
  // x 302 is 1512 x 604, hence the tolerance of one pixel.
  EXPECT_NEAR(zwei.width(), 2 * eins.width(), 1);
  EXPECT_NEAR(zwei.height(), 2 * eins.height(), 1);
  EXPECT_TRUE(person.meldungen.empty());
  // Drawn with printing pens: something dark on a white page.
  EXPECT_EQ(eins.pixel(0, 0), qRgb(255, 255, 255));
  // At zoom 1.5 the size is 200 and 80 mm times 1.5 x 96 / 25.4, which is 1133.9 and 453.5, given
  // here as 1134 x 454.
  EXPECT_EQ(render::BildGrösse(d.komposition, 1.5), QSize(1134, 454));
}

// On paper of other proportions than the page (200 x 80 mm on A4 landscape) the page keeps its
// shape: the same picture as on a device of its own proportions, at the top, and nothing below.
TEST_F(Export, DruckHältDieSeitenverhältnisse) {
  dokument::Dokument d = beispiele::Wiederholungen();
  // The 1200 x 840 device has the shape of A4 landscape. A 200 x 80 page scaled to its 1200 width
  // is 480 high, the size of passend, so the lower 360 rows of papier must stay white.
  QImage papier(1200, 840, QImage::Format_RGB32), passend(1200, 480, QImage::Format_RGB32);
  papier.fill(Qt::white);
  passend.fill(Qt::white);
  ASSERT_TRUE(render::SeiteAufGerätZeichnen(d, papier, layout::kDrucker));
  ASSERT_TRUE(render::SeiteAufGerätZeichnen(d, passend, layout::kDrucker));
  EXPECT_TRUE(papier.copy(0, 0, 1200, 480) == passend);
  QImage weiss(1200, 840 - 480, QImage::Format_RGB32);
  weiss.fill(Qt::white);
  EXPECT_TRUE(papier.copy(0, 480, 1200, 840 - 480) == weiss);
}

// PNG stays lossless: the file holds the page's pixels exactly, as an 8-bit grey picture when the
// page has greys alone and in colour when it has colour (the red marks of an unfinished beat).
TEST_F(Export, PngHältDieSeiteVerlustfrei) {
  // Both pages are tried. The expected format is taken from bild.allGray(), so whichever page has
  // colour is checked against RGB32.
  for (auto seite : {beispiele::Wiederholungen, beispiele::Verzierungen}) {
    dokument::Dokument d = seite();
    const std::string datei = Pfad("seite.png");
    ASSERT_TRUE(render::ExportToPNG(d, datei, 1.5, false));
    const QImage gelesen(QString::fromStdString(datei));
    // The reference picture is drawn from a freshly built copy of the page, so nothing the export
    // wrote into d enters it.
    dokument::Dokument frisch = seite();
    const QImage bild = render::SeitenBild(frisch, 1.5);
    ASSERT_EQ(gelesen.size(), bild.size());
    // Converting the read file to RGB32 lets a grayscale file be compared pixel by pixel with the
    // RGB32 reference.
    EXPECT_TRUE(gelesen.convertToFormat(QImage::Format_RGB32) == bild);
    EXPECT_EQ(gelesen.format(), bild.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  }
}

TEST_F(Export, VorhandeneDateiNurNachJa) {
  dokument::Dokument d = beispiele::Wiederholungen();
  const std::string datei = Pfad("x.png");
  ASSERT_TRUE(render::ExportToPNG(d, datei, 1, true));
  EXPECT_TRUE(person.meldungen.empty());
  // Cutting the file to 10 bytes marks it. After the No the size is still 10, and only the later
  // call, with the scripted answers used up, writes a full picture over it.
  QFile(QString::fromStdString(datei)).resize(10);
  person.antworten = {base::Antwort::Nein};
  EXPECT_FALSE(render::ExportToPNG(d, datei, 1, true));
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, texts::GetText(217));
  EXPECT_EQ(person.meldungen[0].knöpfe, base::Knöpfe::JaNeinAbbrechen);
  EXPECT_EQ(QFileInfo(QString::fromStdString(datei)).size(), 10);
  EXPECT_TRUE(render::ExportToPNG(d, datei, 1, true));  // Yes
  EXPECT_GT(QFileInfo(QString::fromStdString(datei)).size(), 10);
  // The metafile replaces without asking.
  person.meldungen.clear();
  EXPECT_TRUE(render::ExportToEMF(d, datei + ".emf"));
  EXPECT_TRUE(render::ExportToEMF(d, datei + ".emf"));
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(Export, EndungEntscheidetGrossKleinGetrennt) {
  dokument::Dokument d = beispiele::Wiederholungen();
  int midi = 0;
  // Counts its calls and reports success without writing anything, so a .mid ending returns
  // Geschrieben while no file appears.
  const render::MidiExport midiExport = [&](dokument::Dokument&, const std::string&) { return ++midi, true; };
  struct Fall {
    const char* name;
    render::ExportErgebnis ergebnis;
    bool datei;
  };
  // Endings are matched case-sensitively: a.BMP is unknown, and so is bmp alone, with no dot.
  for (const Fall& f : {Fall{"a.bmp", render::ExportErgebnis::Geschrieben, true},
                        Fall{"a.png", render::ExportErgebnis::Geschrieben, true},
                        Fall{"a.emf", render::ExportErgebnis::Geschrieben, true},
                        Fall{"a.svg", render::ExportErgebnis::Geschrieben, true},
                        Fall{"a.pdf", render::ExportErgebnis::Geschrieben, true},
                        Fall{"a.BMP", render::ExportErgebnis::UnbekannteEndung, false},
                        Fall{"a.txt", render::ExportErgebnis::UnbekannteEndung, false},
                        Fall{"bmp", render::ExportErgebnis::UnbekannteEndung, false},
                        Fall{"a.mid", render::ExportErgebnis::Geschrieben, false}}) {
    EXPECT_EQ(render::ExportFile(d, Pfad(f.name), 1, false, midiExport), f.ergebnis) << f.name;
    EXPECT_EQ(QFileInfo::exists(QString::fromStdString(Pfad(f.name))), f.datei) << f.name;
  }
  EXPECT_EQ(midi, 1);
  // Without the MIDI callback, a .mid ending is unknown; a missing folder is a failed write, not
  // an unknown ending.
  EXPECT_EQ(render::ExportFile(d, Pfad("b.mid"), 1, false), render::ExportErgebnis::UnbekannteEndung);
  EXPECT_EQ(render::ExportFile(d, Pfad("fehlt/a.png"), 1, false), render::ExportErgebnis::NichtGeschrieben);
}

TEST_F(Export, PdfUndSvgHabenDieSeitengrösse) {
  // The page size in points is millimetres / 25.4 x 72. A4 landscape, 297 x 210 mm, gives 841.9 x
  // 595.3, and 200 x 80 mm gives 566.9 x 226.8.
  for (auto [breite, höhe] : {std::pair{297.0f, 210.0f}, std::pair{210.0f, 297.0f}, std::pair{200.0f, 80.0f}}) {
    dokument::Dokument d = beispiele::Wiederholungen();
    d.komposition.PapierBreite = breite;
    d.komposition.PapierHöhe = höhe;
    ASSERT_TRUE(render::ExportToPDF(d, Pfad("s.pdf"), false));
    ASSERT_TRUE(render::ExportToSVG(d, Pfad("s.svg"), false));
    QFile pdf(QString::fromStdString(Pfad("s.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString pdfText = QString::fromLatin1(pdf.readAll());
    const auto box = QRegularExpression(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])").match(pdfText);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), breite / 25.4 * 72, 0.5) << breite;
    EXPECT_NEAR(box.captured(2).toDouble(), höhe / 25.4 * 72, 0.5) << breite;
    EXPECT_TRUE(pdfText.contains("Korvalin")) << "the notation font is embedded";

    QFile svg(QString::fromStdString(Pfad("s.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    // SVG states its size in millimetres directly, so it is compared with the page size without
    // conversion.
    const auto grösse = QRegularExpression(R"(width="([0-9.]+)mm" height="([0-9.]+)mm")").match(svgText);
    ASSERT_TRUE(grösse.hasMatch());
    EXPECT_NEAR(grösse.captured(1).toDouble(), breite, 0.1);
    EXPECT_NEAR(grösse.captured(2).toDouble(), höhe, 0.1);
    EXPECT_FALSE(svgText.contains("<text")) << "glyphs as outlines";
    EXPECT_TRUE(svgText.contains("<path"));
  }
}

// One record of an enhanced metafile.
struct Satz {
  // The record type, taken from the record's first four bytes.
  uint32_t typ;
  // The whole record, including its 8-byte type and size header. Every offset passed to I, S and
  // Utf16 therefore counts from the record's start, and the first field after the header is at 8.
  QByteArray daten;
  // Copies four bytes at stelle into a signed 32-bit value in host byte order; the record must
  // reach stelle + 4.
  int32_t I(int stelle) const {
    int32_t v;
    std::memcpy(&v, daten.constData() + stelle, 4);
    return v;
  }
  int16_t S(int stelle) const {
    int16_t v;
    std::memcpy(&v, daten.constData() + stelle, 2);
    return v;
  }
  // Reads zeichen UTF-16 units starting at byte stelle. Trailing NULs in fixed-size fields are
  // kept, and callers cut them off with section(QChar(0), 0, 0).
  QString Utf16(int stelle, int zeichen) const {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(daten.constData() + stelle), zeichen);
  }
};

// Walks the file record by record: each record starts with its type and byte size, and the next
// one begins size bytes later. A size below 8 cannot hold its own header and 0 would never
// advance, so both stop the walk, as does a record reaching past the end; the records read up to
// then are kept. An unreadable file gives an empty list.
std::vector<Satz> EmfLesen(const std::string& pfad) {
  QFile f(QString::fromStdString(pfad));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray alles = f.readAll();
  std::vector<Satz> sätze;
  for (qsizetype i = 0; i + 8 <= alles.size();) {
    uint32_t typ, grösse;
    std::memcpy(&typ, alles.constData() + i, 4);
    std::memcpy(&grösse, alles.constData() + i + 4, 4);
    if (grösse < 8 || i + grösse > static_cast<uint32_t>(alles.size())) break;
    sätze.push_back({typ, alles.mid(i, grösse)});
    i += grösse;
  }
  return sätze;
}

// Record type numbers of the enhanced metafile format, for the records these tests read or play
// back.
enum : uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolyBezier16 = 85,
  kSetWindowExt = 9,
  kSetViewportExt = 11,
  kEof = 14,
  kSetMapMode = 17,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kEllipse = 42,
  kMoveTo = 27,
  kLineTo = 54,
  kBeginPath = 59,
  kStrokeAndFillPath = 63,
  kCreateFont = 82,
  kTextOutW = 84,
};

// Draws the records we write onto an image (page units to pixels): a check by eye of what
// another program would show.
QImage EmfAbspielen(const std::vector<Satz>& sätze, double breiteMm, double höheMm, double proMm) {
  // The image is the page size times proMm pixels, truncated; 200 x 80 mm at 8 per mm gives 1600 x
  // 640.
  QImage bild(static_cast<int>(breiteMm * proMm), static_cast<int>(höheMm * proMm), QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps metafile units to pixels: 10678 units span 210 mm across and 15357 units span 297 mm
  // down, the ratios the window extent check expects. At proMm 8, a width of 10678 units becomes
  // 1680 pixels.
  p.scale(proMm * 210 / 10678, proMm * 297 / 15357);
  // Created objects, keyed by the handle in each creation record; selecting a handle makes the
  // matching object current.
  std::map<uint32_t, QPen> stifte;
  std::map<uint32_t, QBrush> pinsel;
  std::map<uint32_t, QFont> fonts;
  QPen stift;
  QBrush füllung;
  QFont font;
  QPainterPath pfad;
  // Between BeginPath and StrokeAndFillPath, MoveTo and LineTo build pfad instead of drawing;
  // stelle is the current point for lines drawn outside a path.
  bool imPfad = false;
  QPointF stelle;
  uint32_t ausrichtung = 0;
  for (const Satz& s : sätze) {
    switch (s.typ) {
      case kCreatePen:
        // Takes the pen's colour from bytes 24 to 26 and its width from offset 16.
        stifte[s.I(8)] = QPen(QColor(s.daten[24], s.daten[25], s.daten[26]), s.I(16));
        break;
      case kCreateBrush:
        pinsel[s.I(8)] = QBrush(QColor(s.daten[16], s.daten[17], s.daten[18]));
        break;
      case kCreateFont: {
        QFont f(s.Utf16(40, 32).section(QChar(0), 0, 0));
        // The font height field may be negative, so its absolute value is used as the pixel size.
        f.setPixelSize(std::abs(s.I(12)));
        fonts[s.I(8)] = f;
        break;
      }
      case kSelectObject: {
        const uint32_t h = static_cast<uint32_t>(s.I(8));
        if (stifte.count(h)) stift = stifte[h];
        if (pinsel.count(h)) füllung = pinsel[h];
        if (fonts.count(h)) font = fonts[h];
        if (h == 0x80000005u) füllung = Qt::NoBrush;  // NULL_BRUSH
        break;
      }
      case 22:  // EMR_SETTEXTALIGN
        ausrichtung = static_cast<uint32_t>(s.I(8));
        break;
      case kBeginPath:
        pfad = QPainterPath();
        imPfad = true;
        break;
      case kMoveTo:
        stelle = QPointF(s.I(8), s.I(12));
        if (imPfad) pfad.moveTo(stelle);
        break;
      case kLineTo: {
        const QPointF ziel(s.I(8), s.I(12));
        if (imPfad) {
          pfad.lineTo(ziel);
        } else {
          p.setPen(stift);
          p.drawLine(stelle, ziel);
        }
        stelle = ziel;
        break;
      }
      case kStrokeAndFillPath:
        pfad.closeSubpath();
        p.setPen(stift);
        p.setBrush(füllung);
        p.drawPath(pfad);
        imPfad = false;
        break;
      case kEllipse:
        p.setPen(stift);
        p.setBrush(füllung);
        p.drawEllipse(QRectF(QPointF(s.I(8), s.I(12)), QPointF(s.I(16), s.I(20))));
        break;
      case kPolyBezier16:
      case kPolyBezier: {
        // Only the first cubic segment is drawn. The four points after the 28-byte start are
        // 32-bit pairs in PolyBezier and 16-bit pairs in PolyBezier16.
        auto punkt = [&](int i) {
          return s.typ == kPolyBezier ? QPointF(s.I(28 + 8 * i), s.I(32 + 8 * i))
                                      : QPointF(s.S(28 + 4 * i), s.S(30 + 4 * i));
        };
        QPainterPath kurve(punkt(0));
        kurve.cubicTo(punkt(1), punkt(2), punkt(3));
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawPath(kurve);
        break;
      }
      case kTextOutW: {
        // The string's unit count is at 44 and its offset at 48; the reference point is at 36 and
        // 40.
        const QString text = s.Utf16(s.I(48), s.I(44));
        QFontMetricsF m(font);
        QPointF q(s.I(36), s.I(40));
        // Alignment bits 6 mean centred and 2 mean right. Unless both baseline bits (24) are set,
        // the point is taken as the top, so the ascent moves it down to the baseline QPainter
        // expects.
        if ((ausrichtung & 6) == 6) q.rx() -= m.horizontalAdvance(text) / 2;
        if ((ausrichtung & 6) == 2) q.rx() -= m.horizontalAdvance(text);
        if ((ausrichtung & 24) != 24) q.ry() += m.ascent();
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(q, text);
        break;
      }
      default:
        break;
    }
  }
  return bild;
}

// Returns the bounding box of every pixel darker than grey 160; an image without such pixels gives
// an empty rectangle.
QRect Tinte(const QImage& bild) {
  QRect r;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (qGray(bild.pixel(x, y)) < 160) r |= QRect(x, y, 1, 1);
  return r;
}

TEST_F(Export, MetafileSätzeZurückgelesen) {
  dokument::Dokument d = beispiele::Wiederholungen();
  ASSERT_TRUE(render::ExportToEMF(d, Pfad("w.emf")));
  const std::vector<Satz> sätze = EmfLesen(Pfad("w.emf"));
  ASSERT_GT(sätze.size(), 10u);
  const Satz& kopf = sätze.front();
  ASSERT_EQ(kopf.typ, kHeader);
  EXPECT_EQ(kopf.I(40), 0x464D4520);  // " EMF"
  EXPECT_EQ(kopf.I(24), 0);           // frame: the page in 0.01 mm
  EXPECT_EQ(kopf.I(32), 20000);
  EXPECT_EQ(kopf.I(36), 8000);
  EXPECT_TRUE(kopf.Utf16(kopf.I(64), kopf.I(60)).contains("Korvalin EMF-Export"));  // offDescription, nDescription
  EXPECT_EQ(sätze.back().typ, kEof);

  std::map<uint32_t, int> anzahl;
  QStringList gesichter, texte;
  for (const Satz& s : sätze) {
    ++anzahl[s.typ];
    if (s.typ == kCreateFont) gesichter << s.Utf16(40, 32).section(QChar(0), 0, 0);
    if (s.typ == kTextOutW) texte << s.Utf16(s.I(48), s.I(44));
    if (s.typ == kSetMapMode) {
      EXPECT_EQ(s.I(8), 8);  // MM_ANISOTROPIC
    }
    if (s.typ == kSetWindowExt) {
      // Window extent: 200 x 10678 / 210 = 10169.5, rounded to 10170, and 80 x 15357 / 297 =
      // 4136.6, rounded to 4137.
      EXPECT_EQ(s.I(8), std::lround(200 * 10678.0 / 210));
      EXPECT_EQ(s.I(12), std::lround(80 * 15357.0 / 297));
    }
  }
  EXPECT_EQ(anzahl[kSetViewportExt], 1);
  EXPECT_GT(anzahl[kStrokeAndFillPath], 20);  // staff lines, bar lines, brackets, beams
  EXPECT_EQ(anzahl[kEllipse], 8);             // four repeat signs, two dots each
  EXPECT_TRUE(gesichter.contains("Korvalin_v4"));
  EXPECT_TRUE(gesichter.contains("Arial"));
  EXPECT_TRUE(texte.contains("Wiederholungen"));
  EXPECT_TRUE(texte.contains("1."));
  // At least one text must start in U+F000 to U+F0FF, the private use range, which this test takes
  // as notation glyphs written as text.
  const bool notenText = std::any_of(texte.begin(), texte.end(), [](const QString& t) {
    return !t.isEmpty() && t.front().unicode() >= 0xF000 && t.front().unicode() <= 0xF0FF;
  });
  EXPECT_TRUE(notenText);

  // The staff line of line 1 as a path box in metafile units.
  const model::Linie& l = d.komposition.linien[0];
  bool linie = false;
  for (size_t i = 0; i + 1 < sätze.size(); ++i)
    if (sätze[i].typ == kMoveTo && sätze[i].I(12) == std::lround((l.posY - 0.05) * 15357 / 297) &&
        sätze[i + 1].typ == kLineTo && sätze[i].I(8) < std::lround(l.randAbstand * 10678 / 210))
      linie = true;
  EXPECT_TRUE(linie);

  // Played back, the metafile covers the same part of the page as the bitmap.
  const QImage abgespielt = EmfAbspielen(sätze, 200, 80, 8);
  const QImage direkt = render::SeitenBild(d, 8 * 25.4 / 96);
  // The played-back picture is saved for a look by eye only when the environment variable names a
  // folder.
  if (const char* ablage = std::getenv("KORVALIN_BILDER")) {
    QDir().mkpath(ablage);
    abgespielt.save(QString("%1/emf_abgespielt.png").arg(ablage));
  }
  const QRect a = Tinte(abgespielt), b = Tinte(direkt);
  // A tolerance of 8 pixels is one millimetre at this scale.
  EXPECT_NEAR(a.left(), b.left(), 8);
  EXPECT_NEAR(a.top(), b.top(), 8);
  EXPECT_NEAR(a.right(), b.right(), 8);
  EXPECT_NEAR(a.bottom(), b.bottom(), 8);
}

}  // namespace
