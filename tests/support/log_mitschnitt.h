#pragma once
// Switches the trace log on into a temporary file for a test and reads its entries back.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"

namespace testsupport {

class LogMitschnitt {
 public:
  explicit LogMitschnitt(const std::string& name)
      : pfad_(std::filesystem::temp_directory_path() /
              ("korvalin-" + name + "-log-" + std::to_string(::getpid()) + ".txt")),
        alterPfad_(base::LogDatei()) {
    std::filesystem::remove(pfad_);
    base::SetzeLogDatei(pfad_);
    base::debugModus = true;
  }
  ~LogMitschnitt() {
    base::debugModus = false;
    base::SetzeLogDatei(alterPfad_);
    std::filesystem::remove(pfad_);
  }
  LogMitschnitt(const LogMitschnitt&) = delete;
  LogMitschnitt& operator=(const LogMitschnitt&) = delete;

  // The log file (written only once there is an entry).
  const std::filesystem::path& Pfad() const { return pfad_; }

  // Starts the log afresh.
  void Leeren() const { std::filesystem::remove(pfad_); }

  // Entry texts without date and time.
  std::vector<std::string> Einträge() const {
    std::ifstream datei(pfad_, std::ios::binary);
    std::vector<std::string> einträge;
    std::string zeile;
    while (std::getline(datei, zeile)) {
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      einträge.push_back(zeile.size() > 20 ? zeile.substr(20) : std::string());
    }
    return einträge;
  }

 private:
  std::filesystem::path pfad_, alterPfad_;
};

}  // namespace testsupport
