/*
 * Implements the drawing surface on a Qt paint device, together with the font and text-layout
 * caches that all surfaces share. Text goes through QtSchriften::Setzen, which lays out each
 * font-and-text pair once and caches its glyph runs and metrics. Text then draws those runs as
 * outlines, as cached pictures for large sizes on raster images, or directly. The shape methods
 * first call Rop, which sets composition mode and antialiasing from DrawMode, and then set pen and
 * brush. If the constructor cannot start the painter, Aktiv() is false and every drawing method
 * returns without drawing.
 */
#include "render/qt_zeichenflaeche.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "render/primitive.h"

namespace render {

namespace {

// The '\0' keeps name and size apart, so "A1" at 2 pixels and "A" at 12 pixels give different keys
// instead of both starting "A12". Setzen appends a second '\0' and the text in the same way.
std::string SchriftSchlüssel(const Schrift& s) {
  std::string k = s.name;
  k += '\0';
  k += std::to_string(s.pixelHöhe);
  k += s.fett ? 'b' : '-';
  k += s.kursiv ? 'i' : '-';
  return k;
}

QColor Q(Farbe f) { return QColor(f.r, f.g, f.b); }

// Caches stop growing here; then they start afresh.
constexpr size_t kHöchstensTexte = 20000;
// 64 << 20 is 67,108,864 bytes of cached pictures.
constexpr qsizetype kHöchstensBildBytes = 64 << 20;

// Qt fills glyphs of 64 pixels and more as outlines each time; on images large texts are drawn
// once into a picture that is then copied.
constexpr int kBildAbPixeln = 64;

struct TextBild {
  QImage bild;
  QPoint versatz;  // the picture's top-left corner from the cell's top-left corner
};

class TextBilder {
 public:
  // Pictures are keyed by the laid-out text's key, so each font-and-text pair is rendered once
  // until the cache is emptied.
  const TextBild& Hole(const QtSchriften::Gesetzt& g) {
    auto it = bilder_.find(g.schlüssel);
    if (it != bilder_.end()) return it->second;
    QRectF tinte;
    for (const QGlyphRun& lauf : g.läufe) {
      const QRawFont roh = lauf.rawFont();
      const QList<quint32> indizes = lauf.glyphIndexes();
      const QList<QPointF> positionen = lauf.positions();
      // Unites the bounding boxes of all glyphs at their positions, giving the inked area rather
      // than the advance cell.
      for (qsizetype i = 0; i < indizes.size(); ++i) tinte |= roh.boundingRect(indizes[i]).translated(positionen[i]);
    }
    // One pixel of margin on each side keeps antialiased edges inside the picture; an empty ink
    // area still gets a 1x1 picture.
    const QRect rahmen = tinte.toAlignedRect().adjusted(-1, -1, 1, 1);
    TextBild t{QImage(rahmen.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied), rahmen.topLeft()};
    t.bild.fill(Qt::transparent);
    {
      QPainter maler(&t.bild);
      maler.setRenderHint(QPainter::TextAntialiasing, true);
      maler.setPen(Qt::black);
      // The runs are shifted by minus the corner, so the inked area starts at the picture's
      // origin; versatz puts it back in place when drawing.
      for (const QGlyphRun& lauf : g.läufe) maler.drawGlyphRun(-QPointF(rahmen.topLeft()), lauf);
    }
    bytes_ += t.bild.sizeInBytes();
    // Over the limit, everything cached so far is dropped and earlier returned references no
    // longer refer to anything; the new picture is inserted afterwards.
    if (bytes_ > kHöchstensBildBytes) Leeren();
    return bilder_.emplace(g.schlüssel, std::move(t)).first->second;
  }
  void Leeren() {
    bilder_.clear();
    bytes_ = 0;
  }

 private:
  std::unordered_map<std::string, TextBild> bilder_;
  qsizetype bytes_ = 0;
};

TextBilder& textBilder() {
  static TextBilder bilder;
  return bilder;
}

}  // namespace

QtSchriften& gemeinsameSchriften() {
  static QtSchriften* schriften = [] {
    auto* s = new QtSchriften;  // lives as long as the program: fonts must not die after Qt
    // Without a QGuiApplication no signal is connected, and the caches are cleared only by their
    // own size limits.
    if (qGuiApp)
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [s] {
        s->Leeren();
        textBilder().Leeren();
      });
    return s;
  }();
  return *schriften;
}

// Any Gesetzt or QFont reference obtained before this call is invalid afterwards.
void QtSchriften::Leeren() {
  texte_.clear();
  fonts_.clear();
}

