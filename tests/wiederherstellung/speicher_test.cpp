// The store of recovery copies headless: what a copy holds, sessions and their locks, the
// decision which sessions a run that did not end cleanly left (with a real killed process), and
// the writing thread.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/satzdatei.h"
#include "base/sicher_schreiben.h"
#include "files/kompositionsdatei.h"
#include "support/programm_zustand.h"
#include "wiederherstellung/hintergrund.h"
#include "wiederherstellung/speicher.h"

namespace {

namespace fs = std::filesystem;
using wiederherstellung::Kopie;

// Each test gets its own empty folder, named from the test name and the process id, so test cases
// and parallel runs never share files.
class SpeicherTest : public ::testing::Test, protected testsupport::OptionenZustand {
 protected:
  // Removing first clears what an earlier run with the same name and pid left behind.
  SpeicherTest() {
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  ~SpeicherTest() override {
    std::error_code egal;
    fs::remove_all(ordner, egal);
  }

  // Lists only the folders directly inside, which is how sessions are stored, so an empty result
  // means no session is left.
  static std::vector<fs::path> Sitzungen(const fs::path& in) {
    std::vector<fs::path> liste;
    for (const auto& e : fs::directory_iterator(in))
      if (e.is_directory()) liste.push_back(e.path());
    return liste;
  }

  // Members are initialised before the constructor body, so the constructor can already use this
  // path.
  const fs::path ordner =
      fs::temp_directory_path() / ("korvalin_speicher_" + std::string(Name()) + "_" + std::to_string(::getpid()));

 private:
  // Called while the fixture is built, so it relies on gtest already having a current test at that
  // point.
  static const char* Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
};

// Two lines with a few notes and a text object.
model::Komposition Beispiel() {
  // Lines differ in tempo, position and note count (3 and 4), so a copy that mixed them up would
  // not compare equal. The text holds quotes, which the written form must carry through.
  model::Komposition k;
  k.LinienAnzahlSetzen(2);
  for (int l = 0; l < 2; ++l) {
    model::Linie& linie = k.linien[l];
    linie.zaehler = 4;
    linie.nenner = 4;
    linie.anzTakte = 2;
    linie.taktBreite = 30;
    linie.tempo = 100 + l;
    linie.posY = 40.5f + 30 * l;
    linie.anzNoten = static_cast<int16_t>(3 + l);
    // Denominators alternate: i=0 gives 16, i=1 gives 8, i=2 gives 16.
    for (int i = 0; i < linie.anzNoten; ++i) k.noten[l][i].nenner = static_cast<int16_t>(i % 2 ? 8 : 16);
  }
  k.TextObjekteAnzahlSetzen(1);
  k.textObjekte[1].text = "Tagwacht \"Basel\"";
  return k;
}

// Compositions are compared by what they write, so this string serves as the comparison key.
std::string Geschrieben(const model::Komposition& k) {
  base::SatzSchreiber w;
  files::KompositionSchreiben(k, w);
  return w.Nehmen();
}

// Reads raw bytes; a file that cannot be opened gives an empty string, because the stream just
// fails.
std::string Lesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

void Schreiben(const fs::path& datei, const std::string& inhalt) {
  std::ofstream aus(datei, std::ios::binary);
  aus << inhalt;
}

TEST_F(SpeicherTest, EineKopieIstDieKompositionMitPfadSlotUndZeit) {
  const model::Komposition k = Beispiel();
  // Written on another thread, the copy reads no program-wide state such as the user's name.
  options::benutzerName = "Anna Muster";
  EXPECT_NE(wiederherstellung::KopieInhalt(k, "", 1, 1).find("\"C\",\"KVL\",\"Gespeichert von\"\r\n"),
            std::string::npos);
  // A path with spaces, a comma, quotes, a percent sign and non-ASCII letters, and the empty path
  // of an untitled document, must both come back unchanged with slot and time.
  for (const std::string& pfad : std::vector<std::string>{"/home/anna/Märsche/Tagwacht 1, \"neu\" 100%.kvl", ""}) {
    SCOPED_TRACE(pfad);
    const std::string inhalt = wiederherstellung::KopieInhalt(k, pfad, 7, 1765600000);
    const std::optional<Kopie> kopie = wiederherstellung::KopieLesen(inhalt);
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->pfad, pfad);
    EXPECT_EQ(kopie->slot, 7);
    EXPECT_EQ(kopie->zeit, 1765600000);
    // Any composition reader reads it as the composition itself.
    dokument::Dokument d;
    // The description is a record that a normal reader accepts, so a copy opens like a composition
    // file, gives the same written form, and shows no message.
    ASSERT_EQ(files::KompositionLesen(d, inhalt, false), files::LeseErgebnis::Gelesen);
    EXPECT_EQ(Geschrieben(d.komposition), Geschrieben(k));
    EXPECT_TRUE(person.meldungen.empty());
  }
}

TEST_F(SpeicherTest, OhneVollständigeBeschreibungIstEsKeineKopie) {
  const std::string komposition = Geschrieben(Beispiel());
  // Prefix of the description record; each case below breaks one part of it.
  const std::string k = "\"K\",1,\"Korvalin-Wiederherstellung ";
  // Cases: nothing, no description, a bad escape %G1, a cut escape %2, no zeit, a slot that is no
  // number, no closing quote.
  for (const std::string& inhalt :
       {std::string(), komposition, komposition + k + "pfad=%G1 slot=1 zeit=5\"\r\n",
        komposition + k + "pfad=/a%2 slot=1 zeit=5\"\r\n", komposition + k + "pfad=/a slot=1\"\r\n",
        komposition + k + "pfad=/a slot=x zeit=5\"\r\n", komposition + k + "pfad=/a slot=1 zeit=5\r\n"}) {
    // The trace shows only the description part, or the whole content when there is none.
    SCOPED_TRACE(inhalt.substr(komposition.size() < inhalt.size() ? komposition.size() : 0));
    EXPECT_FALSE(wiederherstellung::KopieLesen(inhalt));
  }
}

TEST_F(SpeicherTest, DerOrdnerFolgtXdgStateHome) {
  // Puts each variable back to its old value, or removes it, when the test ends, so later tests
  // see an unchanged environment.
  struct Umgebung {
    const char* name;
    std::optional<std::string> alt;
    explicit Umgebung(const char* n) : name(n) {
      if (const char* w = std::getenv(n)) alt = w;
    }
    ~Umgebung() {
      if (alt)
        ::setenv(name, alt->c_str(), 1);
      else
        ::unsetenv(name);
    }
  } state("XDG_STATE_HOME"), heim("HOME");
  ::setenv("XDG_STATE_HOME", "/var/tmp/zustand", 1);
  ::setenv("HOME", "/home/anna", 1);
  // An absolute XDG_STATE_HOME is used as it is. A relative one counts as unset and falls back to
  // HOME/.local/state. Without HOME the result is empty.
  EXPECT_EQ(wiederherstellung::StandardOrdner(), fs::path("/var/tmp/zustand/Korvalin/recovery"));
  ::setenv("XDG_STATE_HOME", "relativ", 1);
  EXPECT_EQ(wiederherstellung::StandardOrdner(), fs::path("/home/anna/.local/state/Korvalin/recovery"));
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(wiederherstellung::StandardOrdner(), fs::path("/home/anna/.local/state/Korvalin/recovery"));
  ::unsetenv("HOME");
  EXPECT_TRUE(wiederherstellung::StandardOrdner().empty());
}

TEST_F(SpeicherTest, EineLaufendeSitzungIstNieVerwaistEineBeendeteMitKopieSchon) {
  std::string fehler;
  auto sitzung = wiederherstellung::Sitzung::Anlegen(ordner / "recovery", fehler);
  ASSERT_TRUE(sitzung) << fehler;
  EXPECT_EQ(sitzung->Ordner().filename().string().rfind("sitzung-", 0), 0u);
  // The lock file holds the pid of the owner and a newline; copies are named after their slot.
  EXPECT_EQ(Lesen(sitzung->Ordner() / "lock"), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(sitzung->KopiePfad(3), sitzung->Ordner() / "3.kvl");
  ASSERT_FALSE(base::DateiErsetzen(sitzung->KopiePfad(3).string(),
                                   wiederherstellung::KopieInhalt(Beispiel(), "/a/b.kvl", 3, 100)));
  // Another program (here: another open of the lock file) sees it locked.
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner / "recovery").empty());

