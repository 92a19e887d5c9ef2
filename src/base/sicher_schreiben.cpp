#include "base/sicher_schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace base {

namespace {

namespace fs = std::filesystem;

SchreibFehler Bericht(int nummer) { return {nummer, std::strerror(nummer)}; }

bool AllesSchreiben(int fd, const char* daten, std::size_t länge) {
  while (länge > 0) {
    ssize_t n = ::write(fd, daten, länge);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    daten += n;
    länge -= static_cast<std::size_t>(n);
  }
  return true;
}

// A new, empty file next to the others in ordner, open for reading and writing; -1 and errno on
// failure.
int NeueDatei(const fs::path& ordner, fs::path& name) {
  static std::atomic<unsigned> zähler{0};  // exports may run off the GUI thread
  for (int versuch = 0; versuch < 100; ++versuch) {
    char teil[64];
    std::snprintf(teil, sizeof teil, ".korvalin-%ld-%u-%lx.tmp", static_cast<long>(::getpid()), ++zähler,
                  static_cast<unsigned long>(std::time(nullptr)));
    name = ordner / teil;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Copies the open file ein from its start into aus (from aus's current position); errno on
// failure.
bool Übertragen(int ein, int aus) {
  if (::lseek(ein, 0, SEEK_SET) != 0) return false;
  char puffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(ein, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!AllesSchreiben(aus, puffer, static_cast<std::size_t>(n))) return false;
  }
}

// Copies quelle to ziel (created or truncated) and flushes it; errno on failure.
bool Kopieren(const fs::path& quelle, const fs::path& ziel) {
  int ein = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC);
  if (ein < 0) return false;
  int aus = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (aus < 0) {
    int e = errno;
    ::close(ein);
    errno = e;
    return false;
  }
  bool gut = Übertragen(ein, aus) && ::fsync(aus) == 0;
  int e = errno;
  ::close(ein);
  if (::close(aus) != 0 && gut) {
    gut = false;
    e = errno;
  }
  errno = e;
  return gut;
}

// Writes the whole open file quelle over ziel in place. The space is reserved first, so that
// a full disk is noticed before the old contents are touched.
std::optional<SchreibFehler> AnOrtSchreiben(int quelle, const fs::path& ziel) {
  const off_t grösse = ::lseek(quelle, 0, SEEK_END);
  if (grösse < 0) return Bericht(errno);
  int aus = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC);
  if (aus < 0) return Bericht(errno);
  if (grösse > 0) {
    const int r = ::posix_fallocate(aus, 0, grösse);
    if (r != 0 && r != EOPNOTSUPP && r != EINVAL && r != ENOSYS) {
      ::close(aus);
      return Bericht(r);
    }
  }
  if (!Übertragen(quelle, aus) || ::ftruncate(aus, grösse) != 0 || ::fsync(aus) != 0) {
    int e = errno;
    ::close(aus);
    return Bericht(e);
  }
  if (::close(aus) != 0) return Bericht(errno);
  return std::nullopt;
}

void OrdnerSichern(const fs::path& ordner) {
  int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot: the rename is done either way
  ::close(fd);
}

fs::path Ordner(const fs::path& datei) {
  fs::path o = datei.parent_path();
  return o.empty() ? fs::path(".") : o;
}

// Follows symbolic links to the file they finally name, which need not exist (a dangling
// link is written through, not replaced). An error number when the links do not end.
int Auflösen(fs::path& p) {
  for (int schritt = 0; schritt < 40; ++schritt) {
    struct stat s {};
    if (::lstat(p.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return 0;
    std::error_code ec;
    const fs::path nach = fs::read_symlink(p, ec);
    if (ec) return ec.value();
    p = nach.is_absolute() ? nach : p.parent_path() / nach;
  }
  return ELOOP;
}

}  // namespace

std::string KurzerDateiname(const std::string& pfad) {
  const fs::path p(pfad);
  std::string name = p.filename().string();
  long höchstens = ::pathconf(Ordner(p).c_str(), _PC_NAME_MAX);
  if (höchstens <= 0) höchstens = NAME_MAX;
  if (name.size() <= static_cast<std::size_t>(höchstens)) return pfad;
  const std::size_t punkt = name.rfind('.');
  std::string endung;
  if (punkt != std::string::npos && punkt > 0 && name.size() - punkt <= 16 &&
      name.size() - punkt < static_cast<std::size_t>(höchstens))
    endung = name.substr(punkt);
  std::size_t schnitt = static_cast<std::size_t>(höchstens) - endung.size();
  while (schnitt > 0 && (static_cast<unsigned char>(name[schnitt]) & 0xC0) == 0x80) --schnitt;
  name = name.substr(0, schnitt) + endung;
  return (p.parent_path() / name).string();
}

ErsatzDatei::ErsatzDatei(const std::string& ziel, const std::string& sicherung)
    : sicherung_(sicherung.empty() ? sicherung : KurzerDateiname(sicherung)) {
  fs::path z(ziel);
  if (int e = Auflösen(z)) {
    fehler_ = Bericht(e);
    return;
  }
  ziel_ = z.string();

  struct stat alt {};
  const bool zielDa = ::stat(z.c_str(), &alt) == 0;
  if (zielDa) {
    if (S_ISDIR(alt.st_mode)) {
      fehler_ = Bericht(EISDIR);
      return;
    }
    if (!S_ISREG(alt.st_mode)) {
      fehler_ = Bericht(EINVAL);
      return;
    }
    // Write-protected: refused as opening it for writing would be, also for root.
    if ((alt.st_mode & 0222) == 0) {
      fehler_ = Bericht(EACCES);
      return;
    }
    if (::access(z.c_str(), W_OK) != 0) {
      fehler_ = Bericht(errno);
      return;
    }
  }

  fs::path temp;
  fd_ = NeueDatei(Ordner(z), temp);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM) && zielDa && sicherung_.empty()) {
    // A writable file in a folder that is not: complete the contents elsewhere first.
    std::error_code ec;
    const fs::path anderswo = fs::temp_directory_path(ec);
    if (!ec) {
      fd_ = NeueDatei(anderswo, temp);
      anOrt_ = fd_ >= 0;
    }
    if (fd_ < 0) errno = EACCES;
  }
  if (fd_ < 0) {
    fehler_ = Bericht(errno);
    return;
  }
  temp_ = temp.string();
  if (zielDa && !anOrt_) ::fchmod(fd_, alt.st_mode & 07777);  // best effort, like an editor in place
}

