/*
 * Builds and reads recovery copies and keeps the session folders they live in. Sitzung::Anlegen
 * makes a locked session folder, KopieInhalt makes a copy's bytes for the file that KopiePfad
 * names, and KopieLesen later reads the trailing comment record back out of them. At start,
 * VerwaisteSitzungen walks the session folders, uses Nehmen to tell running programs from dead
 * ones, collects the readable copies and removes sessions that hold no composition file. The
 * Sitzung destructor and Aufräumen remove a folder only once no ".kvl" file is left in it.
 */
#include "wiederherstellung/speicher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "base/satzdatei.h"
#include "files/kompositionsdatei.h"

namespace wiederherstellung {

namespace fs = std::filesystem;

namespace {

// The comment record of a copy: "K",1,"Korvalin-Wiederherstellung pfad=... slot=... zeit=...".
constexpr std::string_view kKennwort = "Korvalin-Wiederherstellung ";
constexpr std::string_view kKommentar = "\"K\",1,\"";
constexpr std::string_view kSitzung = "sitzung-";
constexpr const char* kSperrDatei = "lock";

// Paths may hold any byte, the file only Windows-1252 text without quotes: everything but
// letters, digits and "/._-" is written as %XX.
std::string Kodiert(std::string_view text) {
  // Indexed by a byte's high and low four bits, so each escaped byte becomes two upper-case hex
  // digits.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string aus;
  // Works byte by byte: a space becomes "%20", and the UTF-8 "ä" (bytes C3 A4) becomes "%C3%A4".
  for (unsigned char c : text) {
    const bool frei = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                      c == '.' || c == '_' || c == '-';
    if (frei) {
      aus += static_cast<char>(c);
    } else {
      aus += '%';
      aus += kHex[c >> 4];
      aus += kHex[c & 15];
    }
  }
  return aus;
}

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Kodiert; an escape cut short or with a non-hex digit gives nullopt, e.g. "a%2" fails
// because i + 2 reaches the end.
std::optional<std::string> Dekodiert(std::string_view text) {
  std::string aus;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      aus += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hoch = HexWert(text[i + 1]), tief = HexWert(text[i + 2]);
    if (hoch < 0 || tief < 0) return std::nullopt;
    aus += static_cast<char>(hoch * 16 + tief);
    i += 2;
  }
  return aus;
}

std::optional<std::int64_t> Zahl(std::string_view text) {
  // Accepts only 1 to 19 plain digits, so signs, spaces and the empty string all give nullopt.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    wert = wert * 10 + (c - '0');
  }
  return wert;
}

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string DateiInhalt(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  return puffer.str();
}

// Tries to take the lock of a lock file without waiting: the held lock, or none when another
// program holds it. A file system without locks falls back on the process id in the file.
Sperre Nehmen(const fs::path& sperrDatei, long pid) {
  // A missing or unopenable lock file gives no lock.
  const int fd = ::open(sperrDatei.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  // Non-blocking: success means no living program holds this session.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Sperre(fd);
  const int fehler = errno;
  ::close(fd);
  // EWOULDBLOCK means another process holds the lock, so the session belongs to a running program.
  if (fehler == EWOULDBLOCK) return {};
  // No locks here: the session is the program's while a process of that id lives.
  if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) return {};
  // The returned Sperre counts as held even though it only keeps the file open, without a kernel
  // lock.
  return Sperre(::open(sperrDatei.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
}

long PidAus(const fs::path& sperrDatei) {
  // Trailing newlines are trimmed first, so "4711\n" gives 4711; anything else gives 0.
  std::optional<std::int64_t> pid = Zahl([&] {
    std::string text = DateiInhalt(sperrDatei);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }());
  return pid ? static_cast<long>(*pid) : 0;
}

bool HatKompositionen(const fs::path& sitzung) {
  std::error_code fehler;
  // An iteration error, such as a missing folder, ends the loop and yields false.
  for (const auto& eintrag : fs::directory_iterator(sitzung, fehler))
    if (eintrag.path().extension() == ".kvl") return true;
  return false;
}

}  // namespace

fs::path StandardOrdner() {
  fs::path basis;
  // A relative XDG_STATE_HOME is ignored and HOME is used instead.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    basis = state;
  } else if (const char* heim = std::getenv("HOME"); heim && heim[0] == '/') {
    basis = fs::path(heim) / ".local" / "state";
  } else {
    return {};
  }
  return basis / "Korvalin" / "recovery";
}