  const fs::path ort = sitzung->Ordner();
  // Ending the session releases its lock but keeps the folder, because a copy is still in it.
  sitzung.reset();  // ends without removing its copy
  ASSERT_TRUE(fs::exists(ort / "3.kvl"));
  {
    // Listing an orphan claims it: while this result lives, a second listing finds nothing.
    auto verwaist = wiederherstellung::VerwaisteSitzungen(ordner / "recovery");
    ASSERT_EQ(verwaist.size(), 1u);
    EXPECT_EQ(verwaist[0].ordner, ort);
    EXPECT_EQ(verwaist[0].pid, ::getpid());
    ASSERT_EQ(verwaist[0].kopien.size(), 1u);
    EXPECT_EQ(verwaist[0].kopien[0].datei, ort / "3.kvl");
    EXPECT_EQ(verwaist[0].kopien[0].pfad, "/a/b.kvl");
    // While one program decides about it, a second one starting does not offer it too.
    EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner / "recovery").empty());
    // Aufräumen keeps a folder that still holds a copy.
    wiederherstellung::Aufräumen(ort);  // a copy is left: nothing goes
    EXPECT_TRUE(fs::exists(ort / "3.kvl"));
  }
  // With the earlier result gone the session is offered again; once its last copy is removed,
  // Aufräumen deletes the folder.
  auto wieder = wiederherstellung::VerwaisteSitzungen(ordner / "recovery");
  ASSERT_EQ(wieder.size(), 1u);
  EXPECT_TRUE(wiederherstellung::KopieEntfernen(wieder[0].kopien[0].datei));
  wiederherstellung::Aufräumen(ort);
  EXPECT_FALSE(fs::exists(ort));
}

