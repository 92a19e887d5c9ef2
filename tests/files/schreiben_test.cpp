// Writing composition files: the exact records, reading back, safe saving and backups.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/satzdatei.h"
#include "base/sicher_schreiben.h"
#include "files/kompositionsdatei.h"
#include "files_umgebung.h"

namespace {

namespace fs = std::filesystem;
using files::LeseErgebnis;

// Joins the records, ending each with CRLF as the writer does, so {"a","b"} becomes "a\r\nb\r\n";
// an empty list gives an empty string.
std::string Zeilen(std::initializer_list<std::string> zeilen) {
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}

// Reads the whole file in binary mode so that CRLF pairs and Latin-1 bytes are compared exactly as
// written.
std::string DateiLesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

// Binary mode keeps the bytes unchanged, and the temporary stream is closed at the end of the
// statement, so the file is complete before the next line runs.
void DateiSchreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

// Collects only the names directly in the folder; comparing these sets shows which backups a save
// made and that no temporary file was left behind.
std::set<std::string> Einträge(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

// Each test works in its own folder under the test temp directory, named after the test, so tests
// never see each other's files.
class filesSchreiben : public filestest::Umgebung {
 protected:
  // Any folder left by an earlier run of the same test is removed before the folder is created
  // again.
  filesSchreiben() {
    ordner = fs::path(::testing::TempDir()) /
             ("files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    // An untitled, changed document lets each save test check whether the title was set to the
    // path and the dirty flag cleared, or whether a failed save left both alone.
    d.titel = "Unbenannt:1";
    d.status.dirty = true;
  }
  ~filesSchreiben() override {
    // User name and place are globals that end up in the "C" record, so a test that sets them must
    // not leave them set for the next test.
    options::benutzerName.clear();
    options::benutzerOrt.clear();
    fs::remove_all(ordner);
  }

  // The document read back from bytes.
  dokument::Dokument Zurückgelesen(const std::string& inhalt) {
    // A fresh document starts from the current global options, so options the file does not carry
    // compare equal to what the writer used. A failed read is recorded as a test failure, but the
    // document is still returned.
    dokument::Dokument neu;
    dokument::Init(neu);
    neu.optionen = options::aktuelleOptionen;
    EXPECT_EQ(files::KompositionLesen(neu, inhalt, false), LeseErgebnis::Gelesen);
    return neu;
  }

  fs::path ordner;
};

// A composition with every stored field set, each to a value of its own.
model::Komposition Reichhaltig() {
  // Paper size, reserve fields and two text objects are set here; line, bar and note fields are
  // set in the loops below.
  model::Komposition k;
  k.PapierBreite = 210;
  k.PapierHöhe = 297.5f;
  k.reserveA4 = -4;
  k.reserveA5 = true;
  k.LinienAnzahlSetzen(3);
  for (int i = 0; i < 3; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = i == 0 ? "1a «é» €" : std::to_string(i + 1);
    l.nummerX = 10.25f + i;
    l.nummerY = 30 + i;
    l.randAbstand = 20.5f;
    l.posY = 30.75f * (i + 1);
    l.taktBreite = static_cast<int16_t>(20 + i);
    l.zaehler = 6;
    l.nenner = 8;
    l.anzTakte = static_cast<int16_t>(i == 2 ? model::kMaxTakte : 3);
    l.reserveL7 = 7;
    l.anzNoten = static_cast<int16_t>(i == 1 ? model::kMaxNoten : (i == 0 ? 4 : 0));
    l.tempo = 96.5f;
    l.instrument = static_cast<int16_t>(i);
    l.reserveL14 = -14;
    if (i == 0) l.posElemente[1] = {true, 1.5f, -0.25f, 1, 2, 3, 4};
    // Beginning, end and exit cycle through 0 to 2 with a shift of one, so bar 0 has 0, 1, 2 and
    // bar 1 has 1, 2, 0, and no two of them match within a bar.
    for (int b = 0; b < l.anzTakte; ++b) {
      model::Takt& t = l.takte[b];
      t.taBool = b % 2 == 1;
      t.zaehler = static_cast<int16_t>(b + 1);
      t.nenner = 16;
      t.taAnzeigen = b == 0;
      t.tempoBool = b == 1;
      t.tempo = 60.125f;
      t.beginn = static_cast<int16_t>(b % 3);
      t.ende = static_cast<int16_t>((b + 1) % 3);
      t.ausgang = static_cast<int16_t>((b + 2) % 3);
      t.breiteBool = b == 2;
      t.breite = static_cast<int16_t>(b * 2);
    }
    for (int j = 0; j < l.anzNoten; ++j) {
      model::Note& n = k.noten[i][j];
      // Values the program can write (the reader holds every field to its range), distinct
      // between neighbouring fields so that a mix-up shows.
      const auto v = [j](int basis) { return static_cast<int16_t>(basis + j % 5); };
      // Gives values from kleinster to kleinster + anzahl - 1; for note 9, kopf_art is (9 + 3) %
      // 11 - 1 == 0, within -1 to 9.
      const auto zyklisch = [j](int versatz, int anzahl, int kleinster) {
        return static_cast<int16_t>((j + versatz) % anzahl + kleinster);
      };
      n.teilung = v(1);
      n.teilung_z = v(2);
      n.teilung_n = v(3);
      n.teilungBogen = j % 2 == 0;
      n.nenner = v(4);
      n.punkte = zyklisch(0, 3, 0);
      n.seite = v(-2);
      n.seite1 = zyklisch(1, 5, -2);
      n.seite_klein = zyklisch(2, 5, -2);
      n.Art = zyklisch(1, 3, 0);
      n.kopf_art = zyklisch(3, 11, -1);
      n.rollen = v(10);
      n.nenner_klein = v(11);
      n.punkte_klein = zyklisch(1, 3, 0);
      n.schlepp_klein = zyklisch(0, 2, 0);
      n.pause = zyklisch(1, 2, 0);
      n.vorschlaege = zyklisch(4, 7, 0);
      n.gebunden = j % 3 == 0;
      n.betont = static_cast<int16_t>(j / 2 % 2);
      n.Dynamik = j % 2 ? "mf" : "";
      n.dynamik_klein = j % 3 ? "pp" : "ff";
      n.crescArt = zyklisch(2, 3, 0);
      n.crescBeginn = j % 4 == 1;
      n.crescEnde = j % 4 == 2;
      n.verbunden = static_cast<int16_t>(j % 2 ? -1 : 0);
      n.auftakt = j == 0;
      n.fermate = j % 5 == 3;
      n.vorigeLinie = j % 7 == 1;
      // Every third note gets a moved element at index j modulo kNotenElemente, so different
      // element slots are written and read over the line.
      if (j % 3 == 1) n.posElemente[j % model::kNotenElemente] = {true, 0.5f, -1.75f, 2.5f, 100.25f, 33, 0.125f};
      // Note 3 gets a second moved element at index 16, so one note announces more than one mark.
      if (j == 3) n.posElemente[16] = {true, -3, 4, 0, 0, 0, 0};
    }
  }
  // Text objects are numbered from 1, so two objects occupy indices 1 and 2.
  k.TextObjekteAnzahlSetzen(2);
  k.textObjekte[1] = {"Tambourenmarsch «Zürich»", 20, 15.5f, 80, 8, 14, "Liberation Serif", true, false};
  k.textObjekte[2] = {"© 2026", 180, 200, 20, 4, 8, "Arial", false, true};
  return k;
}

// Pins the exact bytes of a small composition: field order, defaults, number formatting and the
// CRLF line ends.
TEST_F(filesSchreiben, WritesTheRecordsInTheirOrder) {
  // These two globals appear as "Gespeichert von Hans,Bern" in the "C" record.
  options::benutzerName = "Hans";
  options::benutzerOrt = "Bern";
  model::Komposition k;
  k.reserveA4 = 3;
  k.reserveA5 = true;
  k.LinienAnzahlSetzen(1);
  model::Linie& l = k.linien[0];
  // Resets the line to its defaults, so every record not set below shows the default value.
  l = {};
  l.nummer = "1";
  l.zaehler = 2;
  l.nenner = 4;
  l.anzTakte = 1;
  l.taktBreite = 20;
  l.nummerX = 10;
  l.randAbstand = 20;
  l.nummerY = 30;
  l.posY = 30;
  l.tempo = 120;
  l.instrument = 2;
  // Written as "PL" records: index 0 appears as 17, then the values in the order 1.5, -0.5, 5, 2,
  // 3, 4, so the last member comes third.
  l.posElemente[0] = {true, 1.5f, -0.5f, 2, 3, 4, 5};
  l.anzNoten = 2;
  // In the records below, "T",5 holds 8 before "T",6 holds 6, so the denominator is written before
  // the numerator.
  l.takte[0] = {true, 6, 8, true, false, 0, 1, 0, 1, false, 0};
  model::Note& n = k.noten[0][0];
  n.Art = 1;
  n.Dynamik = "mf";
  n.nenner = 8;
  // Note element 5 is written under its own number: "N",28 announces one mark, and "PN" carries 5,
  // then 0.35, 7.9, the last member 1, then 0, 297, 0.5.
  n.posElemente[5] = {true, 0.35f, 7.9f, 0, 297, 0.5f, 1};
  // Two objects are announced, but only object 1 has text, so the file says "A",2,1.
  k.TextObjekteAnzahlSetzen(2);
  k.textObjekte[1].text = "Titel «A»";
  k.textObjekte[1].posX = 20;
  // Object 2 has no text and is not written.

  const std::string note2 = Zeilen({
      "\"N\",1,0",        "\"N\",2,#FALSE#", "\"N\",3,0",        "\"N\",4,0",  "\"N\",5,#FALSE#", "\"N\",6,#FALSE#",
      "\"N\",7,\"\"",     "\"N\",8,#FALSE#", "\"N\",9,0",        "\"N\",10,4", "\"N\",11,0",      "\"N\",12,#FALSE#",
      "\"N\",13,0",       "\"N\",14,0",      "\"N\",15,0",       "\"N\",16,0", "\"N\",17,0",      "\"N\",18,-1",
      "\"N\",19,0",       "\"N\",20,0",      "\"N\",21,0",       "\"N\",22,0", "\"N\",23,0",      "\"N\",24,0",
      "\"N\",25,#FALSE#", "\"N\",26,\"\"",   "\"N\",27,#FALSE#", "\"N\",28,0", "\"N\",29,0",
  });
  // The page records hold 297 and 210 although no page was set; « and » in the title are written
  // as the single bytes 0xAB and 0xBB.
  const std::string erwartet = Zeilen({
                                   "\"Korvalin, Version 2.6\"",
                                   "\"C\",\"KVL\",\"Gespeichert von Hans,Bern\"",
                                   "\"S\",1,297",
                                   "\"S\",2,210",
                                   "\"A\",1,1",
                                   "\"A\",2,1",
                                   "\"A\",3,0",
                                   "\"A\",4,3",
                                   "\"A\",5,#TRUE#",
                                   "\"K\",1,\"------------- Zeile 0 ----------------\"",
                                   "\"L\",1,2",
                                   "\"L\",2,\"1\"",
                                   "\"L\",3,2",
                                   "\"L\",4,4",
                                   "\"L\",5,1",
                                   "\"L\",6,20",
                                   "\"L\",7,0",
                                   "\"L\",8,10",
                                   "\"L\",9,20",
                                   "\"L\",10,30",
                                   "\"L\",11,30",
                                   "\"L\",12,120",
                                   "\"L\",13,2",
                                   "\"L\",14,0",
                                   "\"L\",15,1",
                                   "\"PL\",1,17",
                                   "\"PL\",2,1.5",
                                   "\"PL\",3,-0.5",
                                   "\"PL\",4,5",
                                   "\"PL\",5,2",
                                   "\"PL\",6,3",
                                   "\"PL\",7,4",
                                   "\"T\",1,1",
                                   "\"T\",2,1",
                                   "\"T\",3,0",
                                   "\"T\",4,#TRUE#",
                                   "\"T\",5,8",
                                   "\"T\",6,6",
                                   "\"T\",7,#FALSE#",
                                   "\"T\",8,0",
                                   "\"T\",9,#TRUE#",
                                   "\"T\",10,#FALSE#",
                                   "\"T\",11,0",
                                   "\"N\",1,1",
                                   "\"N\",2,#FALSE#",
                                   "\"N\",3,0",
                                   "\"N\",4,0",
                                   "\"N\",5,#FALSE#",
                                   "\"N\",6,#FALSE#",
                                   "\"N\",7,\"mf\"",
                                   "\"N\",8,#FALSE#",
                                   "\"N\",9,0",
                                   "\"N\",10,8",
                                   "\"N\",11,0",
                                   "\"N\",12,#FALSE#",
                                   "\"N\",13,0",
                                   "\"N\",14,0",
                                   "\"N\",15,0",
                                   "\"N\",16,0",
                                   "\"N\",17,0",
                                   "\"N\",18,-1",
                                   "\"N\",19,0",
                                   "\"N\",20,0",
                                   "\"N\",21,0",
                                   "\"N\",22,0",
                                   "\"N\",23,0",
                                   "\"N\",24,0",
                                   "\"N\",25,#FALSE#",
                                   "\"N\",26,\"\"",
                                   "\"N\",27,#FALSE#",
                                   "\"N\",28,1",
                                   "\"N\",29,0",
                                   "\"PN\",1,5",
                                   "\"PN\",2,0.35",
                                   "\"PN\",3,7.9",
                                   "\"PN\",4,1",
                                   "\"PN\",5,0",
                                   "\"PN\",6,297",
                                   "\"PN\",7,0.5",
                               }) +
                               note2 +
                               Zeilen({
                                   "\"O\",1,#FALSE#",
                                   "\"O\",2,#FALSE#",
                                   "\"O\",3,\"Arial\"",
                                   "\"O\",4,10",
                                   "\"O\",5,0",
                                   "\"O\",6,20",
                                   "\"O\",7,\"Titel \xAB"
                                   "A\xBB\"",
                                   "\"O\",8,0",
                                   "\"O\",9,0",
                               });
  // The whole string is compared at once, so any extra, missing or reordered record fails the
  // test.
  EXPECT_EQ(files::KompositionsDatei(k), erwartet);
  // Without the option to keep them in the file, the options go to the settings store.
  EXPECT_EQ(speicher.Lesen("Korvalin 2.6", "Optionen", "saved"), "T");
  EXPECT_TRUE(speicher.Lesen("Korvalin 2.6", "ZeichnenErw", "erstenote").has_value());
}

// With no lines and no text objects only nine records remain: version, "C", two "S" and five "A".
TEST_F(filesSchreiben, CompositionWithoutLinesHasOnlyTheHead) {
  model::Komposition k;
  const std::string inhalt = files::KompositionsDatei(k);
  // Each record ends in CRLF, so counting '\n' counts the records.
  EXPECT_EQ(std::count(inhalt.begin(), inhalt.end(), '\n'), 9);
  dokument::Dokument zurück = Zurückgelesen(inhalt);
  EXPECT_EQ(zurück.komposition.anzLinien, 0);
  // Reading back adopts the page but triggers no layout or cursor call, as there is no line to lay
  // out.
  EXPECT_EQ(aufrufe, std::vector<std::string>{"SeiteÜbernehmen 297x210"});
}

// Comparing whole compositions checks every field Reichhaltig sets, including the largest note and
// bar counts.
TEST_F(filesSchreiben, EveryStoredFieldReadsBack) {
  const model::Komposition k = Reichhaltig();
  dokument::Dokument zurück = Zurückgelesen(files::KompositionsDatei(k));
  EXPECT_EQ(zurück.komposition, k);
  EXPECT_TRUE(person.meldungen.empty());
  // Layout and cursor once, for line 0.
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"SeiteÜbernehmen 210x297", "NotenNeuBerechnen 0", "CursorHome 0"}));
}

