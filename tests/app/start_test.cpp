#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/start.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "options/optionen.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

namespace {

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::SetzeEinstellungsSpeicher(&speicher);
    base::SetzeLogDatei(log);
    std::filesystem::remove(log);
    speicher.Schreiben("Korvalin 2.6", "Sprache", "Sprache", "D");
  }
  void TearDown() override {
    base::debugModus = false;
    base::SetzeEinstellungsSpeicher(nullptr);
    std::filesystem::remove(log);
    options::FigurStandard(options::aktuelleOptionen);
    options::InitOptionen(options::aktuelleOptionen);
  }
  base::SpeicherImArbeitsspeicher speicher;
  testsupport::TestOberfläche person;
  std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("korvalin_start_test_" + std::to_string(::getpid()) + ".txt");
};

TEST_F(StartTest, Kommandozeile) {
  struct Fall {
    std::vector<std::string> argumente;
    bool debug, embedding;
    std::string datei;
  };
  for (const Fall& f :
       {Fall{{"-debug=on"}, true, false, ""}, Fall{{"-Embedding"}, false, true, ""},
        Fall{{"\"/home/u/mein lied.kvl\""}, false, false, "/home/u/mein lied.kvl"},
        Fall{{"/home/u/mein lied.kvl"}, false, false, "/home/u/mein lied.kvl"}, Fall{{}, false, false, ""}}) {
    app::Startdaten s = app::ProgrammStart(app::Kommandozeile(f.argumente));
    EXPECT_EQ(s.debug, f.debug) << app::Kommandozeile(f.argumente);
    EXPECT_EQ(s.embedding, f.embedding);
    EXPECT_EQ(s.dateiName, f.datei);
  }
  EXPECT_EQ(person.sprachDialoge, 0);
  // Only the run with -debug=on wrote the trace log.
  std::ifstream datei(log);
  std::stringstream inhalt;
  inhalt << datei.rdbuf();
  EXPECT_NE(inhalt.str().find("Korvalin-Start"), std::string::npos);
  EXPECT_EQ(inhalt.str().find("Korvalin-Start"), inhalt.str().rfind("Korvalin-Start"));
}

TEST_F(StartTest, OptionenDerLetztenSitzungKommenZurück) {
  app::ProgrammStart("");
  EXPECT_EQ(options::aktuelleOptionen.erstenote, 0.5f);
  options::aktuelleOptionen.erstenote = 2.5f;
  options::SaveOptionen(options::aktuelleOptionen, nullptr);
  options::FigurStandard(options::aktuelleOptionen);
  app::ProgrammStart("");
  EXPECT_EQ(options::aktuelleOptionen.erstenote, 2.5f);
}

}  // namespace
