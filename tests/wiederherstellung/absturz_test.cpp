// The editor itself killed while it has unsaved changes: a real process of the program types
// notes into a composition, is killed with SIGKILL, and its copy is offered and restored at the
// next start, exactly as typed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "base/einstellungen.h"
#include "edit/cursor.h"
#include "edit/tasten.h"
#include "edit/tasten_editor.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "wiederherstellung_umgebung.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using fs::path;

class AbsturzTest : public wiederherstellungtest::Umgebung {
 protected:
  // Starts the editor with the composition, a home and XDG folders of the test's own and the
  // keys to type; its output goes to a file of the test.
  pid_t Starten(const std::string& datei, const std::string& tasten) {
    for (const char* teil : {"home", "state", "config", "data", "cache", "run"}) fs::create_directories(ordner / teil);
    fs::permissions(ordner / "run", fs::perms::owner_all, fs::perm_options::replace);
    // A language is chosen already, so the first start asks nothing.
    fs::create_directories(ordner / "config" / "Korvalin");
    std::ofstream(ordner / "config" / "Korvalin" / (base::VersionierterAnwendungsname() + ".ini"))
        << "[Sprache]\nSprache=D\n";

    const std::vector<std::pair<std::string, std::string>> eigene = {{"HOME", (ordner / "home").string()},
                                                                     {"XDG_STATE_HOME", (ordner / "state").string()},
                                                                     {"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                                     {"XDG_DATA_HOME", (ordner / "data").string()},
                                                                     {"XDG_CACHE_HOME", (ordner / "cache").string()},
                                                                     {"XDG_RUNTIME_DIR", (ordner / "run").string()},
                                                                     {"QT_QPA_PLATFORM", "offscreen"},
                                                                     {"KORVALIN_TASTEN", tasten}};
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e) {
      const std::string eintrag = *e;
      bool ersetzt = false;
      for (const auto& [name, wert] : eigene) ersetzt = ersetzt || eintrag.rfind(name + "=", 0) == 0;
      if (!ersetzt) umgebung.push_back(eintrag);
    }
    for (const auto& [name, wert] : eigene) umgebung.push_back(name + "=" + wert);
    std::vector<char*> envp;
    for (auto& e : umgebung) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programm = KORVALIN_PROGRAMM, argument = datei;
    char* argv[] = {programm.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    const std::string ausgabe = (ordner / "ausgabe.txt").string();
    posix_spawn_file_actions_addopen(&aktionen, 1, ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int fehler = posix_spawn(&pid, programm.c_str(), &aktionen, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    EXPECT_EQ(fehler, 0) << std::strerror(fehler);
    return fehler == 0 ? pid : -1;
  }

  path StateRecovery() const { return ordner / "state" / "Korvalin" / "recovery"; }

  // The composition after typing the keys into it, headless: what the editor must have.
  model::Komposition Getippt(const std::string& datei, const std::string& tasten) {
    layout::LeserVerbinden();
    files::haken().CursorHome = edit::CursorHome;
    dokument::Dokument d;
    EXPECT_EQ(files::KompositionLesenAusDatei(d, datei, false), files::LeseErgebnis::Gelesen);
    for (char c : tasten)
      edit::MyKeyDown(d, edit::kTaste0 + (c - '0'), 0, edit::Tastenumfang::Editor, edit::EditorTastentabelle());
    return d.komposition;
  }
};

TEST_F(AbsturzTest, NachSigkillWirdDasGetippteAngebotenUndGenauWiederhergestellt) {
  const std::string datei = Datei("marsch.kvl", 2);
  const std::string tasten = "88448";
  const model::Komposition erwartet = Getippt(datei, tasten);
  ASSERT_NE(Geschrieben(erwartet), Geschrieben(Gelesen(Lesen(datei))));

  const pid_t programm = Starten(datei, tasten);
  ASSERT_GT(programm, 0);
  // The copy is written once the typing is done; it appears whole (renamed into place).
  std::vector<path> kopien;
  const auto bis = std::chrono::steady_clock::now() + 60s;
  int status = 0;
  bool beendet = false;
  while (kopien.empty() && std::chrono::steady_clock::now() < bis) {
    if (::waitpid(programm, &status, WNOHANG) == programm) {
      beendet = true;
      break;
    }
    std::this_thread::sleep_for(50ms);
    kopien = Kopien(StateRecovery());
  }
  if (!beendet) {
    ::kill(programm, SIGKILL);
    ASSERT_EQ(::waitpid(programm, &status, 0), programm);
  }
  ASSERT_FALSE(beendet) << "the editor ended by itself:\n" << Lesen(ordner / "ausgabe.txt");
  ASSERT_EQ(kopien.size(), 1u) << Lesen(ordner / "ausgabe.txt");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  {
    auto verwaist = wiederherstellung::VerwaisteSitzungen(StateRecovery());
    ASSERT_EQ(verwaist.size(), 1u);
    EXPECT_EQ(verwaist[0].pid, programm);
    ASSERT_EQ(verwaist[0].kopien.size(), 1u);
    EXPECT_EQ(verwaist[0].kopien[0].pfad, datei);
    EXPECT_EQ(Geschrieben(Gelesen(Lesen(verwaist[0].kopien[0].datei))), Geschrieben(erwartet));
  }

  // The next start offers it; restored, it is the typed composition under its own name.
  auto f = Editorfenster(StateRecovery());
  std::vector<std::string> zeilen;
  Antwort(&forms::frmWiederherstellung::cmdWiederherstellen, {}, &zeilen);
  f->DokumentBeimStartÖffnen({});
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].rfind(datei + " (Stand ", 0), 0u) << zeilen[0];
  const int slot = f->FindActivDocument();
  ASSERT_GT(slot, 0);
  auto& d = *f->tabelle().Dokument(slot);
  EXPECT_EQ(d.titel, datei);
  EXPECT_TRUE(d.status.dirty);
  EXPECT_EQ(Geschrieben(d.komposition), Geschrieben(erwartet));
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(StateRecovery()).empty());
}

}  // namespace
