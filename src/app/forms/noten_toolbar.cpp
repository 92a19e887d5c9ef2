/*
 * Draws and arranges the bar of picture buttons in three groups (large note, small note, bar) and
 * sets their pressed states from the current notes and bar. Each picture is a vector path that
 * Bild builds from notation-font glyphs, text and simple shapes; BildPfad caches it per group and
 * index, and the button scales it in when painting. BildKnopf keeps a committed pressed state and
 * a shown one, so holding the mouse gives feedback without changing the state. A release inside
 * the button is reported to NotenToolbar, which forwards the group and index through its geklickt.
 * The Setzen methods map note values onto button ranges, and Anordnen flows labels and buttons in
 * kReihenfolge order, wrapping at the bar's width and setting its height.
 */
#include "app/forms/noten_toolbar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <map>
#include <utility>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "render/font_array.h"
#include "render/primitive.h"
#include "texts/texte.h"

namespace forms {

namespace {

// ---- pictures ----
// A picture is a path in units of a notation font of 100 units to the em, the staff line at
// y 0. It is scaled to the button when painted, so it stays sharp at any screen scale.

constexpr double kEm = 100;
// The notation font prints a glyph string glyphAbstand (em / 2.625) above its line, top
// aligned; the font's ascent is 0.8 em, so the line lies 0.419 em above the baseline.
constexpr double kLinieÜberGrundlinie = kEm * (0.8 - 1 / 2.625);

// Each method adds to one path and returns *this, so calls can be chained. y grows downwards, as
// in Qt. The staff line is kept apart in linie_ and only joins the path in Pfad, so Grenzen, the
// text placement and BogenDarunter all measure without it.
class Bild {
 public:
  // A glyph string of the notation font (byte codes) at x, its staff line at y 0.
  Bild& Noten(const std::string& codes, double x = 0, double grösse = 1) {
    QFont schrift(QString::fromLatin1(render::kKorvalinSchrift));
    // This turns off Qt's font fallback, so glyph codes are drawn only from the notation font.
    schrift.setStyleStrategy(QFont::NoFontMerging);
    schrift.setPixelSize(static_cast<int>(kEm * grösse));
    // The baseline goes kLinieÜberGrundlinie·grösse below y 0 (41.9 units at size 1, 29.3 at 0.7),
    // which keeps the staff line at y 0 for every size.
    pfad_.addText(QPointF(x, kLinieÜberGrundlinie * grösse), schrift, Q(render::PrivatCodes(codes)));
    return *this;
  }
  // Ordinary text with its baseline at y.
  Bild& Text(const QString& text, double x, double y, double grösse, bool kursiv = false, bool fett = true) {
    QFont schrift(QStringLiteral("Serif"));
    schrift.setPixelSize(static_cast<int>(grösse));
    schrift.setItalic(kursiv);
    schrift.setBold(fett);
    pfad_.addText(QPointF(x, y), schrift, text);
    return *this;
  }
  Bild& Rechteck(double x, double y, double b, double h) {
    pfad_.addRect(QRectF(x, y, b, h));
    return *this;
  }
  Bild& Dreieck(QPointF a, QPointF b, QPointF c) {
    pfad_.addPolygon(QPolygonF{a, b, c, a});
    return *this;
  }
  Bild& Kreis(double x, double y, double r) {
    pfad_.addEllipse(QPointF(x, y), r, r);
    return *this;
  }
  // A staff line under what is there, a little wider.
  Bild& Notenlinie() {
    const QRectF r = pfad_.boundingRect();
    // The line reaches 3 units past the picture on each side and is 0.8 units thick, centred on y
    // 0.
    linie_ = QRectF(r.left() - 3, -0.4, r.width() + 6, 0.8);
    return *this;
  }
  QRectF Grenzen() const { return pfad_.boundingRect(); }
  // Text next to what is there: right of it at its top, or left of it on the line.
  Bild& TextRechtsOben(const QString& text, double grösse) {
    const QRectF r = Grenzen();
    // For example, grösse 11 puts the text 1.65 units to the right of the picture and its baseline
    // 7.7 units below the picture's top.
    return Text(text, r.right() + grösse * 0.15, r.top() + grösse * 0.7, grösse);
  }
  Bild& TextLinks(const QString& text, double grösse) {
    QFont schrift(QStringLiteral("Serif"));
    schrift.setPixelSize(static_cast<int>(grösse));
    QPainterPath t;
    t.addText(0, 0, schrift, text);
    const QRectF r = Grenzen(), tr = t.boundingRect();
    // The text is moved so its right edge sits 0.2·grösse left of the picture and its vertical
    // centre lies on y 0.
    pfad_.addPath(t.translated(r.left() - tr.right() - grösse * 0.2, -tr.center().y()));
    return *this;
  }
  // A bow under everything there.
  Bild& BogenDarunter() {
    const QRectF r = Grenzen();
    // The bow sits 2 units below the picture, with a height of a fifth of the picture's height.
    return Bogen(r.left(), r.right(), r.bottom() + 2, r.height() / 5);
  }
  Bild& Bogen(double x1, double x2, double y, double höhe) {
    QPainterPath b;
    b.moveTo(x1, y);
    // The outer curve arches up by höhe and the curve back arches by 0.6·höhe. The filled area
    // between them tapers to both ends.
    b.cubicTo(x1 + (x2 - x1) / 4, y - höhe, x2 - (x2 - x1) / 4, y - höhe, x2, y);
    b.cubicTo(x2 - (x2 - x1) / 4, y - höhe * 0.6, x1 + (x2 - x1) / 4, y - höhe * 0.6, x1, y);
    pfad_.addPath(b);
    return *this;
  }
  QPainterPath Pfad() const {
    QPainterPath p = pfad_;
    if (!linie_.isNull()) p.addRect(linie_);
    // With winding fill, overlapping parts such as glyphs over the staff line stay filled;
    // odd-even fill would cut them out.
    p.setFillRule(Qt::WindingFill);
    return p;
  }

