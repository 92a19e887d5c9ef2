#include "files/musicxml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "files/kompositionsdatei.h"
#include "options/optionen.h"

namespace {

namespace fs = std::filesystem;
using model::Note;

std::string Lesen(const fs::path& datei) {
  std::ifstream f(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

int Anzahl(const std::string& text, const std::string& muster) {
  int n = 0;
  for (size_t p = text.find(muster); p != std::string::npos; p = text.find(muster, p + muster.size())) ++n;
  return n;
}

// Lines of 2/4 at tempo 100 with the default options and instrument 0 (the drum, key 38 on
// both sides).
dokument::Dokument Dok(int anzLinien, int anzTakte = 2) {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.komposition.LinienAnzahlSetzen(anzLinien);
  for (int i = 0; i < anzLinien; ++i) {
    model::Linie& l = d.komposition.linien[static_cast<size_t>(i)];
    l.nummer = std::to_string(i + 1);
    l.posY = 40.0F + 30.0F * static_cast<float>(i);
    l.taktBreite = 60;
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = static_cast<int16_t>(anzTakte);
    l.tempo = 100;
  }
  return d;
}

Note N(int nenner, int seite = -1) {
  Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.seite = static_cast<int16_t>(seite);
  return n;
}

void Setze(dokument::Dokument& d, int linie, const std::vector<Note>& noten) {
  d.komposition.linien[static_cast<size_t>(linie)].anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[static_cast<size_t>(linie)][i] = noten[i];
}

Note ZweiKöpfe(Note n, int seite1) {
  n.seite1 = static_cast<int16_t>(seite1);
  return n;
}

// Every ornament, division, mark and a change of time and tempo on the drum; a line of the
// four-pitch instrument; text objects above and between the lines. 19 strokes, 16 grace notes,
// 5 bars.
dokument::Dokument Alles() {
  dokument::Dokument d = Dok(3);
  d.komposition.linien[1].instrument = 3;  // four pitches
  d.komposition.linien[2].anzTakte = 1;
  d.komposition.linien[2].takte[0].taBool = true;
  d.komposition.linien[2].takte[0].zaehler = 3;
  d.komposition.linien[2].takte[0].nenner = 8;
  d.komposition.linien[2].takte[0].tempoBool = true;
  d.komposition.linien[2].takte[0].tempo = 80;

  std::vector<Note> eins;
  Note schlepp = N(8);
  schlepp.Art = 1;  // 1 grace
  schlepp.betont = 1;
  schlepp.Dynamik = "f";
  schlepp.crescArt = 1;
  schlepp.crescBeginn = true;
  Note doublé = N(8, 1);
  doublé.Art = 2;  // 2 grace
  doublé.crescEnde = true;
  Note ruf = N(4);
  ruf.rollen = 4;  // a 5-er Ruf through the note: tremolo
  ruf.fermate = true;
  eins = {schlepp, doublé, ruf};
  // Bar 2: a triplet of eighths with 32nd pairs (bound), then a rest of an eighth... as a
  // quarter: triplet 1/4 + eighth rest + eighth with a Ruf after a small note.
  for (int k = 0; k < 3; ++k) {
    Note t = N(8, k == 1 ? 1 : -1);
    t.teilung = k == 0 ? 1 : k == 2 ? 2 : 3;
    t.teilung_z = 3;
    t.teilung_n = 2;
    t.teilungBogen = k == 0;
    t.vorschlaege = static_cast<int16_t>(k + 4);  // 4 (2 grace), 5 and 6 (3 grace each)
    t.gebunden = true;
    eins.push_back(t);
  }
  Note pause = N(8);
  pause.pause = 1;
  eins.push_back(pause);
  Note vornote = N(8);
  vornote.rollen = 4;         // 4 grace
  vornote.nenner_klein = 8;   // 1 grace
  vornote.schlepp_klein = 1;  // 1 grace
  vornote.gebunden = true;
  eins.push_back(vornote);
  Setze(d, 0, eins);

  // Four pitches, a sixteenth run of every side: 8 strokes in bar 1, a half in bar 2.
  Setze(d, 1,
        {N(16, -2), N(16, -1), N(16, 1), N(16, 2), N(16, 2), N(16, 1), N(16, -1), N(16, -2), ZweiKöpfe(N(2, -1), 2)});

  // 3/8 at tempo 80, with an upbeat eighth before it: dotted quarter and eighth... 3 strokes.
  Note auf = N(8);
  auf.auftakt = true;
  Note punkt = N(4);
  punkt.punkte = 1;
  Setze(d, 2, {auf, punkt, N(8, 1)});
  // 3 + 1 strokes already counted above? The line: upbeat + dotted quarter; the last eighth
  // overfills the bar and stays in it.

  d.komposition.TextObjekteAnzahlSetzen(2);
  d.komposition.textObjekte[1].text = "Alles & mehr";
  d.komposition.textObjekte[1].posY = 5;
  d.komposition.textObjekte[1].fontSize = 18;
  d.komposition.textObjekte[2].text = "Tempo <frei>";
  d.komposition.textObjekte[2].posY = 60;
  return d;
}

struct Erwartet {
  int schläge;     // main strokes
  int vorschläge;  // grace notes
  int takte;       // bars, upbeats included, per part
  int teile;
  int wiederholungen;  // forward and backward repeat signs
  int ausgänge;        // endings
};

// Strokes written: the notes that are neither grace notes nor a chord's second head.
int Schläge(const std::string& xml) {
  return Anzahl(xml, "<unpitched>") - Anzahl(xml, "<grace") - Anzahl(xml, "<chord/>");
}

// What a reader must show of an export.
Erwartet Zählung(const std::string& xml) {
  const int teile = std::max(1, Anzahl(xml, "<score-part "));
  return {Schläge(xml), Anzahl(xml, "<grace"),   Anzahl(xml, "<measure ") / teile,
          teile,        Anzahl(xml, "<repeat "), Anzahl(xml, "type=\"start\">")};
}

int SchlägeImModell(const dokument::Dokument& d) {
  int n = 0;
  for (int i = 0; i < d.komposition.anzLinien; ++i)
    for (int j = 0; j < d.komposition.linien[static_cast<size_t>(i)].anzNoten; ++j)
      n += d.komposition.noten[static_cast<size_t>(i)][static_cast<size_t>(j)].pause == 0;
  return n;
}

TEST(MusicXml, CrcAndContainer) {
  EXPECT_EQ(files::Crc32("123456789"), 0xCBF43926U);
  EXPECT_EQ(files::Crc32(""), 0U);
  const std::string zip = files::MxlContainer("<score-partwise/>", "stück.musicxml");
  // The mimetype comes first, stored, as the container format asks.
  EXPECT_EQ(zip.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(zip.substr(30, 8), "mimetype");
  EXPECT_EQ(zip.substr(38, 34), "application/vnd.recordare.musicxml");
  EXPECT_NE(zip.find("full-path=\"stück.musicxml\""), std::string::npos);
  EXPECT_EQ(Anzahl(zip, std::string("PK\x01\x02", 4)), 3);
  EXPECT_EQ(zip.substr(zip.size() - 22, 4), std::string("PK\x05\x06", 4));
}

TEST(MusicXml, EveryOrnamentAndMarkIsWritten) {
  dokument::Dokument d = Alles();
  const std::string xml = files::MusicXmlText(d, "Alles");
  EXPECT_EQ(Anzahl(xml, "<score-partwise version=\"4.0\">"), 1);
  // Title from the large text object above the first line; the other text as words, escaped.
  EXPECT_NE(xml.find("<work-title>Alles &amp; mehr</work-title>"), std::string::npos);
  EXPECT_NE(xml.find(">Tempo &lt;frei&gt;</words>"), std::string::npos);
  // Two parts: the drum (one line, key 38) and the four-pitch instrument (five lines, 4 keys).
  EXPECT_EQ(Anzahl(xml, "<score-part "), 2);
  EXPECT_EQ(Anzahl(xml, "<staff-lines>1</staff-lines>"), 1);
  EXPECT_EQ(Anzahl(xml, "<staff-lines>5</staff-lines>"), 1);
  EXPECT_EQ(Anzahl(xml, "<midi-instrument "), 5);
  EXPECT_NE(xml.find("<midi-channel>10</midi-channel>"), std::string::npos);
  for (const char* taste : {"<midi-unpitched>39<", "<midi-unpitched>51<", "<midi-unpitched>49<", "<midi-unpitched>44<",
                            "<midi-unpitched>42<"})
    EXPECT_NE(xml.find(taste), std::string::npos) << taste;
  // 7 + 9 + 3 main strokes, 1 rest; grace notes: Schlepp 1, Doublé 2, pairs 2 + 3 + 3, small
  // note with its Schlepp 2, Ruf 4.
  EXPECT_EQ(Schläge(xml), 19);
  EXPECT_EQ(Anzahl(xml, "<chord/>"), 1);
  EXPECT_EQ(Anzahl(xml, "<grace"), 17);
  EXPECT_EQ(Anzahl(xml, "<grace slash=\"yes\"/>"), 5);
  EXPECT_EQ(Anzahl(xml, "<rest/>"), 1);
  // Bound ornaments are slurred to their stroke: three pairs and the small note.
  EXPECT_EQ(Anzahl(xml, "<slur number=\"1\" type=\"start\""), 4);
  EXPECT_EQ(Anzahl(xml, "<slur number=\"1\" type=\"stop\""), 4);
  EXPECT_EQ(Anzahl(xml, "<tremolo type=\"single\">3</tremolo>"), 1);
  EXPECT_EQ(Anzahl(xml, "<tuplet type=\"start\""), 1);
  EXPECT_EQ(Anzahl(xml, "<actual-notes>3</actual-notes>"), 3);
  EXPECT_EQ(Anzahl(xml, "<wedge type=\"crescendo\"/>"), 1);
  EXPECT_EQ(Anzahl(xml, "<wedge type=\"stop\"/>"), 1);
  EXPECT_EQ(Anzahl(xml, "<dynamics><f/></dynamics>"), 1);
  EXPECT_EQ(Anzahl(xml, "<accent "), 1);
  EXPECT_EQ(Anzahl(xml, "<fermata "), 1);
  EXPECT_EQ(Anzahl(xml, "<print new-system=\"yes\"/>"), 2 * 2);
  // Each line's label once, in the part that plays it.
  EXPECT_EQ(Anzahl(xml, "font-size=\"14\">"), 3);
  EXPECT_EQ(Anzahl(xml, "<measure number=\"X5\" implicit=\"yes\">"), 2);
  // Time where it changes, in both parts; the tempo once for the score.
  EXPECT_EQ(Anzahl(xml, "<beats>3</beats>"), 2);
  EXPECT_EQ(Anzahl(xml, "<sound tempo=\"80\"/>"), 1);
  // The drum's hands are fingered: both sides sound the same key.
  EXPECT_EQ(Anzahl(xml, "<fingering placement=\"below\">R</fingering>"), 7);
  EXPECT_EQ(Anzahl(xml, "<fingering placement=\"below\">L</fingering>"), 3);
  // The four sides of the four-pitch instrument are four places on its staff.
  for (const char* ort : {"<display-step>E</display-step>\n          <display-octave>5",
                          "<display-step>C</display-step>\n          <display-octave>5",
                          "<display-step>A</display-step>\n          <display-octave>4",
                          "<display-step>F</display-step>\n          <display-octave>4"})
    EXPECT_GE(Anzahl(xml, ort), 2) << ort;
}

// Each bar's durations add up to its time signature (the upbeat to its notes).
TEST(MusicXml, BarsAreFull) {
  dokument::Dokument d = Alles();
  const std::string xml = files::MusicXmlText(d, "Alles");
  const std::regex divisions("<divisions>(\\d+)</divisions>");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(xml, m, divisions));
  const int div = std::stoi(m[1]);
  size_t p = xml.find("<part id=\"P1\">");
  const size_t ende = xml.find("</part>", p);
  std::vector<int> längen;
  for (size_t a = xml.find("<measure ", p); a < ende; a = xml.find("<measure ", a + 1)) {
    const size_t b = xml.find("</measure>", a);
    const std::string takt = xml.substr(a, b - a);
    int summe = 0;
    const std::regex dauer("<duration>(\\d+)</duration>");
    for (auto it = std::sregex_iterator(takt.begin(), takt.end(), dauer); it != std::sregex_iterator(); ++it)
      summe += std::stoi((*it)[1]);
    längen.push_back(summe);
  }
  // Bars of 2/4, the four-pitch line's rests of 2/4, the upbeat eighth, a 3/8 bar overfilled by
  // an eighth.
  EXPECT_EQ(längen, (std::vector<int>{2 * div, 2 * div, 2 * div, 2 * div, div / 2, 2 * div}));
}

// The note's head kind wins over the instrument's; a stroke of both hands is a chord.
TEST(MusicXml, HeadKindsAndBothHands) {
  dokument::Dokument d = Dok(1, 6);
  d.optionen.instrumente[0].artprotonhöhe[3] = 1;  // the left hand's heads are crosses
  std::vector<Note> noten;
  for (int art = 0; art <= 9; ++art) {
    Note n = N(4);
    n.kopf_art = static_cast<int16_t>(art);
    noten.push_back(n);
  }
  noten.push_back(N(4, 1));
  noten.push_back(N(4, 0));
  Setze(d, 0, noten);
  const std::string xml = files::MusicXmlText(d, "Köpfe");
  for (const char* kopf :
       {"<notehead filled=\"no\">square</notehead>", "<notehead filled=\"yes\">square</notehead>",
        "<notehead>circle-x</notehead>", "<notehead filled=\"yes\">triangle</notehead>",
        "<notehead filled=\"yes\">inverted triangle</notehead>", "<notehead filled=\"no\">slashed</notehead>",
        "<notehead filled=\"no\">diamond</notehead>", "<notehead filled=\"yes\">diamond</notehead>"})
    EXPECT_EQ(Anzahl(xml, kopf), 1) << kopf;
  // Kind 1 and the left hand of the last two strokes.
  EXPECT_EQ(Anzahl(xml, "<notehead>x</notehead>"), 3);
  EXPECT_EQ(Anzahl(xml, "<chord/>"), 1);
  EXPECT_EQ(Schläge(xml), 12);
}

TEST(MusicXml, EmptyCompositionAndHostileValues) {
  dokument::Dokument leer = Dok(0);
  const std::string xml = files::MusicXmlText(leer, "Leer");
  EXPECT_EQ(Anzahl(xml, "<part id=\"P1\">"), 1);
  EXPECT_EQ(Anzahl(xml, "<measure "), 1);

  dokument::Dokument d = Dok(1);
  Note null = N(0);
  Note komisch = N(3, 7);
  komisch.teilung = 1;
  komisch.teilung_z = 0;
  komisch.punkte = 9;
  komisch.Dynamik = "xyz";
  d.komposition.linien[0].tempo = 3e38F;
  d.komposition.linien[0].instrument = 99;
  d.komposition.linien[0].nummer = std::string("a\x01<b", 4);
  d.komposition.linien[0].takte[0].ausgang = 7;
  d.komposition.linien[0].takte[0].ende = -3;
  Setze(d, 0, {null, komisch});
  const std::string x = files::MusicXmlText(d, "X");
  EXPECT_EQ(Anzahl(x, "<unpitched>"), 2);
  EXPECT_EQ(x.find('\x01'), std::string::npos);
  EXPECT_NE(x.find(">a&lt;b</words>"), std::string::npos);
  EXPECT_EQ(x.find("xyz"), std::string::npos);
  EXPECT_EQ(x.find("<ending"), std::string::npos);
  EXPECT_EQ(x.find("<barline"), std::string::npos);
}

class MusicXmlDatei : public testing::Test {
 protected:
  void SetUp() override {
    // A folder per test and process: ctest runs the tests of a binary side by side.
    ordner_ = fs::path(testing::TempDir()) / ("korvalin_musicxml_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  fs::path ordner_;
};

TEST_F(MusicXmlDatei, WritesPlainAndCompressedAndKeepsTheOldFileOnError) {
  dokument::Dokument d = Alles();
  std::string fehler;
  ASSERT_TRUE(files::ExportToMusicXml(d, (ordner_ / "a.musicxml").string(), fehler)) << fehler;
  ASSERT_TRUE(files::ExportToMusicXml(d, (ordner_ / "a.mxl").string(), fehler)) << fehler;
  const std::string xml = Lesen(ordner_ / "a.musicxml");
  const std::string mxl = Lesen(ordner_ / "a.mxl");
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
  EXPECT_NE(mxl.find(xml), std::string::npos);  // stored whole
  EXPECT_NE(mxl.find("full-path=\"a.musicxml\""), std::string::npos);

  fs::create_directory(ordner_ / "ordner.musicxml");
  EXPECT_FALSE(files::ExportToMusicXml(d, (ordner_ / "ordner.musicxml").string(), fehler));
  EXPECT_NE(fehler.find("ordner.musicxml"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(ordner_ / "ordner.musicxml"));
}

// Outside readers, installed by scripts/setup for the tests.

bool Vorhanden(const char* programm) {
  return std::system((std::string("command -v ") + programm + " > /dev/null 2>&1").c_str()) == 0;
}

struct Vorlage {
  const char* name;
  std::string kvl;  // a file, or empty for the built composition
};

std::vector<Vorlage> Vorlagen() {
  const std::string referenz = std::string(KORVALIN_REFERENZ) + "/";
  return {{"alles", ""},
          {"verzierungen", referenz + "verzierungen.kvl"},
          {"wiederholungen", referenz + "wiederholungen.kvl"},
          {"kopfarten", referenz + "kopfarten.kvl"}};
}

bool Laden(const Vorlage& v, dokument::Dokument& d) {
  if (v.kvl.empty()) {
    d = Alles();
    return true;
  }
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  return files::KompositionLesen(d, Lesen(v.kvl), false) == files::LeseErgebnis::Gelesen;
}

// MuseScore 3 opens every export, plain and compressed, without complaint (it checks the file
// against the MusicXML schema it carries) and has the same strokes, grace notes, bars, repeat
// signs and endings.
TEST_F(MusicXmlDatei, MuseScoreReadsTheSameScore) {
  if (!Vorhanden("mscore3")) GTEST_SKIP() << "mscore3 (MuseScore 3) is not installed: scripts/setup installs it";
  for (const Vorlage& v : Vorlagen()) {
    for (const char* endung : {".musicxml", ".mxl"}) {
      SCOPED_TRACE(std::string(v.name) + endung);
      dokument::Dokument d;
      ASSERT_TRUE(Laden(v, d));
      const fs::path datei = ordner_ / (std::string(v.name) + endung);
      std::string fehler;
      ASSERT_TRUE(files::ExportToMusicXml(d, datei.string(), fehler)) << fehler;
      const std::string xml = files::MusicXmlText(d, v.name);
      EXPECT_EQ(Schläge(xml), SchlägeImModell(d));

      const fs::path mscx = ordner_ / (std::string(v.name) + ".mscx");
      const fs::path log = ordner_ / "mscore.log";
      const std::string befehl = "QT_QPA_PLATFORM=offscreen mscore3 -o '" + mscx.string() + "' '" + datei.string() +
                                 "' > '" + log.string() + "' 2>&1";
      ASSERT_EQ(std::system(befehl.c_str()), 0) << Lesen(log);
      const std::string meldungen = Lesen(log);
      EXPECT_EQ(meldungen.find("not a valid MusicXML"), std::string::npos) << meldungen;
      EXPECT_EQ(meldungen.find("empty bar type"), std::string::npos) << meldungen;
      const std::string partitur = Lesen(mscx);
      const Erwartet e = Zählung(xml);
      EXPECT_EQ(Anzahl(partitur, "<Chord>"), e.schläge + e.vorschläge);
      const std::regex vorschlag("<(grace\\d+|acciaccatura|appoggiatura)/>");
      EXPECT_EQ(
          std::distance(std::sregex_iterator(partitur.begin(), partitur.end(), vorschlag), std::sregex_iterator()),
          e.vorschläge);
      EXPECT_EQ(Anzahl(partitur, "<Measure"), e.takte * e.teile);
      EXPECT_EQ(Anzahl(partitur, "<startRepeat/>") + Anzahl(partitur, "<endRepeat>"), e.wiederholungen);
      EXPECT_EQ(Anzahl(partitur, "<Volta"), e.ausgänge);
      fs::remove(mscx);
    }
  }
}

TEST_F(MusicXmlDatei, LilyPondConvertsEveryExport) {
  if (!Vorhanden("musicxml2ly")) GTEST_SKIP() << "musicxml2ly (LilyPond) is not installed: scripts/setup installs it";
  for (const Vorlage& v : Vorlagen()) {
    SCOPED_TRACE(v.name);
    dokument::Dokument d;
    ASSERT_TRUE(Laden(v, d));
    const fs::path datei = ordner_ / (std::string(v.name) + ".musicxml");
    std::string fehler;
    ASSERT_TRUE(files::ExportToMusicXml(d, datei.string(), fehler)) << fehler;
    const fs::path ly = ordner_ / (std::string(v.name) + ".ly");
    const fs::path log = ordner_ / "ly.log";
    const std::string befehl =
        "musicxml2ly -o '" + ly.string() + "' '" + datei.string() + "' > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << Lesen(log);
    const std::string text = Lesen(ly);
    EXPECT_NE(text.find("\\score"), std::string::npos) << Lesen(log);
    EXPECT_EQ(Lesen(log).find("Traceback"), std::string::npos) << Lesen(log);
  }
}

}  // namespace
