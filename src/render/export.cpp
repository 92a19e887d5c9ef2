#include "render/export.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <string_view>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/sicher_schreiben.h"
#include "base/zahlen.h"
#include "render/emf_zeichenflaeche.h"
#include "render/qt_zeichenflaeche.h"
#include "render/seite_zeichnen.h"
#include "texts/meldungen.h"

namespace render {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// False when the person does not want an existing file replaced.
bool Überschreiben(const std::string& filename, bool fragen) {
  if (!fragen || !QFileInfo::exists(Q(filename))) return true;
  return texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) == base::Antwort::Ja;
}

// PNG stays lossless and is written fast: zlib's fastest level (Qt maps the qualities 80..89 to
// level 1; its default, level 6, took half the time of a command-line export for a third
// smaller files).
constexpr int kPngQualität = 85;

// A page drawn in greys alone (every pixel R = G = B: black, the boxes' dark grey, grey edges)
// as an 8-bit grey picture: the same pixels in a third of the data to filter and compress.
// Any other picture (the red marks of an unfinished beat) is left as it is.
QImage PngBild(const QImage& bild) {
  if (bild.format() != QImage::Format_RGB32) return bild;
  QImage grau(bild.size(), QImage::Format_Grayscale8);
  if (grau.isNull()) return bild;
  for (int y = 0; y < bild.height(); ++y) {
    const QRgb* ein = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
    uchar* aus = grau.scanLine(y);
    for (int x = 0; x < bild.width(); ++x) {
      const QRgb p = ein[x];
      if (qRed(p) != qBlue(p) || qGreen(p) != qBlue(p)) return bild;
      aus[x] = static_cast<uchar>(qBlue(p));
    }
  }
  grau.setDotsPerMeterX(bild.dotsPerMeterX());
  grau.setDotsPerMeterY(bild.dotsPerMeterY());
  return grau;
}

QSize VektorGrösse(const model::Komposition& k) {
  return {std::max(1, base::RundeZu<int>(k.PapierBreite / 25.4 * kVektorDpi)),
          std::max(1, base::RundeZu<int>(k.PapierHöhe / 25.4 * kVektorDpi))};
}

// The finished picture goes to the file through the safe replacement of the compositions: a
// temporary file in the target's folder, renamed over the target once every byte is on disk.
// A write error shows text 208 and leaves an existing file as it was.
bool Ablegen(const std::string& filename, std::string_view bytes) {
  if (std::optional<base::SchreibFehler> f = base::DateiErsetzen(filename, bytes)) {
    texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {}, {f->nummer, f->beschreibung});
    return false;
  }
  return true;
}

std::string_view Sicht(const QByteArray& a) { return {a.constData(), static_cast<std::size_t>(a.size())}; }

}  // namespace

