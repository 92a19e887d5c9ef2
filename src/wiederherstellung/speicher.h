#pragma once
// The store of recovery copies: while a document has unsaved changes, a copy of it lies in the
// folder of the running program's session. A session is a folder with a lock file that holds
// the program's process id and stays locked while the program runs; the kernel frees the lock
// however the program ends, so a session whose lock is free was left by a run that did not end
// cleanly (a crash, a kill, a power cut), while a locked one belongs to a program still running.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/komposition.h"

namespace wiederherstellung {

// $XDG_STATE_HOME/Korvalin/recovery, or ~/.local/state/Korvalin/recovery when XDG_STATE_HOME is
// not an absolute path; empty when there is no home folder either.
std::filesystem::path StandardOrdner();

// What a copy tells of its document.
struct Kopie {
  std::filesystem::path datei;  // the copy itself
  std::string pfad;             // the document's own file; empty for an untitled composition
  int slot = 0;                 // the document's slot when the copy was written
  std::int64_t zeit = 0;        // when the copy was written, seconds since 1970 (UTC)
};

// The bytes of a copy: the composition as version 2.6 writes it (no saver's name), then the
// document's own options block (the "E" records its window draws and plays with, made by
// options::OptionenBlockSchreiben; none when empty), then a comment record with the document's
// path, its slot and the time. Every composition reader reads it as the composition with its
// options; the comment is ignored there. Reads no program-wide state: it may run on any thread.
std::string KopieInhalt(const model::Komposition& k, const std::string& pfad, int slot, std::int64_t zeit,
                        std::string_view optionen = {});
// The description in a copy's bytes (datei left empty); nullopt when they hold none.
std::optional<Kopie> KopieLesen(std::string_view inhalt);

// An exclusive lock on a session's lock file, held while the object lives.
class Sperre {
 public:
  Sperre() = default;
  explicit Sperre(int fd) : fd_(fd) {}
  ~Sperre();
  Sperre(Sperre&& andere) noexcept;
  Sperre& operator=(Sperre&& andere) noexcept;
  bool Gehalten() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The running program's session: <ordner>/sitzung-XXXXXX with the lock file "lock". A copy per
// document slot, "<slot>.kvl".
class Sitzung {
 public:
  // Makes the folder and takes its lock; nullptr with the reason in fehler when that fails.
  static std::unique_ptr<Sitzung> Anlegen(const std::filesystem::path& ordner, std::string& fehler);
  // Lets the lock go; the folder goes too when no copy is left in it.
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  const std::filesystem::path& Ordner() const { return ordner_; }
  std::filesystem::path KopiePfad(int slot) const;

 private:
  Sitzung(std::filesystem::path ordner, Sperre sperre) : ordner_(std::move(ordner)), sperre_(std::move(sperre)) {}
  std::filesystem::path ordner_;
  Sperre sperre_;
};

// A session that no running program holds. This object holds its lock while it lives, so that
// a second program starting at the same time does not offer the same copies.
struct VerwaisteSitzung {
  std::filesystem::path ordner;
  long pid = 0;               // from the lock file; 0 when it cannot be read
  std::vector<Kopie> kopien;  // the readable copies, oldest first
  Sperre sperre;
};

// The sessions in ordner that no running program holds. On the way, sessions that hold no
// composition file at all are removed: there is nothing in them to lose.
std::vector<VerwaisteSitzung> VerwaisteSitzungen(const std::filesystem::path& ordner);

// Removes a copy (restored, or given up by the person); false when it could not be removed.
bool KopieEntfernen(const std::filesystem::path& datei);
// Removes the session's folder when no composition file is left in it.
void Aufräumen(const std::filesystem::path& sitzung);

}  // namespace wiederherstellung
