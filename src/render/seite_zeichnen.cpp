#include "render/seite_zeichnen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "base/zahlen.h"
#include "layout/notenlayout.h"
#include "render/boegen.h"
#include "render/noten_zeichnen.h"
#include "render/primitive.h"

namespace render {

namespace {

float F(double v) { return static_cast<float>(v); }

void Box(Zeichenfläche& f, double x1, double y1, double x2, double y2) {
  MyLine(f, F(x1), F(y1), F(x2), F(y2), 0, true, true);
}

void Strich(Zeichenfläche& f, double x1, double y1, double x2, double y2) {
  MyLine(f, F(x1), F(y1), F(x2), F(y2), 0, false, false);
}

int Modus(const dokument::Dokument& d, const model::Linie& l) {
  const auto& instrumente = d.optionen.instrumente;
  if (l.instrument < 0 || l.instrument >= static_cast<int>(instrumente.size())) return 1;
  const int anzahl = instrumente[l.instrument].anzahltonhöhen;
  return anzahl >= 1 && anzahl <= 4 ? anzahl : 1;
}

double TaktBreite(const model::Linie& l, const model::Takt& t) { return t.breiteBool ? t.breite : l.taktBreite; }

model::Taktart Taktart(const model::Linie& l, const model::Takt& t) {
  return t.taBool ? model::Taktart{t.zaehler, t.nenner} : model::Taktart{l.zaehler, l.nenner};
}

// The start of a bar: thin line, repeat sign (thick and thin line, wings, dots) or double bar.
// richtung +1 opens a bar at bx, -1 closes one at bx.
void Taktstrich(Zeichenfläche& f, int art, double bx, double y, double h, double takthöhe, int mode, bool drucken,
                int richtung) {
  const double r = richtung;
  switch (art) {
    case 0:
      Box(f, bx - 0.05, y - h, bx + 0.05, y + h);
      break;
    case 1:
      Box(f, bx - 0.5, y - h - 0.05, bx + 0.5, y + h + 0.05);
      if (richtung > 0)
        Box(f, bx + 0.95, y - h, bx + 1.05, y + h);
      else
        Box(f, bx - 1.05, y - h, bx - 0.95, y + h);
      f.FillStyle = kFüllungVoll;
      if (mode < 4) {
        Strich(f, bx + r * 0.5, y - h, bx + r * 1, y - takthöhe - 1.25);
        Strich(f, bx + r * 0.5, y + h, bx + r * 1, y + takthöhe + 1.25);
      }
      f.DrawWidth = 1;
      MyCircle(f, F(bx + r * 2.1), F(y - takthöhe + 0.5), 0.5f, 0, true);
      MyCircle(f, F(bx + r * 2.1), F(y + takthöhe - 0.5), 0.5f, 0, true);
      if (drucken) f.DrawWidth = 2;
      break;
    case 2:
      Box(f, bx - 0.5, y - h, bx + 0.5, y + h);
      if (richtung > 0)
        Box(f, bx + 0.95, y - h, bx + 1.05, y + h);
      else
        Box(f, bx - 1.05, y - h, bx - 0.95, y + h);
      break;
    default:
      break;
  }
}

// How many bar records of the line are drawn.
int AnzahlTakte(const model::Linie& l) { return std::clamp<int>(l.anzTakte, 0, model::kMaxTakte); }

// One line while it is drawn: what its drawing steps share.
struct LinienZeichnung {
  dokument::Dokument& d;
  Zeichenfläche& f;
  int linie;
  model::Linie& l;
  model::NotenZeile& noten;
  double x0;  // start of the line (randAbstand)
  double y;   // the staff line (posY)
  int mode;   // pitch count of the line's instrument
  bool drucken;
  BereichMm sichtbar;  // the part of the page the screen shows
  double z;            // line unit of the notation font
};

// The drawing state from the window's options, the font metrics of this surface, and the pen.
void ZeichenzustandLaden(dokument::Dokument& d, Zeichenfläche& f, bool drucken) {
  SetZeichnungsOptionen(d.optionen);
  BerechneFontGrösse(f, d.optionen);
  zustand().drucken = drucken;
  f.DrawWidth = drucken ? 3 : 1;
}

// The line's strip, from the tallest content above the staff line to the lowest below, made white.
void StreifenLöschen(Zeichenfläche& f, double y, double über, double unter) {
  f.DrawMode = kRopWeiss;
  Box(f, 0, y - über, f.LogischeBreite(), y + unter);
  f.DrawMode = kRopSchwarz;
}

// The bracket of a division group that starts at the note, as wide as the group.
void ZeichneTeilungAb(const LinienZeichnung& lz, model::Note& note, double nx) {
  if (note.teilung == 1 && note.teilungEndeIndex >= 0 && note.teilungEndeIndex < model::kNotenSlots)
    ZeichneTeilung(lz.f, F(nx), F(lz.y), note,
                   F(layout::NotenPosX(lz.d, note.teilungEndeIndex, lz.linie) - (nx - lz.x0)), lz.mode);
}

// Whether the strip of a line (its tallest content above to the lowest below) reaches into the
// part of the page shown.
bool LinieSichtbar(const dokument::Dokument& d, const BereichMm& sichtbar, int linie) {
  const double y = d.komposition.linien[linie].posY;
  return !(y + layout::MaxNotenHöheUnterLinie(d) < sichtbar.oben ||
           y - layout::MaxNotenHöheÜberLinie(d) > sichtbar.unten);
}

// On the screen a note more than 10 mm outside the visible width is not drawn.
bool NoteSichtbar(const LinienZeichnung& lz, double nx) {
  return lz.drucken || !(nx + 10 < lz.sichtbar.links || nx - 10 > lz.sichtbar.rechts);
}

// The time signature a note is drawn in and its note room.
struct Notenraum {
  model::Taktart ta;
  float breite;
};

// An upbeat note takes bar 0's time signature and whole width, any other note its own bar's
// time signature and note room.
Notenraum RaumDerNote(const model::Linie& l, const model::Note& note) {
  if (note.taktIndex < 0) return {Taktart(l, l.takte[0]), F(TaktBreite(l, l.takte[0]))};
  const model::Takt& t = l.takte[std::min<int>(note.taktIndex, model::kMaxTakte - 1)];
  return {Taktart(l, t), t.notenBreite};
}

// The next note, or for the last note a copy of itself marked as no note.
model::Note Nachfolger(const model::NotenZeile& noten, int i, int anzNoten) {
  if (i + 1 < anzNoten) return noten[i + 1];
  model::Note nach = noten[i];
  nach.leer = -1;
  return nach;
}

// After the line's last note: the grace notes, or the small note marked vorigeLinie, of the next
// line's first note, drawn where a next note would stand.
void ZeichneFortsetzung(const LinienZeichnung& lz, const model::Note& letzte, double nx, const Notenraum& raum,
                        const model::Note& keine) {
  model::Komposition& k = lz.d.komposition;
  const int nächste = lz.linie + 1;
  if (nächste >= k.anzLinien || nächste >= static_cast<int>(k.noten.size()) || k.linien[nächste].anzNoten <= 0) return;
  model::Note& erste = k.noten[nächste][0];
  if (erste.vorschlaege > 0 || (erste.nenner_klein != 0 && erste.vorigeLinie))
    ZeichneNote(lz.f, F(nx + layout::NotenAbstand(letzte, raum.ta, raum.breite)), F(lz.y), erste, keine, keine, raum.ta,
                raum.breite, lz.mode, false, true);
}

// The hairpin that starts at the note, to its end note; also for a note off the screen.
void ZeichneCrescAb(const LinienZeichnung& lz, model::Note& note, double nx) {
  if (note.crescBeginn && note.crescEndeIndex >= 0 && note.crescEndeIndex < model::kNotenSlots) {
    const model::Note& ende = lz.noten[note.crescEndeIndex];
    ZeichneCresc(lz.f, F(nx), F(lz.y), note, F(lz.x0 + layout::NotenPosX1(ende)), ende);
  }
}

// The notes in order, each between its neighbours: division bracket, the note, after the last
// one the continuation of the next line, hairpin.
void ZeichneNotenDerLinie(const LinienZeichnung& lz) {
  lz.f.FillColor = kSchwarz;
  lz.f.FillStyle = kFüllungTransparent;
  const int anzNoten = std::clamp<int>(lz.l.anzNoten, 0, model::kMaxNoten);
  const model::Note keine = model::KeineNote();
  for (int i = 0; i < anzNoten; ++i) {
    model::Note& note = lz.noten[i];
    const double nx = lz.x0 + layout::NotenPosX1(note);
    ZeichneTeilungAb(lz, note, nx);
    if (NoteSichtbar(lz, nx)) {
      const Notenraum raum = RaumDerNote(lz.l, note);
      ZeichneNote(lz.f, F(lz.x0 + note.posX), F(lz.y), note, i == 0 ? keine : lz.noten[i - 1],
                  Nachfolger(lz.noten, i, anzNoten), raum.ta, raum.breite, lz.mode, lz.linie > 0 && i == 0, false);
      if (i == anzNoten - 1) ZeichneFortsetzung(lz, note, nx, raum, keine);
    }
    ZeichneCrescAb(lz, note, nx);
  }
}

// Where bar b's time signature stands: after the bar's start sign; in bar 0 before the first
// note, moved left by the room of its small note or grace notes.
double TaktartX(const LinienZeichnung& lz, int b, double bx) {
  if (b == 0) {
    const model::Note& note0 = lz.noten[0];
    double xt = note0.auftakt ? lz.x0 + layout::NotenPosX(lz.d, 0, lz.linie) - 3 : lz.x0 - 3;
    if (note0.nenner_klein >= 1 && !note0.vorigeLinie) {
      xt -= note0.kleineNoteBreite;
      if (note0.posElemente[2].verschoben) xt += note0.posElemente[2].dx;
    } else if (note0.vorschlaege >= 1 && !note0.vorigeLinie) {
      xt -= note0.kleineNoteBreite;
      if (note0.posElemente[1].verschoben) xt += note0.posElemente[1].dx;
    }
    return xt;
  }
  const model::Takt& t = lz.l.takte[b];
  double xt = bx;
  if (t.beginn == 1) xt += 2.6;
  if (t.beginn == 2) xt += 1.1;
  return xt;
}

// The bar's time signature at xt: numerator above, denominator below the staff line.
void ZeichneTaktart(const LinienZeichnung& lz, const model::Takt& t, double xt) {
  const model::Taktart ta = Taktart(lz.l, t);
  MyPrintMM(lz.f, F(xt + 1.5), F(lz.y - 1.5), std::to_string(ta.zaehler), "Arial", 2, false, false, true, kZentriert,
            kMittig, false);
  MyPrintMM(lz.f, F(xt + 1.5), F(lz.y + 1.5), std::to_string(ta.nenner), "Arial", 2, false, false, true, kZentriert,
            kMittig, false);
}

// The first or second ending over bar b, which starts at bx: the bracket; the start hook and
// label unless the bar before has the same ending; the end hook unless the bar after has it.
void ZeichneAusgang(const LinienZeichnung& lz, int b, int anzTakte, double bx) {
  const Zeichenmasse& m = zustand().masse;
  const model::Linie& l = lz.l;
  const model::Takt& t = l.takte[b];
  double xa = bx, xe = bx + TaktBreite(l, t);
  const model::Takt* vorher = b > 0 ? &l.takte[b - 1] : nullptr;
  const model::Takt* nachher = b + 1 < anzTakte ? &l.takte[b + 1] : nullptr;
  const bool anfang = !(vorher && vorher->ausgang == t.ausgang);
  const bool schluss = !(nachher && nachher->ausgang == t.ausgang);
  if (vorher && vorher->ausgang != 0 && vorher->ausgang != t.ausgang) xa += 0.5;
  if (nachher && nachher->ausgang != 0 && nachher->ausgang != t.ausgang) xe -= 0.5;
  const double oben = lz.y - m.ausganghöhe;
  Box(lz.f, xa, oben - 0.05, xe, oben + 0.05);
  if (anfang) {
    MyPrintMM(lz.f, F(xa + 0.3), F(oben + m.ausganghöhe1 / 2 + 0.2), std::to_string(t.ausgang) + ".", "Arial",
              m.ausganghöhe1 - 0.2f, false, false, true, kLinksbündig, kMittig, false);
    Box(lz.f, xa - 0.05, oben, xa + 0.05, oben + m.ausganghöhe1);
  }
  if (schluss) Box(lz.f, xe - 0.05, oben, xe + 0.05, oben + m.ausganghöhe1);
}

// The bars from the line's start: each with its start sign, time signature, ending and end sign.
void ZeichneTakte(const LinienZeichnung& lz) {
  const Zeichenmasse& m = zustand().masse;
  Zeichenfläche& f = lz.f;
  f.DrawMode = kRopSchwarz;
  const double h = lz.mode == 4 ? 2 * lz.z : m.takthöhe;
  const int anzTakte = AnzahlTakte(lz.l);
  double bx = lz.x0;
  for (int b = 0; b < anzTakte; ++b) {
    const model::Takt& t = lz.l.takte[b];
    if (lz.drucken) f.DrawWidth = 2;
    Taktstrich(f, t.beginn, bx, lz.y, h, m.takthöhe, lz.mode, lz.drucken, +1);
    if (t.taAnzeigen) ZeichneTaktart(lz, t, TaktartX(lz, b, bx));
    if (t.ausgang != 0) ZeichneAusgang(lz, b, anzTakte, bx);
    bx += TaktBreite(lz.l, t);
    Taktstrich(f, t.ende, bx, lz.y, h, m.takthöhe, lz.mode, lz.drucken, -1);
  }
}

// The staff line, from before an upbeat note, the first time signature and the first small note
// to the line's end; five lines for an instrument with four pitches.
void ZeichneNotenlinie(const LinienZeichnung& lz) {
  lz.f.DrawMode = kRopSchwarz;
  const model::Note& note0 = lz.noten[0];
  double xs = note0.auftakt ? lz.x0 - 1 + layout::NotenPosX(lz.d, 0, lz.linie) : lz.x0;
  if (lz.mode < 4 && AnzahlTakte(lz.l) > 0 && lz.l.takte[0].taAnzeigen) xs -= 3;
  if (!note0.vorigeLinie) {
    xs -= note0.kleineNoteBreite;
    if (note0.posElemente[2].verschoben) xs += note0.posElemente[2].dx;
  }
  const double xEnde = lz.x0 + lz.l.linienBreite;
  const double y = lz.y, z = lz.z;
  Box(lz.f, xs, y - 0.05, xEnde, y + 0.05);
  if (lz.mode == 4)
    for (int j : {-2, -1, 1, 2}) Box(lz.f, xs, y + j * z - 0.05, xEnde, y + j * z + 0.05);
}

}  // namespace

void ZeichneSeite(dokument::Dokument& d, Zeichenfläche& f) {
  base::LogAufruf("ZeichneSeite");
  f.Löschen();
  ZeichneLinien(d, f, false);
  ZeichneTextObjekte(d, f, false);
  ZeichneCopyrightInfo(d, f, false);
}

void ZeichneSeiteInhalt(dokument::Dokument& d, Zeichenfläche& f) {
  ZeichneLinien(d, f, true);
  ZeichneTextObjekte(d, f, true);
  ZeichneCopyrightInfo(d, f, true);
}

void ZeichneLinien(dokument::Dokument& d, Zeichenfläche& f, bool drucken) {
  base::LogAufruf("ZeichneLinien", "obj", "hdc", drucken);
  f.DrawMode = kRopSchwarz;
  const int anzahl = std::min<int>(d.komposition.anzLinien, static_cast<int>(d.komposition.linien.size()));
  if (!drucken) {
    // The screen's hit boxes are those of this picture: a mark no longer drawn (its property
    // gone, its note off the screen) must not be found by the mouse at its old place. A line
    // that is drawn again gets all its boxes anew; a line that is not (outside the window, or
    // outside the strip of another line drawn again) keeps those that lie outside the part shown.
    const BereichMm sichtbar = f.SichtbarerBereich();
    for (int i = 0; i < anzahl && i < static_cast<int>(d.komposition.noten.size()); ++i) {
      const bool gezeichnet = LinieSichtbar(d, sichtbar, i);
      for (model::Note& n : d.komposition.noten[i])
        for (model::PosElement& e : n.posElemente)
          if (gezeichnet || (e.x <= sichtbar.rechts && e.x + e.breite >= sichtbar.links && e.y <= sichtbar.unten &&
                             e.y + e.hoehe >= sichtbar.oben))
            e.x = e.y = e.breite = e.hoehe = 0;
    }
  }
  for (int i = 0; i < anzahl; ++i) ZeichneLinie(d, f, i, false, drucken);
}

void ZeichneLinie(dokument::Dokument& d, Zeichenfläche& f, int linie, bool löschen, bool drucken) {
  base::LogAufruf("ZeichneLinie", "obj", "hdc", linie, löschen, drucken);
  model::Komposition& k = d.komposition;
  if (d.slot <= 0) return;
  if (linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) ||
      linie >= static_cast<int>(k.noten.size()))
    return;

