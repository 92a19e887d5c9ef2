// Reading composition files: identification, version 2.6 records, damaged data, old versions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/log.h"
#include "files/kompositionsdatei.h"
#include "files_umgebung.h"

namespace {

using files::LeseErgebnis;
using model::Note;

// Lines joined with CR LF.
std::string Datei(std::initializer_list<std::string> zeilen) {
  // Each line gets CR LF, the last one too: {"a", "b"} gives "a\r\nb\r\n".
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}

// mal copies of the line, each ending in CR LF; 0 gives an empty string.
std::string Wiederholt(const std::string& zeile, int mal) {
  std::string s;
  for (int i = 0; i < mal; ++i) s += zeile + "\r\n";
  return s;
}

// The identification record of a version 2.6 file, quotes included.
const std::string k26 = "\"Korvalin, Version 2.6\"";

class filesLesen : public filestest::Umgebung {
 protected:
  // Reads into the fixture's document d; vorlage true reads the contents as a template.
  LeseErgebnis Lesen(const std::string& inhalt, bool vorlage = false) {
    return files::KompositionLesen(d, inhalt, vorlage);
  }
  std::vector<std::string> Meldungen() const { return person.MeldungsTexte(); }
  const Note& N(int linie, int note) const { return d.komposition.noten[linie][note]; }
};

// ---------------------------------------------------------------------------------------------
// Identification and version

TEST_F(filesLesen, RefusesWhatIsNoCompositionOrAnUnknownVersion) {
  struct Fall {
    const char* name;
    std::string inhalt;
    const char* meldung;
  };
  // The identification must be the first record and name this program; a known name with a version
  // the reader does not accept gives the version message instead of the format message.
  const std::vector<Fall> fälle = {
      {"empty file", "", "Dateiformat falsch."},
      {"only blank lines", "  \r\n\r\n", "Dateiformat falsch."},
      {"other program", "\"Tambour, Version 2.6\"\r\n", "Dateiformat falsch."},
      {"identification not first", "\"C\",\"Korvalin, Version 2.6\"\r\n", "Dateiformat falsch."},
      {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "Dateiformat falsch."},
      {"version 2.4", "\"Korvalin, Version 2.4\"\r\n", "Falsche Versionsnummer der Datei."},
      {"version 1.5", "\"Korvalin, Version 1.5\"\r\n\"A\",1,1\r\n", "Falsche Versionsnummer der Datei."},
      {"no version", "\"Korvalin, Version \"\r\n", "Falsche Versionsnummer der Datei."},
  };
  for (const Fall& f : fälle) {
    // d is reset to a fresh document each round, so the comparison below shows that a refused file
    // leaves the composition as it was.
    dokument::Dokument leer;
    dokument::Init(leer);
    d = leer;
    person.meldungen.clear();
    EXPECT_EQ(Lesen(f.inhalt), LeseErgebnis::NichtGelesen) << f.name;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{f.meldung}) << f.name;
    EXPECT_EQ(d.komposition, leer.komposition) << f.name;
    // ReadFile answers false for the same contents.
    EXPECT_FALSE(files::ReadFile(d, f.inhalt, false)) << f.name;
  }
  // No refused file reaches the layout, cursor or page hooks.
  EXPECT_TRUE(aufrufe.empty());
}

TEST_F(filesLesen, FileThatCannotBeOpenedGivesText218) {
  const std::string pfad = ::testing::TempDir() + "/gibt-es-nicht.kvl";
  // A path that does not exist is refused with a message naming it.
  EXPECT_EQ(files::KompositionLesenAusDatei(d, pfad, false), LeseErgebnis::NichtGelesen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Datei '" + pfad + "' kann nicht geöffnet werden."});
  person.meldungen.clear();
  // A directory as path fails too; only the start of its message is checked.
  EXPECT_EQ(files::KompositionLesenAusDatei(d, ::testing::TempDir(), false), LeseErgebnis::NichtGelesen);
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0].substr(0, 7), "Datei '");
}

TEST_F(filesLesen, ReadsFromAPathWithLfLineEnds) {
  const std::string pfad = ::testing::TempDir() + "/lf.kvl";
  // Line ends are LF only; the two S records set the paper size, here width 148.
  std::ofstream(pfad, std::ios::binary) << k26 << "\n\"S\",1,148\n\"S\",2,210\n\"A\",1,0\n";
  EXPECT_EQ(files::KompositionLesenAusDatei(d, pfad, false), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.PapierBreite, 148);
  EXPECT_TRUE(Meldungen().empty());
  std::filesystem::remove(pfad);
}

// ---------------------------------------------------------------------------------------------
// Version 2.6

TEST_F(filesLesen, Version26WithoutLinesRunsNoLayout) {
  // The C record's last text holds a comma inside its quotes. No line is announced, so only the
  // page hook runs, with 210x297 from the S records, and no layout or cursor call follows.
  const std::string inhalt = Datei({k26, "\"C\",\"KVL\",\"Gespeichert von ,\"", "\"S\",1,210", "\"S\",2,297",
                                    "\"A\",1,0", "\"A\",2,0", "\"A\",3,0", "\"A\",4,0", "\"A\",5,#FALSE#"});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.anzLinien, 0);
  EXPECT_EQ(d.komposition.PapierBreite, 210);
  EXPECT_EQ(d.komposition.PapierHöhe, 297);
  EXPECT_EQ(aufrufe, std::vector<std::string>{"SeiteÜbernehmen 210x297"});
  EXPECT_TRUE(Meldungen().empty());
}

