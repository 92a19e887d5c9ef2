#pragma once
// Picture export of the page (the editor's): bitmap and PNG at a zoom, enhanced metafile, SVG
// and PDF (vector, the composition's page size).

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

#include "dokument/dokument.h"
#include "render/geraet.h"

namespace render {

// Every export builds the whole file in memory first and writes it through base::DateiErsetzen:
// an existing file is replaced only by a complete one, and a write error (full disk, a
// write-protected target) shows text 208 and returns false with the old file untouched.

// Writes the picture; with fragen an existing file is replaced only after text 217 was
// answered Yes. False when nothing was written.
bool ExportToBMP(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen);
bool ExportToPNG(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen);
bool ExportToSVG(dokument::Dokument& d, const std::string& filename, bool fragen);
bool ExportToPDF(dokument::Dokument& d, const std::string& filename, bool fragen);
// The metafile replaces an existing file without asking.
bool ExportToEMF(dokument::Dokument& d, const std::string& filename);

// The bytes of each kind of file, checked complete; nullopt when they could not be made.
std::optional<std::string> BildDaten(const QImage& bild, const char* format);  // "BMP", "PNG"
std::optional<std::string> SvgDaten(dokument::Dokument& d);
std::optional<std::string> PdfDaten(dokument::Dokument& d, const std::string& erzeuger);
std::optional<std::string> EmfDaten(dokument::Dokument& d);
// An image saved as BMP or PNG through the safe replacement (text 208 on a write error).
bool BildSpeichern(const QImage& bild, const std::string& filename, const char* format);

enum class ExportErgebnis { Geschrieben, NichtGeschrieben, UnbekannteEndung };
using MidiExport = std::function<bool(dokument::Dokument&, const std::string&)>;
// Chooses the export by the name's last four characters, case-sensitive: ".bmp", ".png",
// ".emf", ".svg", ".pdf", and ".mid" when a MIDI export is given.
ExportErgebnis ExportFile(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen,
                          const MidiExport& midiExport = {});

}  // namespace render