std::string KopieInhalt(const model::Komposition& k, const std::string& pfad, int slot, std::int64_t zeit,
                        std::string_view optionen) {
  base::SatzSchreiber w;
  // An empty saver name is passed here.
  files::KompositionSchreiben(k, w, "");
  std::string inhalt = w.Nehmen();
  inhalt += optionen;
  base::SatzSchreiber kommentar;
  kommentar.Satz("K", 1,
                 std::string(kKennwort) + "pfad=" + Kodiert(pfad) + " slot=" + std::to_string(slot) +
                     " zeit=" + std::to_string(zeit));
  // The comment record goes last, so that KopieLesen's backward search finds it.
  return inhalt + kommentar.Nehmen();
}

std::optional<Kopie> KopieLesen(std::string_view inhalt) {
  const std::string marke = std::string(kKommentar) + std::string(kKennwort);
  // Searching backwards finds the last marker, the record appended at the end.
  const std::size_t anfang = inhalt.rfind(marke);
  if (anfang == std::string_view::npos) return std::nullopt;
  std::string_view rest = inhalt.substr(anfang + marke.size());
  // Kodiert never writes a quote, so the first quote ends the record.
  const std::size_t ende = rest.find('"');
  if (ende == std::string_view::npos) return std::nullopt;
  rest = rest.substr(0, ende);
  Kopie kopie;
  bool pfad = false, slot = false, zeit = false;
  while (!rest.empty()) {
    const std::size_t leer = rest.find(' ');
    const std::string_view wort = rest.substr(0, leer);
    rest = leer == std::string_view::npos ? std::string_view() : rest.substr(leer + 1);
    const std::size_t gleich = wort.find('=');
    // Words without "=" and unknown names are skipped, so extra fields do no harm.
    if (gleich == std::string_view::npos) continue;
    const std::string_view name = wort.substr(0, gleich), wert = wort.substr(gleich + 1);
    if (name == "pfad") {
      auto text = Dekodiert(wert);
      if (!text) return std::nullopt;
      kopie.pfad = *text;
      pfad = true;
    } else if (name == "slot" || name == "zeit") {
      auto zahl = Zahl(wert);
      if (!zahl) return std::nullopt;
      if (name == "slot") {
        // Capped at 1 << 30 (1073741824) so that the value fits an int.
        kopie.slot = static_cast<int>(std::min<std::int64_t>(*zahl, 1 << 30));
        slot = true;
      } else {
        kopie.zeit = *zahl;
        zeit = true;
      }
    }
  }
  // A record lacking any of pfad, slot or zeit is no copy.
  if (!pfad || !slot || !zeit) return std::nullopt;
  return kopie;
}

Sperre::~Sperre() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

Sperre::Sperre(Sperre&& andere) noexcept : fd_(std::exchange(andere.fd_, -1)) {}

Sperre& Sperre::operator=(Sperre&& andere) noexcept {
  if (this != &andere) {
    // The descriptor held so far is closed before the other one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(andere.fd_, -1);
  }
  return *this;
}