// Object 2 is empty, so only objects 1 and 3 are written and the count drops to 2.
TEST_F(filesSchreiben, EmptyTextObjectsAreLeftOutAndNumbersCloseUp) {
  model::Komposition k;
  k.TextObjekteAnzahlSetzen(3);
  k.textObjekte[1].text = "a";
  k.textObjekte[3].text = "c";
  const std::string inhalt = files::KompositionsDatei(k);
  EXPECT_NE(inhalt.find("\"A\",2,2\r\n"), std::string::npos);
  dokument::Dokument zurück = Zurückgelesen(inhalt);
  ASSERT_EQ(zurück.komposition.anzTextObjekte, 2);
  // Object 3 comes back as number 2, because the numbers close up on reading.
  EXPECT_EQ(zurück.komposition.textObjekte[1].text, "a");
  EXPECT_EQ(zurück.komposition.textObjekte[2].text, "c");
}

// A double quote would end a quoted field early, so the writer turns each one into a single quote.
// The change is lasting: the texts read back with single quotes.
TEST_F(filesSchreiben, DoubleQuotesInTextsBecomeSingleQuotes) {
  model::Komposition k;
  k.LinienAnzahlSetzen(1);
  k.linien[0].anzTakte = 1;
  k.linien[0].anzNoten = 1;
  k.linien[0].nummer = "Sagt \"Hallo\"";
  k.noten[0][0].Dynamik = "\"f\"";
  k.noten[0][0].dynamik_klein = "p\"";
  k.TextObjekteAnzahlSetzen(1);
  k.textObjekte[1].text = "Der \"Marsch\", 1. Teil";
  k.textObjekte[1].fontName = "A\"B";
  options::aktuelleOptionen.speichern_SaveZeichnenOptionenInKVL = true;
  options::aktuelleOptionen.copyright_fontname = "Times \"New\"";
  const std::string inhalt = files::KompositionsDatei(k);
  EXPECT_NE(inhalt.find("\"L\",2,\"Sagt 'Hallo'\"\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find("\"E\",5,\"Times 'New'\"\r\n"), std::string::npos);
  dokument::Dokument zurück = Zurückgelesen(inhalt);
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_EQ(zurück.komposition.linien[0].nummer, "Sagt 'Hallo'");
  EXPECT_EQ(zurück.komposition.noten[0][0].Dynamik, "'f'");
  EXPECT_EQ(zurück.komposition.noten[0][0].dynamik_klein, "p'");
  EXPECT_EQ(zurück.komposition.textObjekte[1].text, "Der 'Marsch', 1. Teil");
  EXPECT_EQ(zurück.komposition.textObjekte[1].fontName, "A'B");
  EXPECT_EQ(zurück.optionen.copyright_fontname, "Times 'New'");
}

