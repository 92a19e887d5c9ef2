#pragma once
// Replacing a file so that a failure at any point leaves the old file whole.

#include <optional>
#include <string>
#include <string_view>

namespace base {

struct SchreibFehler {
  int nummer = 0;  // errno
  std::string beschreibung;
};

// Writes inhalt to a new file in ziel's folder, flushes it to disk and renames it over ziel.
// With a backup name, the previous ziel (when there is one) becomes that backup first, by a
// second rename in the backup's folder, so an old backup is replaced only by a complete one.
// Nothing is changed when the new contents cannot be written. A symbolic link is written
// through to the file it names; an existing file keeps its permissions.
std::optional<SchreibFehler> DateiErsetzen(const std::string& ziel, std::string_view inhalt,
                                           const std::string& sicherung = {});

}  // namespace base