  ZeichenzustandLaden(d, f, drucken);

  model::Linie& l = k.linien[linie];
  const double y = l.posY;
  const double x0 = l.randAbstand;
  const double über = layout::MaxNotenHöheÜberLinie(d);
  const double unter = layout::MaxNotenHöheUnterLinie(d);

  // A line outside the visible part of the screen is neither laid out nor drawn.
  const BereichMm sichtbar = f.SichtbarerBereich();
  if (!drucken && !LinieSichtbar(d, sichtbar, linie)) return;

  // The instrument's pitch count, then the line's layout.
  const int mode = Modus(d, l);
  layout::NotenNeuBerechnen(d, linie);
  const LinienZeichnung lz{.d = d,
                           .f = f,
                           .linie = linie,
                           .l = l,
                           .noten = k.noten[linie],
                           .x0 = x0,
                           .y = y,
                           .mode = mode,
                           .drucken = drucken,
                           .sichtbar = sichtbar,
                           .z = zustand().schrift.zeilenEinheit};

  if (löschen) StreifenLöschen(f, y, über, unter);
  ZeichneNotenDerLinie(lz);
  // The line's label.
  MyPrintMM(f, l.nummerX, l.nummerY, l.nummer, "Arial", 5, false, false, true, kZentriert, kMittig, false);
  ZeichneTakte(lz);
  ZeichneNotenlinie(lz);
}