TEST_F(filesSchreiben, OptionsBlockCarriesTheCurrentOptions) {
  // The old options are kept so the reader can start from them; the equality below then holds only
  // if the file carried every changed value.
  const options::Optionen vorher = options::aktuelleOptionen;
  options::Optionen& o = options::aktuelleOptionen;
  o.speichern_SaveZeichnenOptionenInKVL = true;
  o.copyright_art = 2;
  o.midi_dynamiklautstärke[3] = 45.5f;
  o.instrumente[10].tonhöhe[4] = 99;
  o.bogen_höhe = 1.75f;
  const std::string inhalt = files::KompositionsDatei(Reichhaltig());
  EXPECT_NE(inhalt.find("\"E\",1,2\r\n"), std::string::npos);
  // "K" records are separator comments; each instrument gets one, here for instrument 10.
  EXPECT_NE(inhalt.find("\"K\",1,\"---------------- Midi-Instrument 10 ----------------\"\r\n"), std::string::npos);
  dokument::Dokument zurück;
  dokument::Init(zurück);
  zurück.optionen = vorher;
  ASSERT_EQ(files::KompositionLesen(zurück, inhalt, false), LeseErgebnis::Gelesen);
  EXPECT_EQ(zurück.optionen, o);
  EXPECT_EQ(zurück.komposition, Reichhaltig());
}

