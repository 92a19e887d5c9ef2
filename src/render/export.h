#pragma once
// Pictures of the page: bitmap and PNG at a zoom, enhanced metafile, SVG and PDF (vector, the
// composition's page size), and the page drawn onto any paint device (printers).

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

#include "dokument/dokument.h"

class QPaintDevice;

namespace render {

// Screen pixels per inch of a page at 100 %.
inline constexpr double kBildschirmDpi = 96;
// Device pixels per inch of the vector pictures (SVG, PDF).
inline constexpr int kVektorDpi = 600;

// Pixels of the page at zoomFaktor (1 = 100 %): page mm x zoom x 96 / 25.4, rounded.
QSize BildGröße(const model::Komposition& k, double zoomFaktor);

// The page with drucken set on a device it fills (gerät.width() x gerät.height() pixels).
// ausgabeModus 1 for a printer, 2 for pictures. Point sizes follow the device's pixels per inch
// of the page, so text keeps its size relative to the notes. False when the device cannot be
// painted on.
bool SeiteAufGerätZeichnen(dokument::Dokument& d, QPaintDevice& gerät, int ausgabeModus, bool textAlsPfad = false);

// The page as a white image at zoomFaktor.
QImage SeitenBild(dokument::Dokument& d, double zoomFaktor);

// Writes the picture; with fragen an existing file is replaced only after text 217 was
// answered Yes. False when nothing was written.
bool ExportToBMP(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen);
bool ExportToPNG(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen);
bool ExportToSVG(dokument::Dokument& d, const std::string& filename, bool fragen);
bool ExportToPDF(dokument::Dokument& d, const std::string& filename, bool fragen);
// The metafile replaces an existing file without asking.
bool ExportToEMF(dokument::Dokument& d, const std::string& filename);

enum class ExportErgebnis { Geschrieben, NichtGeschrieben, UnbekannteEndung };
using MidiExport = std::function<bool(dokument::Dokument&, const std::string&)>;
// Chooses the export by the name's last four characters, case-sensitive: ".bmp", ".png",
// ".emf", ".svg", ".pdf", and ".mid" when a MIDI export is given.
ExportErgebnis ExportFile(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen,
                          const MidiExport& midiExport = {});

}  // namespace render
