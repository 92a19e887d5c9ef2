// The drum-font translation of a line whose layout and beam counts are given, and the HTML
// clipboard layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlcopy/copy_html.h"
#include "htmlcopy/trommelfont.h"
#include "support/programm_zustand.h"

namespace {

using htmlcopy::LineAlsTrommelFont;

// A document of one line of bars of 2/4, its notes given with their layout fields; slot 1.
dokument::Dokument Dok(const std::vector<model::Note>& noten, int anzTakte = 2) {
  // Slot 1 and a non-free status are set because LineAlsTrommelFont returns an empty string when
  // the slot is 0, as OhneNummerOderLinieLeer shows. Only the first noten.size() note slots are
  // overwritten and anzNoten is set to that count. With the default anzTakte of 2, a 2/4 line
  // holds four quarters.
  dokument::Dokument d;
  d.slot = 1;
  d.status.frei = false;
  d.komposition.LinienAnzahlSetzen(1);
  model::Linie& l = d.komposition.linien[0];
  l.zaehler = 2;
  l.nenner = 4;
  l.anzTakte = static_cast<int16_t>(anzTakte);
  l.anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[0][i] = noten[i];
  return d;
}

// A note of bar 0 (not its first), right hand, Schlag.
model::Note N(int nenner) {
  // Every other field keeps the value of a default-constructed model::Note. That is why the
  // helpers below change one field at a time on top of it.
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  return n;
}

// The note with the layout fields of the first note of bar `takt`.
model::Note Anfang(model::Note n, int takt) {
  // Takes the note by value and returns the changed copy, so calls nest, as in Anfang(N(4), 1) or
  // Anfang(Mit(...), 0). Only notes marked this way get a bar line or time signature in front of
  // them.
  n.taktIndex = static_cast<int16_t>(takt);
  n.taktAnfang = true;
  return n;
}

// The fragment of a single note in the middle of a bar, without the line end "H".
std::string Glyphe(const model::Note& n) {
  // Dok({n}) puts the note in bar 0 without taktAnfang, so no bar line or time signature comes
  // before it. The translation still ends the line with its end character even when the note has
  // no glyph, so a note without a glyph yields "H" and the cut leaves the "" that several cases
  // expect.
  const std::string s = LineAlsTrommelFont(Dok({n}), 0);
  return s.substr(0, s.size() - 1);
}

TEST(Trommelfont, ZweiTakteViertelnoten) {
  // Two bars of two quarters, with each bar's first note marked by Anfang. Only bar 0 shows its
  // time signature, so the time-signature part appears once, at the very start.
  dokument::Dokument d = Dok({Anfang(N(4), 0), N(4), Anfang(N(4), 1), N(4)});
  d.komposition.linien[0].takte[0].taAnzeigen = true;
  EXPECT_EQ(LineAlsTrommelFont(d, 0), "<i>m</i>'llH0llH");
}

// name is streamed into the failure message so a failing row can be told apart from the others in
// the same table.
struct Fall {
  const char* name;
  model::Note note;
  std::string erwartet;
};

// The modifiers run left to right through a comma fold, so a later one overwrites fields an
// earlier one set. For example, Mit(4, Links, Dyn("p")) ends with seite -1, because Dyn's default
// side replaces Links' 1; the cases therefore pass the side to Dyn itself.
model::Note Mit(int nenner, auto&&... änderungen) {
  model::Note n = N(nenner);
  (änderungen(n), ...);
  return n;
}
// The case names call seite 1 the left hand. A default note from N is the right hand.
auto Links = [](model::Note& n) { n.seite = 1; };
auto Betont = [](model::Note& n) { n.betont = 1; };
// Schlepp and Doublé both write Art, so when both are given, the later one wins.
auto Schlepp = [](model::Note& n) { n.Art = 1; };
auto Doublé = [](model::Note& n) { n.Art = 2; };
auto Pause = [](model::Note& n) { n.pause = 1; };
auto Punkte(int p) {
  return [p](model::Note& n) { n.punkte = static_cast<int16_t>(p); };
}
// vorher and nachher are the beam counts joining the previous and the next note; the partial beams
// default to none. Balken(0, 1) starts a beam to the next note, and Balken(1, 0) ends one.
auto Balken(int vorher, int nachher, int teilLinks = 0, int teilRechts = 0) {
  return [=](model::Note& n) {
    n.balkenVorher = static_cast<int16_t>(vorher);
    n.balkenNachher = static_cast<int16_t>(nachher);
    n.teilbalkenLinks = static_cast<int16_t>(teilLinks);
    n.teilbalkenRechts = static_cast<int16_t>(teilRechts);
  };
}
// The case "Ruf mit kleiner Note zählt als 0" shows the effect of a non-zero nennerKlein. Mit(8,
// Rollen(4, 8), Balken(0, 1)) gives the same "u" as a plain Mit(8, Balken(0, 1)), so the roll then
// no longer changes the main glyph.
auto Rollen(int rollen, int nennerKlein = 0, int schleppKlein = 0) {
  return [=](model::Note& n) {
    n.rollen = static_cast<int16_t>(rollen);
    n.nenner_klein = static_cast<int16_t>(nennerKlein);
    n.schlepp_klein = static_cast<int16_t>(schleppKlein);
  };
}
auto Vorschläge(int anzahl, bool gebunden) {
  return [=](model::Note& n) {
    n.vorschlaege = static_cast<int16_t>(anzahl);
    n.gebunden = gebunden;
  };
}
// seite defaults to -1, the "ohne Seite" case, and is always overwritten, so a side set earlier by
// Links is lost.
auto Dyn(const char* dynamik, int seite = -1) {
  return [=](model::Note& n) {
    n.Dynamik = dynamik;
    n.seite = static_cast<int16_t>(seite);
  };
}
// Writes only the small-note fields, so the main note's seite keeps whatever was set before.
auto DynKlein(const char* dynamik, int seiteKlein) {
  return [=](model::Note& n) {
    n.dynamik_klein = dynamik;
    n.seite_klein = static_cast<int16_t>(seiteKlein);
  };
}

TEST(Trommelfont, Notenglyphen) {
  // Each note is translated alone through Glyphe, so the expected text holds only that note's own
  // parts, with any bold or italic runs as emitted. An empty expectation means the translation
  // leaves the note out entirely.
  const Fall fälle[] = {
      {"Viertel rechts", Mit(4), "l"},
      {"Viertel betont", Mit(4, Betont), "<b>l</b>"},
      {"Halbe links Schlepp", Mit(2, Links, Schlepp), "b"},
      {"Ganze links Doublé", Mit(1, Links, Doublé), "%"},
      {"Achtel rechts Doublé", Mit(8, Doublé), "="},
      {"Achtel rechts allein", Mit(8), "ö"},
      {"16tel Doublé hat keine Glyphe", Mit(16, Doublé), ""},
      {"32stel ohne Balken fehlt", Mit(32), ""},
      {"anderer Wert zählt als Ganze", Mit(64), "j"},
      {"Ende einer Balkengruppe: Viertelzeile", Mit(8, Balken(1, 0)), "l"},
      {"Halbe nach Balken: keine Glyphe", Mit(2, Balken(1, 0)), ""},
      {"Balken zum nächsten", Mit(8, Balken(0, 1)), "u"},
      {"Balken betont", Mit(8, Betont, Balken(0, 1)), "<b>u</b>"},
      {"Schlepp mit Balken", Mit(8, Schlepp, Balken(0, 1)), "<b>K</b>"},
      {"Schlepp drei Balken", Mit(32, Schlepp, Balken(0, 3)), "<b><i>y</b></i>"},
      {"Teilbalken rechts, Doublé links betont", Mit(16, Links, Doublé, Betont, Balken(0, 2, 0, 1)), "<b>*</b>"},
      {"Ruf 5 mit Balken", Mit(8, Rollen(4), Balken(0, 1)), "U"},
      {"Ruf mit kleiner Note zählt als 0", Mit(8, Rollen(4, 8), Balken(0, 1)), "u"},
      {"Ruf 7 Schlepp betont", Mit(8, Rollen(6), Schlepp, Betont, Balken(0, 1)), "<i>K</i>"},
      {"Ruf ohne Balken: keine Glyphe", Mit(4, Rollen(4)), ""},
      {"Ruf über 16 fehlt", Mit(8, Rollen(18), Balken(0, 1)), ""},
      {"ein Punkt rechts", Mit(4, Punkte(1)), "l&gt;0"},
      {"zwei Punkte links mit Balken", Mit(8, Links, Punkte(2), Balken(0, 1)), "z<b>&lt;</b>11"},
      {"Punkt bei zwei Balken", Mit(16, Punkte(1), Balken(0, 2)), "o&gt;<b>1</b>"},
      {"Teilbalken links nach einem Balken", Mit(16, Balken(1, 0, 1)), "l<b>1</b>"},
      {"Teilbalken links nach zwei Balken", Mit(32, Balken(2, 0, 1)), "l<b>0</b>"},
      {"Teilbalken links ohne Balken, 32stel", Mit(32, Balken(0, 1, 1)), "u<b>0</b>"},
      {"Teilbalken links ohne Balken, 16tel", Mit(16, Balken(0, 1, 1)), "u<b>1</b>"},
      {"zwei Teilbalken links", Mit(32, Balken(1, 0, 2)), "l<b>0</b>"},
      {"Viertelpause", Mit(4, Pause), "\"000"},
      {"Ganze Pause", Mit(1, Pause), "<b>\"</b>00<b>\"</b>000"},
      {"punktierte Viertelpause", Mit(4, Pause, Punkte(1), Balken(0, 1)), "fehlt111"},
      {"Achtelpause unter zwei Balken", Mit(8, Pause, Balken(0, 2)), "<b>°</b><b>111</b>"},
      {"32stel-Pause, drei Balken", Mit(32, Pause, Balken(0, 3)), "<i>°</i>"},
      {"Pause mit drei Punkten fehlt", Mit(4, Pause, Punkte(3)), ""},
  };
  // EXPECT keeps the loop going after a failure, and the streamed name marks which rows failed.
  for (const Fall& f : fälle) EXPECT_EQ(Glyphe(f.note), f.erwartet) << f.name;
}

TEST(Trommelfont, KleineNotenUndDynamik) {
  // Small notes and dynamics are written in front of the note glyph. Several cases depend on the
  // beams before the note: with three beams before it, or with no beam before a roll, the small
  // notes are dropped.
  const Fall fälle[] = {
      {"ein Vorschlag", Mit(4, Vorschläge(1, false)), "?l"},
      {"fünf Vorschläge gebunden nach Balken", Mit(8, Vorschläge(5, true), Balken(1, 0)), "<i>'</i>l"},
      {"sechs Vorschläge nach zwei Balken", Mit(8, Vorschläge(6, false), Balken(2, 0)), "<i>V</i>l"},
      {"Vorschläge nach drei Balken: keine", Mit(8, Vorschläge(1, false), Balken(3, 0)), "l"},
      {"5er Ruf mit Schlepp links", Mit(8, Links, Rollen(4, 8, 1), Balken(1, 0)), "<i>r</i>f"},
      {"7er Ruf rechts", Mit(8, Rollen(6, 8), Balken(1, 0)), "<i>e</i>l"},
      {"Ruf ohne Balken vorher: keine kleinen Noten", Mit(8, Rollen(6, 8), Balken(0, 0)), "ö"},
      {"p links", Mit(4, Dyn("p", 1)), "<i>l</i>f"},
      {"p links betont", Mit(4, Dyn("p", 1), Betont), "<i>ö</i><b>f</b>"},
      {"mp ohne Seite", Mit(4, Dyn("mp", -1)), "<i>s</i>l"},
      {"pp rechts", Mit(4, Dyn("pp", 0)), "<i>k</i>l"},
      {"mf", Mit(4, Dyn("mf", 1)), "<i>g</i>f"},
      {"unbekannte Dynamik ist ff", Mit(4, Dyn("sfz")), "<i>d</i>l"},
      {"mp links", Mit(4, Dyn("mp", 1)), "<i>s</i>f"},
      {"kleine Note p", Mit(4, DynKlein("p", 1)), "<i>l</i>l"},
      {"kleine Note mp", Mit(4, DynKlein("mp", 1)), "<i>s</i>l"},
      {"kleine Note f", Mit(4, DynKlein("f", 0)), "<i>f</i>l"},
  };
  for (const Fall& f : fälle) EXPECT_EQ(Glyphe(f.note), f.erwartet) << f.name;
}

TEST(Trommelfont, ReihenfolgeDerTeile) {
  // Small-note dynamic, small notes, bar line, time signature, dynamic, note glyph; bar 0's
  // time signature before everything of its note.
  model::Note a = Anfang(Mit(8, DynKlein("p", 1), Vorschläge(1, false), Dyn("f")), 0);
  // b equals a except that it opens bar 1, so the only parts b adds are those tied to a bar start.
  model::Note b = Anfang(Mit(8, DynKlein("p", 1), Vorschläge(1, false), Dyn("f")), 1);
  dokument::Dokument d = Dok({a, b});
  model::Linie& l = d.komposition.linien[0];
  l.takte[0].taAnzeigen = true;
  l.takte[1].taAnzeigen = true;
  // With taBool, bar 1 uses its own 6/8 instead of the line's 2/4. Together with taAnzeigen this
  // makes bar 1 show a time signature of its own.
  l.takte[1].taBool = true;
  l.takte[1].zaehler = 6;
  l.takte[1].nenner = 8;
  EXPECT_EQ(LineAlsTrommelFont(d, 0), "<i>m</i><i>l</i>?'<i>f</i>ö<i>l</i>?H0<i>x</i><i>f</i>öH");
}

TEST(Trommelfont, TaktstricheUndLinienende) {
  struct Strich {
    // beginn and ende belong to bar 1, and vorigesEnde to bar 0. The whole line is compared
    // because these fields change both the separator between the two notes and the line end.
    int beginn, vorigesEnde, ende;
    std::string erwartet;
  };
  // Going from all zeros ("'lH0lH") to beginn and ende 3 ("'ll") removes both the separator and
  // the end mark. With vorigesEnde 1 alone, only the separator changes.
  const Strich fälle[] = {
      {0, 0, 0, "'lH0lH"},        {1, 0, 1, "'l§l^"},  {2, 0, 2, "'l°l`"}, {0, 1, 0, "'l^0lH"},
      {1, 1, 0, "'l<b>^</b>§lH"}, {2, 2, 0, "'l'°lH"}, {3, 0, 3, "'ll"},
  };
  for (const Strich& f : fälle) {
    // A fresh document for each row keeps the bar fields set by one row out of the next.
    dokument::Dokument d = Dok({Anfang(N(4), 0), Anfang(N(4), 1)});
    model::Linie& l = d.komposition.linien[0];
    l.takte[0].ende = static_cast<int16_t>(f.vorigesEnde);
    l.takte[1].beginn = static_cast<int16_t>(f.beginn);
    l.takte[1].ende = static_cast<int16_t>(f.ende);
    EXPECT_EQ(LineAlsTrommelFont(d, 0), f.erwartet) << f.beginn << " " << f.vorigesEnde << " " << f.ende;
  }
}

TEST(Trommelfont, Taktarten) {
  // For 7/4 the expected prefix is empty: the line is then translated without any time-signature
  // part, and the rest stays "'lH".
  const std::pair<std::pair<int, int>, std::string> fälle[] = {
      {{2, 8}, "<i>b</i>"},        {{9, 8}, "<i>&lt;</i>"}, {{12, 8}, "<i>&gt;</i>"},
      {{5, 4}, "<i><b>x</b></i>"}, {{14, 16}, "<i>)</i>"},  {{7, 4}, ""},
  };
  for (const auto& [taktart, erwartet] : fälle) {
    // A single bar with one quarter, so the output is just the time signature and one note.
    dokument::Dokument d = Dok({Anfang(N(4), 0)}, 1);
    d.komposition.linien[0].zaehler = static_cast<int16_t>(taktart.first);
    d.komposition.linien[0].nenner = static_cast<int16_t>(taktart.second);
    d.komposition.linien[0].takte[0].taAnzeigen = true;
    EXPECT_EQ(LineAlsTrommelFont(d, 0), erwartet + "'lH") << taktart.first << "/" << taktart.second;
  }
}

TEST(Trommelfont, NotenOhneGlypheLassenAuchIhrenTaktstrichWeg) {
  // Bar 1's first note is a 32nd without beams, which has no glyph (see Notenglyphen). Its bar
  // separator is dropped with it, so the line reads as two quarters with nothing between them.
  EXPECT_EQ(LineAlsTrommelFont(Dok({Anfang(N(4), 0), Anfang(Mit(32), 1), N(4)}), 0), "'llH");
}

TEST(Trommelfont, OhneNummerOderLinieLeer) {
  dokument::Dokument d = Dok({N(4)});
  EXPECT_EQ(LineAlsTrommelFont(d, 1), "");
  EXPECT_EQ(LineAlsTrommelFont(d, -1), "");
  d.slot = 0;
  EXPECT_EQ(LineAlsTrommelFont(d, 0), "");
}

TEST(Trommelfont, StileVerbinden) {
  // Only adjacent runs with the same tag are merged. An <i> run followed by a <b> run stays as two
  // runs.
  EXPECT_EQ(htmlcopy::StileVerbinden("<b>l</b><b>l</b>"), "<b>ll</b>");
  EXPECT_EQ(htmlcopy::StileVerbinden("<i>m</i><i>l</i><b>x</b>"), "<i>ml</i><b>x</b>");
  EXPECT_EQ(htmlcopy::StileVerbinden(""), "");
}

TEST(CopyHtml, KopfMitByteOffsets) {
  // "ö" takes two bytes: the offsets count bytes.
  const std::string text = htmlcopy::HtmlFormatText(
      "<b>ö</b>H", "<HTML><BODY><FONT FACE=2006Trommelfont SIZE=36 COLOR=BLACK>", "</FONT></BODY></HTML>");
  EXPECT_EQ(text,
            "Version:1.0\r\nStartHTML:0000000105\r\nEndHTML:0000000235\r\nStartFragment:0000000185\r\n"
            "EndFragment:0000000195\r\n"
            "<HTML><BODY><FONT FACE=2006Trommelfont SIZE=36 COLOR=BLACK><!--StartFragment -->"
            "<b>ö</b>H<!--EndFragment --></FONT></BODY></HTML>");
  EXPECT_EQ(text.size(), 235u);
  EXPECT_EQ(htmlcopy::FragmentAusFormat(text), "<b>ö</b>H");
  EXPECT_EQ(htmlcopy::HtmlAusFormat(text), text.substr(105));
}

TEST(CopyHtml, LeererFragmentUndLeereKontexte) {
  // With empty parts, both fragment offsets land right after the start marker (105 + 21 = 126).
  // EndHTML adds only the end marker (126 + 19 = 145).
  const std::string text = htmlcopy::HtmlFormatText("", "", "");
  EXPECT_EQ(text.substr(0, 105),
            "Version:1.0\r\nStartHTML:0000000105\r\nEndHTML:0000000145\r\nStartFragment:0000000126\r\n"
            "EndFragment:0000000126\r\n");
  EXPECT_EQ(htmlcopy::FragmentAusFormat(text), "");
}

TEST(CopyHtml, LeserVerwirftFalscheKöpfe) {
  // In gut the fragment ends at byte 131 and the text at 154.
  const std::string gut = htmlcopy::HtmlFormatText("ll", "<A>", "</A>");
  std::string zuLang = gut;
  // The 12- and 14-character offsets skip the labels, so each replace overwrites exactly the ten
  // digits. The colon makes find hit the header line and not the "<!--EndFragment -->" marker.
  zuLang.replace(zuLang.find("EndFragment:") + 12, 10, "0000009999");
  std::string vertauscht = gut;
  // 200 lies after EndFragment and past the end of the text, so the start and end are out of
  // order.
  vertauscht.replace(vertauscht.find("StartFragment:") + 14, 10, "0000000200");
  std::string keineZiffern = gut;
  keineZiffern.replace(keineZiffern.find("StartFragment:") + 14, 10, "00000001x5");
  for (const std::string& text :
       {std::string(), std::string("<html>ll</html>"), gut.substr(0, 60), zuLang, vertauscht, keineZiffern})
    EXPECT_FALSE(htmlcopy::FragmentAusFormat(text).has_value()) << text;
}

}  // namespace
