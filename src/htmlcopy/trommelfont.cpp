/*
 * Turns one drawn line of a composition into HTML in the drum font by looking glyphs up in
 * character tables held in a single static Referenz. LineAlsTrommelFont fills the tables on first
 * use and then walks the line's notes in order. For each note that NotenGlyphe can render, it
 * emits the bar-0 time signature, the small-note dynamic, the grace notes or roll call, the bar
 * line, a later time signature, the note dynamic and the glyph, in that order. It then closes the
 * line with the end mark of its last bar. StileVerbinden afterwards merges touching runs of the
 * same style.
 */
#include "htmlcopy/trommelfont.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/log.h"

namespace htmlcopy {

namespace {

// Indices of the last table dimension; a note's Art field is used directly as this index.
constexpr int kSchlag = 0, kSchlepp = 1, kDoublé = 2;
// Side indices; Seite maps a note's seite 1 to kLinks and every other value to kRechts.
constexpr int kRechts = 0, kLinks = 1;

// Without and with accent.
using Paar = std::pair<std::string, std::string>;

// The character tables; an entry left empty has no glyph.
struct Referenz {
  // Set last in InitTrommelfontReferenz, so the tables are filled once per run.
  bool gefüllt = false;
  // [value index 0..5][side][Art], unaccented; an accent sets the character in bold.
  std::array<std::array<std::array<std::string, 3>, 2>, 6> ohneBalken{};
  // (roll index, partial beams right, full beams to next, side, Art).
  std::map<std::tuple<int, int, int, int, int>, Paar> mitBalken;
  // [dots 0..2][value index 0..5].
  std::array<std::array<std::string, 6>, 3> pausen{};
  // [grace notes 1..6][beams before 0..2], not tied / tied.
  std::array<std::array<Paar, 3>, 7> vorschläge{};
  // [roll index 1..3][side], without / with Schlepp; only with one beam before the note.
  std::array<std::array<Paar, 2>, 4> ruf{};
  // [dynamic 1..6][placement 0..2].
  std::array<std::array<std::string, 3>, 7> dynamik{};
  // Bar lines of a later bar: [its beginning][the previous bar's end].
  std::array<std::array<std::string, 3>, 3> taktstriche{};
  // Keyed by (numerator, denominator); a time signature missing here prints nothing.
  std::map<std::pair<int, int>, std::string> taktarten;
};

// Starts empty; lookups find glyphs only after InitTrommelfontReferenz has run.
Referenz& referenz() {
  static Referenz r;
  return r;
}

std::string Fett(std::string_view s) { return "<b>" + std::string(s) + "</b>"; }
std::string Kursiv(std::string_view s) { return "<i>" + std::string(s) + "</i>"; }

// A table cell, empty outside its bounds.
template <typename Tabelle>
auto Zelle(const Tabelle& t, int i) -> const typename Tabelle::value_type* {
  // Turns out-of-range indices from note fields into nullptr, e.g. punkte 3 on pausen (three rows)
  // gives nullptr, so Pause returns empty.
  return i >= 0 && i < static_cast<int>(t.size()) ? &t[static_cast<size_t>(i)] : nullptr;
}

// Column of the value tables: 2→1, 4→2, 8→3, 16→4, 32→5; whole notes and any unknown denominator
// (64, 0) fall to column 0.
int Wertindex(int nenner) {
  switch (nenner) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    case 16:
      return 4;
    case 32:
      return 5;
    default:
      return 0;
  }
}

// rollen 0, 4, 6, ... 16 give 0..7; any other count has no glyph (-1).
int Rollindex(int rollen) {
  if (rollen == 0) return 0;
  // rollen 4 gives 1, 8 gives 3, 16 gives 7; odd counts such as 5 give -1.
  if (rollen >= 4 && rollen <= 16 && rollen % 2 == 0) return rollen / 2 - 1;
  return -1;
}

int Seite(const model::Note& n) { return n.seite == 1 ? kLinks : kRechts; }
bool Betont(const model::Note& n) { return n.betont == 1; }

std::string OhneBalken(const Referenz& r, const model::Note& n, int wert) {
  const auto* zeile = Zelle(r.ohneBalken, wert);
  // Seite yields only 0 or 1, so the side needs no bounds check; Art does.
  const auto* zelle = zeile ? Zelle((*zeile)[static_cast<size_t>(Seite(n))], n.Art) : nullptr;
  if (!zelle || zelle->empty()) return {};
  // An accent wraps the plain character in bold, e.g. a right unbeamed quarter Schlag "l" becomes
  // "<b>l</b>".
  return Betont(n) ? Fett(*zelle) : *zelle;
}

std::string MitBalken(const Referenz& r, const model::Note& n, int rolle) {
  // All five key parts must match a row listed in InitTrommelfontReferenz; any other combination
  // gives empty and the note is left out.
  const auto it = r.mitBalken.find({rolle, n.teilbalkenRechts, n.balkenNachher, Seite(n), n.Art});
  if (it == r.mitBalken.end()) return {};
  return Betont(n) ? it->second.second : it->second.first;
}

std::string Pause(const Referenz& r, const model::Note& n) {
  const auto* zeile = Zelle(r.pausen, n.punkte);
  // Wertindex returns 0..5 and each row holds six cells, so only the dots row needs checking.
  if (!zeile || (*zeile)[static_cast<size_t>(Wertindex(n.nenner))].empty()) return {};
  std::string s = (*zeile)[static_cast<size_t>(Wertindex(n.nenner))];
  // Appends the beam continuation after the rest; balkenNachher above 2 adds nothing.
  switch (n.balkenNachher) {
    case 0:
      s += "000";
      break;
    case 1:
      s += "111";
      break;
    case 2:
      s += Fett("111");
      break;
    default:
      break;
  }
  return s;
}

// The note's own glyph with its dots and partial beams to the left; empty when the tables have
// none, which leaves the note out.
std::string NotenGlyphe(const Referenz& r, const model::Note& n) {
  if (n.pause == 1) return Pause(r, n);
  // With a small note, the rolls are printed by KleineNoten, so the main glyph is looked up with
  // roll index 0.
  const int rolle = n.nenner_klein != 0 ? 0 : Rollindex(n.rollen);
  std::string s;
  // Beamed glyphs are used when beams lead on to the next note, or when beams arrive from before
  // and the denominator is below 4. Otherwise only unrolled notes get a plain glyph.
  if (n.balkenNachher > 0 || (n.balkenVorher > 0 && n.nenner < 4)) {
    s = MitBalken(r, n, rolle);
  } else if (rolle == 0) {
    // A note closing a beam takes the quarter column, e.g. a sixteenth with balkenVorher 1 and Art
    // Schlag on the right gives "l".
    s = OhneBalken(r, n, n.balkenVorher > 0 ? Wertindex(4) : Wertindex(n.nenner));
  }
  if (s.empty()) return {};
  const bool links = Seite(n) == kLinks;
  // The dot characters are written as entities because the result is HTML text; the side picks
  // their direction.
  if (n.punkte == 1) s += links ? "&lt;" : "&gt;";
  if (n.punkte == 2) s += Fett(links ? "&lt;" : "&gt;");
  // The left partial beam depends on the beams arriving from before; with none, a thirty-second
  // takes a bold "0" and any other value a bold "1".
  if (n.teilbalkenLinks == 1) {
    if (n.balkenVorher == 1)
      s += Fett("1");
    else if (n.balkenVorher == 2)
      s += Fett("0");
    else if (n.balkenVorher == 0)
      s += Fett(n.nenner == 32 ? "0" : "1");
  } else if (n.teilbalkenLinks == 2) {
    s += Fett("0");
  }
  // One filler per dot, chosen by the beams to the next note; a count above 3 gives an empty
  // filler, so nothing is appended.
  const std::string punkt = n.balkenNachher == 0   ? "0"
                            : n.balkenNachher == 1 ? "1"
                            : n.balkenNachher == 2 ? Fett("1")
                            : n.balkenNachher == 3 ? Fett("0")
                                                   : "";
  for (int i = 0; i < std::clamp<int>(n.punkte, 0, 2); ++i) s += punkt;
  return s;
}

std::string KleineNoten(const Referenz& r, const model::Note& n) {
  // Grace notes win over a roll call. The row is the count 1..6 and the column is balkenVorher
  // 0..2; gebunden picks the tied string of the pair.
  if (n.vorschlaege >= 1) {
    const auto* zeile = Zelle(r.vorschläge, n.vorschlaege);
    const Paar* zelle = zeile ? Zelle(*zeile, n.balkenVorher) : nullptr;
    if (!zelle) return {};
    return n.gebunden ? zelle->second : zelle->first;
  }
  // A roll call needs a rolled small note after exactly one beam. Rollindex must be 1..3, since -1
  // or 4 and above find no row. Only rollen 4 has a Schlepp variant.
  if (n.rollen > 0 && n.nenner_klein > 0 && n.balkenVorher == 1) {
    const auto* zeile = Zelle(r.ruf, Rollindex(n.rollen));
    if (!zeile) return {};
    const Paar& zelle = (*zeile)[static_cast<size_t>(Seite(n))];
    return n.rollen == 4 && n.schlepp_klein == 1 ? zelle.second : zelle.first;
  }
  return {};
}

// Any mark not listed, "ff" included, counts as level 6.
int DynamikStufe(const std::string& dynamik) {
  if (dynamik.empty()) return 0;
  if (dynamik == "pp") return 1;
  if (dynamik == "p") return 2;
  if (dynamik == "mp") return 3;
  if (dynamik == "mf") return 4;
  if (dynamik == "f") return 5;
  return 6;
}

std::string Dynamik(const Referenz& r, int stufe, int platz) {
  // stufe comes from DynamikStufe (0..6) and platz from the callers (0..2), so both indices stay
  // inside the table.
  return stufe == 0 ? std::string() : r.dynamik[static_cast<size_t>(stufe)][static_cast<size_t>(platz)];
}

std::string NotenDynamik(const Referenz& r, const model::Note& n) {
  const int d = DynamikStufe(n.Dynamik);
  const bool schlicht = n.Art != kDoublé && !Betont(n);
  // Left-side plain notes at pp or p take placement 0. Left notes below mf, or plain notes with
  // seite -1 below mf, take 1. All others take 2. E.g. a left accented mp note gives 1; with mf it
  // gives 2.
  int platz = 2;
  if (n.seite == 1 && schlicht && d <= 2)
    platz = 0;
  else if ((n.seite == 1 && d < 4) || (n.seite == -1 && schlicht && d < 4))
    platz = 1;
  return Dynamik(r, d, platz);
}

std::string KleineDynamik(const Referenz& r, const model::Note& n) {
  const int d = DynamikStufe(n.dynamik_klein);
  // Same rule for the small note, without the plainness test: left pp/p gives 0, left mp gives 1,
  // else 2.
  const int platz = n.seite_klein == 1 && d < 3 ? 0 : n.seite_klein == 1 && d < 4 ? 1 : 2;
  return Dynamik(r, d, platz);
}

const model::Takt& TaktVon(const model::Linie& l, int index) {
  // Clamped so that damaged bar indices still read a real slot.
  return l.takte[static_cast<size_t>(std::clamp(index, 0, model::kMaxTakte - 1))];
}

std::string Taktstrich(const Referenz& r, const model::Linie& l, int takt) {
  const int beginn = TaktVon(l, takt).beginn;
  // Bar 0 has no previous bar, so its start mark stands alone; beginn outside 0..2 prints nothing.
  if (takt == 0) return beginn == 1 ? "§" : beginn == 2 ? "°" : beginn == 0 ? "'" : "";
  const int ende = TaktVon(l, takt - 1).ende;
  // Later bars take one combined glyph from their start and the previous bar's end.
  if (beginn < 0 || beginn > 2 || ende < 0 || ende > 2) return {};
  return r.taktstriche[static_cast<size_t>(beginn)][static_cast<size_t>(ende)];
}

std::string Taktart(const Referenz& r, const model::Linie& l, int takt) {
  const model::Takt& t = TaktVon(l, takt);
  if (!t.taAnzeigen) return {};
  // The bar's own signature when taBool is set, else the line's; printed only when taAnzeigen is
  // set.
  const auto it = t.taBool ? r.taktarten.find({t.zaehler, t.nenner}) : r.taktarten.find({l.zaehler, l.nenner});
  return it == r.taktarten.end() ? std::string() : it->second;
}

std::string Linienende(const model::Linie& l) {
  // anzTakte 0 clamps to bar 0, so the line still gets that bar's end mark.
  switch (TaktVon(l, l.anzTakte - 1).ende) {
    case 0:
      return "H";
    case 1:
      return "^";
    case 2:
      return "`";
    default:
      return {};
  }
}

}  // namespace