TEST_F(SpeicherTest, SitzungenOhneKompositionGehenOhneFrage) {
  std::string fehler;
  // A session that never wrote a copy removes its own folder when it ends.
  auto sitzung = wiederherstellung::Sitzung::Anlegen(ordner, fehler);
  ASSERT_TRUE(sitzung) << fehler;
  const fs::path ort = sitzung->Ordner();
  sitzung.reset();
  EXPECT_FALSE(fs::exists(ort));

  // Left by a crash with no changes, and one with a temporary file of an unfinished write.
  for (const char* name : {"sitzung-aaaaaa", "sitzung-bbbbbb"}) {
    fs::create_directories(ordner / name);
    Schreiben(ordner / name / "lock", "999999\n");
  }
  Schreiben(ordner / "sitzung-bbbbbb" / ".korvalin-1-1-1.tmp", "halb");
  // Orphans with only a lock, or only the temporary file of an unfinished write, are removed
  // without being offered.
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner).empty());
  EXPECT_TRUE(Sitzungen(ordner).empty());
}

TEST_F(SpeicherTest, EineUnlesbareKopieBleibtUnberührt) {
  fs::create_directories(ordner / "sitzung-cccccc");
  Schreiben(ordner / "sitzung-cccccc" / "lock", "999999\n");
  // A copy that does not parse is neither offered nor deleted, not even by Aufräumen.
  Schreiben(ordner / "sitzung-cccccc" / "2.kvl", "\"Korvalin, Version 2.6\"\r\n\"S\",1,");
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner).empty());
  wiederherstellung::Aufräumen(ordner / "sitzung-cccccc");
  EXPECT_TRUE(fs::exists(ordner / "sitzung-cccccc" / "2.kvl"));
  // A folder that is no session is never looked at.
  fs::create_directories(ordner / "anderes");
  Schreiben(ordner / "anderes" / "1.kvl", wiederherstellung::KopieInhalt(Beispiel(), "", 1, 1));
  // Only folders named sitzung-… count as sessions, even when another folder holds a valid copy.
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner).empty());
}