 private:
  QPainterPath pfad_;
  QRectF linie_;
};

// The codes of a note as the page draws it: flags, stem, head, the ornament spacers with
// Schlepp or Doublé between them, and the dots.
std::string NotenCodes(int nenner, int art = 0, int punkte = 0, int seite = -1, int rollen = 0) {
  // Head kind 0 is used for a whole note, 1 for a half, and 2 for anything shorter. Flags go 3
  // from 32 up, 2 from 16, and 1 for 8. For example, nenner 16 gives two flags, a stem and head
  // kind 2. Ruf codes go in front of everything else.
  const int hk = nenner == 1 ? 0 : nenner == 2 ? 1 : 2;
  std::string codes;
  const int fahnen = nenner >= 32 ? 3 : nenner >= 16 ? 2 : nenner >= 8 ? 1 : 0;
  if (fahnen > 0) codes += render::FahnenCodes(fahnen, 1);
  if (nenner > 1) codes += render::HalsCodes(1, seite);
  codes += render::KopfCodes(hk, 0, seite);
  if (rollen > 0) codes = render::RufCodes(nenner, seite) + codes;
  codes += render::ErsterAbstandCode(hk);
  if (art == 1) codes += render::SchleppCodes(seite);
  if (art == 2) codes += render::DoubléCodes(1, seite);
  codes += render::ZweiterAbstandCode(hk);
  for (int i = 0; i < punkte; ++i) codes += render::PunktCodes(seite);
  return codes;
}

// Entry 0 is never printed: Dynamik draws a dash for it.
const char* const kDynamik[] = {"", "pp", "p", "mp", "mf", "f", "ff"};

// Dynamic mark (0 none: a dash).
Bild Dynamik(int i) {
  Bild b;
  if (i == 0) return b.Rechteck(0, -4, 40, 6);
  return b.Text(QString::fromLatin1(kDynamik[i]), 0, 0, 70, true, true);
}

// A bar line picture: kind 0 normal, 1 repeat, 2 double; am Ende mirrors it to the bar's end.
Bild Taktstrich(int art, bool amEnde) {
  // With amEnde, a stroke at x..x+breite moves to -x-breite..-x and the dots move to -16. For
  // example, the repeat's thick stroke at -10..-1 becomes 1..10.
  Bild b;
  const double h = 60, oben = -h / 2;
  b.Rechteck(-40, -1.5, 80, 3);  // the staff line
  const double s = amEnde ? -1 : 1;
  auto strich = [&](double x, double breite) { b.Rechteck(amEnde ? -x - breite : x, oben, breite, h); };
  if (art == 0) {
    strich(-2, 4);
  } else if (art == 1) {
    strich(-10, 9);
    strich(3, 3);
    b.Kreis(s * 16, -10, 4).Kreis(s * 16, 10, 4);
  } else {
    strich(-8, 3);
    strich(2, 3);
  }
  return b;
}

Bild GrosseNoteBild(int i) {
  Bild b;
  // The index ranges match the Setzen methods below: 0..2 kind, 3 and 4 sides -1 and 1, 5..10
  // values 1/1..1/32 through 1 << (i - 5), 11..13 zero to two dots, 15..20 one to six grace notes,
  // 31..37 dynamics.
  if (i <= 2) return b.Noten(NotenCodes(4, i)).Notenlinie();
  if (i == 3) return b.Noten(NotenCodes(4, 0, 0, -1)).Notenlinie();
  if (i == 4) return b.Noten(NotenCodes(4, 0, 0, 1)).Notenlinie();
  if (i >= 5 && i <= 10) return b.Noten(NotenCodes(1 << (i - 5))).Notenlinie();
  if (i >= 11 && i <= 13) return b.Noten(NotenCodes(4, 0, i - 11)).Notenlinie();
  if (i == 14) return b.Noten(render::VorschlagCodes(1) + NotenCodes(4)).Notenlinie().BogenDarunter();
  if (i >= 15 && i <= 20) return b.Noten(render::VorschlagCodes(i - 14) + NotenCodes(4)).Notenlinie();
  if (i == 21) return b.Noten(NotenCodes(8), -14, 0.6).Noten(NotenCodes(4, 0, 0, -1, 4)).Notenlinie();
  if (i >= 22 && i <= 28) {
    b.Noten(NotenCodes(4, 0, 0, -1, 4)).Notenlinie();
    // Buttons 22..28 are labelled 5, 7, …, 17: for example, i = 24 gives 5 + 2·2 = 9.
    return b.TextRechtsOben(QString::number(5 + 2 * (i - 22)), 11);
  }
  if (i == 29) return b.Noten(render::PausenCodes(4)).Notenlinie();
  if (i == 30) return b.Noten(render::FermateCodes());
  if (i >= 31 && i <= 37) return Dynamik(i - 31);
  if (i == 38) {
    b.Noten(NotenCodes(8)).Notenlinie();
    const QRectF r = b.Grenzen();
    return b.Rechteck(r.right() + 3, r.top(), 1, r.height());
  }
  if (i == 39) return b.Noten(render::AkzentCodes());
  if (i == 40) return b.Noten(render::KopfCodes(2, 0, 0)).Notenlinie().TextRechtsOben(QStringLiteral("?"), 14);
  return b;
}

Bild KleineNoteBild(int i) {
  Bild b;
  // Small notes are drawn at 0.7 size. Button 0 adds an arrow to the left, 3..5 carry zero to two
  // dots, 6 and 7 kinds 0 and 1, and 8..14 the dynamics.
  if (i == 0) return b.Noten(NotenCodes(8), 0, 0.7).Notenlinie().TextLinks(QStringLiteral("\u2190"), 14);
  if (i == 1) return b.Noten(NotenCodes(4), 0, 0.7).Notenlinie();
  if (i == 2) return b.Noten(NotenCodes(8), 0, 0.7).Notenlinie();
  if (i >= 3 && i <= 5) return b.Noten(NotenCodes(8, 0, i - 3), 0, 0.7).Notenlinie();
  if (i == 6 || i == 7) return b.Noten(NotenCodes(8, i - 6), 0, 0.7).Notenlinie();
  if (i >= 8 && i <= 14) return Dynamik(i - 8);
  return b;
}

Bild TaktBild(int i) {
  Bild b;
  // The numerator's baseline is at y -4 and the denominator's at y 32; a vertical stroke at x -12
  // is optional.
  auto taktart = [&](const char* z, const char* n, bool mitStrich) {
    b.Text(QString::fromLatin1(z), 0, -4, 40).Text(QString::fromLatin1(n), 0, 32, 40);
    if (mitStrich) b.Rechteck(-12, -30, 3, 66);
    return b;
  };
  switch (i) {
    case 0:
      return taktart("4", "4", false);
    case 1:
      return taktart("3", "8", true);
    case 2:
      return b.Noten(NotenCodes(4)).TextRechtsOben(QStringLiteral("="), 14);
    case 3:
    case 4:
    case 5:
      // Buttons 3..5 draw the bar's start kinds 0..2, and 6..8 draw the same kinds mirrored for
      // its end.
      return Taktstrich(i - 3, false);
    case 6:
    case 7:
    case 8:
      return Taktstrich(i - 6, true);
    case 9:
    case 10:
      b.Rechteck(0, -40, 3, 30).Rechteck(0, -40, 60, 3);
      return b.Text(QString::fromLatin1(i == 9 ? "1." : "2."), 8, -12, 30);
    case 11:
      b.Rechteck(-36, -30, 3, 60).Rechteck(33, -30, 3, 60).Rechteck(-22, -1.5, 44, 3);
      return b.Dreieck({-22, -8}, {-22, 8}, {-32, 0}).Dreieck({22, -8}, {22, 8}, {32, 0});
    default:
      return b;
  }
}

}  // namespace

namespace {

// A picture is built on its first request and then kept for the rest of the run, keyed by group
// and index.
QPainterPath BildPfad(KnopfGruppe g, int i) {
  // Built once per button kind; the font does not change while the program runs.
  static std::map<std::pair<int, int>, QPainterPath> bilder;
  const auto schlüssel = std::pair{static_cast<int>(g), i};
  auto it = bilder.find(schlüssel);
  if (it != bilder.end()) return it->second;
  const Bild b = g == KnopfGruppe::GrosseNote   ? GrosseNoteBild(i)
                 : g == KnopfGruppe::KleineNote ? KleineNoteBild(i)
                                                : TaktBild(i);
  return bilder.emplace(schlüssel, b.Pfad()).first->second;
}

// The order of the buttons in the bar; -1 is a gap.
const std::vector<int> kReihenfolge[3] = {
    {3,  4,  40, -1, 5,  6,  7,  8,  9,  10, -1, 0,  1,  2,  -1, 11, 12, 13, -1, 29, -1, 21, -1, 22, 23, 24, 25,
     26, 27, 28, -1, 14, -1, 15, 16, 17, 18, 19, 20, -1, 38, -1, 31, 32, 33, 34, 35, 36, 37, -1, 39, -1, 30},
    {0, -1, 1, 2, -1, 3, 4, 5, -1, 6, 7, -1, 8, 9, 10, 11, 12, 13, 14},
    {0, 1, -1, 2, -1, 9, 10, -1, 11, -1, 3, 4, 5, -1, 6, 7, 8},
};
// Tool tip text of button 0 and caption of each group.
constexpr int kErsterTipp[3] = {1, 81, 100};
constexpr int kBeschriftung[3] = {788, 801, 895};
// Sizes in 1/1440 inch.
constexpr int kKnopf = 360, kAbstand = 30;

}  // namespace

// ---- one button ----

BildKnopf::BildKnopf(KnopfGruppe gruppe, int index, QWidget* eltern) : QWidget(eltern), gruppe_(gruppe), index_(index) {
  static const char* const namen[] = {"imgGrosseNote", "imgKleineNote", "imgTakt"};
  // The name joins the group prefix and the index, for example "imgTakt11".
  setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(namen[static_cast<int>(gruppe)])).arg(index));
  setAttribute(Qt::WA_Hover);
}

