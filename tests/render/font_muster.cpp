// Draws a sample sheet of the notation font for a person to look at: notes, beams (as boxes, the way
// the drawing code places them), flags, ornaments, rests and grace notes on staff lines.
// Usage: font_muster [output.png [pixels per mm [x y width height]]]; 15.12 px/mm is 400 % at
// 96 dpi; the optional rectangle (mm) crops the picture.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/font_array.h"

namespace {

// Holds the drawing scale and the font measures in millimetres that all the helpers below share.
// main must set p and familie, then derive th and the values that follow from it, before calling
// Note, Drucke or Balken.
struct Blatt {
  QPainter* p = nullptr;
  QString familie;
  double pxmm = 15.12;
  double th = 18, glyphAbstand = 0, zeile = 0, balken = 0, balken4 = 0, kopfBreite = 0;

  // The pixel size is the line height in mm times pxmm times faktor, truncated. With th 18, pxmm
  // 15.12 and faktor 1, that gives 272.16, which becomes 272 px.
  QFont Schrift(double faktor = 1.0) const {
    QFont f(familie);
    f.setPixelSize(static_cast<int>(th * pxmm * faktor));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
  }

  // Converts mm corners to pixels and draws a filled dark box. normalized() lets callers pass the
  // corners in either order.
  void Kasten(double x1, double y1, double x2, double y2) const {
    p->setPen(QPen(QColor(50, 50, 50), 1));
    p->setBrush(QColor(50, 50, 50));
    p->drawRect(QRectF(QPointF(x1 * pxmm, y1 * pxmm), QPointF(x2 * pxmm, y2 * pxmm)).normalized());
  }

  // Prints codes with their top-left corner at (x, yOben) mm.
  void Drucke(double x, double yOben, const std::string& codes, double faktor = 1.0) const {
    // Drawing places the text at its baseline, so adding the font's ascent to the top edge puts
    // the string's top-left corner at (x, yOben).
    QFont f = Schrift(faktor);
    p->setFont(f);
    p->setPen(Qt::black);
    QFontMetricsF m(f);
    p->drawText(QPointF(x * pxmm, yOben * pxmm + m.ascent()), QString::fromUtf8(render::PrivatCodes(codes).c_str()));
  }

  // Returns the advance width of the codes, in mm, at full size.
  double TextBreite(const std::string& codes) const {
    QFontMetricsF m(Schrift());
    return m.horizontalAdvance(QString::fromUtf8(render::PrivatCodes(codes).c_str())) / pxmm;
  }

  void Linie(double x1, double x2, double y, int mode = 1) const {
    Kasten(x1, y - 0.05, x2, y + 0.05);
    if (mode == 4)
      for (int k : {-2, -1, 1, 2}) Kasten(x1, y + k * zeile - 0.05, x2, y + k * zeile + 0.05);
  }

  // A note string as the note drawing builds it.
  void Note(double x, double y, int nenner, int s, int mode = 1, int fahnen = 0, int art = 0, int punkte = 0,
            bool rufMark = false, int kopfArt = 0) const {
    // Head kind: nenner 1 maps to 0, nenner 2 to 1, and every shorter value to 2. Only nenner
    // above 1 gets a stem.
    const int hk = nenner == 1 ? 0 : nenner == 2 ? 1 : 2;
    std::string t;
    // Order of the string: flags, stem, head, then the first spacer, an optional Schlepp or
    // Doublé, the second spacer, the dots and a trailing space. A Ruf mark, when asked for, goes
    // in front of everything.
    if (fahnen) t += render::FahnenCodes(fahnen, mode);
    if (nenner > 1) t += render::HalsCodes(mode, s);
    t += render::KopfCodes(hk, kopfArt, s);
    if (rufMark) t = render::RufCodes(nenner, s) + t;
    t += render::ErsterAbstandCode(hk);
    if (art == 1) t += render::SchleppCodes(s);
    if (art == 2) t += render::DoubléCodes(mode, s);
    t += render::ZweiterAbstandCode(hk);
    for (int i = 0; i < punkte; ++i) t += render::PunktCodes(s);
    t += " ";
    // The staff line lies glyphAbstand below the string's top edge, so the top is placed at y -
    // glyphAbstand.
    Drucke(x, y - glyphAbstand, t);
  }

  // Each beam is 0.7 mm thick, and each level sits 1.4 mm higher (thickness plus a 0.7 mm gap).
  // With th 18, balken is 7.2, so the bottom of level 1 lies at y + 7.2 - 1.4 = y + 5.8.
  void Balken(double x1, double x2, double y, int ebene, int mode = 1) const {
    const double u = mode == 4 ? balken4 : balken;
    const double unten = y + u - ebene * (0.7 + 0.7);
    Kasten(x1, unten - 0.7, x2, unten);
  }
};

}  // namespace