// A valid beginning: two lines announced, one text object, line 0 with 2 notes and its first
// bar and note.
const std::string kAnfang26 = Datei({k26, "\"A\",1,2", "\"A\",2,1", "\"A\",5,#FALSE#", "\"L\",1,2", "\"L\",2,\"eins\"",
                                     "\"L\",5,2", "\"T\",1,0", "\"N\",1,0"});

// What kAnfang26 still owes: bar 1 and note 1 of line 0, line 1 (no notes, no bars) and the
// text object.
const std::string kSchluss26 = Datei({"\"T\",1,0", "\"N\",1,0", "\"L\",1,0", "\"O\",1,#FALSE#"});

TEST_F(filesLesen, Version26DamagedDataEndsTheReadingKeepingWhatWasRead) {
  struct Fall {
    const char* name;
    std::string rest;
  };
  const std::vector<Fall> fälle = {
      {"line beyond A 1", Datei({"\"L\",1,0", "\"L\",1,0"})},
      {"lines beyond the limit", Datei({"\"A\",1,101"})},
      {"negative line count", Datei({"\"A\",1,-1"})},
      {"notes beyond 300", Datei({"\"L\",1,301"})},
      {"negative note count", Datei({"\"L\",1,-1"})},
      {"bars beyond 51", Datei({"\"L\",5,52"})},
      {"bar index beyond 51", Wiederholt("\"T\",1,0", 51)},
      {"note index beyond L 1", Datei({"\"N\",1,0", "\"N\",1,0"})},
      {"negative note element", Datei({"\"PN\",1,-1"})},
      {"line element below 17", Datei({"\"L\",15,1", "\"PL\",2,1.5"})},
      {"text in an integer field", Datei({"\"N\",3,\"abc\""})},
      {"text in a boolean field", Datei({"\"N\",2,\"vielleicht\""})},
      {"integer overflow", Datei({"\"N\",3,40000"})},
      {"real overflow", Datei({"\"L\",8,1e39"})},
      {"cut short inside a record", "\"N\",3"},
      {"text object beyond A 2", Datei({"\"O\",1,#FALSE#", "\"O\",1,#FALSE#"})},
      {"negative text object count", Datei({"\"A\",2,-5"})},
      {"infinite option value", Datei({"\"E\",13,\"1e999\""})},
      {"sub-number not a number", Datei({"\"N\",\"x\",1"})},
      {"garbage cut short", std::string("\x01\xfe,\x80", 4)},
      {"count given twice", Datei({"\"A\",1,2"})},
  };
  for (const Fall& f : fälle) {
    dokument::Init(d);
    person.meldungen.clear();
    aufrufe.clear();
    EXPECT_EQ(Lesen(kAnfang26 + f.rest), LeseErgebnis::TeilweiseGelesen) << f.name;
    // ReadFile counts a partial read as read.
    EXPECT_TRUE(files::ReadFile(d, kAnfang26 + f.rest, false)) << f.name;
    EXPECT_EQ(Meldungen().back(), "Dateiformat falsch.") << f.name;
    EXPECT_TRUE(aufrufe.empty()) << f.name;  // no layout, no cursor
    ASSERT_GE(d.komposition.anzLinien, 1) << f.name;
    EXPECT_EQ(d.komposition.linien[0].nummer, "eins") << f.name;
    // Text objects are addressed from index 1, as later tests show, so the list must hold
    // anzTextObjekte + 1 entries even after a stop.
    EXPECT_LE(d.komposition.anzTextObjekte + 1, static_cast<int>(d.komposition.textObjekte.size())) << f.name;
  }
}

TEST_F(filesLesen, Version26IgnoresWhatItDoesNotKnow) {
  // Records with unknown letters or a lowercase letter, unknown sub-numbers and values that are
  // not numbers are passed over without a message; the final N,3,1 still takes effect, as betont
  // 1.
  const std::string inhalt =
      kAnfang26 +
      Datei({"\"K\",1,\"Kommentar\"", "\"X\",1,\"y\"", "\"n\",3,1", "\"N\",30,5", "\"L\",99,\"x\"", "\"L\",15,\"egal\"",
             "\"N\",28,\"egal\"", "\"PN\",1,20", "\"PN\",2,\"kein Wert\"", "\"PL\",1,19", "\"PL\",7,\"kein Wert\"",
             "\"C\",1,2", "\"N\",3,1"}) +
      kSchluss26;
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_EQ(N(0, 0).betont, 1);
  for (const model::PosElement& e : N(0, 0).posElemente) EXPECT_FALSE(e.verschoben);
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"NotenNeuBerechnen 0", "CursorHome 0"}));
}