void ZeichneTextObjekte(dokument::Dokument& d, Zeichenfläche& f, bool drucken) {
  base::LogAufruf("ZeichneTextObjekte", "obj", "hdc", drucken);
  model::Komposition& k = d.komposition;
  const int anzahl = std::min<int>(k.anzTextObjekte, static_cast<int>(k.textObjekte.size()) - 1);
  for (int i = 1; i <= anzahl; ++i) {
    model::TextObjekt& t = k.textObjekte[i];
    if (t.text.empty()) continue;
    double grösse = t.fontSize;
    if (!drucken) grösse = base::RundeGerade(grösse * d.ansicht.zoomFaktor);
    const auto [breite, höhe] = MyPrint(f, std::abs(t.posX), std::abs(t.posY), t.text, t.fontName, F(grösse),
                                        t.fontBold, t.fontItalic, true, kLinksbündig, kOben, true);
    if (!drucken) {
      t.breite = breite;
      t.hoehe = höhe;
    }
  }
}

void ZeichneCopyrightInfo(dokument::Dokument& d, Zeichenfläche& f, bool drucken) {
  base::LogAufruf("ZeichneCopyrightInfo", "obj", "hdc", drucken);
  const options::Optionen& o = d.optionen;
  // Other places are not defined: nothing is drawn.
  if (d.slot <= 0 || o.copyrightText.empty() || o.copyright_ort < 0 || o.copyright_ort > 5) return;
  const double b = d.komposition.PapierBreite, hö = d.komposition.PapierHöhe;
  double x, y;
  int hAlign;
  switch (o.copyright_ort % 3) {
    case 0:
      x = 10;
      hAlign = kLinksbündig;
      break;
    case 1:
      x = b / 2;
      hAlign = kZentriert;
      break;
    default:
      x = b - 10;
      hAlign = kRechtsbündig;
      break;
  }
  const bool unten = o.copyright_ort >= 3;
  y = unten ? hö - 10 : 10;
  double grösse = o.copyright_fontsize;
  if (!drucken) grösse = base::RundeGerade(grösse * d.ansicht.zoomFaktor);
  MyPrint(f, F(x), F(y), o.copyrightText, o.copyright_fontname, F(grösse), o.copyright_fontbold, o.copyright_fontitalic,
          true, hAlign, unten ? kGrundlinie : kOben, false);
}

void DrawSelectionBoxDelta(Zeichenfläche& f, const AuswahlRahmen& r, float dx, float dy) {
  base::LogAufruf("DrawSelectionBoxDelta", dx, dy);
  f.DrawMode = kRopInvertieren;
  f.DrawWidth = 1;
  f.FillStyle = kFüllungTransparent;
  MyLine(f, r.links + dx, r.oben + dy, r.links + r.breite + dx, r.oben + r.höhe + dy, 0, true, false);
  f.DrawWidth = 2;
  f.FillStyle = kFüllungVoll;
  for (const auto& [gx, gy] : r.griffe)
    MyLine(f, F(gx - 0.1 + dx), F(gy - 0.1 + dy), F(gx + 0.1 + dx), F(gy + 0.1 + dy), 0, true, false);
  f.FillStyle = kFüllungTransparent;
  f.DrawWidth = 1;
  f.DrawMode = kRopSchwarz;
}

}  // namespace render