void BildKnopf::Setzen(bool gedrückt) {
  // Both states are set together, so a later release restores the shown state to this committed
  // value.
  gedrückt_ = ansicht_ = gedrückt;
  update();
}

void BildKnopf::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPalette& farben = palette();
  // Released: raised with a light top-left edge; pressed: sunken and tinted with the highlight.
  QColor grund = farben.button().color();
  // A pressed button blends the button colour with the highlight at 3:2, so a red channel of 240
  // and 0 gives 144.
  if (ansicht_) {
    const QColor h = farben.highlight().color();
    grund = QColor((grund.red() * 3 + h.red() * 2) / 5, (grund.green() * 3 + h.green() * 2) / 5,
                   (grund.blue() * 3 + h.blue() * 2) / 5);
  }
  p.fillRect(r, grund);
  const QColor hell = farben.light().color(), dunkel = farben.dark().color();
  p.setPen(QPen(ansicht_ ? dunkel : hell, 1));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QPen(ansicht_ ? hell : dunkel, 1));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());

  const QPainterPath bild = BildPfad(gruppe_, index_);
  const QRectF grenzen = bild.boundingRect();
  if (grenzen.isEmpty()) return;
  // The margin is 12 % of the width, but at least 2 px. A pressed picture moves 1 px down and to
  // the right.
  const double rand = std::max(2.0, width() * 0.12);
  const QRectF ziel = r.adjusted(rand, rand, -rand, -rand).translated(ansicht_ ? 1 : 0, ansicht_ ? 1 : 0);
  // Small signs (a dot, an accent) at the scale of a quarter note, larger pictures as they fit.
  static const double notenHöhe = std::max(1.0, BildPfad(KnopfGruppe::GrosseNote, 7).boundingRect().height());
  const double massstab =
      std::min({ziel.width() / grenzen.width(), ziel.height() / grenzen.height(), ziel.height() / notenHöhe});
  p.translate(ziel.center());
  p.scale(massstab, massstab);
  p.translate(-grenzen.center());
  // A disabled button draws its picture in the mid colour.
  const QBrush farbe = isEnabled() ? farben.windowText() : farben.mid();
  p.fillPath(bild, farbe);
  // Stems and staff lines come out thinner than a pixel at button size: a fine outline keeps
  // them black instead of a faint grey.
  p.strokePath(bild, QPen(farbe, 0.5 / massstab));
}