TEST_F(filesLesen, Version26ElementBlocksAndLenientFieldForms) {
  // PN,1 picks an element of the current note and the following PN sub-numbers 2 to 7 fill dx, dy,
  // hoehe, x, y and breite, giving element 5 the values 1.5, -2, 3, 4, 5, 6; PN,1,16 alone marks
  // element 16 moved. For the line, PL,1,18 lands on element 1, so line element numbers start at
  // 18.
  const std::string inhalt =
      kAnfang26 +
      Datei({"\"N\",28,2",      "\"PN\",1,5",   "\"PN\",2,1.5", "\"PN\",3,-2", "\"PN\",4,3",     "\"PN\",5,4",
             "\"PN\",6,5",      "\"PN\",7,6",   "\"PN\",1,16",  "\"N\",1,1",   "\"N\",3,#TRUE#", "\"N\",24,#TRUE#",
             "\"N\",10,\"16\"", "\"N\",14,2.5", "\"N\",16,3.5", "\"N\",8,1",   "\"N\",7,\"f\"",  "\"T\",1,0",
             "\"L\",1,0",       "\"L\",15,1",   "\"PL\",1,18",  "\"PL\",3,-1", "\"O\",1,#FALSE#"});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  const model::PosElement& e = N(0, 0).posElemente[5];
  EXPECT_TRUE(e.verschoben);
  EXPECT_EQ((std::vector<float>{e.dx, e.dy, e.hoehe, e.x, e.y, e.breite}), (std::vector<float>{1.5f, -2, 3, 4, 5, 6}));
  EXPECT_TRUE(N(0, 0).posElemente[16].verschoben);
  EXPECT_EQ(N(0, 1).Art, 1);
  EXPECT_EQ(N(0, 1).verbunden, -1);  // a boolean in an integer field is -1
  EXPECT_EQ(N(0, 1).betont, 1);      // so is it here, but an accent is held to 1 or 0
  EXPECT_EQ(N(0, 1).nenner, 16);     // a quoted number counts as a number
  EXPECT_EQ(N(0, 1).punkte, 2);      // rounded, ties to even
  // 3.5 rounds to 4, its even neighbour.
  EXPECT_EQ(N(0, 1).rollen, 4);
  EXPECT_TRUE(N(0, 1).fermate);  // a number other than 0 is true
  EXPECT_EQ(N(0, 1).Dynamik, "f");
  EXPECT_TRUE(d.komposition.linien[1].posElemente[1].verschoben);
  EXPECT_EQ(d.komposition.linien[1].posElemente[1].dy, -1);
  EXPECT_FALSE(d.komposition.linien[1].posElemente[0].verschoben);
}

TEST_F(filesLesen, Version26TemplateSkipsTextObjectsButKeepsNotes) {
  // As a template the O records are passed over, so no text object is kept although one is
  // announced, while the note record still sets Art 2.
  const std::string inhalt = Datei({k26, "\"A\",1,1", "\"A\",2,1", "\"A\",3,2", "\"A\",5,#FALSE#", "\"L\",1,1",
                                    "\"N\",1,2", "\"O\",1,#TRUE#", "\"O\",7,\"Titel\"", "\"O\",1,#TRUE#"});
  EXPECT_EQ(Lesen(inhalt, true), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.anzTextObjekte, 0);
  EXPECT_EQ(d.komposition.anzOleObjekte, 0);
  // The one note record still leaves the line with one note.
  EXPECT_EQ(d.komposition.linien[0].anzNoten, 1);
  EXPECT_EQ(N(0, 0).Art, 2);
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(filesLesen, OptionsBlockReplacesOnlyTheStoredOptions) {
  d.optionen.midi_dynamikbetont = 111;
  d.optionen.copyright_fontname = "Vorher";
  // Only the E records present are taken over: font size 14, bold from "T", 0.75 as erstenote,
  // "Pauke" as instrumente[1].name; sub-number 999 is unknown and ignored, and options the file
  // does not give keep their earlier values.
  const std::string inhalt =
      Datei({k26, "\"A\",1,0", "\"E\",2,14", "\"E\",3,\"T\"", "\"E\",504,0.75", "\"E\",43,\"Pauke\"", "\"E\",999,1"});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.optionen.copyright_fontsize, 14);
  EXPECT_TRUE(d.optionen.copyright_fontbold);
  EXPECT_EQ(d.optionen.erstenote, 0.75f);
  EXPECT_EQ(d.optionen.instrumente[1].name, "Pauke");
  EXPECT_EQ(d.optionen.midi_dynamikbetont, 111);
  EXPECT_EQ(d.optionen.copyright_fontname, "Vorher");
  EXPECT_EQ(options::aktuelleOptionen.copyright_fontsize, 10);  // the program's options stay
}

TEST_F(filesLesen, MissingFontGivesWayToTheFirstInstalledOne) {
  // Only "Liberation Sans" counts as installed, and it is also the first font offered.
  files::haken().SchriftVorhanden = [](const std::string& name) { return name == "Liberation Sans"; };
  files::haken().ErsteSchrift = [] { return std::string("Liberation Sans"); };
  const std::string inhalt =
      Datei({k26, "\"A\",1,0", "\"A\",2,2", "\"A\",5,#FALSE#", "\"O\",1,#FALSE#", "\"O\",3,\"Wingdings\"",
             "\"O\",7,\"a\"", "\"O\",1,#FALSE#", "\"O\",3,\"Liberation Sans\"", "\"O\",7,\"b\""});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  // The missing font gets one message; the text object that already names an installed font reads
  // without one.
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Schriftart 'Wingdings' existiert nicht. Es wird die "
                                                  "Standardschriftart verwendet."});
  // The first text object, at index 1, now carries the installed font.
  EXPECT_EQ(d.komposition.textObjekte[1].fontName, "Liberation Sans");
  EXPECT_EQ(d.komposition.textObjekte[2].text, "b");
}