// ---------------------------------------------------------------------------------------------
// SaveFileAs

TEST_F(filesSchreiben, SaveFileAsWritesAndCleansTheDocument) {
  // Reichhaltig fills the largest note and bar counts, so the saved file is far from trivial.
  d.komposition = Reichhaltig();
  const std::string pfad = (ordner / "marsch.kvl").string();
  ASSERT_TRUE(files::SaveFileAs(d, pfad));
  // The file on disk must be exactly what KompositionsDatei produces for the same composition.
  EXPECT_EQ(DateiLesen(pfad), files::KompositionsDatei(d.komposition));
  EXPECT_EQ(d.titel, pfad);
  EXPECT_FALSE(d.status.dirty);
  EXPECT_TRUE(person.meldungen.empty());
  // The hourglass is shown during the save and must be taken down as often as it was put up.
  EXPECT_EQ(person.sanduhrTiefe, 0);
  // Only the target is in the folder: no backup and no temporary file remain.
  EXPECT_EQ(Einträge(ordner), std::set<std::string>{"marsch.kvl"});

  dokument::Dokument zurück;
  dokument::Init(zurück);
  ASSERT_EQ(files::KompositionLesenAusDatei(zurück, pfad, false), LeseErgebnis::Gelesen);
  EXPECT_EQ(zurück.komposition, d.komposition);
}

