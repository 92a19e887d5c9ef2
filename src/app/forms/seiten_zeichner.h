#pragma once
// Call points for the page drawing of the rendering subsystem. The document window draws the
// grey workspace and the white sheet with its border; these functions add the page's contents.

#include <QImage>
#include <QPointF>
#include <QRect>

#include "dokument/dokument.h"

class QPaintDevice;

namespace forms {

// Screen: bild is the backing image of the visible viewport. Its pixel (0, 0) shows the page
// point seitenOffsetMm (page mm, may be negative: the sheet starts inside the viewport); a page
// millimetre is zoomFaktor * bild.dotsPerMeterX() / 1000 pixels. Content outside the sheet
// (0..PapierBreite, 0..PapierHöhe) must not be drawn.
// With a strip (image pixels), only the strip is painted and only what reaches it is drawn.
void SeiteInhaltZeichnen(dokument::Dokument& d, QImage& bild, double zoomFaktor, QPointF seitenOffsetMm,
                         QRect streifen = {});

// Printing and picture export (drucken set): the whole page, PapierBreite x PapierHöhe mm,
// fills the device (gerät.width() x gerät.height() pixels; a printer's printable area).
// ausgabeModus is 1 for a printer, 2 for a picture (bitmap, PNG, SVG, PDF). The function opens
// and closes its own painter on the device (for a printer that is one print job). False when
// the device cannot be painted on (the caller reports the error).
bool SeiteAufGerätZeichnen(dokument::Dokument& d, QPaintDevice& gerät, int ausgabeModus);

}  // namespace forms