void BildKnopf::mousePressEvent(QMouseEvent* ereignis) {
  // Only the left button presses. gedrückt_ is not touched; only the shown state changes.
  if (ereignis->button() != Qt::LeftButton) return;
  gehalten_ = true;
  ansicht_ = true;
  update();
}

void BildKnopf::mouseMoveEvent(QMouseEvent* ereignis) {
  if (!gehalten_ || !(ereignis->buttons() & Qt::LeftButton)) return;
  const bool innen = rect().contains(ereignis->position().toPoint());
  // While the button is held, leaving it shows it released and coming back shows it pressed again.
  if (innen != ansicht_) {
    ansicht_ = innen;
    update();
  }
}

void BildKnopf::mouseReleaseEvent(QMouseEvent* ereignis) {
  if (ereignis->button() != Qt::LeftButton || !gehalten_) return;
  gehalten_ = false;
  ansicht_ = gedrückt_;
  update();
  // The press counts only when released inside the button. The committed state does not change
  // here; the receiver sets it through Setzen.
  if (rect().contains(ereignis->position().toPoint()) && geklickt) geklickt(*this);
}

// ---- the bar ----

NotenToolbar::NotenToolbar(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("picToolbarNote"));
  static const char* const namen[] = {"lblGrosseNote", "lblKleineNote", "lblTakt"};
  for (int g = 0; g < 3; ++g) {
    labels_[g] = new QLabel(this);
    labels_[g]->setObjectName(QString::fromLatin1(namen[g]));
    for (int i = 0; i < kAnzahl[g]; ++i) {
      auto* knopf = new BildKnopf(static_cast<KnopfGruppe>(g), i, this);
      // Every button reports through this one callback, logged with its object name and index.
      knopf->geklickt = [this](BildKnopf& k) {
        base::LogAufruf(std::string(k.objectName().toStdString()) + "_MouseUp", k.index());
        if (geklickt) geklickt(k.gruppe(), k.index());
      };
      knöpfe_[g].push_back(knopf);
    }
  }
  // The height is fixed vertically by ArrangeNotenToolbar, not by a layout.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  InitTexte();
}

