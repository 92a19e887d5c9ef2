/*
 * Checks program start in two ways: how a command line becomes the debug flag, the embedding flag
 * and a file name, and whether options saved in one start come back in the next. The fixture
 * writes a stored language before any start, and a log capture records what the starts write to
 * the trace log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start.h"
#include "base/einstellungen.h"
#include "fenster_umgebung.h"
#include "options/optionen.h"
#include "support/log_mitschnitt.h"

namespace {

class StartTest : public testsupport::FensterUmgebung {
 protected:
  // With a language already stored, no start should ask for one, and Kommandozeile checks this
  // through person.sprachDialoge.
  StartTest() { speicher.Schreiben(base::schreibAnwendung, "Sprache", "Sprache", "D"); }
  testsupport::LogMitschnitt log{"start"};
};

TEST_F(StartTest, Kommandozeile) {
  struct Fall {
    std::vector<std::string> argumente;
    bool debug, embedding;
    std::string datei;
  };
  // Surrounding quotes are dropped and no arguments give no name. A relative name is resolved
  // against the current folder with ".." collapsed, so "noten/../mein lied.kvl" becomes
  // current_path() / "mein lied.kvl".
  for (const Fall& f :
       {Fall{{"-debug=on"}, true, false, ""}, Fall{{"-Embedding"}, false, true, ""},
        Fall{{"\"/home/u/mein lied.kvl\""}, false, false, "/home/u/mein lied.kvl"},
        Fall{{"/home/u/mein lied.kvl"}, false, false, "/home/u/mein lied.kvl"}, Fall{{}, false, false, ""},
        // A name relative to the folder the program starts in becomes a full path.
        Fall{{"noten/../mein lied.kvl"}, false, false, (std::filesystem::current_path() / "mein lied.kvl").string()},
        Fall{{"\"mein lied.kvl\""}, false, false, (std::filesystem::current_path() / "mein lied.kvl").string()}}) {
    // The same Kommandozeile text is streamed after a failed check, so the failing case can be
    // seen.
    app::Startdaten s = app::ProgrammStart(app::Kommandozeile(f.argumente));
    EXPECT_EQ(s.debug, f.debug) << app::Kommandozeile(f.argumente);
    EXPECT_EQ(s.embedding, f.embedding);
    EXPECT_EQ(s.dateiName, f.datei);
  }
  EXPECT_EQ(person.sprachDialoge, 0);
  // Only the run with -debug=on wrote the trace log.
  const std::vector<std::string> einträge = log.Einträge();
  // Seven starts ran, but only the debug one logs, so the start entry appears exactly once.
  EXPECT_EQ(std::count(einträge.begin(), einträge.end(), "Korvalin-Start"), 1);
}

TEST_F(StartTest, OptionenDerLetztenSitzungKommenZurück) {
  app::ProgrammStart("");
  EXPECT_EQ(options::aktuelleOptionen.erstenote, 0.5f);
  options::aktuelleOptionen.erstenote = 2.5f;
  options::SaveOptionen(options::aktuelleOptionen, nullptr);
  // FigurStandard resets the live options to their defaults after saving. The second start
  // therefore passes only if it reads 2.5 back from the store and does not keep the copy in
  // memory.
  options::FigurStandard(options::aktuelleOptionen);
  app::ProgrammStart("");
  EXPECT_EQ(options::aktuelleOptionen.erstenote, 2.5f);
}

}  // namespace
