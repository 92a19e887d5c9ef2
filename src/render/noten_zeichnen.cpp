#include "render/noten_zeichnen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/log.h"
#include "base/zahlen.h"
#include "layout/notenlayout.h"
#include "render/boegen.h"
#include "render/font_array.h"
#include "render/primitive.h"

namespace render {

namespace {

bool Vorhanden(const model::Note& n) { return n.leer != -1; }
bool Verbunden(const model::Note& n) { return n.verbunden != 0; }

// Beam levels of a value: one per halving that stays at an eighth or shorter (at most three).
int Stufen(int nenner) {
  int k = 0;
  for (int v = nenner; v >= 8 && k < 3; v /= 2) ++k;
  return k;
}

// Head kind: 0 whole, 1 half, 2 shorter.
int KopfArt(int nenner) { return nenner <= 1 ? 0 : nenner == 2 ? 1 : 2; }

// Flags of an unbeamed note: 8 -> 1, 16 -> 2, 32 and shorter -> 3.
int Fahnen(int nenner) { return nenner < 8 ? 0 : std::min(3, Stufen(nenner)); }

float F(double v) { return static_cast<float>(v); }

// Size of note glyphs: the integer part of the computed point size.
float Ganz(double punkte) { return F(std::trunc(punkte)); }

double Dx(const model::PosElement& e) { return e.verschoben ? e.dx : 0.0; }
double Dy(const model::PosElement& e) { return e.verschoben ? e.dy : 0.0; }

// Beam level k as a filled box from x1 to x2: its lower edge y + u - k x (gap + height).
void Balken(Zeichenfläche& f, double x1, double x2, double y, double u, int k) {
  const Zeichenmasse& m = zustand().masse;
  const double unten = y + u - k * (static_cast<double>(m.balkenabstand) + m.balkenhöhe);
  MyLine(f, F(x1), F(unten - m.balkenhöhe), F(x2), F(unten), 0, true, true);
}

// Partial beams of levels von..bis-1, pointing left when the previous note is a beamed
// eighth or shorter, otherwise right; counted in the note.
void Teilbalken(Zeichenfläche& f, model::Note& n, const model::Note& n_vor, double x, double y, double u, int von,
                int bis) {
  if (bis <= von) return;
  const bool links = Vorhanden(n_vor) && Verbunden(n_vor) && n_vor.nenner > 4;
  for (int k = von; k < bis; ++k) {
    if (links)
      Balken(f, x - 0.7, x, y, u, k);
    else
      Balken(f, x, x + 0.7, y, u, k);
  }
  if (links)
    n.teilbalkenLinks = static_cast<int16_t>(bis - von);
  else
    n.teilbalkenRechts = static_cast<int16_t>(bis - von);
}

// Beams of n to the next note at the shared levels.
void BalkenZumNächsten(Zeichenfläche& f, model::Note& n, const model::Note& n_nach, const model::Taktart& ta,
                       float breite, double x, double y, double u) {
  const int gemeinsam = std::min(Stufen(n.nenner), Stufen(n_nach.nenner));
  const double w = layout::NotenAbstandEff(n, n_nach, ta, breite);
  for (int k = 0; k < gemeinsam; ++k) Balken(f, x, x + w, y, u, k);
  n.balkenNachher = static_cast<int16_t>(gemeinsam);
}

void FehlerZeichen(Zeichenfläche& f, double x, double y, model::Note& n, const model::Note& n_nach,
                   const model::Taktart& ta, float breite) {
  const Zeichenmasse& m = zustand().masse;
  f.DrawMode = kRopMaske;
  const double w = layout::NotenAbstandEff(n, n_nach, ta, breite);
  const double oben = y + m.stillänge + 3;
  // Bounded, so that a damaged width cannot stall drawing.
  for (int i = 0; i < 1000 && 2.0 * i < w; ++i) {
    const double d = 2.0 * i;
    f.FehlerSymbol({static_cast<double>(mm2PixelX(f, x + d)), static_cast<double>(mm2PixelY(f, oben))},
                   {static_cast<double>(mm2PixelX(f, x + d + 2)), static_cast<double>(mm2PixelY(f, oben + 2))});
  }
  f.DrawMode = kRopSchwarz;
  f.ForeColor = kSchwarz;
}

void FermatePause(Zeichenfläche& f, double x, double y, model::Note& n) {
  const Schriftmasse& s = zustand().schrift;
  model::PosElement& e = n.posElemente[7];
  const double px = x - 0.5 + Dx(e);
  MyPrintKorvalin(f, F(px), F(y - s.glyphAbstand + Dy(e)), FermateCodes(), Ganz(s.schriftGrösse / 2), false);
  e.x = F(px);
  e.y = F(y - 2 * s.zeilenEinheit + Dy(e));
  e.breite = F(KorvalinTextWidth(f, FermateCodes()) / 2);
  e.hoehe = F(0.8 * s.zeilenEinheit);
}

// A dynamics text centred on (cx, cy) and its hit box in element e.
void DynamikText(Zeichenfläche& f, const std::string& text, double cx, double cy, model::PosElement& e) {
  const auto [w, h] = MyPrintMM(f, F(cx), F(cy), text, "Arial", 2, false, false, true, kZentriert, kMittig, true);
  e.x = F(cx - w / 2);
  e.y = F(cy - h / 2);
  e.breite = w;
  e.hoehe = h;
}

// The Ruf count under the anchor the bow stored, moved by element 3.
void RufZahl(Zeichenfläche& f, model::Note& n) {
  model::PosElement& e = n.posElemente[3];
  const double ax = n.rufZahlX + Dx(e), ay = n.rufZahlY + Dy(e);
  const auto [breite, höhe] = MyPrintMM(f, F(ax), F(ay), std::to_string(n.rollen + 1), "Arial", 1.5f, false, false,
                                        true, kZentriert, kOben, true);
  e.x = F(ax - breite / 2);
  e.y = F(ay);
  e.breite = breite;
  e.hoehe = höhe;
}

// Heights of a Ruf bow's ends in line units above the staff line: a at the start, b at the end.
struct RufHöhen {
  double a, b;
};

// On a two-pitch instrument the bow's end at the note sits by the note's side (high above the
// line for side -1, low for side 1), and its other end moves to the other side for the odd Rufe
// (7, 11, 15 strokes). With a small note the note is the bow's end and the start varies; without
// one the note is its start and the end varies.
RufHöhen RufFaktoren(int mode, int s, int rollen, bool kleineNote) {
  const double normal = kleineNote ? 0.75 : 0.85;
  if (mode != 2 || (s != -1 && s != 1)) return {normal, normal};
  const double hier = s == -1 ? normal : 0.1, dort = s == -1 ? 0.1 : normal;
  const double anderesEnde = rollen % 4 != 0 ? dort : hier;
  return kleineNote ? RufHöhen{anderesEnde, hier} : RufHöhen{hier, anderesEnde};
}

void RufMitKleinerNote(Zeichenfläche& f, double x, double y, model::Note& n, const model::Note& n_vor,
                       const model::Taktart& ta, float breite, int mode, int s, bool taktAnfang) {
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const double z = sm.zeilenEinheit;
  const double kd = m.kopfdehnung;

  // 1. Distance of the small note left of the note.
  double d;
  if (n.gebunden || !Vorhanden(n_vor) || n_vor.pause == 1) {
    model::Note klein;
    klein.nenner = n.nenner_klein;
    klein.punkte = n.punkte_klein;
    d = layout::NotenAbstand(klein, ta, breite) * 0.9 - m.kopfhöhe * kd;
    if (taktAnfang) {
      if (n.taktBeginn == 1) d += m.erstenote + 2.6;
      if (n.taktBeginn == 2) d += m.erstenote + 1.1;
      if (n.vorigesTaktEnde == 1) d += 2.6;
      if (n.vorigesTaktEnde == 2) d += 1.1;
    }
  } else {
    d = layout::NotenAbstandEff(n_vor, n, ta, breite) * 0.9 - m.kopfhöhe * kd - n_vor.punkte * m.punktabstand;
  }

  // 2. Side of the small note.
  int sk = s;
  if (mode == 2 && n.rollen % 4 != 0) sk = -s;
  if (mode == 4) sk = n.seite_klein != 0 ? n.seite_klein : n.seite;

  // 3. Its string, always with the glyphs of position -1.
  const int hk = KopfArt(n.nenner_klein);
  std::string codes = FahnenCodes(Fahnen(n.nenner_klein), 1);
  if (n.nenner_klein > 1) codes += HalsCodes(1, -1);
  codes += KopfCodes(hk, n.kopf_art, -1);
  codes = RufCodes(n.nenner_klein, -1) + codes;
  codes += ErsterAbstandCode(hk);
  if (n.schlepp_klein == 1) codes += SchleppCodes(-1);
  codes += ZweiterAbstandCode(hk);
  for (int i = 0; i < n.punkte_klein; ++i) codes += PunktCodes(-1);

  // 4. Element 2 and its box.
  model::PosElement& e2 = n.posElemente[2];
  if (e2.verschoben) d -= e2.dx;
  const double dyK = DeltaY(sk);
  e2.x = F(x - d);
  e2.y = F(y + dyK - 0.75 * z);
  e2.breite = F(KorvalinTextWidth(f, AbstandPaarCodes(hk)));
  e2.hoehe = F(2.3 * z);

  // 5. The small note.
  MyPrintKorvalin(f, F(x - d), F(y - sm.glyphAbstandKlein + dyK - z / 5), codes, Ganz(sm.schriftGrösseKlein), false);

  // 6. Its dynamics.
  if (DynamikGezeigt(n.dynamik_klein)) {
    const double kh = n.nenner < 3 ? m.kopfhöhe1 : m.kopfhöhe;
    model::PosElement& e6 = n.posElemente[6];
    const double cx = x - d + m.kopfhöhe * m.kleine_note / 2 + kh / 2 + Dx(e6);
    const double cy = y - (kh * kd + m.kopfabstand) - 2.0 * m.betonunghöhe + Dy(e6);
    DynamikText(f, n.dynamik_klein, cx, cy, e6);
  }

  // 7. The bow from the small note to the note.
  const double sx = x - d + 0.75 * sm.kopfBreiteKlein;
  const double ex = x + 0.25 * sm.kopfBreiteKlein;
  const RufHöhen h = RufFaktoren(mode, s, n.rollen, true);
  double sy = y - h.a * z, ey = y - h.b * z;
  if (mode == 4) {
    sy = y + dyK - 0.75 * z;
    ey = y + DeltaY(n.seite) - 0.75 * z;
  }
  if (mode < 4 && taktAnfang && (n.taktBeginn == 1 || n.vorigesTaktEnde == 1)) {
    if (sy <= ey) sy -= 1.5;
    ey -= 1.5;
  }
  ZeichneRufBogen(f, n, F(sx), F(sy), F(ex), F(ey));

  // 8. The count.
  RufZahl(f, n);
}

void RufOhneKleineNote(Zeichenfläche& f, double x, double y, model::Note& n, const model::Note& n_nach,
                       const model::Taktart& ta, float breite, int mode, int s) {
  const Schriftmasse& sm = zustand().schrift;
  const double z = sm.zeilenEinheit;
  const double sx = x + 0.75 * sm.kopfBreite;
  const double ex = x + layout::NotenAbstandEff(n, n_nach, ta, breite) + 0.25 * sm.kopfBreite;
  const RufHöhen h = RufFaktoren(mode, s, n.rollen, false);
  double sy = y - h.a * z, ey = y - h.b * z;
  if (mode == 4) {
    sy = y + DeltaY(n.seite) - 0.85 * z;
    ey = y + DeltaY(n_nach.seite) - 0.85 * z;
  }
  if (mode < 4 && n_nach.taktAnfang && (n_nach.taktBeginn == 1 || n_nach.vorigesTaktEnde == 1)) {
    if (sy <= ey) sy -= 2.5;
    ey -= 2.5;
  }
  ZeichneRufBogen(f, n, F(sx), F(sy - 1), F(ex), F(ey - 1));
  RufZahl(f, n);
}

void Vorschläge(Zeichenfläche& f, double x, double y, model::Note& n, bool taktAnfang) {
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const double z = sm.zeilenEinheit;

  double v = m.erstenote;
  if (taktAnfang) {
    v = 2.0 * m.erstenote;
    if (n.taktBeginn == 1) v += m.erstenote + 2.6;
    if (n.taktBeginn == 2) v += m.erstenote + 1.1;
    if (n.vorigesTaktEnde == 1) v += 2.6;
    if (n.vorigesTaktEnde == 2) v += 1.1;
  }
  double yg = y;
  model::PosElement& e1 = n.posElemente[1];
  if (e1.verschoben) {
    v -= e1.dx;
    yg += e1.dy;
  }
  const std::string g = VorschlagCodes(n.vorschlaege);
  const double tw = KorvalinTextWidth(f, g);
  const double gx = x - v - tw;
  MyPrintKorvalin(f, F(gx), F(yg - sm.glyphAbstand), g, Ganz(sm.schriftGrösse), false);
  e1.x = F(gx);
  e1.breite = F(tw);
  if (n.vorschlaege == 4 || n.vorschlaege == 6) {
    e1.y = F(yg + 0.1 * z);
    e1.hoehe = F(1.25 * z);
  } else {
    e1.y = F(yg - 0.4 * z);
    e1.hoehe = F(1.75 * z);
  }

  if (n.gebunden) {
    double a = 0.55, b = 0.1;  // kinds 1 and 5
    switch (n.vorschlaege) {
      case 2:
        a = 0.55;
        b = 0.85;
        break;
      case 3:
        a = 0.15;
        b = 0.15;
        break;
      case 4:
      case 6:
        a = 0.1;
        b = 0.85;
        break;
      default:
        break;
    }
    ZeichneVorschlagBogen(f, n, F(gx), F(y - a * z), F(x + 0.25 * sm.kopfBreite), F(y - b * z));
  }
}

// One call of ZeichneNote: the surface, the note with its neighbours, its bar and instrument, the
// two flags, and the measures derived from the note.
struct NotenZeichnung {
  Zeichenfläche& f;
  model::Note& n;
  const model::Note& n_vor;
  const model::Note& n_nach;
  const model::Taktart& ta;
  float breite;
  int mode;
  bool ersteNote;
  bool fortsetzung;
  int s;      // side of the attachments: seite, -1 for seite 0
  double kh;  // head height before the stretch
  double hh;  // head height
  double ka;  // distance of the marks from the head, doubled on the outer positions
  double z;   // line unit of the notation font
  double u;   // where the beams lie
  int hk;     // head kind
};

// Drawing a note starts afresh: attachments that no longer exist lose their offsets, a head
// stretch above 1 becomes its reciprocal, and the surface takes the notation font's size.
void NoteVorbereiten(Zeichenfläche& f, model::Note& n) {
  Zeichenzustand& zu = zustand();
  layout::NotenPosInit(n);
  if (zu.masse.kopfdehnung > 1) zu.masse.kopfdehnung = 1 / zu.masse.kopfdehnung;
  SetzeFontGrösse(f);
}

// The call with the measures of the note, taken after NoteVorbereiten has fixed the head stretch.
NotenZeichnung Zeichnung(Zeichenfläche& f, model::Note& n, const model::Note& n_vor, const model::Note& n_nach,
                         const model::Taktart& ta, float breite, int mode, bool ersteNote, bool fortsetzung) {
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const double kh = n.nenner < 3 ? m.kopfhöhe1 : m.kopfhöhe;
  const double kd = m.kopfdehnung;
  return {.f = f,
          .n = n,
          .n_vor = n_vor,
          .n_nach = n_nach,
          .ta = ta,
          .breite = breite,
          .mode = mode,
          .ersteNote = ersteNote,
          .fortsetzung = fortsetzung,
          .s = n.seite == 0 ? -1 : n.seite,
          .kh = kh,
          .hh = kh * kd,
          .ka = std::abs(n.seite) > 1 ? 2.0 * m.kopfabstand : m.kopfabstand,
          .z = sm.zeilenEinheit,
          .u = mode == 4 ? sm.balkenLage4 : sm.balkenLage,
          .hk = KopfArt(n.nenner)};
}

// A rest with the beams that run over it inside a group, its fermata and its grace notes; at the
// end of the line before only its grace notes.
void ZeichnePauseMitZubehör(const NotenZeichnung& nz, double x, double y) {
  model::Note& n = nz.n;
  const model::PosElement& e0 = n.posElemente[0];
  if (nz.fortsetzung) {
    if (n.vorschlaege > 0) Vorschläge(nz.f, x + Dx(e0), y, n, false);
    return;
  }
  n.balkenVorher = n.balkenNachher = n.teilbalkenLinks = n.teilbalkenRechts = 0;
  ZeichnePause(nz.f, F(x), F(y), n, nz.n_nach, nz.ta, nz.breite);
  // Beams run over rests inside a group; they start where the rest stands.
  if (Vorhanden(nz.n_nach) && Verbunden(n))
    BalkenZumNächsten(nz.f, n, nz.n_nach, nz.ta, nz.breite, x + Dx(e0), y, nz.u);
  if (n.fermate) FermatePause(nz.f, x + Dx(e0), y, n);
  if (n.vorschlaege > 0 && !nz.ersteNote) Vorschläge(nz.f, x + Dx(e0), y, n, n.taktAnfang);
}

// The note stands alone and gets flags: it neither beams to a next note nor ends a group of
// beamed eighths or shorter.
bool OhneBalken(const model::Note& n, const model::Note& n_vor, const model::Note& n_nach) {
  const bool vor = Vorhanden(n_vor), nach = Vorhanden(n_nach);
  const bool vorBalken = Verbunden(n_vor) && n_vor.nenner >= 5;
  return (!vor && (!nach || !Verbunden(n))) || (!Verbunden(n) && !vorBalken) || (!nach && !vorBalken) ||
         (nach && n_nach.nenner < 5 && !(n_vor.nenner > 4 && Verbunden(n_vor)));
}

// Beams to the next note, or the count of those from the previous one at the end of a group, with
// the partial beams of the levels not shared; the beam counts go into the note. Returns the flag
// glyphs of a note that stands alone.
std::string BalkenUndFahnen(const NotenZeichnung& nz, double x, double y) {
  model::Note& n = nz.n;
  const model::Note& n_vor = nz.n_vor;
  n.balkenVorher = n.balkenNachher = n.teilbalkenLinks = n.teilbalkenRechts = 0;
  if (OhneBalken(n, n_vor, nz.n_nach)) return FahnenCodes(Fahnen(n.nenner), nz.mode == 4 ? 4 : 1);
  if (Vorhanden(nz.n_nach) && Verbunden(n)) {
    BalkenZumNächsten(nz.f, n, nz.n_nach, nz.ta, nz.breite, x, y, nz.u);
    Teilbalken(nz.f, n, n_vor, x, y, nz.u, n.balkenNachher, Stufen(n.nenner));
  } else {
    const int gemeinsam = std::min(Stufen(n_vor.nenner), Stufen(n.nenner));
    n.balkenVorher = static_cast<int16_t>(gemeinsam);
    if (n_vor.nenner < n.nenner) Teilbalken(nz.f, n, n_vor, x, y, nz.u, gemeinsam, Stufen(n.nenner));
  }
  return {};
}

// Hit box of the note (element 0): from just above its head down to where the beams lie.
void NotenTrefferfläche(const NotenZeichnung& nz, double x, double y) {
  model::PosElement& box = nz.n.posElemente[0];
  box.x = F(x);
  box.y = F(y + DeltaY(nz.n.seite) - 0.75 * nz.z);
  box.breite = F(KorvalinTextWidth(nz.f, AbstandPaarCodes(nz.hk)));
  box.hoehe = F(y + nz.u - box.y);
}

// The note's glyph string: flags, stem, heads, Ruf mark in front, Schlepp or Doublé between the
// spacers, dots.
void ZeichneNotenzeichen(const NotenZeichnung& nz, const std::string& fahne, double x, double y) {
  const model::Note& n = nz.n;
  const int hk = nz.hk;
  const int satz = nz.mode == 4 ? 4 : 1;
  std::string codes = fahne;
  if (n.nenner > 1) codes += HalsCodes(satz, n.seite);
  codes += KopfCodes(hk, n.kopf_art, n.seite);
  if (nz.mode == 4 && n.seite1 != 0) codes += KopfCodes(hk, n.kopf_art, n.seite1);
  if (n.rollen > 0 && n.nenner_klein == 0) codes = RufCodes(n.nenner, n.seite) + codes;
  codes += ErsterAbstandCode(hk);
  if (n.seite1 == 0) {
    if (n.Art == 1) codes += SchleppCodes(n.seite);
    if (n.Art == 2) codes += DoubléCodes(satz, n.seite);
  }
  codes += ZweiterAbstandCode(hk);
  for (int i = 0; i < n.punkte; ++i) codes += PunktCodes(n.seite);
  codes += ' ';
  const Schriftmasse& sm = zustand().schrift;
  MyPrintKorvalin(nz.f, F(x), F(y - sm.glyphAbstand), codes, Ganz(sm.schriftGrösse), false);
}

// The accent above the head (higher over a Schlepp or Doublé) and its hit box (element 8).
void ZeichneAkzent(const NotenZeichnung& nz, double x, double y) {
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const model::Note& n = nz.n;
  const double kopfOben = y + nz.s * (nz.hh / 2 + nz.ka) - nz.hh / 2;
  const double ya = kopfOben - m.betonunghöhe - (n.Art == 1 ? 1 : n.Art == 2 ? 2 : 0);
  model::PosElement& e8 = nz.n.posElemente[8];
  const double ax = x + 0.4 + Dx(e8);
  MyPrintKorvalin(nz.f, F(ax), F(ya - sm.glyphAbstand + Dy(e8)), AkzentCodes(), Ganz(sm.schriftGrösse), false);
  e8.x = F(ax);
  e8.y = F(ya - 0.3 * nz.z + Dy(e8));
  e8.breite = F(KorvalinTextWidth(nz.f, AkzentCodes()));
  e8.hoehe = F(0.5 * nz.z);
}

// The dynamics text above the note and its hit box (element 5).
void ZeichneDynamik(const NotenZeichnung& nz, double x, double y) {
  const Zeichenmasse& m = zustand().masse;
  model::PosElement& e5 = nz.n.posElemente[5];
  const double cx = x + nz.kh / 2 + Dx(e5);
  const double cy = y - (nz.hh + m.kopfabstand) - 2.0 * m.betonunghöhe + Dy(e5);
  DynamikText(nz.f, nz.n.Dynamik, cx, cy, e5);
}

// The fermata of a note, above its dynamics and accent, and its hit box (element 7).
void ZeichneFermate(const NotenZeichnung& nz, double x, double y, bool dynamik) {
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const double yf = y - (nz.hh + m.kopfabstand) - m.betonunghöhe - (dynamik ? 4.5 : 0.0) - (nz.n.betont ? 1.0 : 0.0);
  nz.f.DrawMode = kRopSchwarz;
  model::PosElement& e7 = nz.n.posElemente[7];
  const double fx = x - 0.2 + Dx(e7);
  MyPrintKorvalin(nz.f, F(fx), F(yf - sm.glyphAbstand + 3 + Dy(e7)), FermateCodes(), Ganz(sm.schriftGrösse / 2), false);
  e7.x = F(fx);
  e7.y = F(yf - 0.9 * nz.z + Dy(e7));
  e7.breite = F(KorvalinTextWidth(nz.f, FermateCodes()) / 2);
  e7.hoehe = F(0.8 * nz.z);
}

// The note's own picture: beams or flags, hit box, glyph string, accent, dynamics, fermata.
void ZeichneNotenbild(const NotenZeichnung& nz, double x, double y) {
  const model::Note& n = nz.n;
  const std::string fahne = BalkenUndFahnen(nz, x, y);
  NotenTrefferfläche(nz, x, y);
  ZeichneNotenzeichen(nz, fahne, x, y);
  if (n.betont != 0) ZeichneAkzent(nz, x, y);
  const bool dynamik = DynamikGezeigt(n.Dynamik);
  if (dynamik) ZeichneDynamik(nz, x, y);
  if (n.fermate) ZeichneFermate(nz, x, y, dynamik);
}

// A Ruf: with a small note (not again on the line where the continuation drew it, and in the
// continuation only one that belongs to the line before), or with its bow to the next note.
void ZeichneRuf(const NotenZeichnung& nz, double x, double y, bool taktAnfang) {
  const model::Note& n = nz.n;
  if (n.nenner_klein != 0) {
    const bool zeichnen = nz.fortsetzung ? n.vorigeLinie : !(n.vorigeLinie && nz.ersteNote);
    if (zeichnen) RufMitKleinerNote(nz.f, x, y, nz.n, nz.n_vor, nz.ta, nz.breite, nz.mode, nz.s, taktAnfang);
  } else if (!nz.fortsetzung) {
    RufOhneKleineNote(nz.f, x, y, nz.n, nz.n_nach, nz.ta, nz.breite, nz.mode, nz.s);
  }
}

}  // namespace

void ZeichnePause(Zeichenfläche& f, float x0, float y0, model::Note& n, const model::Note& n_nach,
                  const model::Taktart& ta, float breite) {
  base::LogAufruf("ZeichnePause", "f", "hdc", x0, y0, "n", "n_nach", "ta", breite);
  const Zeichenmasse& m = zustand().masse;
  const Schriftmasse& sm = zustand().schrift;
  const double z = sm.zeilenEinheit;
  const double w = layout::NotenAbstandEff(n, n_nach, ta, breite);
  model::PosElement& e = n.posElemente[0];
  double x = x0, y = y0;
  if (e.verschoben) {
    x += e.dx;
    y += e.dy;
  }

  // Where the dots of the rest start and at which height.
  double punktX = 0, punktY = 0;
  if (n.nenner == 1 || n.nenner == 2) {
    const double b = n.nenner == 1 ? m.pausenbreite1 : m.pausenbreite2;
    const double links = x + w / 2 - b / 2;
    const double oben = n.nenner == 1 ? y : y - m.pausenhöhe;
    MyLine(f, F(links), F(oben), F(links + b), F(oben + m.pausenhöhe), 0, true, true);
    e.x = F(links);
    e.y = F(oben);
    e.breite = F(b);
    e.hoehe = m.pausenhöhe;
    punktX = links + b + 2.0 * m.punktabstand;
    punktY = oben + m.pausenhöhe / 2.0;
  } else {
    const std::string g = PausenCodes(n.nenner);
    if (!g.empty()) {
      MyPrintKorvalin(f, F(x), F(y - sm.glyphAbstand), g, Ganz(sm.schriftGrösse), false);
      const double tw = KorvalinTextWidth(f, g);
      double oben = 0.5, höhe = 1.2;
      if (n.nenner == 4) {
        oben = 0.7;
        höhe = 1.5;
      } else if (n.nenner == 32) {
        höhe = 1.3;
      }
      e.x = F(x);
      e.y = F(y - oben * z);
      e.breite = F(tw);
      e.hoehe = F(höhe * z);
      // Not fixed for glyph rests: like the box rests, 2 x punktabstand right of the rest,
      // half a line unit above the staff line.
      punktX = x + tw + 2.0 * m.punktabstand;
      punktY = y - 0.5 * z;
    }
  }
  if (n.punkte > 0 && punktX != 0) {
    f.FillStyle = kFüllungVoll;
    for (int i = 0; i < n.punkte; ++i)
      MyCircle(f, F(punktX + i * static_cast<double>(m.punktabstand)), F(punktY), m.punktdurchmesser / 2, 0, true);
    f.FillStyle = kFüllungTransparent;
  }
}

void ZeichneNote(Zeichenfläche& f, float x0, float y0, model::Note& n, const model::Note& n_vor,
                 const model::Note& n_nach, const model::Taktart& ta, float breite, int mode, bool ersteNote,
                 bool fortsetzung) {
  base::LogAufruf("ZeichneNote", "f", "hdc", x0, y0, "n", "n_vor", "n_nach", "ta", breite, mode, ersteNote,
                  fortsetzung);
  NoteVorbereiten(f, n);
  const NotenZeichnung nz = Zeichnung(f, n, n_vor, n_nach, ta, breite, mode, ersteNote, fortsetzung);
  const double y = y0;
  double x = x0;
  const model::PosElement& e0 = n.posElemente[0];

  // An unfinished beat.
  if (n.gruppeOffen && !fortsetzung) FehlerZeichen(f, x + Dx(e0), y, n, n_nach, ta, breite);

  if (n.pause == 1) {
    ZeichnePauseMitZubehör(nz, x, y);
    return;
  }

  // A note, moved by its offset; a continuation draws only its small note and grace notes.
  x += Dx(e0);
  if (!fortsetzung) ZeichneNotenbild(nz, x, y);

  // At the end of the line before, the note does not open a bar: no room for bar-line signs.
  const bool taktAnfang = n.taktAnfang && !fortsetzung;
  if (n.rollen > 0) ZeichneRuf(nz, x, y, taktAnfang);
  if (n.vorschlaege > 0 && (!ersteNote || fortsetzung)) Vorschläge(f, x, y, n, taktAnfang);
}

int16_t ZeichneFigur(Zeichenfläche& f, float x, float y, std::vector<model::Note>& fig, const model::Taktart& ta,
                     float breite, int mode) {
  base::LogAufruf("ZeichneFigur", "f", "hdc", x, y, "fig", "ta", breite, mode);
  double xi = x;
  for (size_t i = 0; i < fig.size(); ++i) {
    const model::Note vor = i == 0 ? model::KeineNote() : fig[i - 1];
    model::Note nach;
    if (i + 1 < fig.size()) {
      nach = fig[i + 1];
    } else {
      nach = fig[i];
      nach.leer = -1;
    }
    ZeichneNote(f, F(xi), y, fig[i], vor, nach, ta, breite, mode, false, false);
    xi += layout::NotenAbstand(fig[i], ta, breite);
  }
  return base::RundeZu<int16_t>(xi);
}

}  // namespace render
