/*
 * Maps the page onto the view window. zoom reads the zoom box text and picks a fixed percentage or
 * one of two fitting modes, then sets the picture area's origin (links, oben), its size in window
 * millimetres and the scroll bars' geometry. ScrollBarsBerechnen derives each bar's range and
 * steps from that size, and ScrollBarsPositionieren turns the origin into bar values. The Change
 * handlers turn values back into an origin, and scrollSperre stops that echo while positioning.
 * The mm/pixel functions convert per output mode, and LeserVerbinden hooks layout and page size
 * into the file reader.
 */
#include "layout/seite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/divers.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "files/haken.h"
#include "layout/notenlayout.h"
#include "texts/texte.h"

namespace layout {

namespace {

// CInt of a scroll-bar property: nearest, ties to even, limited to 1..32767.
int Begrenzt(double v) { return base::ValueTest(base::RundeZu<int>(v), 1, 32767); }

}  // namespace

// Skips blanks and tabs, then reads an optional sign, digits and an optional fraction, and needs
// at least one digit; only that prefix reaches strtod, so "85%" gives 85, "-.5x" gives -0.5, "1e3"
// gives 1, and "+" or a word gives 0.
double ZahlWert(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t anfang = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool ziffern = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ziffern = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ziffern = true;
  }
  if (!ziffern) return 0;
  return std::strtod(std::string(text.substr(anfang, i - anfang)).c_str(), nullptr);
}

ZoomArt ZoomArtVon(const std::string& cbZoomFaktor) {
  // The fitting modes are matched against the current language's texts; any other string, even one
  // without a number, counts as a percentage.
  if (cbZoomFaktor == texts::GetText(401)) return ZoomArt::GanzeSeite;
  if (cbZoomFaktor == texts::GetText(400)) return ZoomArt::Seitenbreite;
  return ZoomArt::Prozent;
}

std::array<std::string, 8> ZoomListe() {
  return {"400%", "200%", "150%", "100%", "50%", "25%", texts::GetText(400), texts::GetText(401)};
}

std::string ZoomEingabe(std::string_view getippt) {
  // Truncated before clamping: "33.9%" gives "33%", "10" gives "25%", and text without a number
  // reads 0 and gives "25%".
  double wert = std::trunc(ZahlWert(getippt));
  int prozent = static_cast<int>(std::clamp(wert, 25.0, 400.0));
  return std::to_string(prozent) + "%";
}