// Runs once per language, because the backup's name is built from the current language's text.
TEST_F(filesSchreiben, BackupHoldsThePreviousVersion) {
  struct Fall {
    int sprache;
    const char* sicherung;
  };
  for (const Fall& f : {Fall{texts::Deutsch, "Sicherungskopie von marsch.kvl"},
                        Fall{texts::Französisch, "Copie de sauvegarde de marsch.kvl"}}) {
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    texts::sprache = f.sprache;
    d.optionen.speichern_backupkvl = true;
    const std::string pfad = (ordner / "marsch.kvl").string();
    std::vector<std::string> fassungen;
    // Three saves: the first has nothing to back up, the second backs up version 0, and the third
    // replaces that backup with version 1.
    for (int i = 0; i < 3; ++i) {
      d.komposition.reserveA4 = static_cast<int16_t>(i);
      ASSERT_TRUE(files::SaveFileAs(d, pfad));
      fassungen.push_back(DateiLesen(pfad));
    }
    EXPECT_EQ(Einträge(ordner), (std::set<std::string>{"marsch.kvl", f.sicherung}));
    // The backup holds the version before the last save, fassungen[1].
    EXPECT_EQ(DateiLesen(ordner / f.sicherung), fassungen[1]);
    EXPECT_EQ(files::SicherungskopieName(pfad), (ordner / f.sicherung).string());
  }
  // The language is French after the loop, and a name without a folder gets the prefix with no
  // folder added.
  EXPECT_EQ(files::SicherungskopieName("ohne-ordner.kvl"), "Copie de sauvegarde de ohne-ordner.kvl");
}