std::optional<std::string> BildDaten(const QImage& bild, const char* format) {
  if (bild.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer puffer(&bytes);
  if (!puffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter schreiber(&puffer, format);
  const bool png = std::string_view(format) == "PNG";
  if (png) schreiber.setQuality(kPngQualität);
  if (!schreiber.write(png ? PngBild(bild) : bild)) return std::nullopt;
  puffer.close();
  if (bytes.isEmpty()) return std::nullopt;
  return std::string(Sicht(bytes));
}

bool BildSpeichern(const QImage& bild, const std::string& filename, const char* format) {
  const std::optional<std::string> bytes = BildDaten(bild, format);
  return bytes && Ablegen(filename, *bytes);
}

namespace {

bool BildExport(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen,
                const char* format) {
  base::LogAufruf(std::string("ExportTo") + format, filename);
  if (!Überschreiben(filename, fragen)) return false;
  QImage bild;
  {
    base::Sanduhr sanduhr;
    bild = SeitenBild(d, zoomFaktor);
  }
  return BildSpeichern(bild, filename, format);
}

}  // namespace

bool ExportToBMP(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen) {
  return BildExport(d, filename, zoomFaktor, fragen, "BMP");
}

bool ExportToPNG(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen) {
  return BildExport(d, filename, zoomFaktor, fragen, "PNG");
}

std::optional<std::string> SvgDaten(dokument::Dokument& d) {
  const QSize grösse = VektorGrösse(d.komposition);
  QByteArray bytes;
  QBuffer puffer(&bytes);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    svg.setResolution(kVektorDpi);
    svg.setSize(grösse);
    svg.setViewBox(QRect(QPoint(0, 0), grösse));
    svg.setTitle(Q(d.titel));
    svg.setDescription(QStringLiteral("Korvalin SVG-Export"));
    // Outlines: the picture shows the same without the notation font installed.
    if (!SeiteAufGerätZeichnen(d, svg, layout::kBildschirm, true)) return std::nullopt;
  }
  // Complete: the document element is closed.
  if (!bytes.trimmed().endsWith("</svg>")) return std::nullopt;
  return std::string(Sicht(bytes));
}

std::optional<std::string> PdfDaten(dokument::Dokument& d, const std::string& erzeuger) {
  const double b = d.komposition.PapierBreite, h = d.komposition.PapierHöhe;
  QByteArray bytes;
  QBuffer puffer(&bytes);
  if (!puffer.open(QIODevice::WriteOnly)) return std::nullopt;
  {
    QPdfWriter pdf(&puffer);
    pdf.setResolution(kVektorDpi);
    const QPageSize grösse(QSizeF(std::min(b, h), std::max(b, h)), QPageSize::Millimeter, QString(),
                           QPageSize::ExactMatch);
    pdf.setPageLayout(
        QPageLayout(grösse, b > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(Q(d.titel));
    pdf.setCreator(Q(erzeuger));
    if (!SeiteAufGerätZeichnen(d, pdf, layout::kBildschirm)) return std::nullopt;
  }
  // Complete: the trailer's end mark.
  if (!bytes.trimmed().endsWith("%%EOF")) return std::nullopt;
  return std::string(Sicht(bytes));
}

std::optional<std::string> EmfDaten(dokument::Dokument& d) {
  EmfZeichenfläche f("Korvalin EMF-Export", d.komposition.PapierBreite, d.komposition.PapierHöhe,
                     [](std::string_view text, const Schrift& s) { return gemeinsameSchriften().Mass(text, s); });
  if (!f.Aktiv()) return std::nullopt;
  ZeichneSeiteInhalt(d, f);
  return f.Schliessen();
}

bool ExportToSVG(dokument::Dokument& d, const std::string& filename, bool fragen) {
  base::LogAufruf("ExportToSVG", filename);
  if (!Überschreiben(filename, fragen)) return false;
  base::Sanduhr sanduhr;
  const std::optional<std::string> bytes = SvgDaten(d);
  return bytes && Ablegen(filename, *bytes);
}

bool ExportToPDF(dokument::Dokument& d, const std::string& filename, bool fragen) {
  base::LogAufruf("ExportToPDF", filename);
  if (!Überschreiben(filename, fragen)) return false;
  base::Sanduhr sanduhr;
  const std::optional<std::string> bytes = PdfDaten(d, "Korvalin");
  return bytes && Ablegen(filename, *bytes);
}

bool ExportToEMF(dokument::Dokument& d, const std::string& filename) {
  base::LogAufruf("ExportToEMF", filename);
  base::Sanduhr sanduhr;
  const std::optional<std::string> bytes = EmfDaten(d);
  return bytes && Ablegen(filename, *bytes);
}

ExportErgebnis ExportFile(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen,
                          const MidiExport& midiExport) {
  base::LogAufruf("ExportFile", filename);
  const std::string ende = filename.size() >= 4 ? filename.substr(filename.size() - 4) : filename;
  bool ok;
  if (ende == ".bmp")
    ok = ExportToBMP(d, filename, zoomFaktor, fragen);
  else if (ende == ".png")
    ok = ExportToPNG(d, filename, zoomFaktor, fragen);
  else if (ende == ".emf")
    ok = ExportToEMF(d, filename);
  else if (ende == ".svg")
    ok = ExportToSVG(d, filename, fragen);
  else if (ende == ".pdf")
    ok = ExportToPDF(d, filename, fragen);
  else if (ende == ".mid" && midiExport)
    ok = midiExport(d, filename);
  else
    return ExportErgebnis::UnbekannteEndung;
  return ok ? ExportErgebnis::Geschrieben : ExportErgebnis::NichtGeschrieben;
}

}  // namespace render