const QFont& QtSchriften::Font(const Schrift& schrift) {
  const std::string schlüssel = SchriftSchlüssel(schrift);
  auto it = fonts_.find(schlüssel);
  if (it != fonts_.end()) return it->second;
  QFont f(QString::fromStdString(schrift.name));
  // A pixel height of 0 or below becomes 1, because Qt accepts only positive pixel sizes.
  f.setPixelSize(std::max(1, schrift.pixelHöhe));
  f.setBold(schrift.fett);
  f.setItalic(schrift.kursiv);
  // Unhinted outlines scale linearly, so measures agree on every device and size.
  f.setHintingPreference(QFont::PreferNoHinting);
  // A glyph missing from the notation font must show as missing, not come from another font.
  if (schrift.name == kKorvalinSchrift) f.setStyleStrategy(QFont::NoFontMerging);
  return fonts_.emplace(schlüssel, f).first->second;
}

const QtSchriften::Gesetzt& QtSchriften::Setzen(std::string_view utf8, const Schrift& schrift) {
  std::string schlüssel = SchriftSchlüssel(schrift);
  schlüssel += '\0';
  schlüssel += utf8;
  auto it = texte_.find(schlüssel);
  if (it != texte_.end()) return it->second;
  // At the limit the whole text cache is dropped, so a Gesetzt reference from an earlier call can
  // be invalidated by a later one and must be used at once.
  if (texte_.size() >= kHöchstensTexte) texte_.clear();

  const QFont& font = Font(schrift);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetricsF mass(font);
  Gesetzt g;
  g.schlüssel = schlüssel;
  g.breite = mass.horizontalAdvance(text);
  // Height and ascent come from the font, not from the text, so every text in a font has the same
  // cell height; an empty text measures one line high and zero wide.
  g.höhe = mass.height();
  g.aufstieg = mass.ascent();
  if (!text.isEmpty()) {
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // A single line with no width limit, so the whole text stays on one line.
    QTextLine zeile = layout.createLine();
    zeile.setLeadingIncluded(false);
    layout.endLayout();
    // The runs' baseline lies at the line's ascent; put it at the font's ascent.
    const double verschiebung = g.aufstieg - zeile.ascent();
    // E.g. a font ascent of 14 and a line ascent of 12.5 move every glyph down by 1.5 pixels.
    g.läufe = layout.glyphRuns();
    if (verschiebung != 0) {
      for (QGlyphRun& lauf : g.läufe) {
        QList<QPointF> positionen = lauf.positions();
        for (QPointF& p : positionen) p.ry() += verschiebung;
        lauf.setPositions(positionen);
      }
    }
  }
  return texte_.emplace(std::move(schlüssel), std::move(g)).first->second;
}

QtZeichenfläche::QtZeichenfläche(QPaintDevice& gerät, int ausgabeModus, double logischeBreite, double logischeHöhe,
                                 double pixelBreite, double pixelHöhe, int logPixelsY, Einstellungen einstellungen)
    : Zeichenfläche(ausgabeModus, logischeBreite, logischeHöhe, pixelBreite, pixelHöhe, logPixelsY),
      gerät_(gerät),
      einstellungen_(einstellungen) {
  // If the device refuses the painter, the surface stays inactive and rasterOps_ stays false.
  if (!maler_.begin(&gerät_)) return;
  const QPaintEngine* motor = maler_.paintEngine();
  // Only the raster engine of images really combines pixels (PDF claims the feature).
  rasterOps_ = motor && motor->type() == QPaintEngine::Raster;
  maler_.setRenderHint(QPainter::TextAntialiasing, true);
  // Shifts the page so that page pixel ursprung lands at device (0, 0); clip rectangles set after
  // this are in page pixels.
  if (einstellungen_.ursprung != QPoint(0, 0)) maler_.translate(-einstellungen_.ursprung);
  if (einstellungen_.seiteBeschneiden) maler_.setClipRect(QRectF(0, 0, pixelBreite, pixelHöhe));
  // The strip is in device pixels and is shifted by ursprung into page pixels: with ursprung (100,
  // 200), a strip (0, 0, 50, 10) clips to page (100, 200, 50, 10). It intersects the page clip
  // when there is one and otherwise replaces any clip.
  if (!einstellungen_.streifen.isEmpty())
    maler_.setClipRect(QRectF(einstellungen_.streifen.translated(einstellungen_.ursprung)),
                       einstellungen_.seiteBeschneiden ? Qt::IntersectClip : Qt::ReplaceClip);
}

