#pragma once
// The page drawn onto any paint device: printers, the images of the picture exports.

#include <QImage>
#include <QSize>

#include "dokument/dokument.h"

class QPaintDevice;

namespace render {

// Screen pixels per inch of a page at 100 %.
inline constexpr double kBildschirmDpi = 96;
// Device pixels per inch of the vector pictures (SVG, PDF).
inline constexpr int kVektorDpi = 600;

// Pixels of the page at zoomFaktor (1 = 100 %): page mm x zoom x 96 / 25.4, rounded.
QSize BildGrösse(const model::Komposition& k, double zoomFaktor);

// The page with drucken set on a device it fills (gerät.width() x gerät.height() pixels); on a
// printer (ausgabeModus 1) as far as it can at one scale, from the top left. ausgabeModus 2 for
// pictures. Point sizes follow the device's pixels per inch
// of the page, so text keeps its size relative to the notes. False when the device cannot be
// painted on.
bool SeiteAufGerätZeichnen(dokument::Dokument& d, QPaintDevice& gerät, int ausgabeModus, bool textAlsPfad = false);

// The page as a white image at zoomFaktor.
QImage SeitenBild(dokument::Dokument& d, double zoomFaktor);

}  // namespace render