BildKnopf* NotenToolbar::Knopf(KnopfGruppe g, int index) const {
  const auto& liste = knöpfe_[static_cast<int>(g)];
  // Out of range gives nullptr, which Gedrückt and Button both accept as "no button".
  return index >= 0 && index < static_cast<int>(liste.size()) ? liste[index] : nullptr;
}

bool NotenToolbar::Gedrückt(KnopfGruppe g, int index) const {
  const BildKnopf* k = Knopf(g, index);
  return k && k->gedrückt();
}

void NotenToolbar::SetButtonGruppe(KnopfGruppe g, int index, int von, int bis) {
  // When index lies outside von..bis, the whole range is left unchanged. Otherwise exactly one
  // button of the range is pressed. For example, three dots ask for button 14 in 11..13, and
  // nothing changes.
  if (index < von || index > bis) return;
  for (int i = von; i <= bis; ++i) Button(g, i, i == index);
}

void NotenToolbar::LöscheButtonGruppe(KnopfGruppe g, int von, int bis) {
  for (int i = von; i <= bis; ++i) Button(g, i, false);
}

void NotenToolbar::Button(KnopfGruppe g, int index, bool gedrückt) {
  if (BildKnopf* k = Knopf(g, index)) k->Setzen(gedrückt);
}

void NotenToolbar::ToogleButton(KnopfGruppe g, int index, int p) {
  // The button toggles only when index equals p.
  if (index == p) Button(g, index, !Gedrückt(g, index));
}

