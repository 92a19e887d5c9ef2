#pragma once
// Replacing a file so that a failure at any point leaves the old file whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct SchreibFehler {
  int nummer = 0;  // errno
  std::string beschreibung;
};

// A file that replaces ziel only once it is complete. The contents go to a new file in ziel's
// folder; Abschliessen flushes it to disk and renames it over ziel. With a backup name, the
// previous ziel (when there is one) becomes that backup first, by a second rename in the
// backup's folder, so an old backup is replaced only by a complete one.
//
// Refused with nothing changed (the error in Fehler()): a folder (EISDIR), something that is not
// a regular file (EINVAL: a FIFO, a device), a write-protected file (EACCES: no write permission
// for us, or no write bit at all, like the read-only attribute even an administrator respects).
// A symbolic link is written through to the file it names, also when that file does not exist
// yet; an existing file keeps its permissions. When ziel's folder is not writable but ziel is,
// the new contents are completed in the temporary folder and then written into ziel in place
// (space reserved first, so a full disk leaves the old contents). A backup name longer than its
// folder allows is shortened before its extension (KurzerDateiname).
class ErsatzDatei {
 public:
  explicit ErsatzDatei(const std::string& ziel, const std::string& sicherung = {});
  ~ErsatzDatei();  // an unfinished file is removed; ziel stays as it was
  ErsatzDatei(const ErsatzDatei&) = delete;
  ErsatzDatei& operator=(const ErsatzDatei&) = delete;

  // Appends to the new contents; false after the first error, and every later call does nothing.
  bool Schreiben(std::string_view teil);
  // Writes over bytes already written, from `position` on (a header whose sizes are known only
  // at the end); the same error handling as Schreiben.
  bool Überschreiben(std::uint64_t position, std::string_view teil);
  // The new file, open for reading and writing, for a library that writes (and seeks) through a
  // descriptor of its own; it must leave it open. -1 after an error.
  int Deskriptor() const { return fd_; }
  // Completes the file and puts it in ziel's place; nullopt when ziel now holds every byte
  // written. Without it (or after an error) ziel and the backup are untouched.
  std::optional<SchreibFehler> Abschliessen();
  const std::optional<SchreibFehler>& Fehler() const { return fehler_; }

 private:
  std::string ziel_, sicherung_, temp_;
  int fd_ = -1;
  bool anOrt_ = false;  // ziel's folder is not writable: temp_ is elsewhere, ziel written in place
  bool fertig_ = false;
  bool Gescheitert(int nummer);
  std::optional<SchreibFehler> fehler_;
};

// The whole contents at once, through ErsatzDatei.
std::optional<SchreibFehler> DateiErsetzen(const std::string& ziel, std::string_view inhalt,
                                           const std::string& sicherung = {});

// The path with its file name cut (before an extension of up to 16 bytes, on a UTF-8 character
// boundary) to what its folder allows (NAME_MAX, usually 255 bytes); unchanged when it fits.
std::string KurzerDateiname(const std::string& pfad);

}  // namespace base