// The destructor discards the result, so a caller who needs to know whether the device failed
// calls Beenden first.
QtZeichenfläche::~QtZeichenfläche() { Beenden(); }

bool QtZeichenfläche::Beenden() {
  // A painter that never started or has already ended counts as success, so a second call returns
  // true.
  if (!maler_.isActive()) return true;
  return maler_.end();
}

BereichMm QtZeichenfläche::SichtbarerBereich() const {
  const layout::Geräteabbildung& g = Abbildung();
  // Without a strip the whole device is visible; the rectangle is moved by ursprung into page
  // pixels and its corners are converted to mm.
  const QRect gezeigt =
      einstellungen_.streifen.isEmpty() ? QRect(0, 0, gerät_.width(), gerät_.height()) : einstellungen_.streifen;
  const double x0 = einstellungen_.ursprung.x() + gezeigt.left(), y0 = einstellungen_.ursprung.y() + gezeigt.top();
  const double x1 = x0 + gezeigt.width(), y1 = y0 + gezeigt.height();
  return {layout::Pixel2mmX(g, x0), layout::Pixel2mmY(g, y0), layout::Pixel2mmX(g, x1), layout::Pixel2mmY(g, y1)};
}

QColor QtZeichenfläche::Rop(Farbe farbe, bool glätten) {
  QPainter::CompositionMode modus = QPainter::CompositionMode_SourceOver;
  QColor farbeQt = Q(farbe);
  // kRopWeiss keeps normal composition and only swaps the colour for white. Inverting and masking
  // change the composition only on raster engines; elsewhere the colour is drawn normally. Each
  // call sets both mode and antialiasing, because the previous call may have left different ones.
  switch (DrawMode) {
    case kRopWeiss:
      farbeQt = Qt::white;
      break;
    case kRopInvertieren:
      if (rasterOps_) modus = QPainter::RasterOp_NotDestination;
      glätten = false;  // partial coverage would not invert back
      break;
    case kRopMaske:
      if (rasterOps_) modus = QPainter::RasterOp_SourceAndDestination;
      break;
    default:
      break;
  }
  maler_.setCompositionMode(modus);
  maler_.setRenderHint(QPainter::Antialiasing, glätten);
  return farbeQt;
}

QPen QtZeichenfläche::Stift(const QColor& farbe) const {
  // The width is DrawWidth x StiftFaktor, at least 1 pixel; e.g. 2 x 1.5 gives 3 pixels, which
  // also gets round caps and joins.
  const double breite = std::max(1.0, DrawWidth * StiftFaktor);
  QPen stift(farbe, breite);
  if (breite > 1) {
    stift.setCapStyle(Qt::RoundCap);
    stift.setJoinStyle(Qt::RoundJoin);
  }
  return stift;
}

void QtZeichenfläche::Linie(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  // Axis-parallel lines stay crisp; slanted ones are smoothed.
  const bool schräg = a.x != b.x && a.y != b.y;
  const QColor farbe = Rop(ForeColor, schräg);
  maler_.setPen(Stift(farbe));
  maler_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void QtZeichenfläche::Kasten(Punkt a, Punkt b, Farbe farbe) {
  if (!Aktiv()) return;
  const QColor f = Rop(farbe, false);
  // Fill and 1-pixel outline cover the corner pixels inclusively.
  const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  // E.g. corners (10, 10) and (12, 14) give a box 3 by 5 pixels.
  const QRectF kasten(x, y, std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1);
  if (maler_.compositionMode() == QPainter::CompositionMode_SourceOver) {
    maler_.fillRect(kasten, f);
  } else {
    maler_.setPen(Qt::NoPen);
    maler_.setBrush(f);
    maler_.drawRect(kasten);
  }
}

void QtZeichenfläche::Rechteck(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  const QColor farbe = Rop(ForeColor, false);
  maler_.setPen(Stift(farbe));
  // The brush follows FillStyle and FillColor, except that under kRopWeiss it is white like the
  // pen; normalized() accepts the corners in any order.
  if (FillStyle == kFüllungTransparent)
    maler_.setBrush(Qt::NoBrush);
  else
    maler_.setBrush(DrawMode == kRopWeiss ? QColor(Qt::white) : Q(FillColor));
  maler_.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized());
}