void InitTrommelfontReferenz() {
  Referenz& r = referenz();
  if (r.gefüllt) return;
  base::LogAufruf("InitTrommelfontReferenz");
  r.ohneBalken = {{
      {{{"j", "N", "&"}, {"h", "B", "%"}}},
      {{{"k", "n", "/"}, {"g", "b", "ç"}}},
      {{{"l", "m", "6"}, {"f", "v", "5"}}},
      {{{"ö", ";", "="}, {"d", "C", ")"}}},
      {{{"ä", ":", ""}, {"s", "X", ""}}},
      {},
  }};
  // One row per roll index, partial beams right, beams to the next note and side: Schlag,
  // Schlepp, Doublé.
  struct Zeile {
    int rolle, teilRechts, balken, seite;
    Paar schlag, schlepp, doublé;
  };
  // Empty strings in a pair make MitBalken return empty, which leaves such notes out.
  const Zeile zeilen[] = {
      {0, 0, 1, kRechts, {"u", "<b>u</b>"}, {"<b>K</b>", "<b>,</b>"}, {"7", "<b>7</b>"}},
      {0, 0, 1, kLinks, {"z", "<b>z</b>"}, {"<b>H</b>", "<b>c</b>"}, {"4", "<b>4</b>"}},
      {0, 0, 2, kRechts, {"o", "<b>o</b>"}, {".", "<b>.</b>"}, {"9", "<b>9</b>"}},
      {0, 0, 2, kLinks, {"r", "<b>r</b>"}, {"x", "<b>x</b>"}, {"2", "<b>2</b>"}},
      {0, 0, 3, kRechts, {"ü", "<b>ü</b>"}, {"<b><i>y</b></i>", "<b><i>c</b></i>"}, {}},
      {0, 0, 3, kLinks, {"w", "<b>w</b>"}, {"y", "<b>y</b>"}, {}},
      {0, 1, 1, kRechts, {"i", "<b>i</b>"}, {"_", "<b>_</b>"}, {"8", "<b>8</b>"}},
      {0, 1, 1, kLinks, {"t", "<b>t</b>"}, {}, {"3", "<b>3</b>"}},
      {0, 1, 2, kRechts, {"p", "<b>p</b>"}, {}, {"(", "<b>(</b>"}},
      {0, 1, 2, kLinks, {"e", "<b>e</b>"}, {}, {"*", "<b>*</b>"}},
      {1, 0, 1, kRechts, {"U", "<b>U</b>"}, {}, {}},
      {1, 0, 1, kLinks, {"Z", "<b>Z</b>"}, {}, {}},
      {1, 0, 2, kRechts, {"<i>7</i>", ""}, {}, {}},
      {1, 0, 2, kLinks, {"<i>4</i>", ""}, {}, {}},
      {2, 0, 1, kRechts, {"O", "<b>O</b>"}, {"", "<i>K</i>"}, {}},
      {2, 0, 1, kLinks, {"R", "<b>R</b>"}, {"", "<i>H</i>"}, {}},
  };
  // Each row yields three map entries, one per Art.
  for (const Zeile& z : zeilen) {
    r.mitBalken[{z.rolle, z.teilRechts, z.balken, z.seite, kSchlag}] = z.schlag;
    r.mitBalken[{z.rolle, z.teilRechts, z.balken, z.seite, kSchlepp}] = z.schlepp;
    r.mitBalken[{z.rolle, z.teilRechts, z.balken, z.seite, kDoublé}] = z.doublé;
  }
  // A double-quote character, used as a glyph of the font.
  const std::string q = "\"";
  r.pausen = {{
      {Fett(q) + "00" + Fett(q), Fett(q), q, Fett("°"), Kursiv(q), Kursiv("°")},
      {"#", "¬", "fehlt", Fett("`"), Kursiv("`"), "fehlt"},
      {"fehlt", "fehlt", "fehlt", "fehlt", "fehlt", "fehlt"},
  }};
  r.vorschläge = {{
      {},
      {{{"?", "M"}, {"<b>?</b>", "<b>M</b>"}, {"<i>?</i>", "<i>M</i>"}}},
      {{{"<i>1</i>", "<i>8</i>"}, {"<b><i>1</b></i>", "<b><i>8</b></i>"}, {"<i>1</i>", "<i>8</i>"}}},
      {{{"<i>3</i>", "<i>0</i>"}, {"<b><i>3</b></i>", "<b><i>0</b></i>"}, {"<i>3</i>", "<i>0</i>"}}},
      {{{"+", "V"}, {"<b>+</b>", "<b>V</b>"}, {"<i>+</i>", "<i>V</i>"}}},
      {{{"?", "<b>'</b>"}, {",", "<i>'</i>"}, {".", "<b><i>'</b></i>"}}},
      {{{"V", "+"}, {"<b>V</b>", "+"}, {"<i>V</i>", "<b>+</b>"}}},
  }};
  r.ruf = {{
      {},
      {{{"<i>o</i>", "<i>o</i>"}, {"<i>r</i>", "<i>r</i>"}}},
      {{{"<i>e</i>", ""}, {"<i>p</i>", ""}}},
      {{{"<i>w</i>", ""}, {"<i>t</i>", ""}}},
  }};
  r.dynamik = {{
      {},
      {Kursiv("a"), Kursiv("$"), Kursiv("k")},
      {Kursiv("l"), Kursiv("ö"), Kursiv("h")},
      {"", Kursiv("s"), Kursiv("j")},
      {"", "", Kursiv("g")},
      {"", "", Kursiv("f")},
      {"", "", Kursiv("d")},
  }};
  r.taktstriche = {{
      {"H0", "^0", "`0"},
      {"§", "<b>^</b>§", "'§"},
      {"°", "<b>^</b>°", "'°"},
  }};
  r.taktarten = {
      {{2, 8}, Kursiv("b")},       {{3, 8}, Kursiv("v")}, {{4, 8}, Kursiv("C")},    {{5, 8}, Kursiv("c")},
      {{6, 8}, Kursiv("x")},       {{7, 8}, Kursiv("y")}, {{9, 8}, Kursiv("&lt;")}, {{12, 8}, Kursiv("&gt;")},
      {{1, 4}, Kursiv("n")},       {{2, 4}, Kursiv("m")}, {{3, 4}, Kursiv(",")},    {{4, 4}, Kursiv(".")},
      {{5, 4}, Kursiv(Fett("x"))}, {{6, 4}, Kursiv("_")}, {{9, 16}, Kursiv("=")},   {{14, 16}, Kursiv(")")},
  };
  r.gefüllt = true;
}

