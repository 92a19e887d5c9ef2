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

}  // namespace

SeitenHaken& seitenHaken() {
  static SeitenHaken haken;
  return haken;
}

void ZeichneSeite(dokument::Dokument& d, Zeichenfläche& f) {
  base::LogAufruf("ZeichneSeite");
  f.Löschen();
  ZeichneLinien(d, f, false);
  ZeichneTextObjekte(d, f, false);
  ZeichneCopyrightInfo(d, f, false);
  if (d.SelektionAktiv && seitenHaken().SelektionNeuZeichnen) seitenHaken().SelektionNeuZeichnen(d, f);
  if (seitenHaken().DrawSelectionBox) seitenHaken().DrawSelectionBox(d, f);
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
  for (int i = 0; i < anzahl; ++i) ZeichneLinie(d, f, i, false, drucken);
}

void ZeichneLinie(dokument::Dokument& d, Zeichenfläche& f, int linie, bool löschen, bool drucken) {
  base::LogAufruf("ZeichneLinie", "obj", "hdc", linie, löschen, drucken);
  model::Komposition& k = d.komposition;
  if (d.slot <= 0) return;
  if (linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) ||
      linie >= static_cast<int>(k.noten.size()))
    return;

  // 1., 2.
  SetZeichnungsOptionen(d.optionen);
  BerechneFontGrösse(f, d.optionen);
  zustand().drucken = drucken;
  f.DrawWidth = drucken ? 3 : 1;

  model::Linie& l = k.linien[linie];
  auto& noten = k.noten[linie];
  const double y = l.posY;
  const double x0 = l.randAbstand;
  const double über = layout::MaxNotenHöheÜberLinie(d);
  const double unter = layout::MaxNotenHöheUnterLinie(d);

  // 3. A line outside the visible part of the screen is neither laid out nor drawn.
  const BereichMm sichtbar = f.SichtbarerBereich();
  if (!drucken && (y + unter < sichtbar.oben || y - über > sichtbar.unten)) return;

  // 4.
  const int mode = Modus(d, l);
  layout::NotenNeuBerechnen(d, linie);
  const Zeichenmaße& m = zustand().maße;
  const double z = zustand().schrift.zeilenEinheit;

  // 5.
  if (löschen) {
    f.DrawMode = kRopWeiss;
    Box(f, 0, y - über, f.LogischeBreite(), y + unter);
    f.DrawMode = kRopSchwarz;
  }

  // 6. The notes.
  f.FillColor = kSchwarz;
  f.FillStyle = kFüllungTransparent;
  const int anzNoten = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  const model::Note keine = model::KeineNote();
  for (int i = 0; i < anzNoten; ++i) {
    model::Note& note = noten[i];
    const double nx = x0 + layout::NotenPosX1(note);
    // 6.1
    if (note.teilung == 1 && note.teilungEndeIndex >= 0 && note.teilungEndeIndex < model::kNotenSlots)
      ZeichneTeilung(f, F(nx), F(y), note, F(layout::NotenPosX(d, note.teilungEndeIndex, linie) - (nx - x0)), mode);
    // 6.2 On the screen a note far outside the visible width is skipped.
    const bool sichtbarX = drucken || !(nx + 10 < sichtbar.links || nx - 10 > sichtbar.rechts);
    if (sichtbarX) {
      // 6.3
      model::Taktart ta;
      float raum;
      if (note.taktIndex < 0) {
        ta = Taktart(l, l.takte[0]);
        raum = F(TaktBreite(l, l.takte[0]));
      } else {
        const model::Takt& t = l.takte[std::min<int>(note.taktIndex, model::kMaxTakte - 1)];
        ta = Taktart(l, t);
        raum = t.notenBreite;
      }
      model::Note nach;
      if (i + 1 < anzNoten) {
        nach = noten[i + 1];
      } else {
        nach = note;
        nach.leer = -1;
      }
      ZeichneNote(f, F(x0 + note.posX), F(y), note, i == 0 ? keine : noten[i - 1], nach, ta, raum, mode,
                  linie > 0 && i == 0, false);
      // 6.4 Grace notes and a small note of the next line's first note end this line.
      if (i == anzNoten - 1 && linie + 1 < k.anzLinien && linie + 1 < static_cast<int>(k.noten.size()) &&
          k.linien[linie + 1].anzNoten > 0) {
        model::Note& erste = k.noten[linie + 1][0];
        if (erste.vorschlaege > 0 || (erste.nenner_klein != 0 && erste.vorigeLinie))
          ZeichneNote(f, F(nx + layout::NotenAbstand(note, ta, raum)), F(y), erste, keine, keine, ta, raum, mode, false,
                      true);
      }
    }
    // 6.5
    if (note.crescBeginn && note.crescEndeIndex >= 0 && note.crescEndeIndex < model::kNotenSlots) {
      const model::Note& ende = noten[note.crescEndeIndex];
      ZeichneCresc(f, F(nx), F(y), note, F(x0 + layout::NotenPosX1(ende)), ende);
    }
  }

  // 7. The label.
  MyPrintMM(f, l.nummerX, l.nummerY, l.nummer, "Arial", 5, false, false, true, kZentriert, kMittig, false);

  // 8. Bars.
  f.DrawMode = kRopSchwarz;
  const double h = mode == 4 ? 2 * z : m.takthöhe;
  const int anzTakte = std::clamp<int>(l.anzTakte, 0, model::kMaxTakte);
  const model::Note& note0 = noten[0];
  double bx = x0;
  for (int b = 0; b < anzTakte; ++b) {
    const model::Takt& t = l.takte[b];
    double xt = bx;
    if (drucken) f.DrawWidth = 2;
    Taktstrich(f, t.beginn, bx, y, h, m.takthöhe, mode, drucken, +1);
    if (t.beginn == 1) xt += 2.6;
    if (t.beginn == 2) xt += 1.1;

    if (t.taAnzeigen) {
      if (b == 0) {
        xt = note0.auftakt ? x0 + layout::NotenPosX(d, 0, linie) - 3 : x0 - 3;
        if (note0.nenner_klein >= 1 && !note0.vorigeLinie) {
          xt -= note0.kleineNoteBreite;
          if (note0.posElemente[2].verschoben) xt += note0.posElemente[2].dx;
        } else if (note0.vorschlaege >= 1 && !note0.vorigeLinie) {
          xt -= note0.kleineNoteBreite;
          if (note0.posElemente[1].verschoben) xt += note0.posElemente[1].dx;
        }
      }
      const model::Taktart ta = Taktart(l, t);
      MyPrintMM(f, F(xt + 1.5), F(y - 1.5), std::to_string(ta.zaehler), "Arial", 2, false, false, true, kZentriert,
                kMittig, false);
      MyPrintMM(f, F(xt + 1.5), F(y + 1.5), std::to_string(ta.nenner), "Arial", 2, false, false, true, kZentriert,
                kMittig, false);
    }

    if (t.ausgang != 0) {
      double xa = bx, xe = bx + TaktBreite(l, t);
      const model::Takt* vorher = b > 0 ? &l.takte[b - 1] : nullptr;
      const model::Takt* nachher = b + 1 < anzTakte ? &l.takte[b + 1] : nullptr;
      const bool anfang = !(vorher && vorher->ausgang == t.ausgang);
      const bool schluss = !(nachher && nachher->ausgang == t.ausgang);
      if (vorher && vorher->ausgang != 0 && vorher->ausgang != t.ausgang) xa += 0.5;
      if (nachher && nachher->ausgang != 0 && nachher->ausgang != t.ausgang) xe -= 0.5;
      const double oben = y - m.ausganghöhe;
      Box(f, xa, oben - 0.05, xe, oben + 0.05);
      if (anfang) {
        MyPrintMM(f, F(xa + 0.3), F(oben + m.ausganghöhe1 / 2 + 0.2), std::to_string(t.ausgang) + ".", "Arial",
                  m.ausganghöhe1 - 0.2f, false, false, true, kLinksbündig, kMittig, false);
        Box(f, xa - 0.05, oben, xa + 0.05, oben + m.ausganghöhe1);
      }
      if (schluss) Box(f, xe - 0.05, oben, xe + 0.05, oben + m.ausganghöhe1);
    }

    bx += TaktBreite(l, t);
    Taktstrich(f, t.ende, bx, y, h, m.takthöhe, mode, drucken, -1);
  }

  // 9. The staff line.
  f.DrawMode = kRopSchwarz;
  double xs = note0.auftakt ? x0 - 1 + layout::NotenPosX(d, 0, linie) : x0;
  if (mode < 4 && anzTakte > 0 && l.takte[0].taAnzeigen) xs -= 3;
  if (!note0.vorigeLinie) {
    xs -= note0.kleineNoteBreite;
    if (note0.posElemente[2].verschoben) xs += note0.posElemente[2].dx;
  }
  const double xEnde = x0 + l.linienBreite;
  Box(f, xs, y - 0.05, xEnde, y + 0.05);
  if (mode == 4)
    for (int j : {-2, -1, 1, 2}) Box(f, xs, y + j * z - 0.05, xEnde, y + j * z + 0.05);
}

void ZeichneTextObjekte(dokument::Dokument& d, Zeichenfläche& f, bool drucken) {
  base::LogAufruf("ZeichneTextObjekte", "obj", "hdc", drucken);
  model::Komposition& k = d.komposition;
  const int anzahl = std::min<int>(k.anzTextObjekte, static_cast<int>(k.textObjekte.size()) - 1);
  for (int i = 1; i <= anzahl; ++i) {
    model::TextObjekt& t = k.textObjekte[i];
    if (t.text.empty()) continue;
    double größe = t.fontSize;
    if (!drucken) größe = base::RundeGerade(größe * d.ansicht.zoomFaktor);
    const auto [breite, höhe] = MyPrint(f, std::abs(t.posX), std::abs(t.posY), t.text, t.fontName, F(größe), t.fontBold,
                                        t.fontItalic, true, kLinksbündig, kOben, true);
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
  double größe = o.copyright_fontsize;
  if (!drucken) größe = base::RundeGerade(größe * d.ansicht.zoomFaktor);
  MyPrint(f, F(x), F(y), o.copyrightText, o.copyright_fontname, F(größe), o.copyright_fontbold, o.copyright_fontitalic,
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