void NotenToolbar::AllesLösen() {
  for (int g = 0; g < 3; ++g) LöscheButtonGruppe(static_cast<KnopfGruppe>(g), 0, kAnzahl[g] - 1);
}

// ---- refresh from the current notes and bar ----

void NotenToolbar::SetzenArt(int art, bool gleich) {
  if (!gleich) return LöscheButtonGruppeGrosseNote(0, 2);
  // If the notes agree but art lies outside 0..2, the group keeps its previous state.
  if (art >= 0 && art <= 2) SetButtonGruppeGrosseNote(art, 0, 2);
}

void NotenToolbar::SetzenSeite(int seite, bool gleich) {
  if (!gleich) return LöscheButtonGruppeGrosseNote(3, 4);
  // Sides 1 and 2 press button 4, and -1 and -2 press button 3. Any other side leaves both as they
  // were.
  if (seite == 1 || seite == 2) SetButtonGruppeGrosseNote(4, 3, 4);
  if (seite == -1 || seite == -2) SetButtonGruppeGrosseNote(3, 3, 4);
}

void NotenToolbar::SetzenNotenWert(int nenner, bool gleich) {
  if (!gleich) return LöscheButtonGruppeGrosseNote(5, 10);
  // For example, nenner 8 matches i = 3 and presses button 8. A value that is not a power of two
  // from 1 to 32 changes nothing.
  for (int i = 0; i <= 5; ++i)
    if (nenner == 1 << i) SetButtonGruppeGrosseNote(5 + i, 5, 10);
}

void NotenToolbar::SetzenPunkte(int punkte, bool gleich) {
  if (!gleich) return LöscheButtonGruppeGrosseNote(11, 13);
  SetButtonGruppeGrosseNote(11 + punkte, 11, 13);
}

