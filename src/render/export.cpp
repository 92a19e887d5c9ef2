#include "render/export.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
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

QSize VektorGröße(const model::Komposition& k) {
  return {std::max(1, base::RundeZu<int>(k.PapierBreite / 25.4 * kVektorDpi)),
          std::max(1, base::RundeZu<int>(k.PapierHöhe / 25.4 * kVektorDpi))};
}

bool BildExport(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen,
                const char* format) {
  base::LogAufruf(std::string("ExportTo") + format, filename);
  if (!Überschreiben(filename, fragen)) return false;
  QImage bild;
  {
    base::Sanduhr sanduhr;
    bild = SeitenBild(d, zoomFaktor);
  }
  return bild.save(Q(filename), format);
}

}  // namespace

bool ExportToBMP(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen) {
  return BildExport(d, filename, zoomFaktor, fragen, "BMP");
}

bool ExportToPNG(dokument::Dokument& d, const std::string& filename, double zoomFaktor, bool fragen) {
  return BildExport(d, filename, zoomFaktor, fragen, "PNG");
}

bool ExportToSVG(dokument::Dokument& d, const std::string& filename, bool fragen) {
  base::LogAufruf("ExportToSVG", filename);
  if (!Überschreiben(filename, fragen)) return false;
  base::Sanduhr sanduhr;
  const QSize größe = VektorGröße(d.komposition);
  {
    QSvgGenerator svg;
    svg.setFileName(Q(filename));
    svg.setResolution(kVektorDpi);
    svg.setSize(größe);
    svg.setViewBox(QRect(QPoint(0, 0), größe));
    svg.setTitle(Q(d.titel));
    svg.setDescription(QStringLiteral("Korvalin SVG-Export"));
    // Outlines: the picture shows the same without the notation font installed.
    if (!SeiteAufGerätZeichnen(d, svg, layout::kBildschirm, true)) return false;
  }
  return QFileInfo(Q(filename)).size() > 0;
}

bool ExportToPDF(dokument::Dokument& d, const std::string& filename, bool fragen) {
  base::LogAufruf("ExportToPDF", filename);
  if (!Überschreiben(filename, fragen)) return false;
  base::Sanduhr sanduhr;
  const double b = d.komposition.PapierBreite, h = d.komposition.PapierHöhe;
  {
    QPdfWriter pdf(Q(filename));
    pdf.setResolution(kVektorDpi);
    const QPageSize größe(QSizeF(std::min(b, h), std::max(b, h)), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    pdf.setPageLayout(
        QPageLayout(größe, b > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(Q(d.titel));
    pdf.setCreator(QStringLiteral("Korvalin"));
    if (!SeiteAufGerätZeichnen(d, pdf, layout::kBildschirm)) return false;
  }
  return QFileInfo(Q(filename)).size() > 0;
}

bool ExportToEMF(dokument::Dokument& d, const std::string& filename) {
  base::LogAufruf("ExportToEMF", filename);
  base::Sanduhr sanduhr;
  EmfZeichenfläche f(filename, "Korvalin EMF-Export", d.komposition.PapierBreite, d.komposition.PapierHöhe,
                     [](std::string_view text, const Schrift& s) { return gemeinsameSchriften().Maß(text, s); });
  if (!f.Aktiv()) return false;
  ZeichneSeiteInhalt(d, f);
  return f.Schließen();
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