TEST_F(filesLesen, WithoutAFontHookEveryFontExists) {
  // All hooks are cleared to their defaults; FontExist then answers true for any name.
  files::haken() = files::Haken{};
  EXPECT_TRUE(files::FontExist("Gibt es nicht"));
}

TEST_F(filesLesen, TraceNamesTheReaders) {
  const std::filesystem::path log = std::filesystem::path(::testing::TempDir()) / "files-trace.txt";
  std::filesystem::remove(log);
  base::SetzeLogDatei(log);
  base::debugModus = true;
  Lesen(Datei({k26, "\"A\",1,0"}));
  Lesen(Datei({"\"Korvalin, Version 1.0\""}), true);
  Lesen(Datei({"\"Korvalin, Version 1.7\"", "\"C\",\"a\",\"b\"", "\"S\",1,2", "\"X\",0,0,0,0,#FALSE#"}));
  base::debugModus = false;
  std::ifstream ein(log);
  std::vector<std::string> einträge;
  for (std::string zeile; std::getline(ein, zeile);) {
    // "<date> <time> <entry>\r"
    std::string eintrag = zeile.substr(zeile.find(' ', zeile.find(' ') + 1) + 1);
    if (!eintrag.empty() && eintrag.back() == '\r') eintrag.pop_back();
    // rfind with position 0 only matches at the start, so this keeps entries beginning with
    // ReadFile.
    if (eintrag.rfind("ReadFile", 0) == 0) einträge.push_back(eintrag);
  }
  // Each read logs ReadFile with the template flag, then the version reader with version and flag,
  // then that reader's name alone; 1.0 is handled by ReadFile16 and 1.7 by ReadFile17.
  EXPECT_EQ(einträge, (std::vector<std::string>{"ReadFile(False)", "ReadFile26(2.6, False)", "ReadFile26",
                                                "ReadFile(True)", "ReadFile16(1.0, True)", "ReadFile16",
                                                "ReadFile(False)", "ReadFile17(1.7, False)", "ReadFile17"}));
  std::filesystem::remove(log);
}

// ---------------------------------------------------------------------------------------------
// Old versions

TEST_F(filesLesen, Version10ReadsLinesToTheEndAndMovesGraceNotesOneNoteOn) {
  // Version 1.0 reads lines until the file ends; each L record is followed by one T record per bar
  // and one N record per note.
  const std::string inhalt = Datei({
      "\"Korvalin, Version 1.0\"",
      "\"L\",4,\"1\",2,4,2,40,7,10,20,30,31,120",
      "\"T\",1,1,0,#TRUE#,8,3,#TRUE#,90",
      "\"T\",0,0,1,#FALSE#,0,0,#FALSE#,0",
      // Art, betont, vorschlaege, nenner, nenner_klein, pause, punkte, rollen, seite, teilung, verbunden
      "\"N\",0,1,0,8,0,0,0,0,-1,0,-1",
      "\"N\",1,0,2,8,4,0,0,0,1,0,-1",
      "\"N\",2,0,3,8,0,0,0,0,-1,0,-1",
      "\"N\",0,0,0,4,0,1,1,4,1,5,0",
      "\"L\",0,\"2\",3,4,1,25,0,10,20,60,60,100",
      "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0",
  });
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  const model::Komposition& k = d.komposition;
  // Two L records give two lines.
  ASSERT_EQ(k.anzLinien, 2);
  EXPECT_EQ(k.PapierBreite, 297);  // before 1.3 the page keeps its defaults
  EXPECT_EQ(k.PapierHöhe, 210);
  const model::Linie& l = k.linien[0];
  EXPECT_EQ(l.nummer, "1");
  EXPECT_EQ(l.anzNoten, 4);
  EXPECT_EQ(l.zaehler, 2);
  EXPECT_EQ(l.nenner, 4);
  EXPECT_EQ(l.anzTakte, 2);
  // taktBreite is the line width divided by its bars: 40 over 2 bars gives 20, and the second
  // line's 25 over 1 bar stays 25.
  EXPECT_EQ(l.taktBreite, 20);
  EXPECT_EQ(l.reserveL7, 7);
  EXPECT_EQ((std::vector<float>{l.nummerX, l.randAbstand, l.nummerY, l.posY, l.tempo}),
            (std::vector<float>{10, 20, 30, 31, 120}));
  const model::Takt& t = l.takte[0];
  // The first bar record supplies ausgang 1, beginn 1, ende 0, then taBool, nenner 8, zaehler 3,
  // tempoBool and tempo 90.
  EXPECT_EQ((std::vector<int>{t.ausgang, t.beginn, t.ende, t.nenner, t.zaehler}), (std::vector<int>{1, 1, 0, 8, 3}));
  EXPECT_TRUE(t.taBool);
  EXPECT_TRUE(t.tempoBool);
  EXPECT_EQ(t.tempo, 90);
  EXPECT_FALSE(t.taAnzeigen);
  EXPECT_EQ(l.takte[1].ende, 1);
  EXPECT_EQ(k.linien[1].taktBreite, 25);
  EXPECT_EQ(k.linien[1].nummer, "2");

  const Note& n3 = N(0, 3);
  EXPECT_EQ((std::vector<int>{n3.Art, n3.betont, n3.nenner, n3.nenner_klein, n3.pause, n3.punkte, n3.rollen, n3.seite,
                              n3.teilung, n3.verbunden}),
            (std::vector<int>{0, 0, 4, 0, 1, 1, 4, 1, 5, 0}));
  // Note 1 keeps nenner_klein 4 from its own record; only the grace notes move.
  EXPECT_EQ(N(0, 1).nenner_klein, 4);
  // Grace notes one note to the right; notes 0 and 1 keep their own.
  EXPECT_EQ((std::vector<int>{N(0, 0).vorschlaege, N(0, 1).vorschlaege, N(0, 2).vorschlaege, N(0, 3).vorschlaege}),
            (std::vector<int>{0, 2, 2, 3}));
  for (int j = 0; j < 4; ++j) {
    // 1.0 notes show every bracket and have none of the later flags set.
    EXPECT_TRUE(N(0, j).teilungBogen);
    EXPECT_FALSE(N(0, j).gebunden || N(0, j).auftakt || N(0, j).crescBeginn || N(0, j).crescEnde);
    EXPECT_EQ(N(0, j).kopf_art, 0);
  }
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"NotenNeuBerechnen 0", "CursorHome 0"}));
}

