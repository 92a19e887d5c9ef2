/*
 * Translates between the current notes and the note tab's controls. NotenStandVon takes the
 * reference note and records, field by field, whether every current note agrees with it.
 * NotenEigenschaftenSetzen turns that into list indices and three-state checks, filling a list
 * only where the notes agree and the value has an entry. NotenEigenschaftenLesen goes the other
 * way, writing only the fields whose control holds a valid choice, so mixed fields keep each
 * note's own value. NoteÄndern applies this to the current notes in one edit, and
 * NoteEinfügenAusTab builds the note to insert with it.
 */
#include "edit/noten_tab.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "base/log.h"
#include "edit/bearbeitung.h"
#include "edit/noten_eingabe.h"

namespace edit {

using dokument::Dokument;
using model::Note;

namespace {

// Entries 0..5 of the note-value list stand for nenner 1..32; a nenner not in the list gets -1
// from Index.
constexpr std::array<int16_t, 6> kNenner = {1, 2, 4, 8, 16, 32};
constexpr std::array<std::string_view, 7> kDynamiken = {"", "pp", "p", "mp", "mf", "f", "ff"};
// Ruf entries 7..21: 5-er to 33-er Ruf, that is 4 to 32 small notes.
constexpr int kErsterRuf = 7;

int Index(std::span<const int16_t> werte, int wert) {
  const auto i = std::ranges::find(werte, wert);
  return i == werte.end() ? -1 : static_cast<int>(i - werte.begin());
}

int DynamikIndex(const std::string& dynamik) {
  const auto* i = std::ranges::find(kDynamiken, dynamik);
  return i == kDynamiken.end() ? -1 : static_cast<int>(i - kDynamiken.begin());
}

void DynamikLesen(int index, std::string& dynamik) {
  if (index >= 0 && index < static_cast<int>(kDynamiken.size())) dynamik = kDynamiken[index];
}

// The side values of the side list by its number of entries.
std::span<const int16_t> SeitenWerte(int anzSeiten) {
  static constexpr std::array<int16_t, 1> eins = {-1};
  static constexpr std::array<int16_t, 2> zwei = {-1, 1};
  static constexpr std::array<int16_t, 4> vier = {-2, -1, 1, 2};
  // Any count other than 1, 2 or 4 gives an empty list, so Index finds nothing and reading sets no
  // side.
  switch (anzSeiten) {
    case 1:
      return eins;
    case 2:
      return zwei;
    case 4:
      return vier;
    default:
      return {};
  }
}

int RufVorschlägeIndex(int vorschlaege, int rollen) {
  // Grace notes win over a Ruf: kinds 1..6 keep their number and larger kinds give -1. Otherwise
  // even rollen 4..32 map to 7..21, e.g. rollen 4, a 5-stroke Ruf, gives 7.
  if (vorschlaege >= 1) return vorschlaege <= 6 ? vorschlaege : -1;
  if (rollen == 0) return 0;
  if (rollen >= 4 && rollen <= 32 && rollen % 2 == 0) return kErsterRuf + (rollen - 4) / 2;
  return -1;
}

int WertKleineNoteIndex(const Note& n) {
  int basis;
  if (n.nenner_klein == 4)
    basis = 9;
  else if (n.nenner_klein == 8)
    basis = 12;
  else
    return 0;
  // Dots outside 0..2 or a Schlepp flag outside 0..1 give -1.
  if (n.punkte_klein < 0 || n.punkte_klein > 2 || n.schlepp_klein < 0 || n.schlepp_klein > 1) return -1;
  // Quarter plain is 1..3, eighth plain 4..6, quarter Schlepp 7..9, eighth Schlepp 10..12; e.g. a
  // dotted eighth with Schlepp gives 12 - 2 + 1 = 11.
  return basis - (n.schlepp_klein ? 2 : 8) + n.punkte_klein;
}

Häkchen Haken(bool gleich, bool gesetzt) {
  if (!gleich) return Häkchen::Grau;
  return gesetzt ? Häkchen::An : Häkchen::Aus;
}

template <typename T>
void HakenLesen(Häkchen h, T& feld, T gesetzt) {
  // A grey check writes nothing, so each note keeps its own flag.
  if (h == Häkchen::An)
    feld = gesetzt;
  else if (h == Häkchen::Aus)
    feld = T{};
}

}  // namespace

NotenStand NotenStandVon(const Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  NotenStand s;
  if (a.linie < 0) return s;
  const int anzahl = std::clamp<int>(d.komposition.linien[a.linie].anzNoten, 0, model::kMaxNoten);
  // With the cursor after the last note and no selection, note stays false and the tab shows no
  // note's values.
  if (!a.selektion && a.von >= anzahl) return s;
  const auto& zeile = d.komposition.noten[a.linie];
  const Note& r = zeile[a.von];
  s.note = true;
  s.werte = r;
  NotenStand::Gleich& g = s.gleich;
  // All fifteen fields start equal, so a single note keeps them all; each later note clears those
  // it differs in from the reference.
  g = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
  for (int i = a.von + 1; i < a.bis; ++i) {
    const Note& n = zeile[i];
    g.Art = g.Art && n.Art == r.Art;
    g.vorschlaege = g.vorschlaege && n.vorschlaege == r.vorschlaege;
    g.rollen = g.rollen && n.rollen == r.rollen;
    g.Dynamik = g.Dynamik && n.Dynamik == r.Dynamik;
    g.dynamik_klein = g.dynamik_klein && n.dynamik_klein == r.dynamik_klein;
    g.nenner = g.nenner && n.nenner == r.nenner;
    g.punkte = g.punkte && n.punkte == r.punkte;
    g.seite = g.seite && n.seite == r.seite;
    g.kleineNote = g.kleineNote && n.nenner_klein == r.nenner_klein && n.punkte_klein == r.punkte_klein &&
                   n.schlepp_klein == r.schlepp_klein;
    g.gebunden = g.gebunden && n.gebunden == r.gebunden;
    g.auftakt = g.auftakt && n.auftakt == r.auftakt;
    // betont and pause compare as set or unset, not by their stored number.
    g.betont = g.betont && (n.betont != 0) == (r.betont != 0);
    g.fermate = g.fermate && n.fermate == r.fermate;
    g.pause = g.pause && (n.pause != 0) == (r.pause != 0);
    g.vorigeLinie = g.vorigeLinie && n.vorigeLinie == r.vorigeLinie;
  }
  return s;
}

int AnzSeitenVon(const Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  // No line or an unknown instrument counts as two pitches, as does any count other than 1 or 4,
  // whereas AnzSeiten of the property commands gives 0.
  if (a.linie < 0) return 2;
  const int instrument = d.komposition.linien[a.linie].instrument;
  if (instrument < 0 || instrument >= static_cast<int>(d.optionen.instrumente.size())) return 2;
  const int anzahl = d.optionen.instrumente[instrument].anzahltonhöhen;
  return anzahl == 1 || anzahl == 4 ? anzahl : 2;
}

NotenTab NotenEigenschaftenSetzen(const NotenStand& s, int anzSeiten) {
  base::LogAufruf("NotenEigenschaftenSetzen", s.note, anzSeiten);
  NotenTab t;
  t.anzSeiten = anzSeiten;
  if (!s.note) return t;
  const Note& n = s.werte;
  const NotenStand::Gleich& g = s.gleich;
  if (g.Art && n.Art >= 0 && n.Art <= 2) t.Art = n.Art;
  if (g.nenner) t.Notenwert = Index(kNenner, n.nenner);
  if (g.punkte && n.punkte >= 0 && n.punkte <= 2) t.Punkte = n.punkte;
  if (g.seite) t.Seite = Index(SeitenWerte(anzSeiten), n.seite);
  // Both must agree, since one list shows the Ruf and the grace notes together.
  if (g.rollen && g.vorschlaege) t.RufVorschläge = RufVorschlägeIndex(n.vorschlaege, n.rollen);
  if (g.kleineNote) t.WertKleineNote = WertKleineNoteIndex(n);
  if (g.Dynamik) t.Dynamik = DynamikIndex(n.Dynamik);
  if (g.dynamik_klein) t.DynamikKlein = DynamikIndex(n.dynamik_klein);
  t.gebunden = Haken(g.gebunden, n.gebunden);
  t.auftakt = Haken(g.auftakt, n.auftakt);
  t.betont = Haken(g.betont, n.betont != 0);
  t.fermate = Haken(g.fermate, n.fermate);
  t.pause = Haken(g.pause, n.pause != 0);
  t.vorigeLinie = Haken(g.vorigeLinie, n.vorigeLinie);
  return t;
}

NotenTab NotenEigenschaftenSetzen(const Dokument& d) {
  return NotenEigenschaftenSetzen(NotenStandVon(d), AnzSeitenVon(d));
}

Note NotenEigenschaftenLesen(const NotenTab& t, Note n) {
  // Entries 0..6 set the grace notes and clear the Ruf; from kErsterRuf on they set rollen and
  // clear the grace notes, e.g. entry 9 gives 4 + 2 * 2 = 8.
  if (t.RufVorschläge >= 0 && t.RufVorschläge < kErsterRuf) {
    n.vorschlaege = static_cast<int16_t>(t.RufVorschläge);
    n.rollen = 0;
  } else if (t.RufVorschläge >= kErsterRuf && t.RufVorschläge < kRufVorschlagEinträge) {
    n.rollen = static_cast<int16_t>(4 + 2 * (t.RufVorschläge - kErsterRuf));
    n.vorschlaege = 0;
  }
  if (t.Art >= 0 && t.Art <= 2) n.Art = static_cast<int16_t>(t.Art);
  DynamikLesen(t.Dynamik, n.Dynamik);
  DynamikLesen(t.DynamikKlein, n.dynamik_klein);
  if (t.Notenwert >= 0 && t.Notenwert < static_cast<int>(kNenner.size())) n.nenner = kNenner[t.Notenwert];
  // A note without a value becomes a quarter, even when the value list holds no choice.
  if (n.nenner == 0) n.nenner = 4;
  if (t.Punkte >= 0 && t.Punkte <= 2) n.punkte = static_cast<int16_t>(t.Punkte);
  const std::span<const int16_t> seiten = SeitenWerte(t.anzSeiten);
  if (t.Seite >= 0 && t.Seite < static_cast<int>(seiten.size())) n.seite = seiten[t.Seite];
  // Side 0 is both sides of a two-pitch instrument (the side dialog offers it), no side else.
  if (n.seite == 0 && t.anzSeiten != 2) n.seite = -1;
  if (t.WertKleineNote == 0) {
    n.nenner_klein = n.punkte_klein = n.schlepp_klein = 0;
  } else if (t.WertKleineNote >= 1 && t.WertKleineNote <= 12) {
    // Example: entry 11 gives k 10; 10 / 3 = 3 is odd, so an eighth, 10 % 3 = 1 dot, and k >= 6
    // sets Schlepp, the inverse of WertKleineNoteIndex.
    const int k = t.WertKleineNote - 1;  // 0..11: 1/4, 1/8, 1/4 Schlepp, 1/8 Schlepp, each with 0..2 dots
    n.nenner_klein = static_cast<int16_t>((k / 3) % 2 == 0 ? 4 : 8);
    n.punkte_klein = static_cast<int16_t>(k % 3);
    n.schlepp_klein = static_cast<int16_t>(k >= 6 ? 1 : 0);
  }
  HakenLesen(t.gebunden, n.gebunden, true);
  HakenLesen(t.auftakt, n.auftakt, true);
  HakenLesen(t.fermate, n.fermate, true);
  HakenLesen(t.vorigeLinie, n.vorigeLinie, true);
  HakenLesen<int16_t>(t.betont, n.betont, 1);
  HakenLesen<int16_t>(t.pause, n.pause, 1);
  return n;
}

Note NotenEigenschaftenLesen(const Dokument& d, const NotenTab& tab, int note) {
  base::LogAufruf("NotenEigenschaftenLesen", note);
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return NotenEigenschaftenLesen(tab, Note{});
  // A negative note means the cursor's note; the index is bounded by kMaxNoten, not by the line's
  // note count.
  const int i = note < 0 ? std::clamp<int>(d.Cursor.note, 0, model::kMaxNoten) : std::min(note, model::kMaxNoten);
  return NotenEigenschaftenLesen(tab, d.komposition.noten[a.linie][i]);
}

void NoteÄndern(Dokument& d, const NotenTab& tab) {
  base::LogAufruf("NoteÄndern");
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  NotenBearbeiten(d, a.linie, 1002, [&](model::Komposition& k) {
    // Fields the tab leaves unset keep each note's own value; with the cursor after the last note
    // this changes the template.
    for (int i = a.von; i < a.bis; ++i) k.noten[a.linie][i] = NotenEigenschaftenLesen(tab, k.noten[a.linie][i]);
    return true;
  });
}

void NoteEinfügenAusTab(Dokument& d, const NotenTab& tab) {
  base::LogAufruf("NoteEinfügenAusTab");
  // Value 0 keeps the value the tab set; the tab is read onto the current note, or the template,
  // as NoteEinfügen hands it over.
  NoteEinfügen(d, 0, [&tab](const Note& n) { return NotenEigenschaftenLesen(tab, n); });
}

}  // namespace edit
