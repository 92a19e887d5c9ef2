#pragma once
// Picture export of the page (the editor's): bitmap and PNG at a zoom, enhanced metafile, SVG
// and PDF (vector, the composition's page size).

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

#include "dokument/dokument.h"
#include "render/geraet.h"

namespace render {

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
