// Replacing files safely: what is refused, links, folders that are not writable, long backup
// names and a full disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "base/sicher_schreiben.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

// Creates or truncates the file; the temporary stream is flushed and closed at the end of the
// statement, so the bytes are on disk before the next line runs.
void Schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

// Names directly inside one folder, not recursive; the tests compare them with an exact set so
// that any temporary or backup file left behind makes them fail.
std::set<std::string> Einträge(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

class SicherSchreiben : public ::testing::Test {
 protected:
  // Each test gets its own folder named after the test, and leftovers of an earlier run are
  // removed before it is created again.
  SicherSchreiben() {
    ordner = fs::path(::testing::TempDir()) /
             ("sicher-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Aufräumen();
    fs::create_directories(ordner);
  }
  ~SicherSchreiben() override { Aufräumen(); }

  // Tests strip write bits from files and folders, so owner rwx is added back to the folder and
  // every entry before remove_all; otherwise a non-root run could not delete inside a read-only
  // folder. nofollow changes links themselves, not their targets, and every error is swallowed
  // through ec.
  void Aufräumen() {
    std::error_code ec;
    if (fs::exists(ordner, ec)) {
      // The folder comes first so that its entries can be listed at all.
      fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add, ec);
      for (const auto& e : fs::recursive_directory_iterator(ordner, ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    }
    fs::remove_all(ordner, ec);
  }

  fs::path ordner;
};

TEST_F(SicherSchreiben, WriteProtectedFileIsRefusedAndKept) {
  const fs::path ziel = ordner / "schreibgeschuetzt.kvl";
  Schreiben(ziel, "ALT");
  fs::permissions(ziel, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Refused also for root, who could open it for writing: no write bit is the read-only mark.
  const std::optional<base::SchreibFehler> f = base::DateiErsetzen(ziel.string(), "NEU");
  // A filled optional means the call failed; an empty one, as asserted elsewhere, means success.
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nummer, EACCES);
  EXPECT_EQ(Lesen(ziel), "ALT");
  // Masking with perms::all ignores the file-type and special bits, so only the nine rwx bits
  // r--r--r-- are compared.
  EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Einträge(ordner), std::set<std::string>{"schreibgeschuetzt.kvl"});

  // The same through a link to it, and with a backup asked for.
  fs::create_symlink(ziel, ordner / "verweis.kvl");
  // The link is followed to the read-only file and refused there, before any backup is made.
  ASSERT_TRUE(base::DateiErsetzen((ordner / "verweis.kvl").string(), "NEU", (ordner / "s.kvl").string()));
  EXPECT_EQ(Lesen(ziel), "ALT");
  EXPECT_FALSE(fs::exists(ordner / "s.kvl"));
}

TEST_F(SicherSchreiben, SomethingElseThanAFileIsRefused) {
  const fs::path rohr = ordner / "rohr.kvl";
  ASSERT_EQ(::mkfifo(rohr.c_str(), 0644), 0);
  const std::optional<base::SchreibFehler> f = base::DateiErsetzen(rohr.string(), "NEU");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nummer, EINVAL);
  EXPECT_TRUE(fs::is_fifo(rohr));
  fs::create_directory(ordner / "ordner.kvl");
  // A folder as the target is refused too; the second call is only there to read its error number.
  ASSERT_TRUE(base::DateiErsetzen((ordner / "ordner.kvl").string(), "NEU"));
  EXPECT_EQ(base::DateiErsetzen((ordner / "ordner.kvl").string(), "NEU")->nummer, EISDIR);
  EXPECT_EQ(Einträge(ordner), (std::set<std::string>{"rohr.kvl", "ordner.kvl"}));
}

TEST_F(SicherSchreiben, DanglingLinkGetsItsFileAndStaysALink) {
  fs::create_directory(ordner / "unter");
  fs::create_symlink("unter/echt.kvl", ordner / "verweis.kvl");
  // The link's relative target is resolved from the link's own folder, so the file appears in
  // unter while verweis.kvl stays a link.
  ASSERT_FALSE(base::DateiErsetzen((ordner / "verweis.kvl").string(), "NEU"));
  EXPECT_TRUE(fs::is_symlink(ordner / "verweis.kvl"));
  EXPECT_EQ(Lesen(ordner / "unter" / "echt.kvl"), "NEU");
  // A chain of links, the last one dangling too.
  fs::create_symlink("verweis2.kvl", ordner / "kette.kvl");
  // An absolute target at the end of a two-link chain; both links must survive.
  fs::create_symlink(ordner / "unter" / "zwei.kvl", ordner / "verweis2.kvl");
  ASSERT_FALSE(base::DateiErsetzen((ordner / "kette.kvl").string(), "ZWEI"));
  EXPECT_TRUE(fs::is_symlink(ordner / "kette.kvl"));
  EXPECT_TRUE(fs::is_symlink(ordner / "verweis2.kvl"));
  EXPECT_EQ(Lesen(ordner / "unter" / "zwei.kvl"), "ZWEI");
  // A loop of links is an error, nothing is created.
  fs::create_symlink("schleife2", ordner / "schleife1");
  fs::create_symlink("schleife1", ordner / "schleife2");
  // Two links pointing at each other cannot be resolved: ELOOP, and the set check below shows
  // nothing was created.
  const std::optional<base::SchreibFehler> f = base::DateiErsetzen((ordner / "schleife1").string(), "X");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nummer, ELOOP);
  EXPECT_EQ(Einträge(ordner),
            (std::set<std::string>{"unter", "verweis.kvl", "kette.kvl", "verweis2.kvl", "schleife1", "schleife2"}));
}

