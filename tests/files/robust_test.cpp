// Hostile input for the reader: what is not a regular file, absurd sizes, files with fewer
// records than they announce, and values no program writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "files/kompositionsdatei.h"
#include "files/wertebereich.h"
#include "files_umgebung.h"

namespace {

namespace fs = std::filesystem;
using files::LeseErgebnis;

std::string Datei(std::initializer_list<std::string> zeilen) {
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}

const std::string k26 = "\"Korvalin, Version 2.6\"";

class filesRobust : public filestest::Umgebung {
 protected:
  filesRobust() {
    ordner = fs::path(::testing::TempDir()) /
             ("robust-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  ~filesRobust() override { fs::remove_all(ordner); }

  LeseErgebnis Lesen(const std::string& inhalt) { return files::KompositionLesen(d, inhalt, false); }
  LeseErgebnis AusDatei(const fs::path& pfad) { return files::KompositionLesenAusDatei(d, pfad.string(), false); }
  std::vector<std::string> Meldungen() const { return person.MeldungsTexte(); }

  fs::path ordner;
};

// ---------------------------------------------------------------------------------------------
// Only regular files of a sensible size are read

TEST_F(filesRobust, FifoIsRefusedWithoutWaiting) {
  const fs::path rohr = ordner / "rohr.kvl";
  ASSERT_EQ(::mkfifo(rohr.c_str(), 0644), 0);
  // No writer ever opens it: a reader that waited would never return.
  auto ergebnis = std::async(std::launch::async, [&] { return files::DateiÖffnenbar(rohr.string()); });
  ASSERT_EQ(ergebnis.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the FIFO blocked";
  EXPECT_FALSE(ergebnis.get());
  EXPECT_EQ(AusDatei(rohr), LeseErgebnis::NichtGelesen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Datei '" + rohr.string() + "' kann nicht geöffnet werden."});
}

TEST_F(filesRobust, DevicesAndFoldersAreNoFiles) {
  for (const char* pfad : {"/dev/zero", "/dev/null"}) {
    person.meldungen.clear();
    EXPECT_FALSE(files::DateiÖffnenbar(pfad)) << pfad;
    EXPECT_EQ(AusDatei(pfad), LeseErgebnis::NichtGelesen) << pfad;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Datei '" + std::string(pfad) + "' kann nicht geöffnet werden."});
  }
  EXPECT_FALSE(files::DateiÖffnenbar(ordner.string()));
  EXPECT_FALSE(files::DateiÖffnenbar((ordner / "fehlt.kvl").string()));
}

TEST_F(filesRobust, HugeFileIsRefusedUnread) {
  // Sparse: 40 GB that take no room, and would abort with bad_alloc if read.
  const fs::path riesig = ordner / "riesig.kvl";
  { std::ofstream(riesig) << k26 << "\r\n"; }
  std::error_code ec;
  fs::resize_file(riesig, 40ull << 30, ec);
  if (ec) GTEST_SKIP() << "no sparse file of 40 GB here: " << ec.message();
  EXPECT_TRUE(files::DateiÖffnenbar(riesig.string()));
  EXPECT_EQ(AusDatei(riesig), LeseErgebnis::NichtGelesen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."});
  EXPECT_EQ(d.komposition.anzLinien, 0);

  // Just above the limit is refused, at the limit it is read.
  fs::resize_file(riesig, files::kMaxDateiGrösse + 1);
  person.meldungen.clear();
  EXPECT_EQ(AusDatei(riesig), LeseErgebnis::NichtGelesen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."});
}

TEST_F(filesRobust, LinkToARegularFileIsRead) {
  std::ofstream(ordner / "echt.kvl", std::ios::binary) << Datei({k26, "\"S\",1,148", "\"S\",2,210", "\"A\",1,0"});
  fs::create_symlink(ordner / "echt.kvl", ordner / "verweis.kvl");
  EXPECT_TRUE(files::DateiÖffnenbar((ordner / "verweis.kvl").string()));
  EXPECT_EQ(AusDatei(ordner / "verweis.kvl"), LeseErgebnis::Gelesen);
  EXPECT_EQ(d.komposition.PapierBreite, 148);
}

// ---------------------------------------------------------------------------------------------
// Fewer records than announced

TEST_F(filesRobust, FewerRecordsThanAnnouncedIsDamage) {
  struct Fall {
    const char* name;
    std::string inhalt;
    int linien, noten0, takte0, texte;  // what is kept
  };
  const std::string kopf = k26 + "\r\n";
  const std::vector<Fall> fälle = {
      {"a line missing",
       Datei({k26, "\"A\",1,2", "\"A\",2,0", "\"A\",5,#FALSE#", "\"L\",1,0", "\"L\",5,1", "\"T\",1,0"}), 1, 0, 1, 0},
      {"a note missing",
       Datei({k26, "\"A\",1,1", "\"A\",2,0", "\"A\",5,#FALSE#", "\"L\",1,3", "\"L\",5,1", "\"T\",1,0", "\"N\",1,0",
              "\"N\",1,0"}),
       1, 2, 1, 0},
      {"a bar missing",
       Datei({k26, "\"A\",1,1", "\"A\",2,0", "\"A\",5,#FALSE#", "\"L\",1,0", "\"L\",5,4", "\"T\",1,0", "\"T\",1,0",
              "\"T\",1,0"}),
       1, 0, 3, 0},
      {"a text object missing",
       Datei({k26, "\"A\",1,0", "\"A\",2,2", "\"A\",5,#FALSE#", "\"O\",1,#FALSE#", "\"O\",7,\"eins\""}), 0, 0, 0, 1},
      {"cut before the lines", Datei({k26, "\"A\",1,3", "\"A\",2,0", "\"A\",5,#FALSE#"}), 0, 0, 0, 0},
      {"line 0 short, line 1 whole",
       Datei({k26, "\"A\",1,2", "\"A\",2,0", "\"A\",5,#FALSE#", "\"L\",1,2", "\"L\",5,1", "\"T\",1,0", "\"N\",1,0",
              "\"L\",1,0", "\"L\",5,1", "\"T\",1,0"}),
       2, 1, 1, 0},
  };
  for (const Fall& f : fälle) {
    dokument::Init(d);
    person.meldungen.clear();
    aufrufe.clear();
    EXPECT_EQ(Lesen(f.inhalt), LeseErgebnis::TeilweiseGelesen) << f.name;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."}) << f.name;
    EXPECT_TRUE(aufrufe.empty()) << f.name;  // no layout, no cursor
    const model::Komposition& k = d.komposition;
    ASSERT_EQ(k.anzLinien, f.linien) << f.name;
    EXPECT_EQ(k.linien.size(), static_cast<size_t>(f.linien)) << f.name;
    if (f.linien > 0) {
      EXPECT_EQ(k.linien[0].anzNoten, f.noten0) << f.name;
      EXPECT_EQ(k.linien[0].anzTakte, f.takte0) << f.name;
    }
    EXPECT_EQ(k.anzTextObjekte, f.texte) << f.name;
    EXPECT_TRUE(files::WerteImBereich(k)) << f.name;
  }
}

// A composition as the writer leaves it: two lines with bars, notes and moved elements, and two
// text objects.
model::Komposition Beispiel() {
  model::Komposition k;
  k.LinienAnzahlSetzen(2);
  for (int i = 0; i < 2; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.zaehler = 2;
    l.nenner = 4;
    l.taktBreite = 30;
    l.tempo = 96;
    l.posY = 30.0f + 30 * i;
    l.anzTakte = 3;
    l.anzNoten = static_cast<int16_t>(4 + i);
    l.posElemente[0] = {true, 1, 2, 3, 4, 5, 6};
    for (int j = 0; j < l.anzNoten; ++j) {
      model::Note& n = k.noten[i][j];
      n.nenner = static_cast<int16_t>(j % 2 ? 8 : 4);
      n.teilung_z = n.teilung_n = 1;
      if (j == 1) n.posElemente[3] = {true, 0.5f, -1, 0, 0, 0, 0};
    }
  }
  k.TextObjekteAnzahlSetzen(2);
  k.textObjekte[1].text = "Titel";
  k.textObjekte[2].text = "Untertitel";
  return k;
}

std::vector<std::string> Zeilen(const std::string& datei) {
  std::vector<std::string> zeilen;
  for (size_t a = 0; a < datei.size();) {
    const size_t e = datei.find("\r\n", a);
    zeilen.push_back(datei.substr(a, e - a + 2));
    a = e + 2;
  }
  return zeilen;
}

TEST_F(filesRobust, EveryCutAtARecordBoundaryIsReported) {
  options::aktuelleOptionen.speichern_SaveZeichnenOptionenInKVL = false;
  const std::vector<std::string> zeilen = Zeilen(files::KompositionsDatei(Beispiel()));
  size_t ersteZählung = 0, letzterAnfang = 0;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (zeilen[i].rfind("\"A\",1,", 0) == 0) ersteZählung = i;
    if (zeilen[i].rfind("\"O\",1,", 0) == 0) letzterAnfang = i;
  }
  ASSERT_GT(ersteZählung, 0u);
  ASSERT_GT(letzterAnfang, ersteZählung);
  // Every prefix from the first count up to the last text object's first record owes records
  // the counts announced. (The records of an object after its first one are not counted.)
  std::string anfang;
  for (size_t i = 0; i <= ersteZählung; ++i) anfang += zeilen[i];
  int geprüft = 0;
  for (size_t ende = ersteZählung + 1; ende <= letzterAnfang; ++ende) {
    dokument::Init(d);
    person.meldungen.clear();
    EXPECT_EQ(Lesen(anfang), LeseErgebnis::TeilweiseGelesen) << "cut before record " << ende;
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Dateiformat falsch."}) << "cut before record " << ende;
    anfang += zeilen[ende];
    ++geprüft;
  }
  EXPECT_GT(geprüft, 100);
  // The whole file reads without a word.
  dokument::Init(d);
  person.meldungen.clear();
  std::string alles;
  for (const std::string& z : zeilen) alles += z;
  EXPECT_EQ(Lesen(alles), LeseErgebnis::Gelesen);
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_EQ(d.komposition, Beispiel());
}

// The moved marks a note or a line announces ("N", 28 and "L", 15) are owed too: a file that
// ends with the last note or line before all of its marks is as cut as any other.
TEST_F(filesRobust, ACutAmongTheAnnouncedMovedMarksIsReported) {
  for (const bool amLinienende : {false, true}) {
    model::Komposition k = Beispiel();
    k.TextObjekteAnzahlSetzen(0);
    if (amLinienende) {
      k.linien[1].anzNoten = 0;
      k.linien[1].posElemente[1] = {true, 7, 8, 9, 1, 2, 3};
    } else {
      k.noten[1][4].posElemente[2] = {true, 1, 2, 0, 0, 0, 0};
      k.noten[1][4].posElemente[5] = {true, 3, 4, 0, 0, 0, 0};
    }
    options::aktuelleOptionen.speichern_SaveZeichnenOptionenInKVL = false;
    const std::vector<std::string> zeilen = Zeilen(files::KompositionsDatei(k));
    const char* marke = amLinienende ? "\"PL\",1," : "\"PN\",1,";
    // The first record of the last announced group of marks.
    size_t erste = zeilen.size();
    for (size_t i = zeilen.size(); i-- > 0;)
      if (zeilen[i].rfind(amLinienende ? "\"L\",15," : "\"N\",28,", 0) == 0) {
        erste = i + 1;
        break;
      }
    while (erste < zeilen.size() && zeilen[erste].rfind(marke, 0) != 0) ++erste;
    ASSERT_LT(erste, zeilen.size());
    std::string anfang;
    for (size_t i = 0; i < erste; ++i) anfang += zeilen[i];
    for (size_t ende = erste; ende < zeilen.size(); ++ende) {
      if (zeilen[ende].rfind(marke, 0) == 0) {
        dokument::Init(d);
        person.meldungen.clear();
        EXPECT_EQ(Lesen(anfang), LeseErgebnis::TeilweiseGelesen) << amLinienende << " cut before record " << ende;
      }
      anfang += zeilen[ende];
    }
    dokument::Init(d);
    person.meldungen.clear();
    EXPECT_EQ(Lesen(anfang), LeseErgebnis::Gelesen) << amLinienende;
    if (amLinienende) {
      EXPECT_EQ(d.komposition.linien[1].posElemente[1], k.linien[1].posElemente[1]);
    } else {
      EXPECT_EQ(d.komposition.noten[1][4].posElemente[2], k.noten[1][4].posElemente[2]);
      EXPECT_EQ(d.komposition.noten[1][4].posElemente[5], k.noten[1][4].posElemente[5]);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Values out of every range

TEST_F(filesRobust, NonsenseValuesAreHeldToTheModelsRanges) {
  const std::string inhalt = Datei({
      k26,
      "\"S\",1,-210",
      "\"S\",2,297",
      "\"A\",1,1",
      "\"A\",2,1",
      "\"A\",5,#FALSE#",
      "\"L\",1,2",
      "\"L\",3,0",       // numerator
      "\"L\",4,-4",      // denominator
      "\"L\",5,0",       // no bar
      "\"L\",6,-30",     // bar width
      "\"L\",9,3e30",    // left margin
      "\"L\",11,-1e30",  // staff line
      "\"L\",12,-120",   // tempo
      "\"L\",13,99",     // instrument
      "\"N\",1,7",       // stroke
      "\"N\",3,5",       // accent
      "\"N\",9,12",      // grace notes
      "\"N\",10,0",      // note value 1/0
      "\"N\",11,-8",     // small note
      "\"N\",13,3",      // rest
      "\"N\",14,9",      // dots
      "\"N\",16,1000",   // Ruf
      "\"N\",18,7",      // side
      "\"N\",21,1",      // first of a division group...
      "\"N\",22,-2",     // ...in the time of -2
      "\"N\",23,0",      // ...0 notes
      "\"N\",29,40",     // head kind
      "\"N\",1,0",
      "\"N\",21,0",  // no group: its ratio stays as written
      "\"N\",23,0",
      "\"T\",1,9",       // ending
      "\"T\",4,#TRUE#",  // own time signature
      "\"T\",5,0",
      "\"T\",6,500",
      "\"T\",7,#TRUE#",  // own tempo
      "\"T\",8,1e9",
      "\"T\",11,-5",  // width
      "\"O\",1,#FALSE#",
      "\"O\",4,-12",   // font size
      "\"O\",6,1e37",  // position
      "\"O\",7,\"x\"",
  });
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::Gelesen);
  EXPECT_TRUE(Meldungen().empty());
  const model::Komposition& k = d.komposition;
  EXPECT_TRUE(files::WerteImBereich(k));
  EXPECT_EQ(k.PapierBreite, 297);  // a page side that is not positive gives the default page
  EXPECT_EQ(k.PapierHöhe, 210);
  const model::Linie& l = k.linien[0];
  EXPECT_EQ(l.zaehler, 1);
  EXPECT_EQ(l.nenner, 1);
  EXPECT_EQ(l.anzTakte, 1);
  EXPECT_EQ(l.taktBreite, 0);
  EXPECT_EQ(l.randAbstand, files::kMaxPositionMm);
  EXPECT_EQ(l.posY, -files::kMaxPositionMm);
  EXPECT_EQ(l.tempo, 0);  // no tempo: played at 60
  EXPECT_EQ(l.instrument, 0);
  const model::Note& n = k.noten[0][0];
  EXPECT_EQ(n.Art, 0);
  EXPECT_EQ(n.betont, 1);
  EXPECT_EQ(n.vorschlaege, 0);
  EXPECT_EQ(n.nenner, 1);
  EXPECT_EQ(n.nenner_klein, 0);
  EXPECT_EQ(n.pause, 1);
  EXPECT_EQ(n.punkte, 2);
  EXPECT_EQ(n.rollen, 32);
  EXPECT_EQ(n.seite, 2);
  EXPECT_EQ(n.teilung_n, 1);
  EXPECT_EQ(n.teilung_z, 1);
  EXPECT_EQ(n.kopf_art, 0);
  EXPECT_EQ(k.noten[0][1].teilung_z, 0);
  const model::Takt& t = l.takte[0];
  EXPECT_EQ(t.ausgang, 0);
  EXPECT_EQ(t.nenner, 1);
  EXPECT_EQ(t.zaehler, 64);
  EXPECT_EQ(t.tempo, files::kMaxTempo);
  EXPECT_EQ(t.breite, 0);
  EXPECT_EQ(k.textObjekte[1].fontSize, 1);
  EXPECT_EQ(k.textObjekte[1].posX, files::kMaxPositionMm);
}

TEST_F(filesRobust, NonsenseOptionsAreClampedLikeTheDialogsRanges) {
  const std::string inhalt =
      Datei({k26, "\"A\",1,0", "\"E\",2,-3", "\"E\",7,-20", "\"E\",12,250", "\"E\",13,1e30", "\"E\",14,-1",
             "\"E\",17,1e39", "\"E\",504,-5", "\"E\",531,1e38", "\"E\",532,\"1e999\""});
  // "1e999" is refused as infinite: the reading ends there, what came before is kept.
  EXPECT_EQ(Lesen(inhalt), LeseErgebnis::TeilweiseGelesen);
  const options::Optionen& o = d.optionen;
  EXPECT_EQ(o.copyright_fontsize, 1);
  EXPECT_EQ(o.midi_dynamiklautstärke[0], 1);  // the options dialog's ranges: never silent
  EXPECT_EQ(o.midi_dynamiklautstärke[5], 100);
  EXPECT_EQ(o.midi_dynamikbetont, 500);
  EXPECT_EQ(o.midi_rollenerstenote, 1);
  EXPECT_EQ(o.midi_vorlaufzeit, 100);  // not infinite
  EXPECT_EQ(o.erstenote, 0);
  EXPECT_EQ(o.kleine_note, 999);
}

// ---------------------------------------------------------------------------------------------
// Saving where the target is hostile

TEST_F(filesRobust, WriteProtectedCompositionIsNotReplaced) {
  const fs::path ziel = ordner / "geschuetzt.kvl";
  std::ofstream(ziel, std::ios::binary) << "ALT";
  fs::permissions(ziel, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  d.titel = "Unbenannt:1";
  d.status.dirty = true;
  EXPECT_FALSE(files::SaveFileAs(d, ziel.string()));
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Fehler 13 (Permission denied) ist aufgetreten."});
  std::ifstream ein(ziel, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), {}), "ALT");
  EXPECT_TRUE(d.status.dirty);
  EXPECT_EQ(d.titel, "Unbenannt:1");
}

TEST_F(filesRobust, LongNameIsSavedWithABackup) {
  std::string name(236, 'n');
  name += ".kvl";  // 240 bytes: the backup's 20 more do not fit into 255
  const fs::path ziel = ordner / name;
  d.optionen.speichern_backupkvl = true;
  ASSERT_TRUE(files::SaveFileAs(d, ziel.string()));
  d.komposition.reserveA4 = 7;
  ASSERT_TRUE(files::SaveFileAs(d, ziel.string()));
  const std::string sicherung = files::SicherungskopieName(ziel.string());
  const std::string sicherungName = fs::path(sicherung).filename().string();
  EXPECT_EQ(sicherungName.size(), 255u);
  EXPECT_EQ(sicherungName.substr(0, 20), "Sicherungskopie von ");
  EXPECT_EQ(sicherungName.substr(251), ".kvl");
  ASSERT_TRUE(fs::exists(sicherung));
  dokument::Dokument alt;
  dokument::Init(alt);
  ASSERT_EQ(files::KompositionLesenAusDatei(alt, sicherung, false), LeseErgebnis::Gelesen);
  EXPECT_EQ(alt.komposition.reserveA4, 0);
  EXPECT_TRUE(Meldungen().empty());
}

}  // namespace