TEST_F(filesLesen, Version11ConvertsTheOldDivisionCodes) {
  // Art, auftakt, betont, crescArt, crescBeginn, crescEnde, vorschlaege, nenner, nenner_klein, gebunden,
  // pause, punkte, rollen, seite, teilung, verbunden
  auto note = [](int teilung) {
    // Only the division code varies; the rest is one fixed 1.1 note.
    return "\"N\",0,#TRUE#,0,1,#TRUE#,#FALSE#,0,8,0,#TRUE#,0,0,0,-1," + std::to_string(teilung) + ",-1";
  };
  // Old codes as stored; the expectations map -3, 3, -3 to 1, 3, 2 with ratio 3/2, -5, 5, -5 to 1,
  // 3, 2 with 5/6, 1 to 0, and the unknown 7 to 7.
  const std::vector<int> alt = {-3, 3, -3, 1, -5, 5, -5, 7};
  std::string inhalt = Datei(
      {"\"Korvalin, Version 1.1\"", "\"L\",8,\"\",2,4,1,20,0,10,20,30,30,120", "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0"});
  for (int t : alt) inhalt += note(t) + "\r\n";
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  std::vector<int> teilung, z, n;
  for (int j = 0; j < 8; ++j) {
    teilung.push_back(N(0, j).teilung);
    z.push_back(N(0, j).teilung_z);
    n.push_back(N(0, j).teilung_n);
  }
  EXPECT_EQ(teilung, (std::vector<int>{1, 3, 2, 0, 1, 3, 2, 7}));
  // A code the old version did not know stays a group mark; its ratio 0/0 would give the note
  // no length, so it is held to 1/1 like every ratio out of range.
  EXPECT_EQ(z, (std::vector<int>{3, 3, 3, 1, 5, 5, 5, 1}));
  EXPECT_EQ(n, (std::vector<int>{2, 2, 2, 1, 6, 6, 6, 1}));
  EXPECT_TRUE(N(0, 0).auftakt);
  EXPECT_EQ(N(0, 0).crescArt, 1);
  EXPECT_TRUE(N(0, 0).crescBeginn);
  EXPECT_TRUE(N(0, 0).gebunden);
  EXPECT_TRUE(N(0, 0).teilungBogen);
}

// Art, auftakt, betont, crescArt, crescBeginn, crescEnde, Dynamik, fermate, vorschlaege, nenner,
// nenner_klein, gebunden, pause, punkte, punkte_klein, rollen, schlepp_klein, seite, teilung, teilung_n,
// teilung_z, verbunden (1.2 and 1.3; 1.4 and 1.6 add vorigeLinie)
const std::string kNote12 = "\"N\",1,#TRUE#,1,1,#TRUE#,#FALSE#,\"mf\",#TRUE#,0,8,4,#TRUE#,0,1,2,4,1,-1,1,2,3,-1";

TEST_F(filesLesen, Version12And13ReadThePageAndShowEveryBracket) {
  // 1.2 has no page record, so its width stays 297 and the first hook call is the layout; in 1.3
  // the S record makes the page hook come first.
  for (const std::string version : {"1.2", "1.3"}) {
    dokument::Init(d);
    aufrufe.clear();
    // The page record exists from 1.3 on.
    const bool mitSeite = version == "1.3";
    const std::string inhalt =
        Datei({"\"Korvalin, Version " + version + "\""}) + (mitSeite ? Datei({"\"S\",210,297"}) : std::string()) +
        Datei({"\"L\",1,\"\",2,4,1,20,0,10,20,30,30,120", "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0", kNote12});
    EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen) << version;
    const Note& n = N(0, 0);
    EXPECT_EQ((std::vector<int>{n.Art, n.betont, n.crescArt, n.vorschlaege, n.nenner, n.nenner_klein, n.pause, n.punkte,
                                n.punkte_klein, n.rollen, n.schlepp_klein, n.seite, n.teilung, n.teilung_n, n.teilung_z,
                                n.verbunden}),
              (std::vector<int>{1, 1, 1, 0, 8, 4, 0, 1, 2, 4, 1, -1, 1, 2, 3, -1}))
        << version;
    EXPECT_TRUE(n.auftakt && n.crescBeginn && !n.crescEnde && n.fermate && n.gebunden) << version;
    EXPECT_EQ(n.Dynamik, "mf") << version;
    EXPECT_TRUE(n.teilungBogen) << version;
    EXPECT_EQ(d.komposition.PapierBreite, mitSeite ? 210 : 297) << version;
    EXPECT_EQ(aufrufe.front(), mitSeite ? "SeiteÜbernehmen 210x297" : "NotenNeuBerechnen 0") << version;
  }
}

