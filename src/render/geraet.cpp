#include "render/geraet.h"

#include <QImage>
#include <QPaintDevice>
#include <algorithm>

#include "base/zahlen.h"
#include "layout/seite.h"
#include "render/qt_zeichenflaeche.h"
#include "render/seite_zeichnen.h"

namespace render {

QSize BildGrösse(const model::Komposition& k, double zoomFaktor) {
  const double proMm = zoomFaktor * kBildschirmDpi / 25.4;
  return {std::max(1, base::RundeZu<int>(k.PapierBreite * proMm)),
          std::max(1, base::RundeZu<int>(k.PapierHöhe * proMm))};
}

bool SeiteAufGerätZeichnen(dokument::Dokument& d, QPaintDevice& gerät, int ausgabeModus, bool textAlsPfad) {
  const model::Komposition& k = d.komposition;
  double breite = gerät.width(), höhe = gerät.height();
  if (breite <= 0 || höhe <= 0 || k.PapierBreite <= 0 || k.PapierHöhe <= 0) return false;
  if (ausgabeModus == layout::kDrucker) {
    // The paper's printable area rarely has the page's proportions (a page set up as 200 x 106 mm
    // on A4): the page fills it as far as it can at one scale, from its top left corner, so that
    // the notes keep their shape.
    const double proMm = std::min(breite / k.PapierBreite, höhe / k.PapierHöhe);
    breite = k.PapierBreite * proMm;
    höhe = k.PapierHöhe * proMm;
  }
  const int logPixelsY = std::max(1, base::RundeZu<int>(höhe * 25.4 / k.PapierHöhe));
  QtZeichenfläche::Einstellungen einstellungen;
  einstellungen.textAlsPfad = textAlsPfad;
  QtZeichenfläche f(gerät, ausgabeModus, k.PapierBreite, k.PapierHöhe, breite, höhe, logPixelsY, einstellungen);
  if (!f.Aktiv()) return false;
  f.StiftFaktor = logPixelsY / 600.0;
  ZeichneSeiteInhalt(d, f);
  return f.Beenden();
}

QImage SeitenBild(dokument::Dokument& d, double zoomFaktor) {
  QImage bild(BildGrösse(d.komposition, zoomFaktor), QImage::Format_RGB32);
  const int proMeter = base::RundeZu<int>(zoomFaktor * kBildschirmDpi / 0.0254);
  bild.setDotsPerMeterX(proMeter);
  bild.setDotsPerMeterY(proMeter);
  bild.fill(Qt::white);
  SeiteAufGerätZeichnen(d, bild, layout::kBildschirm);
  return bild;
}

}  // namespace render
