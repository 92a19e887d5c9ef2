#pragma once
// Page geometry of the view: zoom choice, the fixed and the two fitting modes, the scroll bars,
// the millimetre/pixel mapping per output device and the page size. Standard library only;
// every length of the view is in window millimetres, the window converts to pixels.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dokument/ansicht.h"
#include "model/komposition.h"

namespace layout {

// The leading number of a text as the zoom box reads it ("85%" gives 85, "Seitenbreite" 0).
double ZahlWert(std::string_view text);

enum class ZoomArt { Prozent, Seitenbreite, GanzeSeite };
// The mode of a zoom choice: texts 400 and 401 of the current language are the fitting modes.
ZoomArt ZoomArtVon(const std::string& cbZoomFaktor);

// The eight entries of the zoom box in the current language.
std::array<std::string, 8> ZoomListe();

// A typed zoom confirmed with Enter: its number truncated and clamped to 25..400, as "N%".
std::string ZoomEingabe(std::string_view getippt);

// The page view lives in the document (one home for the view state).
using ScrollBalken = dokument::ScrollBalken;
using SeitenAnsicht = dokument::SeitenAnsicht;

struct ZoomErgebnis {
  bool angewendet = false;  // false: the window is minimised or has no height
  bool anzeigeSetzen = false;
  std::string zoomAnzeige;  // after a fit: the resulting percentage for the zoom box
};

// Applies the zoom choice to the view for a page of papierBreite x papierHöhe mm. The caller
// then brings the cursor into view (ScrollToCursor), which ends with ScrollBarsPositionieren.
ZoomErgebnis zoom(SeitenAnsicht& a, const std::string& cbZoomFaktor, double papierBreite, double papierHöhe);

// Range and steps of both scroll bars from the picture area's size.
void ScrollBarsBerechnen(SeitenAnsicht& a);
// Both scroll bars' values from the picture area's position (with scrollSperre set meanwhile).
void ScrollBarsPositionieren(SeitenAnsicht& a);
// The picture area to the scroll bar's value; false (nothing moved) while scrollSperre is set.
bool HScroll1_Change(SeitenAnsicht& a);
bool VScroll1_Change(SeitenAnsicht& a);

// The output device of a drawing: 1 printer, 2 screen or picture area, 3 enhanced metafile.
inline constexpr int kDrucker = 1, kBildschirm = 2, kMetafile = 3;
struct Geräteabbildung {
  int ausgabeModus = kBildschirm;
  double logischeBreite = 0;  // the surface's logical size (the page, mm)
  double logischeHöhe = 0;
  double pixelBreite = 0;  // HORZRES / VERTRES of a printer, client size of a window
  double pixelHöhe = 0;
};
int32_t mm2PixelX(const Geräteabbildung& g, double mm);
int32_t mm2PixelY(const Geräteabbildung& g, double mm);
double Pixel2mmX(const Geräteabbildung& g, double pixel);
double Pixel2mmY(const Geräteabbildung& g, double pixel);

// Connects the composition reader to this layout: what it read is laid out, and the page size it
// read applied (SeiteÜbernehmen). Every program and tool that reads files calls it once.
void LeserVerbinden();

// Sets the page size; a size that is not positive gives the page 297 mm wide, 210 mm high.
// The window then recomputes its zoom.
void SeiteÜbernehmen(model::Komposition& k, float breite, float höhe);

}  // namespace layout