TEST_F(filesLesen, GraceNotesMoveUpTo14AndBracketsStayOffIn14And16) {
  // Both versions store five grace notes and gebunden on note 2; 1.4 shows both on note 3, while
  // 1.6 keeps the grace notes on note 2. In both, brackets stay off, the extra bar field sets
  // taAnzeigen and the note's last field sets vorigeLinie.
  for (const char* version : {"1.4", "1.6"}) {
    dokument::Init(d);
    const std::string v(version);
    std::string inhalt = Datei({"\"Korvalin, Version " + v + "\""});
    // 1.6 files carry a C record after the identification.
    if (v == "1.6") inhalt += Datei({"\"C\",\"X\",\"Gespeichert von\""});
    inhalt +=
        Datei({"\"S\",297,210", "\"L\",4,\"\",2,4,1,20,0,10,20,30,30,120", "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0,#TRUE#"});
    for (int j = 0; j < 4; ++j) {
      const int grace = j == 2 ? 5 : 0;
      inhalt += "\"N\",0,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#," + std::to_string(grace) + ",8,0," +
                (j == 2 ? "#TRUE#" : "#FALSE#") + ",0,0,0,0,0,-1,0,0,0,0," + (j == 3 ? "#TRUE#" : "#FALSE#") + "\r\n";
    }
    EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen) << version;
    EXPECT_TRUE(d.komposition.linien[0].takte[0].taAnzeigen) << version;
    EXPECT_TRUE(N(0, 3).vorigeLinie) << version;
    std::vector<int> grace;
    std::vector<bool> gebunden;
    for (int j = 0; j < 4; ++j) {
      grace.push_back(N(0, j).vorschlaege);
      gebunden.push_back(N(0, j).gebunden);
      EXPECT_FALSE(N(0, j).teilungBogen) << version;
    }
    if (v == "1.4") {
      EXPECT_EQ(grace, (std::vector<int>{0, 0, 0, 5}));
      EXPECT_EQ(gebunden, (std::vector<bool>{false, false, false, true}));
    } else {
      EXPECT_EQ(grace, (std::vector<int>{0, 0, 5, 0}));
    }
  }
}

// The head of a 1.7 to 2.5 file with one line and two text objects announced.
std::string Kopf17(const std::string& version, int linien = 1, int texte = 2) {
  // The A record gives lines and text objects, then 0, 5 and #TRUE#, which the 1.7 test checks as
  // reserveA4 5 and reserveA5 true.
  return Datei({"\"Korvalin, Version " + version + "\"", "\"C\",\"X\",\"Gespeichert von\"", "\"S\",210,148",
                "\"A\"," + std::to_string(linien) + "," + std::to_string(texte) + ",0,5,#TRUE#"});
}
const std::string kText1 = "\"O\",#TRUE#,#FALSE#,\"Arial\",12,5,20,\"Titel\",10,40";
// Files are Windows-1252: "\xFC" is "ü".
const std::string kText2 =
    "\"O\",#FALSE#,#TRUE#,\"Arial\",9,4,25,\"Z\xFC"
    "rich\",12,30";
const std::string kTakt14 = "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0,#FALSE#";

TEST_F(filesLesen, Version17ReadsCountsLinesAndTextObjects) {
  const std::string inhalt =
      Kopf17("1.7") + Datei({"\"L\",1,\"A\",6,8,1,30,0,10,20,30,30,90", kTakt14,
                             "\"N\",0,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#,0,8,0,#FALSE#,0,0,0,0,0,-1,0,0,0,0,"
                             "#FALSE#,\"p\"",
                             kText1, kText2});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  const model::Komposition& k = d.komposition;
  EXPECT_EQ(k.reserveA4, 5);
  EXPECT_TRUE(k.reserveA5);
  EXPECT_EQ(k.PapierHöhe, 148);
  EXPECT_EQ(k.linien[0].taktBreite, 30);
  EXPECT_EQ(k.linien[0].instrument, 0);
  EXPECT_EQ(N(0, 0).dynamik_klein, "p");
  EXPECT_TRUE(N(0, 0).teilungBogen);
  ASSERT_EQ(k.anzTextObjekte, 2);
  // Text objects count from index 1, so the second is at 2.
  const model::TextObjekt& t = k.textObjekte[2];
  // The byte 0xFC from the file reads as ü.
  EXPECT_EQ(t.text, "Zürich");
  EXPECT_TRUE(t.fontItalic);
  EXPECT_FALSE(t.fontBold);
  EXPECT_EQ(t.fontSize, 9);
  // The record's fields after font and size give hoehe 4 and posX 25, and those after the text
  // give posY 12 and breite 30.
  EXPECT_EQ((std::vector<float>{t.hoehe, t.posX, t.posY, t.breite}), (std::vector<float>{4, 25, 12, 30}));
  EXPECT_EQ(k.textObjekte[1].text, "Titel");
  // Layout and cursor come before the text objects.
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"SeiteÜbernehmen 210x148", "NotenNeuBerechnen 0", "CursorHome 0"}));
}