ErsatzDatei::~ErsatzDatei() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ErsatzDatei::Gescheitert(int nummer) {
  fehler_ = Bericht(nummer);
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  temp_.clear();
  return false;
}

bool ErsatzDatei::Schreiben(std::string_view teil) {
  if (fehler_ || fertig_) return false;
  if (!AllesSchreiben(fd_, teil.data(), teil.size())) return Gescheitert(errno);
  return true;
}

bool ErsatzDatei::Überschreiben(std::uint64_t position, std::string_view teil) {
  if (fehler_ || fertig_) return false;
  while (!teil.empty()) {
    const ssize_t n = ::pwrite(fd_, teil.data(), teil.size(), static_cast<off_t>(position));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Gescheitert(errno);
    teil.remove_prefix(static_cast<std::size_t>(n));
    position += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::optional<SchreibFehler> ErsatzDatei::Abschliessen() {
  if (fehler_) return fehler_;
  if (fertig_) return std::nullopt;
  auto scheitern = [this](int e) {
    fehler_ = Bericht(e);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    temp_.clear();
    return fehler_;
  };
  if (::fsync(fd_) != 0) return scheitern(errno);

  if (anOrt_) {
    if (std::optional<SchreibFehler> f = AnOrtSchreiben(fd_, ziel_)) return scheitern(f->nummer);
  } else {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return scheitern(errno);
    struct stat s {};
    if (!sicherung_.empty() && ::stat(ziel_.c_str(), &s) == 0) {
      // The previous version under a fixed name in the backup's folder, then over the backup.
      const fs::path zwischen = Ordner(fs::path(sicherung_)) / "$$$KORVALIN.TMP";
      ::unlink(zwischen.c_str());
      bool gut = ::link(ziel_.c_str(), zwischen.c_str()) == 0 || Kopieren(ziel_, zwischen);
      if (gut && ::rename(zwischen.c_str(), sicherung_.c_str()) != 0) gut = false;
      if (!gut) {
        int e = errno;
        ::unlink(zwischen.c_str());
        return scheitern(e);
      }
      ::unlink(zwischen.c_str());  // left over only when the backup already was this very file
    }
    if (::rename(temp_.c_str(), ziel_.c_str()) != 0) return scheitern(errno);
    temp_.clear();
    OrdnerSichern(Ordner(fs::path(ziel_)));
  }
  fertig_ = true;
  return std::nullopt;
}

std::optional<SchreibFehler> DateiErsetzen(const std::string& ziel, std::string_view inhalt,
                                           const std::string& sicherung) {
  ErsatzDatei datei(ziel, sicherung);
  datei.Schreiben(inhalt);
  return datei.Abschliessen();
}

}  // namespace base