std::unique_ptr<Sitzung> Sitzung::Anlegen(const fs::path& ordner, std::string& fehler) {
  auto grund = [&fehler](const std::string& was, int nummer) {
    fehler = was + ": " + std::strerror(nummer);
    return nullptr;
  };
  if (ordner.empty()) return grund("recovery folder", ENOENT);
  std::error_code e;
  fs::create_directories(ordner, e);
  if (e) return grund(ordner.string(), e.value());
  // The folder is made and locked under a name that no program looks at, then renamed: a
  // program starting meanwhile never sees a session without its lock.
  std::string muster = (ordner / ".neu-XXXXXX").string();
  // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder.
  if (!::mkdtemp(muster.data())) return grund(muster, errno);
  const fs::path neu = muster;
  auto weg = [&neu] {
    std::error_code egal;
    fs::remove_all(neu, egal);
  };
  const int fd = ::open((neu / kSperrDatei).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int nummer = errno;
    weg();
    return grund((neu / kSperrDatei).string(), nummer);
  }
  Sperre sperre(fd);
  const std::string pid = std::to_string(::getpid()) + "\n";
  // A file system without locks still has the process id to tell a running program.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (::write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
    // A short write can leave errno at 0; EIO then gives the message a reason.
    const int nummer = errno ? errno : EIO;
    weg();
    return grund((neu / kSperrDatei).string(), nummer);
  }
  // substr(5) drops ".neu-", so ".neu-Ab12Cd" becomes "sitzung-Ab12Cd".
  const fs::path ziel = ordner / (std::string(kSitzung) + neu.filename().string().substr(5));
  fs::rename(neu, ziel, e);
  if (e) {
    weg();
    return grund(ziel.string(), e.value());
  }
  return std::unique_ptr<Sitzung>(new Sitzung(ziel, std::move(sperre)));
}

Sitzung::~Sitzung() {
  // The lock file goes while still locked, so no other program takes the session meanwhile.
  if (!HatKompositionen(ordner_)) {
    std::error_code egal;
    fs::remove_all(ordner_, egal);
  }
}

fs::path Sitzung::KopiePfad(int slot) const { return ordner_ / (std::to_string(slot) + ".kvl"); }

std::vector<VerwaisteSitzung> VerwaisteSitzungen(const fs::path& ordner) {
  std::vector<VerwaisteSitzung> liste;
  std::error_code fehler;
  std::vector<fs::path> sitzungen;
  for (const auto& eintrag : fs::directory_iterator(ordner, fehler)) {
    const std::string name = eintrag.path().filename().string();
    // A prefix test on the name; folders still named ".neu-" are never seen as sessions.
    if (name.rfind(kSitzung, 0) == 0 && eintrag.is_directory(fehler)) sitzungen.push_back(eintrag.path());
  }
  std::sort(sitzungen.begin(), sitzungen.end());
  for (const fs::path& sitzung : sitzungen) {
    VerwaisteSitzung v;
    v.ordner = sitzung;
    v.pid = PidAus(sitzung / kSperrDatei);
    v.sperre = Nehmen(sitzung / kSperrDatei, v.pid);
    // No lock file at all: what is left of a session being removed, or of a damaged one.
    if (!v.sperre.Gehalten() && fs::exists(sitzung / kSperrDatei, fehler)) continue;
    // Removed only when it holds no composition, since then there is nothing in it to lose.
    if (!HatKompositionen(sitzung)) {
      fs::remove_all(sitzung, fehler);
      continue;
    }
    for (const auto& eintrag : fs::directory_iterator(sitzung, fehler)) {
      if (eintrag.path().extension() != ".kvl") continue;
      std::optional<Kopie> kopie = KopieLesen(DateiInhalt(eintrag.path()));
      if (!kopie) continue;  // not readable: it stays where it is, untouched
      kopie->datei = eintrag.path();
      v.kopien.push_back(std::move(*kopie));
    }
    // Orders the copies by zeit, then by file path when two were written in the same second.
    std::sort(v.kopien.begin(), v.kopien.end(),
              [](const Kopie& a, const Kopie& b) { return a.zeit != b.zeit ? a.zeit < b.zeit : a.datei < b.datei; });
    // A session with no readable copy is not listed; its lock goes as soon as v is destroyed.
    if (!v.kopien.empty()) liste.push_back(std::move(v));
  }
  return liste;
}

bool KopieEntfernen(const fs::path& datei) {
  std::error_code fehler;
  fs::remove(datei, fehler);
  // A file already gone counts as removed, because fs::remove reports no error for it.
  return !fehler;
}

void Aufräumen(const fs::path& sitzung) {
  std::error_code fehler;
  // Removes the folder only when it still exists and no composition file remains in it.
  if (fs::exists(sitzung, fehler) && !HatKompositionen(sitzung)) fs::remove_all(sitzung, fehler);
}

}  // namespace wiederherstellung