// Runs the check as a user without special rights (root ignores folder permissions): in a
// child process that gives up root, with the folder handed to that user. Its exit code counts.
int OhneRechte(const fs::path& ordner, const std::function<int()>& prüfung) {
  // Without root the folder permissions already apply, so the check runs in this process.
  if (::geteuid() != 0) return prüfung();
  constexpr uid_t kNiemand = 65534;
  // lchown hands over the links themselves rather than their targets; the codes 90 to 93 are kept
  // apart from the checks' own results 1 to 4, so a failed setup cannot pass for a result.
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (::lchown(e.path().c_str(), kNiemand, kNiemand) != 0) return 90;
  if (::chown(ordner.c_str(), kNiemand, kNiemand) != 0) return 91;
  // The child drops its rights, so the test process keeps root for cleanup; setgid must come
  // before setuid because a process that is no longer root may not change its group.
  const pid_t kind = ::fork();
  if (kind == 0) {
    if (::setgid(kNiemand) != 0 || ::setuid(kNiemand) != 0) ::_exit(92);
    ::_exit(prüfung());
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  // A child ended by a signal has no exit code and counts as 93.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 93;
}

TEST_F(SicherSchreiben, WritableFileInAFolderThatIsNotIsWrittenInPlace) {
  const fs::path ziel = ordner / "marsch.kvl";
  Schreiben(ziel, "ALTER LANGER INHALT");
  fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const int ergebnis = OhneRechte(ordner, [&] {
    // Runs as the new owner: the folder becomes r-x, so nothing can be created in it, while the
    // file itself stays writable.
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
    // The longer old contents must be cut to "NEU" in place, and the rw-r----- mode checked below
    // stays as it was.
    if (base::DateiErsetzen(ziel.string(), "NEU")) return 1;
    // A new file cannot come into being there, nor a backup.
    std::optional<base::SchreibFehler> f = base::DateiErsetzen((ordner / "neu.kvl").string(), "X");
    if (!f || f->nummer != EACCES) return 2;
    f = base::DateiErsetzen(ziel.string(), "MIT SICHERUNG", (ordner / "s.kvl").string());
    if (!f || f->nummer != EACCES) return 3;
    return 0;
  });
  EXPECT_EQ(ergebnis, 0);
  fs::permissions(ordner, fs::perms::owner_all);
  EXPECT_EQ(Lesen(ziel), "NEU");
  EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Einträge(ordner), std::set<std::string>{"marsch.kvl"});
}

TEST_F(SicherSchreiben, LongBackupNamesAreShortenedBeforeTheExtension) {
  // 118 two-byte characters give 236 bytes; with ".kvl" the name has 240 bytes and the backup name
  // with its 20-byte prefix has 260, more than 255.
  std::string name;
  while (name.size() < 236) name += "Ä";  // two bytes each: 236 bytes
  name += ".kvl";
  const fs::path ziel = ordner / name;
  const std::string sicherung = (ordner / ("Sicherungskopie von " + name)).string();
  // To fit 255 bytes at least 5 of the 260 must go; characters are dropped from before ".kvl", and
  // since each is 2 bytes, 3 of them (6 bytes) are dropped, giving 254.
  const std::string kurz = base::KurzerDateiname(sicherung);
  const std::string kurzName = fs::path(kurz).filename().string();
  EXPECT_LE(kurzName.size(), 255u);
  EXPECT_GE(kurzName.size(), 254u);  // a two-byte character is not cut in half
  EXPECT_EQ(kurzName.substr(0, 20), "Sicherungskopie von ");
  // The last 6 bytes are one intact two-byte Ä and the 4 bytes of ".kvl".
  EXPECT_EQ(kurzName.substr(kurzName.size() - 6), "Ä.kvl");
  EXPECT_EQ(base::KurzerDateiname((ordner / "kurz.kvl").string()), (ordner / "kurz.kvl").string());

  Schreiben(ziel, "1");
  // The backup is asked for under the long name but written under the shortened one, so only two
  // entries remain.
  ASSERT_FALSE(base::DateiErsetzen(ziel.string(), "2", sicherung));
  EXPECT_EQ(Lesen(ziel), "2");
  EXPECT_EQ(Lesen(kurz), "1");
  EXPECT_EQ(Einträge(ordner), (std::set<std::string>{name, kurzName}));
}