TEST_F(SpeicherTest, EinGetöteterProzessHinterlässtSeineKopieEinLebenderNicht) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const std::string inhalt = wiederherstellung::KopieInhalt(Beispiel(), "/noten/marsch.kvl", 1, 42);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  // The child sends its result over the pipe, so the parent checks only once the lock is surely
  // held.
  if (kind == 0) {
    // The program: its session and a copy, then it waits to be killed.
    std::string fehler;
    auto sitzung = wiederherstellung::Sitzung::Anlegen(ordner, fehler);
    const bool ok = sitzung && !base::DateiErsetzen(sitzung->KopiePfad(1).string(), inhalt);
    const char zeichen = ok ? '1' : '0';
    // _exit leaves the child without running the test process's exit handlers.
    if (::write(rohr[1], &zeichen, 1) != 1) ::_exit(2);
    // The child never goes back into the test body; it stays alive, holding its lock, until
    // SIGKILL.
    for (;;) ::pause();
  }
  ::close(rohr[1]);
  char zeichen = 0;
  ASSERT_EQ(::read(rohr[0], &zeichen, 1), 1);
  ::close(rohr[0]);
  EXPECT_EQ(zeichen, '1');
  // Running: a second program leaves it alone.
  EXPECT_TRUE(wiederherstellung::VerwaisteSitzungen(ordner).empty());
  ::kill(kind, SIGKILL);
  int status = 0;
  // Reaping first makes sure the process is gone, so its session now counts as orphaned and
  // carries the child's pid.
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  auto verwaist = wiederherstellung::VerwaisteSitzungen(ordner);
  ASSERT_EQ(verwaist.size(), 1u);
  EXPECT_EQ(verwaist[0].pid, kind);
  ASSERT_EQ(verwaist[0].kopien.size(), 1u);
  EXPECT_EQ(verwaist[0].kopien[0].pfad, "/noten/marsch.kvl");
  EXPECT_EQ(Lesen(verwaist[0].kopien[0].datei), inhalt);
}

// Jobs run in the order given: the first sleeps 20 ms and still comes first. A throwing job does
// not stop later ones, and ending the object finishes the queue.
TEST_F(SpeicherTest, DerHintergrundArbeitetDerReiheNachUndZuEnde) {
  std::vector<int> reihe;
  std::atomic<int> fertig{0};
  {
    wiederherstellung::Hintergrund hintergrund;
    for (int i = 0; i < 50; ++i)
      hintergrund.Auftrag([&reihe, &fertig, i] {
        // The pause gives later jobs a chance to overtake if order were not kept.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reihe.push_back(i);
        ++fertig;
      });
    hintergrund.Warten();
    EXPECT_EQ(fertig, 50);
    // This exception must not end the worker; the ten jobs after it still run.
    hintergrund.Auftrag([] { throw std::runtime_error("voll"); });
    for (int i = 50; i < 60; ++i) hintergrund.Auftrag([&reihe, i] { reihe.push_back(i); });
  }  // the rest is done before the thread ends
  // 0 to 49 are done before Warten returns, and 50 to 59 are finished by the destructor, all in
  // order.
  ASSERT_EQ(reihe.size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(reihe[i], i);
}

}  // namespace
