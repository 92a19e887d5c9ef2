/*
 * Moves the cursor and the selection of a Dokument and keeps their picture in the windows in step
 * with their state. All drawing is inverting, sent through the observers: the bar is inverted only
 * when Cursor.sichtbar says it is missing or present, and a selection grows by inverting the strip
 * from SelektionVorher to SelektionEnde and then moving SelektionVorher up. SelektionsRechteck
 * (anchor to end) inverts the whole highlight once, to show it after a line redraw or to take it
 * away. Positions come from the layout's note places plus the line's randAbstand. After a move the
 * view scrolls to the cursor and the status text is rebuilt.
 */
#include "edit/cursor.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "layout/notenlayout.h"
#include "texts/texte.h"

namespace edit {

using dokument::Dokument;
using model::CursorPosition;

namespace {

// Tells every window of the document.
template <typename Aufruf>
void Melden(const Dokument& d, Aufruf aufruf) {
  d.beobachter.Melden(aufruf);
}

// A line index must lie within anzLinien and within both the linien and noten vectors before any
// of them is indexed.
bool LinieGültig(const Dokument& d, int linie) {
  const model::Komposition& k = d.komposition;
  return linie >= 0 && linie < k.anzLinien && static_cast<size_t>(linie) < k.linien.size() &&
         static_cast<size_t>(linie) < k.noten.size();
}

// The cursor stands in an existing line.
bool HatCursor(const Dokument& d) { return LinieGültig(d, d.Cursor.linie); }

// The stored count is clamped to 0..kMaxNoten, so a damaged record cannot index past the note row.
int AnzNoten(const Dokument& d, int linie) {
  return std::clamp<int>(d.komposition.linien[linie].anzNoten, 0, model::kMaxNoten);
}

// y and bar length for the cursor's line.
void YSetzen(const Dokument& d, CursorPosition& c) {
  // The bar starts above the staff line by the note height above it and spans the whole note
  // height.
  c.y = static_cast<double>(d.komposition.linien[c.linie].posY) - layout::GetNotenHöheÜberStrich(d);
  c.hoehe = layout::GetNotenHöhe(d);
}

// The first note whose place lies right of x; the note count when none does.
int NoteBeiX(const Dokument& d, int linie, double x) {
  // The result is a cursor slot, not a note. With notes at rand+10, +20 and +30 and x = 25, it
  // gives 2: the cursor stands before the third note.
  const int anzahl = AnzNoten(d, linie);
  const double rand = d.komposition.linien[linie].randAbstand;
  for (int i = 0; i < anzahl; ++i)
    if (rand + layout::NotenPosX(d, i, linie) > x) return i;
  return anzahl;
}

// Lines off the screen are not laid out when the page is drawn; a cursor entering one needs
// its note places.
void LinieBetreten(Dokument& d, int linie) {
  // Re-entering the cursor's own line does no layout; that line was laid out when the cursor
  // entered it.
  if (linie != d.Cursor.linie) layout::NotenNeuBerechnen(d, linie);
}

void InitLetzteNote(Dokument& d) { model::InitLetzteNote(d.komposition, d.Cursor); }

// One note left or right inside the line (the caller checked the bounds).
void Schritt(Dokument& d, int richtung) {
  // The bar is erased at its old place before the note changes, so that the inversion hits the
  // drawn pixels.
  CursorLöschen(d);
  d.Cursor.note = static_cast<int16_t>(d.Cursor.note + richtung);
  d.Cursor.x = CursorX(d, d.Cursor.linie, d.Cursor.note);
  InitLetzteNote(d);
  ScrollToCursor(d, false);
  CursorZeichnen(d);
}

void Vertikal(Dokument& d, int richtung) {
  if (!HatCursor(d)) return;
  SelektionLöschen(d);
  const double x = d.Cursor.x;
  // The cursor keeps its x across lines: the target line's slot is the first note right of it.
  const int ziel = d.Cursor.linie + richtung;
  if (ziel < 0 || ziel >= d.komposition.anzLinien) {
    base::oberfläche().Piep();
    return;
  }
  // Erased before the line changes, so that the bar goes where it was drawn.
  CursorLöschen(d);
  LinieBetreten(d, ziel);
  d.Cursor.linie = static_cast<int16_t>(ziel);
  // y is set on d.Cursor before FindeCursorPositionX, which copies the cursor and changes only
  // note and x.
  YSetzen(d, d.Cursor);
  d.Cursor = FindeCursorPositionX(d, x);
  InitLetzteNote(d);
  ScrollToCursor(d, false);
  CursorZeichnen(d);
  SetStatusText(d);
}

void Erweitern(Dokument& d, int richtung) {
  if (!HatCursor(d)) return;
  CursorLöschen(d);
  // Slot ziel may equal the note count, which is the place after the last note.
  const int ziel = d.Cursor.note + richtung;
  if (ziel < 0 || ziel > AnzNoten(d, d.Cursor.linie)) {
    base::oberfläche().Piep();
    return;
  }
  // The first extension anchors the selection at the cursor; later ones keep that anchor.
  if (!d.SelektionAktiv) {
    d.SelektionAnfang = d.Cursor;
    d.SelektionAktiv = true;
  }
  // ScrollToCursor inverts only the strip from SelektionVorher to the new end. With the anchor at
  // note 2, Shift+Right to 3 inverts 2..3, and Shift+Left back inverts the same strip again and
  // takes it away.
  d.SelektionVorher = d.Cursor;
  d.Cursor.note = static_cast<int16_t>(ziel);
  d.Cursor.x = CursorX(d, d.Cursor.linie, ziel);
  d.SelektionEnde = d.Cursor;
  InitLetzteNote(d);
  ScrollToCursor(d, false);
  // The selection is dropped only after ScrollToCursor, so the last strip is inverted back while
  // the selection still counts as active.
  if (d.SelektionAnfang.note == d.SelektionEnde.note && d.SelektionAnfang.linie == d.SelektionEnde.linie)
    d.SelektionAktiv = false;
  SetStatusText(d);
}

void Invertieren(const Dokument& d, double x1, double x2, double y, double hoehe) {
  Melden(d, [&](dokument::Beobachter& b) { b.StreifenInvertieren(x1, x2, y, hoehe); });
}

void TimerStoppen(const Dokument& d) {
  Melden(d, [](dokument::Beobachter& b) { b.TimerStoppen(); });
}

void TimerStarten(const Dokument& d) {
  Melden(d, [](dokument::Beobachter& b) { b.TimerStarten(); });
}

void BalkenInvertieren(const Dokument& d) {
  Melden(d, [&](dokument::Beobachter& b) { b.CursorBalkenInvertieren(d.Cursor); });
}

}  // namespace

// With erstenote 6 and randAbstand 10, an empty line gives 10 + 4 = 14, and a note at place 30
// gives 10 + 30 - 2 = 38. An invalid line gives 0.
double CursorX(const Dokument& d, int linie, int note) {
  if (!LinieGültig(d, linie)) return 0;
  const model::Linie& l = d.komposition.linien[linie];
  const double e = d.optionen.erstenote;
  if (AnzNoten(d, linie) == 0) return l.randAbstand + e * 2 / 3;
  return static_cast<double>(l.randAbstand) + layout::NotenPosX(d, note, linie) - e / 3;
}

// ---- movement ----

void CursorLeft(Dokument& d) {
  base::LogAufruf("CursorLeft");
  if (!HatCursor(d)) return;
  SelektionLöschen(d);
  if (d.Cursor.note > 0) {
    Schritt(d, -1);
  } else if (d.Cursor.linie > 0) {
    CursorEnd(d, d.Cursor.linie - 1);
    return;
  }
  SetStatusText(d);
}

void CursorRight(Dokument& d) {
  base::LogAufruf("CursorRight");
  if (!HatCursor(d)) return;
  SelektionLöschen(d);
  if (d.Cursor.note < AnzNoten(d, d.Cursor.linie)) {
    Schritt(d, 1);
  } else if (d.Cursor.linie < d.komposition.anzLinien - 1) {
    CursorHome(d, d.Cursor.linie + 1);
    return;
  }
  SetStatusText(d);
}

void CursorUp(Dokument& d) {
  base::LogAufruf("CursorUp");
  Vertikal(d, -1);
}

void CursorDown(Dokument& d) {
  base::LogAufruf("CursorDown");
  Vertikal(d, 1);
}

namespace {
void ZumLinienRand(Dokument& d, int linie, bool ende) {
  if (!LinieGültig(d, linie)) return;
  SelektionLöschen(d);
  CursorLöschen(d);
  LinieBetreten(d, linie);
  d.Cursor.linie = static_cast<int16_t>(linie);
  d.Cursor.note = static_cast<int16_t>(ende ? AnzNoten(d, linie) : 0);
  d.Cursor.x = CursorX(d, linie, d.Cursor.note);
  YSetzen(d, d.Cursor);
  d.Cursor.sichtbar = false;
  InitLetzteNote(d);
  ScrollToCursor(d, false);
  CursorZeichnen(d);
  SetStatusText(d);
}
}  // namespace

void CursorHome(Dokument& d, int linie) {
  base::LogAufruf("CursorHome", linie);
  ZumLinienRand(d, linie, false);
}

void CursorEnd(Dokument& d, int linie) {
  base::LogAufruf("CursorEnd", linie);
  ZumLinienRand(d, linie, true);
}

void CursorShiftLeft(Dokument& d) {
  base::LogAufruf("CursorShiftLeft");
  Erweitern(d, -1);
}

void CursorShiftRight(Dokument& d) {
  base::LogAufruf("CursorShiftRight");
  Erweitern(d, 1);
}

// These four only refresh the status text; the cursor does not move.
void CursorCtrlLeft(Dokument& d) {
  base::LogAufruf("CursorCtrlLeft");
  SetStatusText(d);
}

void CursorCtrlRight(Dokument& d) {
  base::LogAufruf("CursorCtrlRight");
  SetStatusText(d);
}

void CursorCtrlShiftLeft(Dokument& d) {
  base::LogAufruf("CursorCtrlShiftLeft");
  SetStatusText(d);
}

void CursorCtrlShiftRight(Dokument& d) {
  base::LogAufruf("CursorCtrlShiftRight");
  SetStatusText(d);
}

// ---- position finding ----

CursorPosition FindeCursorPositionX(const Dokument& d, double x) {
  base::LogAufruf("FindeCursorPositionX", x);
  CursorPosition c = d.Cursor;
  // Without a valid cursor line the copy comes back unchanged.
  if (!HatCursor(d)) return c;
  c.note = static_cast<int16_t>(NoteBeiX(d, c.linie, x));
  c.x = CursorX(d, c.linie, c.note);
  return c;
}

CursorPosition FindeCursorPositionXY(Dokument& d, double x, double y, int abLinie) {
  base::LogAufruf("FindeCursorPositionXY", x, y, abLinie);
  CursorPosition c = d.Cursor;
  const model::Komposition& k = d.komposition;
  // Only lines present in anzLinien and in both vectors are searched.
  const int anzahl = std::min<int>(k.anzLinien, static_cast<int>(std::min(k.linien.size(), k.noten.size())));
  if (anzahl <= 0) return c;
  int von = std::clamp(abLinie, 0, anzahl - 1);
  while (true) {
    int gewählt = von;
    // Starting at the paper height, a line farther away than that is never chosen, and the search
    // falls back to von. On equal distances the strict comparison keeps the earlier line.
    double besterAbstand = k.PapierHöhe;
    for (int l = von; l < anzahl; ++l) {
      const double abstand = std::abs(static_cast<double>(k.linien[l].posY) - y);
      if (abstand < besterAbstand) {
        besterAbstand = abstand;
        gewählt = l;
      }
    }
    // The chosen line is laid out first, because NoteBeiX needs its note places.
    if (gewählt != d.Cursor.linie) layout::NotenNeuBerechnen(d, gewählt);
    const int note = NoteBeiX(d, gewählt, x);
    // Two lines side by side on one row: beyond the left one's last note is the right one.
    if (note == AnzNoten(d, gewählt) && gewählt + 1 < anzahl && k.linien[gewählt + 1].posY == k.linien[gewählt].posY) {
      von = gewählt + 1;
      continue;
    }
    c.linie = static_cast<int16_t>(gewählt);
    YSetzen(d, c);
    c.note = static_cast<int16_t>(note);
    c.x = CursorX(d, gewählt, note);
    return c;
  }
}

// ---- recomputing and drawing ----

void CursorNeuBerechnen(Dokument& d, bool zeichnen) {
  base::LogAufruf("CursorNeuBerechnen", zeichnen);
  // With zeichnen the bar is erased before x and y change, and it is drawn again at the new place.
  if (zeichnen) CursorLöschen(d);
  if (HatCursor(d)) {
    // Notes may have gone: the cursor stays inside its line.
    d.Cursor.note = static_cast<int16_t>(std::clamp<int>(d.Cursor.note, 0, AnzNoten(d, d.Cursor.linie)));
    d.Cursor.x = CursorX(d, d.Cursor.linie, d.Cursor.note);
    YSetzen(d, d.Cursor);
  }
  if (zeichnen) CursorZeichnen(d);
  // The status text is refreshed also when nothing is drawn.
  SetStatusText(d);
}

void SelektionNeuBerechnen(Dokument& d) {
  base::LogAufruf("SelektionNeuBerechnen");
  // Without a selection only the cursor is recomputed and drawn.
  if (!d.SelektionAktiv) {
    CursorNeuBerechnen(d, true);
    return;
  }
  SelektionPositionenBerechnen(d);
  // After a line redraw that left the selection off, inverting the whole rectangle once shows it.
  SelektionNeuZeichnen(d);
}

void SelektionPositionenBerechnen(Dokument& d) {
  // Only x is recomputed at both ends; y stays as stored.
  d.SelektionAnfang.x = CursorX(d, d.SelektionAnfang.linie, d.SelektionAnfang.note);
  d.SelektionEnde.x = CursorX(d, d.SelektionEnde.linie, d.SelektionEnde.note);
  CursorNeuBerechnen(d, false);
  // Later strips start from the recomputed cursor.
  d.SelektionVorher = d.Cursor;
}

void SelektionLöschen(Dokument& d) {
  base::LogAufruf("SelektionLöschen");
  // Inverting the whole rectangle a second time restores the pixels under it.
  if (d.SelektionAktiv && d.Cursor.linie >= 0) SelektionNeuZeichnen(d);
  d.SelektionAktiv = false;
  // A selection being dragged ends with it, so that later strips are not drawn on nothing.
  d.MausSelektion = false;
}

void CursorLöschen(Dokument& d) {
  base::LogAufruf("CursorLöschen");
  // An invisible bar is not inverted, which would draw it instead of erasing it.
  if (d.Cursor.linie < 0 || !d.Cursor.sichtbar) return;
  BalkenInvertieren(d);
  d.Cursor.sichtbar = false;
}

void CursorZeichnen(Dokument& d) {
  base::LogAufruf("CursorZeichnen");
  if (d.Cursor.linie < 0) return;
  // The blink timer is stopped and started again around the drawing, so no tick falls between the
  // inversion and the sichtbar flag.
  TimerStoppen(d);
  // A bar already drawn stays: inverting it again would hide it while sichtbar claims it shows.
  if (!d.Cursor.sichtbar) {
    BalkenInvertieren(d);
    d.Cursor.sichtbar = true;
  }
  TimerStarten(d);
}

void SelektionZeichnen(Dokument& d) {
  base::LogAufruf("SelektionZeichnen");
  if (d.Cursor.linie < 0) return;
  const CursorPosition& v = d.SelektionVorher;
  const CursorPosition& e = d.SelektionEnde;
  // This strip is the newest step only. Example: anchor x 40, previous end 60, new end 70 gives
  // the strip 60..70, from the top of the previous end's line to the bottom of the end's line.
  Invertieren(d, v.x, e.x, v.y, e.y + e.hoehe - v.y);
}

void SelektionNeuZeichnen(Dokument& d) {
  base::LogAufruf("SelektionNeuZeichnen");
  if (auto r = SelektionsRechteck(d)) Invertieren(d, r->x1, r->x2, r->y, r->hoehe);
}

std::optional<Streifen> SelektionsRechteck(const Dokument& d) {
  if (!d.SelektionAktiv || d.Cursor.linie < 0) return std::nullopt;
  const CursorPosition& a = d.SelektionAnfang;
  const CursorPosition& e = d.SelektionEnde;
  // The whole highlight, from the anchor to the end.
  return Streifen{a.x, e.x, a.y, e.y + e.hoehe - a.y};
}

NotenBereich SelektierteNoten(const Dokument& d) {
  // Without a selection the range is default-constructed.
  if (!d.SelektionAktiv) return {};
  const int a = d.SelektionAnfang.note, e = d.SelektionEnde.note;
  // Ordered, so a selection dragged from note 5 left to note 2 gives 2..5.
  return {std::min(a, e), std::max(a, e)};
}

bool PunktInSelektion(const Dokument& d, double x, double y) {
  auto r = SelektionsRechteck(d);
  // Points on the edge count as outside.
  return r && x > r->x1 && x < r->x2 && y > r->y && y < r->y + r->hoehe;
}

// ---- scrolling ----

SeitenVersatz ScrollZiel(const Dokument& d, const layout::SeitenAnsicht& a) {
  // The current offset is kept unless the cursor lies outside the visible area.
  SeitenVersatz v{a.links, a.oben};
  if (d.Cursor.linie < 0) return v;
  const double z = a.zoomFaktor;
  // The visible area is the inner size less the other scroll bar's thickness.
  const double w = a.innenBreite - a.vScrollDicke;
  const double h = a.innenHöhe - a.hScrollDicke;
  const double x = d.Cursor.x, y = d.Cursor.y;
  // The farthest offset the scroll bar reaches (its value at Max), as HScroll1_Change maps it.
  auto kleinster = [](const layout::ScrollBalken& b, double fläche) {
    // Example: max 80, largeChange 20 and an area of 300 give 2 - 0.8 * 300 = -238.
    return 2 - static_cast<double>(b.max) / (b.max + b.largeChange) * fläche;
  };
  // Without a scroll bar (a fitting zoom) the page stays where the fit put it.
  if (a.hScroll.sichtbar) {
    double links = v.links;
    // A cursor left of or right of the view is put a quarter width from that edge. Example: z = 1,
    // w = 200, x = 300 and links = 2 give 302 > 200, so links = 200 - 300 - 50 = -150, and the
    // cursor shows at 150.
    if (-links > x * z)
      links = -x * z + w / 4;
    else if (x * z + links > w)
      links = w - x * z - w / 4;
    // The clamp keeps the offset between the scroll bar's end and the top-left margin of 2.
    if (links != v.links)
      v.links = std::clamp(links, std::min(2.0, kleinster(a.hScroll, a.breite + a.vScrollDicke + 2)), 2.0);
  }
  if (a.vScroll.sichtbar) {
    const double über = layout::MaxNotenHöheÜberLinie(d);
    const double unter = layout::MaxNotenHöheUnterLinie(d);
    double oben = v.oben;
    // Vertically the band reaches from the highest mark above the line to the lowest below it,
    // with 15 mm kept from the edge it went past.
    if (-oben > (y - über) * z)
      oben = -y * z + 15 + über * z;
    else if ((y + unter) * z + oben > h)
      oben = h - y * z - 15 - unter * z;
    if (oben != v.oben)
      v.oben = std::clamp(oben, std::min(2.0, kleinster(a.vScroll, a.höhe + a.hScrollDicke + 4)), 2.0);
  }
  return v;
}

void ScrollToCursor(Dokument& d, bool immerZeichnen) {
  base::LogAufruf("ScrollToCursor", immerZeichnen);
  // A document without a window keeps its offset unchanged.
  if (d.beobachter.Leer()) return;
  layout::SeitenAnsicht& ansicht = d.ansicht;
  const SeitenVersatz v = ScrollZiel(d, ansicht);
  const bool verschoben = v.links != ansicht.links || v.oben != ansicht.oben;
  ansicht.links = v.links;
  ansicht.oben = v.oben;
  // A moved page is drawn whole, selection included. Otherwise, with a selection, only the newest
  // strip is inverted, and the caller draws the bar.
  if (verschoben || immerZeichnen)
    Melden(d, [](dokument::Beobachter& b) { b.ZeichneSeite(); });
  else if (d.SelektionAktiv)
    SelektionZeichnen(d);
  Melden(d, [](dokument::Beobachter& b) { b.ScrollBarsPositionieren(); });
}

// ---- status bar ----

std::string CursorText(const Dokument& d) {
  if (d.Cursor.linie < 0) return {};
  auto T = [](int n) { return texts::GetText(n); };
  if (!HatCursor(d))
    return T(444) + ": -   " + T(446) + ": -   " + T(447) + ": -   " + T(448) + ": -   " + T(449) + ": -";
  const model::Linie& l = d.komposition.linien[d.Cursor.linie];
  const int note = d.Cursor.note;
  const int anzahl = AnzNoten(d, d.Cursor.linie);
  // The slot after the last note holds no bar of its own: it belongs to the last note's bar.
  const int taktNote = note >= anzahl && anzahl > 0 ? anzahl - 1 : note;
  const int takt = layout::TaktNummer(d, d.Cursor.linie, taktNote);
  // The index is clamped for the lookup only; the shown bar number uses takt itself, with anything
  // below -1 shown as 0.
  const model::Takt& t = l.takte[std::clamp<int>(takt, 0, model::kMaxTakte - 1)];

  std::string s = T(444) + ": " + std::to_string(d.Cursor.linie + 1);
  if (!l.nummer.empty()) s += " (" + T(445) + ": \"" + l.nummer + "\")";
  s += "   " + T(446) + ": " + std::to_string(std::max(takt, -1) + 1);
  s += "   " + T(447) + ": " + std::to_string(note + 1);
  s += "   " + T(448) + ": ";
  // A bar with its own time signature or tempo overrides the line's.
  s += t.taBool ? std::to_string(t.zaehler) + "/" + std::to_string(t.nenner)
                : std::to_string(l.zaehler) + "/" + std::to_string(l.nenner);
  s += "   " + T(449) + ": " + base::ZahlText(t.tempoBool ? t.tempo : l.tempo);
  return s;
}

void SetStatusText(Dokument& d) {
  base::LogAufruf("SetStatusText");
  if (d.Cursor.linie < 0) return;
  const std::string text = CursorText(d);
  base::oberfläche().StatusText(text);
  // The same text goes to the surface's status bar and to every observer.
  Melden(d, [&](dokument::Beobachter& b) { b.StatusAnzeigen(text); });
}

// ---- blinking and the mouse ----

void Timer1_Timer(Dokument& d) {
  base::LogAufruf("Timer1_Timer");
  // There is no blinking while a selection is shown or dragged; the flag is toggled together with
  // each inversion.
  if (d.Cursor.linie < 0 || d.SelektionAktiv || d.MausSelektion) return;
  BalkenInvertieren(d);
  d.Cursor.sichtbar = !d.Cursor.sichtbar;
}

bool picDocument_MouseDown(Dokument& d, int Button, int Shift, double x, double y, bool ziehenErlaubt) {
  base::LogAufruf("picDocument_MouseDown", Button, Shift, x, y);
  if (d.komposition.anzLinien <= 0) return false;
  if (d.SelektionAktiv) {
    // A left press inside the selection, when dragging is allowed, returns true and changes
    // nothing.
    if (ziehenErlaubt && Button == 1 && PunktInSelektion(d, x, y)) return true;
    // Any other press erases it, so that no highlight stays behind the new selection.
    SelektionLöschen(d);
  }
  TimerStoppen(d);
  CursorLöschen(d);
  d.Cursor = FindeCursorPositionXY(d, x, y, 0);
  // The press anchors a zero-width selection at the clicked slot, and the drag widens it from
  // there.
  d.SelektionAnfang = d.SelektionVorher = d.SelektionEnde = d.Cursor;
  d.SelektionAktiv = true;
  d.MausSelektion = true;
  CursorZeichnen(d);
  TimerStarten(d);
  return false;
}

void picDocument_MouseMove(Dokument& d, int Button, int Shift, double x, double y) {
  base::LogAufruf("picDocument_MouseMove", Button, Shift, x, y);
  if (!d.MausSelektion || !HatCursor(d)) return;
  // Only x is used: the drag stays in the line of the press.
  const CursorPosition c = FindeCursorPositionX(d, x);
  if (c.note == d.SelektionVorher.note) return;
  // The bar stays at the anchor only while nothing is selected; the strip would cut it.
  CursorLöschen(d);
  d.Cursor.note = c.note;
  d.Cursor.x = c.x;
  d.SelektionEnde = d.Cursor;
  d.SelektionAktiv = true;
  // ScrollToCursor inverts Vorher..Ende before Vorher moves up, so each step is drawn once.
  ScrollToCursor(d, false);
  d.SelektionVorher = d.Cursor;
}

void picDocument_MouseUp(Dokument& d, int Button, int Shift, double x, double y) {
  base::LogAufruf("picDocument_MouseUp", Button, Shift, x, y);
  if (!d.MausSelektion) return;
  d.MausSelektion = false;
  if (!HatCursor(d)) return;
  // The release may land where no move was reported: the drawn selection follows it first,
  // and the bar drawn at the press goes.
  const CursorPosition c = FindeCursorPositionX(d, x);
  if (c.note != d.SelektionVorher.note) {
    CursorLöschen(d);
    d.Cursor.note = c.note;
    d.Cursor.x = c.x;
    d.SelektionEnde = d.Cursor;
    SelektionZeichnen(d);
    d.SelektionVorher = d.SelektionEnde;
  }
  // Released at the anchor note, nothing is selected: the strips have cancelled out and the bar is
  // shown again.
  if (d.Cursor.note == d.SelektionAnfang.note) {
    d.SelektionAktiv = false;
    CursorZeichnen(d);
  } else {
    d.SelektionEnde = d.Cursor;
    d.SelektionAktiv = true;
  }
}

void picDocument_Click(Dokument& d) {
  base::LogAufruf("picDocument_Click");
  // A click only refreshes the status text; the press has already placed the cursor.
  SetStatusText(d);
}

}  // namespace edit
