/*
 * Builds the small example pages shared by the rendering tests and the command line. N, Art, Pause
 * and Triole return model::Note values with a few fields set. Seite makes a Dokument with its
 * options initialised, a page size and evenly spaced lines. Noten then fills one line's notes, and
 * Text appends a text object. Each page builder starts from Seite and then overrides single lines
 * or bars, so Seite must run first: it sets the line count that all later indexing into linien and
 * noten relies on.
 */
#pragma once
// Small pages for the reference pictures and the command line: every ornament, an instrument
// with four pitches, repeats and endings, the head kinds.

#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "options/optionen.h"

namespace beispiele {

// Returns a note with only the denominator, side and dot count set, each narrowed to int16_t;
// every other field keeps model::Note's defaults, and the side defaults to -1.
inline model::Note N(int nenner, int seite = -1, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.seite = static_cast<int16_t>(seite);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

// Takes the note by value and returns the changed copy, so it can wrap an N(...) call inside a
// braced note list.
inline model::Note Art(model::Note n, int art) {
  n.Art = static_cast<int16_t>(art);
  return n;
}

// A rest is an ordinary note on side -1 with pause set to 1; the dot count is passed through.
inline model::Note Pause(int nenner, int punkte = 0) {
  model::Note n = N(nenner, -1, punkte);
  n.pause = 1;
  return n;
}

// Always an eighth with teilung_z 3 and teilung_n 2. teilungBogen is set only when teilung is 1,
// so of the calls Triole(1, ...), Triole(3, ...) and Triole(2, ...) in Verzierungen, only the
// first carries it.
inline model::Note Triole(int teilung, int seite) {
  model::Note n = N(8, seite);
  n.teilung = static_cast<int16_t>(teilung);
  n.teilung_z = 3;
  n.teilung_n = 2;
  n.teilungBogen = teilung == 1;
  return n;
}

// Every line gets 2/4 time, anzTakte bars and the instrument, and posY steps by 28 from 24, so
// three lines sit at 24, 52 and 80. The bar width is the page width less 30, divided over the bars
// and truncated by the int16_t cast: 200 wide with 4 bars gives 170 / 4 = 42.5, stored as 42.
inline dokument::Dokument Seite(float breite, float höhe, int anzLinien, int instrument, int anzTakte = 4) {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.slot = 1;
  d.status.frei = false;
  d.titel = "Beispiel";
  model::Komposition& k = d.komposition;
  k.PapierBreite = breite;
  k.PapierHöhe = höhe;
  k.AutoVerbinden = 1;
  // Sets the line count before the loop, whose indexes into linien run up to anzLinien - 1.
  k.LinienAnzahlSetzen(anzLinien);
  for (int i = 0; i < anzLinien; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.randAbstand = 16;
    l.posY = 24 + 28.0f * i;
    l.nummerX = 8;
    l.nummerY = l.posY;
    l.taktBreite = static_cast<int16_t>((breite - 30) / anzTakte);
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = static_cast<int16_t>(anzTakte);
    l.instrument = static_cast<int16_t>(instrument);
  }
  return d;
}

// Sets anzNoten to the vector's size and copies the notes into slots 0 onwards of that line; linie
// must be below the count given to Seite.
inline void Noten(dokument::Dokument& d, int linie, const std::vector<model::Note>& noten) {
  d.komposition.linien[linie].anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[linie][i] = noten[i];
}

// Raises the text count by one through TextObjekteAnzahlSetzen, then fills the object at the index
// anzTextObjekte holds afterwards. Callers that change the new text further, such as its font
// name, reach it the same way through textObjekte[anzTextObjekte].
inline void Text(dokument::Dokument& d, const std::string& text, float x, float y, int grösse, bool fett = false) {
  model::Komposition& k = d.komposition;
  k.TextObjekteAnzahlSetzen(k.anzTextObjekte + 1);
  model::TextObjekt& t = k.textObjekte[k.anzTextObjekte];
  t.text = text;
  t.posX = x;
  t.posY = y;
  t.fontSize = static_cast<int16_t>(grösse);
  t.fontBold = fett;
}

// Three lines of a two-pitch drum with every stroke, ornament, rest and mark.
inline dokument::Dokument Verzierungen() {
  // A 200 x 106 page with three lines at y 24, 52 and 80 and bars 42 wide; the third line then
  // gets a wider margin of 28.
  dokument::Dokument d = Seite(200, 106, 3, 0);
  d.komposition.linien[2].randAbstand = 28;
  d.komposition.linien[0].takte[0].taAnzeigen = true;
  Text(d, "Verzierungen", 16, 4, 12, true);
  d.optionen.copyrightText = "\xC2\xA9 2026 Korvalin";
  d.optionen.copyright_ort = 4;
  d.optionen.copyright_fontsize = 8;

  // On the first line, ruf opens a hairpin with crescArt 1, the kind that opens in the hairpin
  // test, and ff closes it with crescEnde.
  model::Note akzent = N(8);
  akzent.betont = 1;
  model::Note ruf = N(4);
  ruf.rollen = 4;
  ruf.Dynamik = "f";
  ruf.crescBeginn = true;
  ruf.crescArt = 1;
  model::Note ff = N(4, 1);
  ff.Dynamik = "ff";
  ff.crescEnde = true;
  model::Note fermate = N(4);
  fermate.fermate = true;
  model::Note vorschlag = N(4);
  vorschlag.vorschlaege = 2;
  vorschlag.gebunden = true;
  Noten(d, 0,
        {akzent, Art(N(8, 1), 1), N(16), N(16, 1), Art(N(8), 2), ruf, ff, Triole(1, -1), Triole(3, 1), Triole(2, -1),
         fermate, N(8, -1, 1), N(16, 1), vorschlag});

  // On the second line, halbe opens a hairpin with crescArt 2, the closing kind, which klein7
  // ends; klein5 carries both a small-note dynamic and its own.
  model::Note halbe = N(2);
  halbe.betont = 1;
  halbe.Dynamik = "p";
  halbe.crescBeginn = true;
  halbe.crescArt = 2;
  model::Note klein7 = N(4);
  klein7.rollen = 6;
  klein7.nenner_klein = 8;
  klein7.crescEnde = true;
  model::Note klein5 = N(4, 1);
  klein5.rollen = 4;
  klein5.nenner_klein = 4;
  klein5.dynamik_klein = "p";
  klein5.Dynamik = "mf";
  Noten(d, 1, {Pause(4), Pause(8), Pause(16), Pause(32), Pause(32), Pause(2), halbe, klein7, klein5});

  model::Note auftakt = N(8, 1);
  auftakt.auftakt = true;
  auftakt.vorschlaege = 5;
  auftakt.gebunden = true;
  model::Note ganze = N(1);
  ganze.fermate = true;
  model::Note zwei = N(8, 0);
  model::Note kopf = N(8, 1);
  kopf.kopf_art = 3;
  model::Note alt = N(4);
  alt.kopf_art = -1;
  // Bar 1 of the third line switches to 4/4 at a fixed width of 30, and bar 2 goes back to 2/4;
  // both show their time signature.
  model::Linie& l = d.komposition.linien[2];
  l.takte[1].taBool = l.takte[1].taAnzeigen = true;
  l.takte[1].zaehler = 4;
  l.takte[1].nenner = 4;
  l.takte[1].breiteBool = true;
  l.takte[1].breite = 30;
  l.takte[2].taBool = l.takte[2].taAnzeigen = true;
  l.takte[2].zaehler = 2;
  l.takte[2].nenner = 4;
  Noten(d, 2,
        {auftakt, N(32), N(32, 1), N(32), N(32, 1), N(16), N(16, 1), Pause(8, 1), N(16), ganze, zwei, kopf, alt, N(4),
         N(8, 1), N(4), N(4, 1)});
  // Raised after Noten from Seite's four bars to five; bars 3 and 4 get fixed widths of 22 and 20.
  d.komposition.linien[2].anzTakte = 5;
  d.komposition.linien[2].takte[3].breiteBool = true;
  d.komposition.linien[2].takte[3].breite = 22;
  d.komposition.linien[2].takte[4].breiteBool = true;
  d.komposition.linien[2].takte[4].breite = 20;
  return d;
}

// An instrument with four pitches: five staff lines, every position, chords, repeats.
inline dokument::Dokument VierTonhöhen() {
  // Instrument 3, with two lines at y 24 and 52 on a page 70 high; the notes use sides -2, -1, 1
  // and 2.
  dokument::Dokument d = Seite(200, 70, 2, 3);
  d.komposition.linien[0].takte[0].taAnzeigen = true;
  // A chord: its own side is -2, with seite1 set to 2.
  model::Note akkord = N(4, -2);
  akkord.seite1 = 2;
  model::Note schlepp = N(4, -1);
  schlepp.Art = 1;
  Noten(d, 0,
        {N(8, -2), N(8, -1), N(8, 1), N(8, 2), akkord, Art(N(4, 1), 2), N(16, -1), N(16, 1), N(16, -2), N(16, 2),
         schlepp, N(2, 2, 1)});

  // The second line's bars 0 to 3 are framed by beginn on the first bar and ende on the last.
  model::Linie& l = d.komposition.linien[1];
  l.takte[0].beginn = 1;
  l.takte[3].ende = 1;
  model::Note ruf = N(4, -1);
  ruf.rollen = 4;
  model::Note klein = N(4, -1);
  klein.rollen = 4;
  klein.nenner_klein = 8;
  klein.seite_klein = 1;
  klein.gebunden = true;
  Noten(d, 1, {ruf, N(4, 2), Pause(4), N(8, 1), N(8, -2), klein, N(4, 1), N(4, 2, 1), N(8, -1)});
  return d;
}

// Repeat signs, double bars, first and second endings, time signatures, labels, texts.
inline dokument::Dokument Wiederholungen() {
  // The first line overrides Seite's margin, its number position and its bar width, which becomes
  // 40 instead of 42.
  dokument::Dokument d = Seite(200, 80, 2, 0);
  d.komposition.linien[0].randAbstand = 30;
  d.komposition.linien[0].nummerX = 6;
  d.komposition.linien[0].taktBreite = 40;
  Text(d, "Wiederholungen", 80, 3, 11, true);
  d.optionen.copyrightText = "Korvalin, Testdorf";
  d.optionen.copyright_ort = 5;
  d.optionen.copyright_fontsize = 7;
  model::Komposition& k = d.komposition;
  model::Linie& a = k.linien[0];
  a.takte[0].beginn = 1;
  a.takte[0].taAnzeigen = true;
  a.takte[2].ausgang = 1;
  a.takte[3].ausgang = 1;
  a.takte[3].ende = 1;
  model::Note auftakt = N(8, 1);
  auftakt.auftakt = true;
  Noten(d, 0, {auftakt, N(4), N(4, 1), N(8), N(8, 1), N(4), N(4), N(4, 1), N(2)});

  model::Linie& b = k.linien[1];
  model::NummerPositionSetzen(b, 1);
  b.takte[0].ausgang = 2;
  b.takte[1].ausgang = 2;
  b.takte[1].ende = 1;
  b.takte[2].beginn = 1;
  b.takte[2].taBool = b.takte[2].taAnzeigen = true;
  b.takte[2].zaehler = 3;
  b.takte[2].nenner = 4;
  b.takte[3].ende = 2;
  Noten(d, 1, {N(4), N(4, 1), N(8), N(8, 1), N(4), N(4), N(4, 1), N(4), N(2)});
  return d;
}

// Every head kind (1..9, then the alternative -1) on quarters above the line and on
// halves below it; whole notes, the short rests, and Rufe without a small note: a left-hand
// 7-er before a repeat sign and a right-hand 11-er.
inline dokument::Dokument Kopfarten() {
  dokument::Dokument d = Seite(200, 100, 3, 0, 5);
  Text(d, "Kopfarten", 16, 4, 12, true);
  std::vector<model::Note> viertel, halbe;
  for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) {
    model::Note v = N(4, -1);
    v.kopf_art = static_cast<int16_t>(art);
    viertel.push_back(v);
    model::Note h = N(2, 1);
    h.kopf_art = static_cast<int16_t>(art);
    halbe.push_back(h);
  }
  d.komposition.linien[0].takte[0].taAnzeigen = true;
  Noten(d, 0, viertel);
  model::Linie& zwei = d.komposition.linien[1];
  zwei.zaehler = 4;
  zwei.takte[0].taAnzeigen = true;
  Noten(d, 1, halbe);

  // The third line is cut to four 4/4 bars, 30 wide. The rests add up to 1/4 + 1/8 + 1/16 + 2 x
  // 1/32 = 1/2, and with N(4) and siebner they fill bar 2, so siebner stands right before the
  // repeat start that beginn puts at bar 3.
  model::Linie& drei = d.komposition.linien[2];
  drei.zaehler = 4;
  drei.anzTakte = 4;
  drei.taktBreite = 30;
  drei.takte[0].taAnzeigen = true;
  drei.takte[2].breiteBool = true;  // room for the short rests
  drei.takte[2].breite = 80;
  drei.takte[3].beginn = 1;
  model::Note siebner = N(4, 1);
  siebner.rollen = 6;
  model::Note elfer = N(4, -1);
  elfer.rollen = 10;
  Noten(d, 2,
        {N(1, -1), N(1, 1), Pause(4), Pause(8), Pause(16), Pause(32), Pause(32), N(4), siebner, N(4), elfer, N(4, 1),
         N(4)});
  return d;
}

}  // namespace beispiele