// Arguments: an optional output path, an optional pixels-per-mm value, and an optional crop
// rectangle in mm.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const char* ausgabe = argc > 1 ? argv[1] : "/tmp/font_muster.png";
  Blatt b;
  if (argc > 2) b.pxmm = std::atof(argv[2]);
  const int id = QFontDatabase::addApplicationFont(KORVALIN_FONT_DATEI);
  // Exits with status 1 when the font file cannot be loaded.
  if (id < 0) {
    std::fprintf(stderr, "cannot load %s\n", KORVALIN_FONT_DATEI);
    return 1;
  }
  b.familie = QFontDatabase::applicationFontFamilies(id).value(0);
  render::InitFontArray();

  // The sheet is 150 by 118 mm at the chosen scale.
  QImage bild(static_cast<int>(150 * b.pxmm), static_cast<int>(118 * b.pxmm), QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  b.p = &p;
  // th is measured from the font's actual height, not assumed to be 18. For example, a 272 px font
  // at 15.12 px/mm gives about 17.99 mm. Every measure that follows is derived from this th.
  b.th = QFontMetricsF(b.Schrift()).height() / b.pxmm;
  b.glyphAbstand = b.th / 2.625;
  b.zeile = b.th / 7.3;
  b.balken = b.th / 2.5;
  b.balken4 = b.th / 1.605;
  // The head width is the advance of the two spacers for head kind 2.
  b.kopfBreite = b.TextBreite(render::AbstandPaarCodes(2));

  // Row 1: quarters, halves, wholes at s -1, 1, 0; dots; flags; beams.
  double y = 12, x = 5;
  b.Linie(2, 148, y);
  b.Note(x, y, 4, -1);
  b.Note(x += 5, y, 4, 1);
  b.Note(x += 5, y, 4, 0);
  b.Note(x += 5, y, 2, -1);
  b.Note(x += 5, y, 2, 1);
  b.Note(x += 5, y, 1, -1);
  b.Note(x += 5, y, 1, 1);
  b.Note(x += 5, y, 1, 0);
  b.Note(x += 5, y, 4, -1, 1, 0, 0, 1);
  b.Note(x += 6, y, 4, 1, 1, 0, 0, 2);
  b.Note(x += 7, y, 8, -1, 1, 1);
  b.Note(x += 5, y, 8, 1, 1, 1);
  b.Note(x += 5, y, 16, -1, 1, 2);
  b.Note(x += 5, y, 32, 1, 1, 3);
  // two eighths, four sixteenths, a dotted eighth and a sixteenth
  x += 6;
  // These eighths are drawn without flags, because the beam box stands in for them.
  b.Note(x, y, 8, -1);
  b.Note(x + 3.5, y, 8, 1);
  b.Balken(x, x + 3.5, y, 0);
  x += 8;
  for (int i = 0; i < 4; ++i) b.Note(x + i * 2.5, y, 16, i % 2 ? 1 : -1);
  b.Balken(x, x + 7.5, y, 0);
  b.Balken(x, x + 7.5, y, 1);
  x += 11;
  b.Note(x, y, 8, -1, 1, 0, 0, 1);
  b.Note(x + 4, y, 16, 1);
  b.Balken(x, x + 4, y, 0);
  // A 0.7 mm stub at level 1 marks the sixteenth's second beam, ending at its stem.
  b.Balken(x + 4 - 0.7, x + 4, y, 1);
  x += 8;
  for (int i = 0; i < 3; ++i) b.Note(x + i * 2.5, y, 32, -1);
  for (int k = 0; k < 3; ++k) b.Balken(x, x + 5, y, k);

  // Row 2: Schlepp, Doublé, Ruf marks, accent, fermata.
  y = 36, x = 5;
  b.Linie(2, 148, y);
  b.Note(x, y, 4, -1, 1, 0, 1);
  b.Note(x += 5, y, 4, 1, 1, 0, 1);
  b.Note(x += 5, y, 4, -1, 1, 0, 2);
  b.Note(x += 5, y, 4, 1, 1, 0, 2);
  b.Note(x += 5, y, 4, -1, 1, 0, 0, 0, true);
  b.Note(x += 5, y, 4, 1, 1, 0, 0, 0, true);
  b.Note(x += 5, y, 8, -1, 1, 1, 0, 0, true);
  b.Note(x += 5, y, 8, 1, 1, 1, 0, 0, true);
  b.Note(x += 5, y, 2, -1, 1, 0, 0, 0, true);
  x += 6;
  b.Note(x, y, 8, -1, 1, 0, 0, 0, true);
  b.Note(x + 3.5, y, 8, 1, 1, 0, 0, 0, true);
  b.Balken(x, x + 3.5, y, 0);
  // accent over s -1 and s 1 heads: ya = head top - 3
  for (int s : {-1, 1}) {
    x += 7;
    b.Note(x, y, 4, s);
    // The head top lies 0.95 mm out from the line, less 0.45 mm. For s -1 that is y - 1.4, and the
    // accent is drawn 3 mm above that.
    const double kopfOben = y + s * (0.45 + 0.5) - 0.45;
    b.Drucke(x + 0.4, kopfOben - 3 - b.glyphAbstand, render::AkzentCodes());
  }
  // fermata over a note and over a quarter rest
  x += 6;
  b.Note(x, y, 4, -1);
  // yf is 3 mm above the top of an s -1 head, which lies at y - 1.4.
  double yf = y - (0.9 + 0.5) - 3;
  // At half size, the fermata is drawn 0.2 mm left of the note so that it sits centred over the
  // head.
  b.Drucke(x - 0.2, yf - b.glyphAbstand + 3, render::FermateCodes(), 0.5);
  x += 6;
  b.Drucke(x, y - b.glyphAbstand, render::PausenCodes(4));
  b.Drucke(x - 0.5, y - b.glyphAbstand, render::FermateCodes(), 0.5);
  // accent over a Schlepp note (1 mm higher)
  x += 6;
  b.Note(x, y, 4, -1, 1, 0, 1);
  b.Drucke(x + 0.4, y - 1.4 - 3 - 1 - b.glyphAbstand, render::AkzentCodes());

  // Row 3: rests and grace notes.
  y = 60, x = 5;
  b.Linie(2, 148, y);
  b.Kasten(x, y, x + 3, y + 1);
  b.Kasten(x + 6, y - 1, x + 9, y);
  x += 13;
  for (int n : {4, 8, 16, 32}) {
    b.Drucke(x, y - b.glyphAbstand, render::PausenCodes(n));
    x += 5;
  }
  x += 2;
  for (int v = 1; v <= 6; ++v) {
    const double w = b.TextBreite(render::VorschlagCodes(v));
    // Chooses the position s of the note that follows each grace-note variant. Variants 1, 2 and 5
    // get 1, and the rest get -1.
    const int s = v == 1 || v == 5 ? 1 : v == 4 || v == 6 ? -1 : v == 2 ? 1 : -1;
    // The grace note is placed so that it ends 0.5 mm before the note.
    b.Drucke(x - 0.5 - w, y - b.glyphAbstand, render::VorschlagCodes(v));
    b.Note(x, y, 4, s);
    x += 9;
  }

  // Row 4: four pitches.
  y = 86, x = 5;
  b.Linie(2, 148, y, 4);
  for (int s : {-2, -1, 1, 2}) {
    b.Note(x, y, 4, s, 4);
    x += 4;
  }
  for (int s : {-2, -1, 1, 2}) {
    b.Note(x, y, 2, s, 4, 0, 0, 1);
    x += 5;
  }
  for (int s : {-2, -1, 1, 2}) {
    b.Note(x, y, 1, s, 4);
    x += 4;
  }
  for (int s : {-2, 2}) {
    b.Note(x, y, 8, s, 4, 1);
    x += 4;
    b.Note(x, y, 16, s, 4, 2);
    x += 4;
    b.Note(x, y, 32, s, 4, 3);
    x += 4;
  }
  for (int s : {-2, -1, 1, 2}) {
    b.Note(x, y, 4, s, 4, 0, 2);
    x += 4;
  }
  for (int s : {-2, -1, 1, 2}) {
    b.Note(x, y, 8, s, 4, 0, 1, 0, true);
    x += 3;
  }
  b.Balken(x - 12, x - 3, y, 0, 4);
  x += 2;
  // s = i - 2 + (i >= 2) gives -2, -1, 1, 2 for i = 0..3, so position 0 is skipped.
  for (int i = 0; i < 4; ++i) b.Note(x + i * 2.5, y, 16, i - 2 + (i >= 2), 4);
  b.Balken(x, x + 7.5, y, 0, 4);
  b.Balken(x, x + 7.5, y, 1, 4);

  // Row 5: the further head shapes.
  y = 106, x = 5;
  b.Linie(2, 148, y);
  for (int a = -1; a <= 9; ++a) {
    // Skips kopf_art 0, the default heads already shown in the rows above.
    if (a == 0) continue;
    b.Note(x, y, 4, -1, 1, 0, 0, 0, false, a);
    b.Note(x + 2.2, y, 2, 1, 1, 0, 0, 0, false, a);
    x += 6;
  }
  b.Note(x, y, 1, 0, 1, 0, 0, 0, false, 3);
  p.setFont(b.Schrift());
  // Draws a plain 'P' without PrivatCodes, so it shows an ordinary mapped character of the font.
  p.drawText(QPointF((x + 5) * b.pxmm, (y - b.glyphAbstand) * b.pxmm + QFontMetricsF(b.Schrift()).ascent()), "P");
  p.end();
  // The sheet is cropped only when all four rectangle values (x, y, width, height in mm) are
  // given.
  if (argc > 6) {
    const double m = b.pxmm;
    bild =
        bild.copy(QRectF(std::atof(argv[3]) * m, std::atof(argv[4]) * m, std::atof(argv[5]) * m, std::atof(argv[6]) * m)
                      .toRect());
  }
  // Exits with status 1 if the image cannot be written.
  if (!bild.save(ausgabe)) return 1;
  std::printf("%s: TH %.3f mm, kopfBreite %.3f mm\n", ausgabe, b.th, b.kopfBreite);
  return 0;
}
