#pragma once
// The start-up check of the notation font: installed means loaded from the font file shipped
// with the program into the application's font database; the version is read from the font's
// own data.

#include <cstddef>
#include <functional>
#include <string>

namespace render {

// What the check needs of the platform; tests replace it.
struct SchriftUmgebung {
  // Whether the face "Korvalin_v4" is available.
  std::function<bool()> Installiert;
  // Loads a font file; false when that failed.
  std::function<bool(const std::string& datei)> Installieren;
  // The first `höchstens` bytes of the installed face's font data.
  std::function<std::string(std::size_t höchstens)> Daten;
};

// Qt's font database: installing is QFontDatabase::addApplicationFont; the data are read from
// the file installed, or from the face's name table when the face came from the system.
SchriftUmgebung QtSchriftUmgebung();

enum class SchriftVersion { Richtig, Falsch, KeineVersion };
// "OK" under "CheckFontVersion"/version in the settings gives Richtig without reading. Otherwise
// of the first 64000 bytes only V, e, r, s, i, o, n, digits and "." are kept; the first
// "Version" must be followed by `version`. KeineVersion when the data hold no "Version".
SchriftVersion SchriftVersionPrüfen(SchriftUmgebung& umgebung, const std::string& version);
bool CheckKorvalinFontVersion(SchriftUmgebung& umgebung, const std::string& version);

// The start-up check. Shows text 229 when an old version is installed and installs the file
// again; text 230 when that fails; text 227 when the font cannot be installed at all (after three
// attempts at most). False: the program must end now.
bool CheckKorvalinFont(SchriftUmgebung& umgebung, const std::string& fontDatei, const std::string& programmTitel);

// The notation font shipped with the program: <datenOrdner>/fonts/Korvalin_v4.ttf when it
// exists, otherwise the one of the build tree; "" when neither exists.
std::string KorvalinSchriftDatei(const std::string& datenOrdner);

}  // namespace render
