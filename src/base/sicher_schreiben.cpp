#include "base/sicher_schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace base {

namespace {

namespace fs = std::filesystem;

SchreibFehler Fehler(int nummer) { return {nummer, std::strerror(nummer)}; }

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

// A new, empty file next to the others in ordner, opened for writing; -1 and errno on failure.
int NeueDatei(const fs::path& ordner, fs::path& name) {
  static unsigned zähler = 0;
  for (int versuch = 0; versuch < 100; ++versuch) {
    char teil[64];
    std::snprintf(teil, sizeof teil, ".korvalin-%ld-%u-%lx.tmp", static_cast<long>(::getpid()), ++zähler,
                  static_cast<unsigned long>(std::time(nullptr)));
    name = ordner / teil;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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
  char puffer[1 << 16];
  bool gut = true;
  for (;;) {
    ssize_t n = ::read(ein, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      gut = n == 0;
      break;
    }
    if (!AllesSchreiben(aus, puffer, static_cast<std::size_t>(n))) {
      gut = false;
      break;
    }
  }
  if (gut && ::fsync(aus) != 0) gut = false;
  int e = errno;
  ::close(ein);
  if (::close(aus) != 0 && gut) {
    gut = false;
    e = errno;
  }
  errno = e;
  return gut;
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

}  // namespace

std::optional<SchreibFehler> DateiErsetzen(const std::string& zielText, std::string_view inhalt,
                                           const std::string& sicherung) {
  fs::path ziel(zielText);
  std::error_code ec;
  if (fs::is_symlink(ziel, ec)) {
    fs::path echt = fs::canonical(ziel, ec);
    if (!ec) ziel = echt;
  }
  const fs::path ordner = Ordner(ziel);

  struct stat alt {};
  const bool zielDa = ::stat(ziel.c_str(), &alt) == 0;
  if (zielDa && S_ISDIR(alt.st_mode)) return Fehler(EISDIR);

  fs::path temp;
  int fd = NeueDatei(ordner, temp);
  if (fd < 0) return Fehler(errno);
  if (!AllesSchreiben(fd, inhalt.data(), inhalt.size()) || ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fehler(e);
  }
  if (zielDa) ::fchmod(fd, alt.st_mode & 07777);  // best effort, like an editor that rewrites in place
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return Fehler(e);
  }

  if (!sicherung.empty() && zielDa) {
    // The previous version under a fixed name in the backup's folder, then over the backup.
    const fs::path zwischen = Ordner(fs::path(sicherung)) / "$$$KORVALIN.TMP";
    ::unlink(zwischen.c_str());
    bool gut = ::link(ziel.c_str(), zwischen.c_str()) == 0 || Kopieren(ziel, zwischen);
    if (gut && ::rename(zwischen.c_str(), sicherung.c_str()) != 0) gut = false;
    if (!gut) {
      int e = errno;
      ::unlink(zwischen.c_str());
      ::unlink(temp.c_str());
      return Fehler(e);
    }
    ::unlink(zwischen.c_str());  // left over only when the backup already was this very file
  }

  if (::rename(temp.c_str(), ziel.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return Fehler(e);
  }
  OrdnerSichern(ordner);
  return std::nullopt;
}

}  // namespace base
