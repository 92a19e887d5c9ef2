/*
 * Scales the document's page to the zoom and the image's resolution, then hands the renderer a
 * drawing surface that is clipped to the sheet and shifted by the scroll offset. Printing and
 * export go straight to the renderer's device function.
 */
#include "app/forms/seiten_zeichner.h"

#include <algorithm>

#include "base/zahlen.h"
#include "render/geraet.h"
#include "render/qt_zeichenflaeche.h"
#include "render/seite_zeichnen.h"

namespace forms {

void SeiteInhaltZeichnen(dokument::Dokument& d, QImage& bild, double zoomFaktor, QPointF seitenOffsetMm,
                         QRect streifen) {
  const model::Komposition& k = d.komposition;
  // Pixels per page millimetre are dots per metre / 1000 times the zoom: 3780 dots/m at zoom 1
  // gives 3.78 px/mm.
  const double proMmX = zoomFaktor * bild.dotsPerMeterX() / 1000.0;
  const double proMmY = zoomFaktor * bild.dotsPerMeterY() / 1000.0;
  // A zero or negative scale or paper size leaves the image untouched, and the stored zoom is not
  // updated either.
  if (proMmX <= 0 || proMmY <= 0 || k.PapierBreite <= 0 || k.PapierHöhe <= 0) return;
  d.ansicht.zoomFaktor = zoomFaktor;
  // The picture area is the whole page at the zoom; the image shows the part from the offset.
  render::QtZeichenfläche::Einstellungen e;
  // With offset (-10, 0) mm at 3.78 px/mm the origin is (-38, 0), so the sheet starts 38 pixels
  // into the image.
  e.ursprung = QPoint(base::RundeZu<int>(seitenOffsetMm.x() * proMmX), base::RundeZu<int>(seitenOffsetMm.y() * proMmY));
  e.seiteBeschneiden = true;
  e.streifen = streifen;
  // Kept at least 1 pixel, so a tiny zoom still gives a surface with an area.
  const double breite = std::max(1, base::RundeZu<int>(k.PapierBreite * proMmX));
  const double höhe = std::max(1, base::RundeZu<int>(k.PapierHöhe * proMmY));
  // Dots per inch come from dots per metre times 0.0254: 3780 gives 96.
  const int logPixelsY = std::max(1, base::RundeZu<int>(bild.dotsPerMeterY() * 0.0254));
  render::QtZeichenfläche f(bild, layout::kBildschirm, k.PapierBreite, k.PapierHöhe, breite, höhe, logPixelsY, e);
  if (f.Aktiv()) render::ZeichneSeite(d, f);
}

bool SeiteAufGerätZeichnen(dokument::Dokument& d, QPaintDevice& gerät, int ausgabeModus) {
  return render::SeiteAufGerätZeichnen(d, gerät, ausgabeModus);
}

}  // namespace forms