void NotenToolbar::SetzenRufVorschläge(int vorschlaege, int rollen, bool gleich) {
  if (!gleich) {
    LöscheButtonGruppeGrosseNote(15, 20);
    LöscheButtonGruppeGrosseNote(22, 28);
    return;
  }
  // Grace notes win over the Ruf: when there are any, the Ruf group is released.
  if (vorschlaege >= 1) {
    SetButtonGruppeGrosseNote(14 + vorschlaege, 15, 20);
    LöscheButtonGruppeGrosseNote(22, 28);
    return;
  }
  LöscheButtonGruppeGrosseNote(15, 20);
  // An even rollen value from 4 to 14 maps to buttons 22..27 (8 gives 24), 16 or more presses 28,
  // and anything else releases the group.
  if (rollen >= 4 && rollen <= 14 && rollen % 2 == 0)
    SetButtonGruppeGrosseNote(22 + (rollen - 4) / 2, 22, 28);
  else if (rollen >= 16)
    SetButtonGruppeGrosseNote(28, 22, 28);
  else
    LöscheButtonGruppeGrosseNote(22, 28);
}

// Each single button is pressed only when its value is true and the same for all current notes.
void NotenToolbar::SetzenVorschlägeGebunden(bool gebunden, bool gleich) { ButtonGrosseNote(14, gebunden && gleich); }
void NotenToolbar::SetzenPause(bool pause, bool gleich) { ButtonGrosseNote(29, pause && gleich); }
void NotenToolbar::SetzenFermate(bool fermate, bool gleich) { ButtonGrosseNote(30, fermate && gleich); }
void NotenToolbar::SetzenAuftakt(bool auftakt, bool gleich) { ButtonGrosseNote(38, auftakt && gleich); }
void NotenToolbar::SetzenBetont(bool betont, bool gleich) { ButtonGrosseNote(39, betont && gleich); }

namespace {
// 0 for none ("" or text 32), 1..6 for "pp".."ff"; -1 for anything else.
int DynamikIndex(const std::string& dynamik) {
  if (dynamik.empty() || dynamik == texts::GetText(32)) return 0;
  for (int i = 1; i <= 6; ++i)
    if (dynamik == kDynamik[i]) return i;
  return -1;
}
}  // namespace

void NotenToolbar::SetzenDynamik(const std::string& dynamik, bool gleich) {
  const int i = DynamikIndex(dynamik);
  // A dynamic that is not in the table releases the whole group, just as differing values do.
  if (!gleich || i < 0) return LöscheButtonGruppeGrosseNote(31, 37);
  SetButtonGruppeGrosseNote(31 + i, 31, 37);
}

void NotenToolbar::SetzenWertKleineNote(int nenner_klein, int punkte_klein, int schlepp_klein, bool gleich) {
  // Button 21 shows whether the current notes carry a small note.
  ButtonGrosseNote(21, gleich && nenner_klein != 0);
  if (!gleich || nenner_klein == 0) {
    LöscheButtonGruppeKleineNote(1, 7);
    return;
  }
  // A small-note value other than 4 or 8 leaves buttons 1 and 2 as they were.
  if (nenner_klein == 4) SetButtonGruppeKleineNote(1, 1, 2);
  if (nenner_klein == 8) SetButtonGruppeKleineNote(2, 1, 2);
  SetButtonGruppeKleineNote(3 + punkte_klein, 3, 5);
  // schlepp_klein 1 presses button 7; any other value presses 6.
  SetButtonGruppeKleineNote(schlepp_klein == 1 ? 7 : 6, 6, 7);
}

void NotenToolbar::SetzenDynamikKlein(const std::string& dynamik, bool gleich) {
  const int i = DynamikIndex(dynamik);
  if (!gleich || i < 0) return LöscheButtonGruppeKleineNote(8, 14);
  SetButtonGruppeKleineNote(8 + i, 8, 14);
}

void NotenToolbar::SetzenVorigeLinie(bool vorigeLinie, bool gleich) { ButtonKleineNote(0, vorigeLinie && gleich); }