std::string LineAlsTrommelFont(const dokument::Dokument& d, int linie) {
  base::LogAufruf("LineAlsTrommelFont", linie);
  const model::Komposition& k = d.komposition;
  // A slot number of 0 or below, or a line index beyond any of the three counts, gives empty text.
  if (d.slot <= 0 || linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) ||
      linie >= static_cast<int>(k.noten.size()))
    return {};
  InitTrommelfontReferenz();
  const Referenz& r = referenz();
  const model::Linie& l = k.linien[static_cast<size_t>(linie)];
  const auto& noten = k.noten[static_cast<size_t>(linie)];
  // The count is clamped to the array, so damaged files cannot read past it.
  const int anzahl = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  std::string ergebnis;
  for (int i = 0; i < anzahl; ++i) {
    const model::Note& n = noten[static_cast<size_t>(i)];
    const std::string glyphe = NotenGlyphe(r, n);
    // A skipped note also drops its bar line, time signature and dynamics, since these are emitted
    // only together with a glyph.
    if (glyphe.empty()) continue;
    std::string taktstrich, taktart;
    // taktIndex 0 or below counts as the first bar; the max below clamps negative indices to bar
    // 0.
    const bool ersterTakt = n.taktAnfang && n.taktIndex <= 0;
    if (n.taktAnfang) {
      taktstrich = Taktstrich(r, l, std::max<int>(n.taktIndex, 0));
      taktart = Taktart(r, l, std::max<int>(n.taktIndex, 0));
    }
    // Bar 0's time signature stands before everything of its first note.
    if (ersterTakt) ergebnis += taktart;
    ergebnis += KleineDynamik(r, n);
    ergebnis += KleineNoten(r, n);
    ergebnis += taktstrich;
    // In later bars the time signature follows the bar line.
    if (!ersterTakt) ergebnis += taktart;
    ergebnis += NotenDynamik(r, n);
    ergebnis += glyphe;
  }
  // Appended even when no note produced a glyph.
  ergebnis += Linienende(l);
  return ergebnis;
}

std::string StileVerbinden(std::string html) {
  // Bold seams are removed first, then italic ones. E.g. "<b>a</b><b>b</b>" becomes "<b>ab</b>".
  // Only tags that touch directly are joined, so "</b></i><b>" stays.
  for (const std::string_view naht : {std::string_view("</b><b>"), std::string_view("</i><i>")}) {
    std::string ohne;
    size_t von = 0;
    // Copies the text between seams; von skips past each seam just found.
    for (size_t pos; (pos = html.find(naht, von)) != std::string::npos; von = pos + naht.size())
      ohne.append(html, von, pos - von);
    // Copies the tail after the last seam, or the whole string when there is no seam.
    ohne.append(html, von, std::string::npos);
    html = std::move(ohne);
  }
  return html;
}

}  // namespace htmlcopy