TEST_F(filesSchreiben, BackupOfAFileThatIsGoneIsKept) {
  d.optionen.speichern_backupkvl = true;
  // The target does not exist yet, so there is nothing to back up and the old backup must stay as
  // it is.
  DateiSchreiben(ordner / "Sicherungskopie von neu.kvl", "alt");
  ASSERT_TRUE(files::SaveFileAs(d, (ordner / "neu.kvl").string()));
  EXPECT_EQ(DateiLesen(ordner / "Sicherungskopie von neu.kvl"), "alt");
}

TEST_F(filesSchreiben, FailedSaveLeavesFileBackupAndDocumentAsTheyWere) {
  struct Fall {
    const char* name;
    std::string ziel;  // relative to the folder
    bool sicherung;
    // The number 0 means the error number is not checked, only the form of the message.
    int fehler;  // errno shown in text 208
  };
  const std::vector<Fall> fälle = {
      {"folder missing", "fehlt/marsch.kvl", false, ENOENT},
      {"target is a folder", "ordner.kvl", false, EISDIR},
      {"backup cannot be replaced", "marsch.kvl", true, 0},
      {"disk full", "marsch.kvl", true, EFBIG},
  };
  d.komposition = Reichhaltig();
  for (const Fall& f : fälle) {
    fs::remove_all(ordner);
    fs::create_directories(ordner / "ordner.kvl");
    DateiSchreiben(ordner / "marsch.kvl", "ALT");
    DateiSchreiben(ordner / "Sicherungskopie von marsch.kvl", "SICHER");
    // A non-empty folder takes the backup's name, so the old file cannot be moved there.
    if (std::string(f.name) == "backup cannot be replaced") {
      fs::remove(ordner / "Sicherungskopie von marsch.kvl");
      fs::create_directories(ordner / "Sicherungskopie von marsch.kvl" / "voll");
    }
    const std::set<std::string> vorher = Einträge(ordner);
    person.meldungen.clear();
    d.optionen.speichern_backupkvl = f.sicherung;

    // The old limit is saved so it can be restored right after the call, before the checks read
    // any file.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    if (f.fehler == EFBIG) {
      // Above the limit the process would get SIGXFSZ and end; ignoring it makes the write fail
      // with EFBIG, as on a full disk.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit klein = alt;
      // 1000 bytes is far below the size of Reichhaltig's file, while "ALT" and "SICHER" are
      // already written.
      klein.rlim_cur = 1000;
      setrlimit(RLIMIT_FSIZE, &klein);
    }
    const bool gespeichert = files::SaveFileAs(d, (ordner / f.ziel).string());
    // Restored right away, so that later file writes in this test are not cut short.
    setrlimit(RLIMIT_FSIZE, &alt);

    EXPECT_FALSE(gespeichert) << f.name;
    ASSERT_EQ(person.meldungen.size(), 1u) << f.name;
    const std::string& text = person.meldungen[0].text;
    EXPECT_EQ(text.substr(0, 6), "Fehler") << f.name;
    EXPECT_NE(text.find(") ist aufgetreten."), std::string::npos) << f.name;
    if (f.fehler) {
      const std::string anfang = "Fehler " + std::to_string(f.fehler) + " (";
      EXPECT_EQ(text.substr(0, anfang.size()), anfang) << f.name;
    }
    EXPECT_EQ(d.titel, "Unbenannt:1") << f.name;
    EXPECT_TRUE(d.status.dirty) << f.name;
    EXPECT_EQ(person.sanduhrTiefe, 0) << f.name;
    EXPECT_EQ(DateiLesen(ordner / "marsch.kvl"), "ALT") << f.name;
    // The backup's content is checked only where a backup was asked for and the backup name is a
    // real file.
    if (f.sicherung && f.fehler) {
      EXPECT_EQ(DateiLesen(ordner / "Sicherungskopie von marsch.kvl"), "SICHER") << f.name;
    }
    EXPECT_EQ(Einträge(ordner), vorher) << f.name;  // no temporary file left behind
  }
}