TEST_F(filesLesen, Version18AddsInstrumentAndSecondHeads) {
  // ... seite, seite1, seite_klein, teilung ...
  const std::string inhalt =
      Kopf17("1.8", 1, 0) + Datei({"\"L\",1,\"A\",6,8,1,30,0,10,20,30,30,90,3,9", kTakt14,
                                   "\"N\",0,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#,0,8,0,#FALSE#,0,0,0,0,0,-1,1,2,"
                                   "0,0,0,0,#FALSE#,\"\""});
  // 1.8 lines add instrument and reserveL14 at the end; notes add seite1 and seite_klein after
  // seite.
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.linien[0].instrument, 3);
  EXPECT_EQ(d.komposition.linien[0].reserveL14, 9);
  EXPECT_EQ(N(0, 0).seite, -1);
  EXPECT_EQ(N(0, 0).seite1, 1);
  EXPECT_EQ(N(0, 0).seite_klein, 2);
  EXPECT_TRUE(N(0, 0).teilungBogen);
}

TEST_F(filesLesen, Versions22To25ReadElementsBracketsAndBarWidths) {
  // Line: ..., width or taktBreite, ..., instrument, reserveL14, moved elements.
  const std::string note22 =
      "\"N\",0,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#,0,8,0,#FALSE#,0,0,0,0,0,-1,0,0,0,0,0,0,#FALSE#,\"\","
      "#FALSE#,1\r\n\"P\",5,1,2,3,4,5,6";
  struct Fall {
    const char* version;
    const char* breite;
    std::string takt;
    int taktBreite;
  };
  // 2.2 stores the line width, and 170 over 8 bars is 21.25, read as 21; 2.3 and 2.5 store the bar
  // width 20 directly and give each bar record a width flag and a width.
  const std::vector<Fall> fälle = {
      {"2.2", "170", kTakt14, 21},
      {"2.3", "20", "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0,#FALSE#,#TRUE#,25", 20},
      {"2.5", "20", "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0,#FALSE#,#TRUE#,25", 20},
  };
  for (const Fall& f : fälle) {
    dokument::Init(d);
    const std::string inhalt = Kopf17(f.version, 1, 0) +
                               Datei({std::string("\"L\",1,\"A\",6,8,8,") + f.breite + ",0,10,20,30,30,90,0,0,1",
                                      "\"P\",18,0.5,-0.5,1,2,3,4"}) +
                               Wiederholt(f.takt, 8) + Datei({note22});
    EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen) << f.version;
    const model::Linie& l = d.komposition.linien[0];
    EXPECT_EQ(l.taktBreite, f.taktBreite) << f.version;
    // The line's P record with element 18 lands on line element 1, as in version 2.6.
    EXPECT_TRUE(l.posElemente[1].verschoben) << f.version;
    EXPECT_EQ(l.posElemente[1].dy, -0.5f) << f.version;
    EXPECT_EQ(l.posElemente[1].breite, 4) << f.version;
    EXPECT_FALSE(N(0, 0).teilungBogen) << f.version;  // from the file
    // The note's P record for element 5 fills dx, dy, hoehe, x, y, breite in that order, so x is
    // 4.
    EXPECT_TRUE(N(0, 0).posElemente[5].verschoben) << f.version;
    EXPECT_EQ(N(0, 0).posElemente[5].x, 4) << f.version;
    // 2.2 bar records carry no width fields, so only later versions are checked.
    if (f.version != std::string("2.2")) {
      EXPECT_TRUE(l.takte[7].breiteBool) << f.version;
      EXPECT_EQ(l.takte[7].breite, 25) << f.version;
    }
  }
}

TEST_F(filesLesen, OldFileEndingInsideALineIsRefused) {
  struct Fall {
    const char* name;
    std::string inhalt;
  };
  const std::string zeile10 = "\"L\",2,\"1\",2,4,1,40,0,10,20,30,31,120";
  const std::string takt10 = "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0";
  // Ending inside a line, a note, the count record or the page record, or before the announced
  // lines arrive, refuses the whole file: NichtGelesen and no cursor call.
  const std::vector<Fall> fälle = {
      {"1.0 inside a line record", Datei({"\"Korvalin, Version 1.0\"", "\"L\",2,\"1\",2,4"})},
      {"1.0 before a note", Datei({"\"Korvalin, Version 1.0\"", zeile10, takt10, "\"N\",0,1,0,8,0,0,0,0,-1,0,-1"})},
      {"1.0 inside a note", Datei({"\"Korvalin, Version 1.0\"", zeile10, takt10, "\"N\",0,1,0,8"})},
      {"1.7 before the announced lines",
       Kopf17("1.7", 2, 0) + Datei({"\"L\",0,\"A\",6,8,1,30,0,10,20,30,30,90", kTakt14})},
      {"1.7 inside the count record",
       Datei({"\"Korvalin, Version 1.7\"", "\"C\",\"X\",\"Y\"", "\"S\",1,2", "\"A\",1"})},
      {"1.3 inside the page record", Datei({"\"Korvalin, Version 1.3\"", "\"S\",210"})},
  };
  for (const Fall& f : fälle) {
    dokument::Init(d);
    person.meldungen.clear();
    aufrufe.clear();
    EXPECT_EQ(Lesen(f.inhalt), LeseErgebnis::NichtGelesen) << f.name;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."}) << f.name;
    EXPECT_EQ(std::count(aufrufe.begin(), aufrufe.end(), "CursorHome 0"), 0) << f.name;
  }
}