void QtZeichenfläche::Kreis(Punkt mitte, double radius, bool gefüllt) {
  if (!Aktiv()) return;
  // The outline is black, or white under kRopWeiss; an unfilled circle is filled white and so
  // covers what lies beneath it.
  const QColor farbe = Rop(kSchwarz, true);
  maler_.setPen(QPen(farbe, 1));
  maler_.setBrush(gefüllt ? farbe : QColor(Qt::white));
  // A dot smaller than a pixel still shows.
  const double r = std::max(radius, 0.5);
  maler_.drawEllipse(QPointF(mitte.x, mitte.y), r, r);
}

void QtZeichenfläche::Bezier(const std::array<Punkt, 4>& p) {
  if (!Aktiv()) return;
  const QColor farbe = Rop(ForeColor, true);
  QPainterPath pfad(QPointF(p[0].x, p[0].y));
  pfad.cubicTo(QPointF(p[1].x, p[1].y), QPointF(p[2].x, p[2].y), QPointF(p[3].x, p[3].y));
  maler_.setPen(Stift(farbe));
  maler_.setBrush(Qt::NoBrush);
  maler_.drawPath(pfad);
}

void QtZeichenfläche::Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) {
  if (!Aktiv() || utf8.empty()) return;
  const QtSchriften::Gesetzt& g = gemeinsameSchriften().Setzen(utf8, schrift);
  double x = p.x;
  // Only the bits of value 2 and 4 are compared with kRechtsbündig and kZentriert; e.g. text 40
  // wide at x 100 starts at 60 when right-aligned and at 80 when centred.
  switch (ausrichtung & 6) {
    case kRechtsbündig:
      x -= g.breite;
      break;
    case kZentriert:
      x -= g.breite / 2;
      break;
    default:
      break;
  }
  // With the baseline flag, the point is the baseline and the cell's top lies one ascent above it;
  // otherwise the point is the top.
  const double oben = (ausrichtung & kGrundlinie) == kGrundlinie ? p.y - g.aufstieg : p.y;
  // Text ignores DrawMode: composition goes back to normal and the glyphs are always black.
  maler_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // An opaque text first whitens its whole cell, advance width by font height.
  if (!transparent) maler_.fillRect(QRectF(x, oben, g.breite, g.höhe), Qt::white);
  maler_.setPen(Qt::black);
  if (einstellungen_.textAlsPfad) {
    maler_.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath pfad;
    for (const QGlyphRun& lauf : g.läufe) {
      const QRawFont roh = lauf.rawFont();
      const QList<quint32> indizes = lauf.glyphIndexes();
      const QList<QPointF> positionen = lauf.positions();
      for (qsizetype i = 0; i < indizes.size(); ++i)
        pfad.addPath(roh.pathForGlyph(indizes[i]).translated(positionen[i] + QPointF(x, oben)));
    }
    maler_.fillPath(pfad, Qt::black);
    return;
  }
  // Large text on raster images comes from the picture cache, placed at the rounded cell corner
  // plus the picture's offset.
  if (rasterOps_ && schrift.pixelHöhe >= kBildAbPixeln) {
    const TextBild& t = textBilder().Hole(g);
    maler_.drawImage(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(oben))) + t.versatz, t.bild);
    return;
  }
  for (const QGlyphRun& lauf : g.läufe) maler_.drawGlyphRun(QPointF(x, oben), lauf);
}

void QtZeichenfläche::FehlerSymbol(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  // Our error picture: a red zigzag across the box, so repeated boxes join into one wave.
  const QColor farbe = Rop(Farbe{220, 0, 0}, DrawMode != kRopMaske || !rasterOps_);
  const QRectF r = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
  // E.g. a box 20 pixels high swings 4.4 pixels above and below its middle and is drawn with a
  // 2-pixel pen.
  const double mitte = r.center().y(), ausschlag = r.height() * 0.22;
  QPainterPath pfad(QPointF(r.left(), mitte));
  pfad.lineTo(r.left() + r.width() * 0.25, mitte - ausschlag);
  pfad.lineTo(r.left() + r.width() * 0.75, mitte + ausschlag);
  pfad.lineTo(r.right(), mitte);
  QPen stift(farbe, std::max(1.0, r.height() * 0.1));
  stift.setCapStyle(Qt::FlatCap);
  stift.setJoinStyle(Qt::MiterJoin);
  maler_.setPen(stift);
  maler_.setBrush(Qt::NoBrush);
  maler_.drawPath(pfad);
}

void QtZeichenfläche::Löschen() {
  if (!Aktiv()) return;
  maler_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Whitens the whole page in page pixels whatever DrawMode is; a clip set in the constructor
  // still limits it.
  maler_.fillRect(QRectF(0, 0, Abbildung().pixelBreite, Abbildung().pixelHöhe), Qt::white);
}

}  // namespace render