ZoomErgebnis zoom(SeitenAnsicht& a, const std::string& cbZoomFaktor, double papierBreite, double papierHöhe) {
  base::LogAufruf("zoom");
  ZoomErgebnis ergebnis;
  // Set before the minimised test so the view keeps the chosen factor; for a fitting mode the text
  // reads 0, and the fit below replaces it.
  a.zoomFaktor = ZahlWert(cbZoomFaktor) / 100.0;
  // A zero window height would divide the page ratio test by zero, so nothing is laid out.
  if (a.minimiert || a.innenHöhe == 0) return ergebnis;
  ergebnis.angewendet = true;
  const double iw = a.innenBreite, ih = a.innenHöhe;

  switch (ZoomArtVon(cbZoomFaktor)) {
    case ZoomArt::Prozent:
      // Fixed zoom is limited to 25..400 %, both bars are docked to the bottom and right edges
      // with the corner square between them, and the page starts 2 mm in.
      a.zoomFaktor = std::clamp(a.zoomFaktor, 0.25, 4.0);
      a.hScroll.x = 0;
      a.hScroll.y = ih - a.hScrollDicke;
      a.hScroll.breite = iw - a.vScrollDicke;
      a.hScroll.höhe = a.hScrollDicke;
      a.vScroll.x = iw - a.vScrollDicke;
      a.vScroll.y = 0;
      a.vScroll.breite = a.vScrollDicke;
      a.vScroll.höhe = ih - a.hScrollDicke;
      a.eckeX = a.hScroll.breite;
      a.eckeY = a.vScroll.höhe;
      a.hScroll.sichtbar = a.vScroll.sichtbar = a.eckeSichtbar = true;
      a.links = a.oben = 2;
      a.breite = papierBreite * a.zoomFaktor;
      a.höhe = papierHöhe * a.zoomFaktor;
      ScrollBarsBerechnen(a);
      return ergebnis;

    case ZoomArt::GanzeSeite:
      a.hScroll.sichtbar = a.vScroll.sichtbar = a.eckeSichtbar = false;
      // Aspect ratios decide which side fits. E.g. page 210 × 297 (ratio 1.41) in a window 200 ×
      // 150 (0.75) fits the height: zoom (150 − 4) / 297 ≈ 0.49, width ≈ 103.2, links ≈ (200 −
      // 103.2) / 2 + 2 ≈ 50.4.
      if (papierHöhe / papierBreite > ih / iw) {
        a.zoomFaktor = (ih - 4) / papierHöhe;
        a.oben = 2;
        a.höhe = ih - 4;
        a.breite = papierBreite * a.zoomFaktor;
        a.links = (iw - a.breite) / 2 + 2;
      } else {
        a.zoomFaktor = (iw - 4) / papierBreite;
        a.links = 2;
        a.breite = iw - 4;
        a.höhe = papierHöhe * a.zoomFaktor;
        a.oben = (ih - a.höhe) / 2 + 2;
      }
      break;

    case ZoomArt::Seitenbreite:
      a.vScroll.x = iw - a.vScrollDicke;
      a.vScroll.y = 0;
      a.vScroll.breite = a.vScrollDicke;
      a.vScroll.höhe = ih;
      a.vScroll.sichtbar = true;
      a.hScroll.sichtbar = a.eckeSichtbar = false;
      // Only the vertical bar shows, so the page fills the width less that bar and the 2 mm
      // margins; a page taller than the window gets a negative oben and is scrolled.
      a.zoomFaktor = (iw - a.vScrollDicke - 4) / papierBreite;
      a.links = 2;
      a.breite = papierBreite * a.zoomFaktor;
      a.höhe = papierHöhe * a.zoomFaktor;
      a.oben = (ih - a.höhe) / 2 + 2;
      ScrollBarsBerechnen(a);
      break;
  }
  ergebnis.anzeigeSetzen = true;
  // The shown percentage is truncated, e.g. a factor of 0.4916 shows "49%".
  ergebnis.zoomAnzeige = std::to_string(base::Ganzzahlteil<int>(a.zoomFaktor * 100)) + "%";
  return ergebnis;
}

void ScrollBarsBerechnen(SeitenAnsicht& a) {
  base::LogAufruf("ScrollBarsBerechnen");
  if (a.hScroll.sichtbar) {
    auto& h = a.hScroll;
    // The bar's range is how far the picture overhangs the bar, its large step one bar length and
    // its small step a tenth of the overhang, both at least 1. E.g. breite 400, vScrollDicke 5,
    // bar 195 gives max 210 and small step 20.
    if (a.breite - a.vScrollDicke > h.breite) {
      h.max = base::ValueTest(base::RundeZu<int>(a.breite - (h.breite - a.vScrollDicke)), 0, 32767);
      h.largeChange = Begrenzt(h.breite);
      h.smallChange = Begrenzt((a.breite - h.breite - a.vScrollDicke) / 10);
    } else {
      h.max = 0;
      h.largeChange = h.smallChange = 1;
    }
    // A value past the new range is pulled back so the bar never holds a value above max.
    h.value = std::min(h.value, h.max);
  }
  if (a.vScroll.sichtbar) {
    auto& v = a.vScroll;
    if (a.höhe - a.hScrollDicke > v.höhe) {
      v.max = base::ValueTest(base::RundeZu<int>(a.höhe - v.höhe - a.hScrollDicke), 0, 32767);
      v.largeChange = Begrenzt(v.höhe);
      v.smallChange = Begrenzt((a.höhe - v.höhe - a.hScrollDicke) / 10);
    } else {
      v.max = 0;
      v.largeChange = v.smallChange = 1;
    }
    v.value = std::min(v.value, v.max);
  }
}