void NotenToolbar::SetzenTakt(bool taAnzeigen, bool taBool, bool tempoBool, int ausgang, int beginn, int ende,
                              bool breiteBool, int breite) {
  base::LogAufruf("SetzenTakt", taAnzeigen, taBool, tempoBool, ausgang, beginn, ende, breiteBool, breite);
  // beginn and ende (0..2) select within 3..5 and 6..8, and values out of range leave those ranges
  // unchanged. ausgang 1 and 2 press buttons 9 and 10.
  ButtonTakt(0, taAnzeigen);
  ButtonTakt(1, taBool);
  ButtonTakt(2, tempoBool);
  ButtonTakt(9, ausgang == 1);
  ButtonTakt(10, ausgang == 2);
  SetButtonGruppeTakt(3 + beginn, 3, 5);
  SetButtonGruppeTakt(6 + ende, 6, 8);
  ButtonTakt(11, breiteBool);
}

// ---- texts and layout ----

void NotenToolbar::InitTexte() {
  for (int g = 0; g < 3; ++g) {
    labels_[g]->setText(Q(texts::GetText(kBeschriftung[g])));
    labels_[g]->adjustSize();
    // The tooltip text is number kErsterTipp[g] + index, so bar button 11 takes text 111.
    for (BildKnopf* k : knöpfe_[g]) k->setToolTip(Q(texts::GetText(kErsterTipp[g] + k->index())));
  }
  // The new label widths move the buttons, so the bar is arranged again.
  ArrangeNotenToolbar();
}

int NotenToolbar::Pixel(int twips) const {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // Twips are rounded to pixels, with no less than 1. At 96 dpi a button of 360 twips becomes 24
  // px and a gap of 30 becomes 2 px; a dpi of 0 counts as 96.
  return std::max(1, (twips * dpi + 720) / 1440);
}

// One pass serves both measuring (setzen false) and placing. The groups follow one another in a
// single flow, each with its label first and then its buttons, and every -1 entry adds a gap. The
// result is the bottom of the last row plus one gap.
int NotenToolbar::Anordnen(int breite, bool setzen) const {
  const int knopf = Pixel(kKnopf), abstand = Pixel(kAbstand);
  const QFontMetrics masse(font());
  int links = 0, oben = abstand;
  for (int g = 0; g < 3; ++g) {
    const int labelBreite = masse.horizontalAdvance(QStringLiteral(" ") + labels_[g]->text());
    const int labelLinks = links + Pixel(60);
    if (setzen) {
      labels_[g]->setGeometry(labelLinks, oben + (knopf - masse.height()) / 2, labelBreite, masse.height());
    }
    // A label takes its text width plus 120 twips, with 60 of them to its left.
    links += Pixel(120) + labelBreite;
    for (int i : kReihenfolge[g]) {
      if (i < 0) {
        links += abstand;
        continue;
      }
      // A button that would end past breite - abstand starts a new row, unless it is already at
      // the left edge. For example, with breite 300 at 96 dpi, a button at 280 would end at 304 >
      // 298 and moves to a new row at 2.
      if (links + knopf > breite - abstand && links > abstand) {
        oben += knopf + abstand;
        links = abstand;
      }
      if (setzen) knöpfe_[g][i]->setGeometry(links, oben, knopf, knopf);
      links += knopf;
    }
  }
  return oben + knopf + abstand;
}

int NotenToolbar::HöheFür(int breite) const { return Anordnen(breite, false); }

void NotenToolbar::ArrangeNotenToolbar() {
  base::LogAufruf("ArrangeNotenToolbar");
  const int höhe = Anordnen(width(), true);
  // The height is set only when it differs, so a resize that keeps the height does not set it
  // again.
  if (height() != höhe || minimumHeight() != höhe) setFixedHeight(höhe);
}

QSize NotenToolbar::sizeHint() const {
  // Before the first layout the width may be small, so the hint assumes at least 400 px.
  const int breite = std::max(width(), 400);
  return {breite, HöheFür(breite)};
}

void NotenToolbar::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  // Row breaks depend on the width, so every resize arranges the bar again.
  ArrangeNotenToolbar();
}

}  // namespace forms