TEST_F(filesSchreiben, WritesThroughALinkAndKeepsPermissions) {
  const fs::path echt = ordner / "echt.kvl";
  DateiSchreiben(echt, "ALT");
  // Mode 0640 is set so that a save which made a new file in place of the old one would show a
  // different mode.
  fs::permissions(echt, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(echt, ordner / "verweis.kvl");
  ASSERT_TRUE(files::SaveFileAs(d, (ordner / "verweis.kvl").string()));
  // Saving through the link writes the file it points to; the link must remain a link.
  EXPECT_TRUE(fs::is_symlink(ordner / "verweis.kvl"));
  EXPECT_EQ(DateiLesen(echt), files::KompositionsDatei(d.komposition));
  EXPECT_EQ(fs::status(echt).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Calls the replacing routine directly, with a backup name of its own.
TEST_F(filesSchreiben, ReplacingKeepsAnOldBackupUntilTheNewOneIsComplete) {
  const fs::path ziel = ordner / "a.kvl";
  const fs::path sicherung = ordner / "s.kvl";
  DateiSchreiben(ziel, "1");
  DateiSchreiben(sicherung, "0");
  // A false result goes with a successful replacement: the target holds the new content and the
  // backup holds the old.
  ASSERT_FALSE(base::DateiErsetzen(ziel.string(), "2", sicherung.string()));
  EXPECT_EQ(DateiLesen(ziel), "2");
  EXPECT_EQ(DateiLesen(sicherung), "1");
  // The backup already being the same file (hard link) leaves no stray file behind.
  fs::remove(sicherung);
  // Target and backup are now the same file, so moving the old content to the backup must not
  // leave an extra file.
  fs::create_hard_link(ziel, sicherung);
  ASSERT_FALSE(base::DateiErsetzen(ziel.string(), "3", sicherung.string()));
  EXPECT_EQ(DateiLesen(ziel), "3");
  EXPECT_EQ(DateiLesen(sicherung), "2");
  EXPECT_EQ(Einträge(ordner), (std::set<std::string>{"a.kvl", "s.kvl"}));
}

}  // namespace