void ScrollBarsPositionieren(SeitenAnsicht& a) {
  base::LogAufruf("ScrollBarsPositionieren");
  // With the lock set, the Change handlers return false while the values are set, so the picture
  // area is not moved back by its own positioning.
  a.scrollSperre = true;
  auto& h = a.hScroll;
  if (h.sichtbar && a.breite - a.vScrollDicke > h.breite) {
    // The offset 2 − links is taken as a share of the picture's span and spread over max +
    // largeChange, the inverse of HScroll1_Change.
    double wert = (2 - a.links) / (a.breite + a.vScrollDicke + 2) * (h.max + h.largeChange);
    h.value = base::ValueTest(base::RundeZu<int>(wert), 0, h.max);
  }
  auto& v = a.vScroll;
  if (v.sichtbar && a.höhe - a.hScrollDicke > v.höhe) {
    double wert = (2 - a.oben) / (a.höhe + a.hScrollDicke + 4) * (v.max + v.largeChange);
    v.value = base::ValueTest(base::RundeZu<int>(wert), 0, v.max);
  }
  a.scrollSperre = false;
}

bool HScroll1_Change(SeitenAnsicht& a) {
  base::LogAufruf("HScroll1_Change");
  if (a.scrollSperre) return false;
  const auto& h = a.hScroll;
  // Value 0 gives links = 2, the page's resting position; higher values move the picture left in
  // proportion to its span.
  a.links = 2 - static_cast<double>(h.value) / (h.max + h.largeChange) * (a.breite + a.vScrollDicke + 2);
  return true;
}

bool VScroll1_Change(SeitenAnsicht& a) {
  base::LogAufruf("VScroll1_Change");
  if (a.scrollSperre) return false;
  const auto& v = a.vScroll;
  a.oben = 2 - static_cast<double>(v.value) / (v.max + v.largeChange) * (a.höhe + a.hScrollDicke + 4);
  return true;
}

int32_t mm2PixelX(const Geräteabbildung& g, double mm) {
  switch (g.ausgabeModus) {
    case kDrucker:
    case kBildschirm:
      if (g.logischeBreite == 0) return 0;
      // Printer and screen scale by the device's pixels per logical millimetre, with 0 for a zero
      // logical size. The metafile uses the fixed ratio below instead, and an unknown mode gives
      // 0.
      return base::RundeZu<int32_t>(mm * g.pixelBreite / g.logischeBreite);
    case kMetafile:
      return base::RundeZu<int32_t>(mm * 10678 / 210);
    default:
      return 0;
  }
}

int32_t mm2PixelY(const Geräteabbildung& g, double mm) {
  switch (g.ausgabeModus) {
    case kDrucker:
    case kBildschirm:
      if (g.logischeHöhe == 0) return 0;
      return base::RundeZu<int32_t>(mm * g.pixelHöhe / g.logischeHöhe);
    case kMetafile:
      return base::RundeZu<int32_t>(mm * 15357 / 297);
    default:
      return 0;
  }
}

// The inverse mappings, unrounded; a zero pixel size gives 0 instead of dividing.
double Pixel2mmX(const Geräteabbildung& g, double pixel) {
  switch (g.ausgabeModus) {
    case kDrucker:
    case kBildschirm:
      return g.pixelBreite == 0 ? 0 : g.logischeBreite * pixel / g.pixelBreite;
    case kMetafile:
      return 210 * pixel / 10678;
    default:
      return 0;
  }
}

double Pixel2mmY(const Geräteabbildung& g, double pixel) {
  switch (g.ausgabeModus) {
    case kDrucker:
    case kBildschirm:
      return g.pixelHöhe == 0 ? 0 : g.logischeHöhe * pixel / g.pixelHöhe;
    case kMetafile:
      return 297 * pixel / 15357;
    default:
      return 0;
  }
}

void SeiteÜbernehmen(model::Komposition& k, float breite, float höhe) {
  base::LogAufruf("SeiteÜbernehmen", breite, höhe);
  // A negative size would give an area that cannot be shown; it counts like 0.
  if (!(breite > 0) || !(höhe > 0)) {
    breite = 297;
    höhe = 210;
  }
  k.PapierBreite = breite;
  k.PapierHöhe = höhe;
}

void LeserVerbinden() {
  // Installs layout functions into the reader's hooks so that the reader reaches the layout only
  // through these pointers; the lambda adapts the page setter to the document.
  files::haken().NotenNeuBerechnen = NotenNeuBerechnen;
  files::haken().SeiteÜbernehmen = [](dokument::Dokument& d, float breite, float höhe) {
    SeiteÜbernehmen(d.komposition, breite, höhe);
  };
}

}  // namespace layout