TEST_F(SicherSchreiben, StreamedContentsReplaceOnlyWhenComplete) {
  const fs::path ziel = ordner / "strom.wav";
  Schreiben(ziel, "ALT");
  {
    // An empty Fehler() means the replacement file could be opened.
    base::ErsatzDatei datei(ziel.string());
    ASSERT_FALSE(datei.Fehler());
    EXPECT_TRUE(datei.Schreiben("NEU "));
    EXPECT_TRUE(datei.Schreiben("IN TEILEN"));
    EXPECT_EQ(Lesen(ziel), "ALT");  // nothing shows before it is complete
    // Dropped without Abschliessen: the old file stays, no temporary file is left.
  }
  EXPECT_EQ(Lesen(ziel), "ALT");
  EXPECT_EQ(Einträge(ordner), std::set<std::string>{"strom.wav"});
  base::ErsatzDatei datei(ziel.string());
  datei.Schreiben("???? ");
  datei.Schreiben("IN TEILEN");
  // A head whose sizes are known only at the end is written over; later parts still append.
  EXPECT_TRUE(datei.Überschreiben(0, "NEU"));
  EXPECT_TRUE(datei.Schreiben("!"));
  // An empty result means the new contents have taken the target's place.
  ASSERT_FALSE(datei.Abschliessen());
  EXPECT_EQ(Lesen(ziel), "NEU? IN TEILEN!");
  EXPECT_EQ(Einträge(ordner), std::set<std::string>{"strom.wav"});
  EXPECT_FALSE(datei.Überschreiben(0, "X"));  // completed: nothing more is written
  EXPECT_EQ(Lesen(ziel), "NEU? IN TEILEN!");
}

// A small tmpfs, where the test may mount one (root); otherwise skipped.
class VolleDisk : public SicherSchreiben {
 protected:
  // Runs after the base constructor, so ordner already exists; without root, or when the mount
  // fails, the test is skipped and the 64k tmpfs is never used.
  void SetUp() override {
    platte = ordner / "platte";
    fs::create_directories(platte);
    if (::geteuid() != 0 || ::mount("tmpfs", platte.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "no small tmpfs can be mounted here (needs root): the full disk is not tried";
    gemountet = true;
  }
  void TearDown() override {
    // Only a filesystem this fixture mounted is detached; MNT_DETACH detaches it even while busy,
    // so the base destructor can then remove the folder.
    if (gemountet) ::umount2(platte.c_str(), MNT_DETACH);
  }
  fs::path platte;
  bool gemountet = false;
};

TEST_F(VolleDisk, OldFileStaysWhole) {
  const fs::path ziel = platte / "marsch.kvl";
  // The 20000 old bytes fit in 64k, but 60000 new bytes beside them do not, so the replacement
  // must fail with ENOSPC.
  Schreiben(ziel, std::string(20000, 'a'));
  const std::string gross(60000, 'b');
  const std::optional<base::SchreibFehler> f = base::DateiErsetzen(ziel.string(), gross);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nummer, ENOSPC);
  EXPECT_EQ(Lesen(ziel), std::string(20000, 'a'));
  EXPECT_EQ(Einträge(platte), std::set<std::string>{"marsch.kvl"});
}

TEST_F(VolleDisk, InPlaceWritingReservesTheSpaceFirst) {
  const fs::path ziel = platte / "marsch.kvl";
  Schreiben(ziel, std::string(20000, 'a'));
  ::chmod(ziel.c_str(), 0644);
  const int ergebnis = OhneRechte(ordner, [&] {
    ::chmod(platte.c_str(), 0555);
    const std::optional<base::SchreibFehler> f = base::DateiErsetzen(ziel.string(), std::string(90000, 'b'));
    if (!f) return 1;
    if (f->nummer != ENOSPC) return 2;
    if (Lesen(ziel) != std::string(20000, 'a')) return 3;
    // Space is reserved before anything is overwritten, so after the failure the 20000 a's are
    // untouched and a small write still succeeds.
    return base::DateiErsetzen(ziel.string(), "klein") ? 4 : 0;  // what fits is written
  });
  EXPECT_EQ(ergebnis, 0);
  EXPECT_EQ(Lesen(ziel), "klein");
}

}  // namespace