TEST_F(filesLesen, OldFileDamagedDataKeepsWhatWasRead) {
  struct Fall {
    const char* name;
    std::string inhalt;
  };
  const std::string takt10 = "\"T\",0,0,0,#FALSE#,0,0,#FALSE#,0";
  // Damaged values after a valid identification give TeilweiseGelesen with the one format message,
  // and a line read before the damage keeps its number.
  const std::vector<Fall> fälle = {
      {"no bars to divide the width into",
       Datei({"\"Korvalin, Version 1.0\"", "\"L\",0,\"1\",2,4,1,40,0,10,20,30,31,120", takt10,
              "\"L\",0,\"2\",2,4,0,40,0,10,20,30,31,120"})},
      {"notes beyond 300", Datei({"\"Korvalin, Version 1.0\"", "\"L\",0,\"1\",2,4,1,40,0,10,20,30,31,120", takt10,
                                  "\"L\",301,\"2\",2,4,1,40,0,10,20,30,31,120"})},
      {"text for a number", Datei({"\"Korvalin, Version 1.0\"", "\"L\",0,\"1\",2,4,1,40,0,10,20,30,31,120", takt10,
                                   "\"L\",0,\"2\",\"zwei\",4,1,40,0,10,20,30,31,120"})},
      {"lines beyond the limit", Kopf17("1.7", 101, 0)},
      {"negative text objects", Kopf17("1.7", 1, -1)},
      {"element number of a note beyond 16",
       Kopf17("2.2", 1, 0) + Datei({"\"L\",1,\"1\",6,8,1,30,0,10,20,30,30,90,0,0,0", kTakt14,
                                    "\"N\",0,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#,0,8,0,#FALSE#,0,0,0,0,0,-1,0,0,"
                                    "0,0,0,0,#FALSE#,\"\",#FALSE#,1",
                                    "\"P\",17,1,2,3,4,5,6"})},
      {"too many moved line elements", Kopf17("2.2", 1, 0) + Datei({"\"L\",0,\"1\",6,8,1,30,0,10,20,30,30,90,0,0,3"})},
  };
  for (const Fall& f : fälle) {
    dokument::Init(d);
    person.meldungen.clear();
    aufrufe.clear();
    EXPECT_EQ(Lesen(f.inhalt), LeseErgebnis::TeilweiseGelesen) << f.name;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."}) << f.name;
    EXPECT_EQ(std::count(aufrufe.begin(), aufrufe.end(), "CursorHome 0"), 0) << f.name;
    // Some cases stop before any line is complete, so the number is checked only when a line
    // exists.
    if (d.komposition.anzLinien > 0) {
      EXPECT_EQ(d.komposition.linien[0].nummer, "1") << f.name;
    }
  }
}

TEST_F(filesLesen, OldTextObjectsCutShortCountWhatWasRead) {
  // Three text objects are announced, but the second is cut short and the third missing; the read
  // still counts as whole, keeps one object at index 1 and gives no message.
  const std::string inhalt =
      Kopf17("1.7", 1, 3) + Datei({"\"L\",0,\"A\",6,8,1,30,0,10,20,30,30,90", kTakt14, kText1, "\"O\",#TRUE#,#FALSE#"});
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.anzTextObjekte, 1);
  EXPECT_EQ(d.komposition.textObjekte.size(), 2u);
  EXPECT_EQ(d.komposition.textObjekte[1].text, "Titel");
  EXPECT_TRUE(Meldungen().empty());
}

// A template from 1.7 or 1.0 keeps the line and its bar settings but drops its notes and text
// objects; the text list keeps only entry 0.
TEST_F(filesLesen, OldFileAsTemplateKeepsLinesAndBarsOnly) {
  const std::string note =
      "\"N\",2,#FALSE#,0,0,#FALSE#,#FALSE#,\"\",#FALSE#,0,8,0,#FALSE#,0,0,0,0,0,-1,0,0,0,0,#FALSE#,\"\"";
  const std::vector<std::string> dateien = {
      Kopf17("1.7") + Datei({"\"L\",2,\"A\",6,8,1,30,0,10,20,30,30,90", "\"T\",2,0,0,#FALSE#,0,0,#FALSE#,0,#FALSE#",
                             note, note, kText1, kText2}),
      Datei({"\"Korvalin, Version 1.0\"", "\"L\",2,\"A\",6,8,1,30,0,10,20,30,31,120",
             "\"T\",2,0,0,#FALSE#,0,0,#FALSE#,0", "\"N\",2,1,0,8,0,0,0,0,-1,0,-1", "\"N\",2,1,0,8,0,0,0,0,-1,0,-1"}),
  };
  for (const std::string& inhalt : dateien) {
    dokument::Init(d);
    EXPECT_EQ(Lesen(inhalt, true), LeseErgebnis::Gelesen);
    const model::Komposition& k = d.komposition;
    ASSERT_EQ(k.anzLinien, 1);
    EXPECT_EQ(k.linien[0].nummer, "A");
    // ausgang 2 comes from the template's bar record.
    EXPECT_EQ(k.linien[0].takte[0].ausgang, 2);
    EXPECT_EQ(k.linien[0].anzNoten, 0);
    EXPECT_EQ(N(0, 0), Note{});  // nothing of the template's notes lingers in the slots
    EXPECT_EQ(k.anzTextObjekte, 0);
    EXPECT_EQ(k.textObjekte.size(), 1u);
  }
}

}  // namespace
