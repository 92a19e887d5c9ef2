/*
 * Formats the version, finds the last match of a substring, tests command-line options without
 * regard to case, and finds the per-user data folder from the environment. Each helper except
 * VersionText logs its call first.
 */
#include "base/divers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/log.h"

namespace base {

std::string VersionText(Version v) {
  std::string s = std::to_string(v.major) + "." + std::to_string(v.minor);
  if (v.revision != 0) s += "." + std::to_string(v.revision);
  return s;
}

int16_t LastPos(std::string_view text, std::string_view find) {
  LogAufruf("LastPos", text, find);
  if (find.empty()) return 0;
  std::size_t letzte = std::string_view::npos;
  std::size_t p = text.find(find);
  while (p != std::string_view::npos) {
    letzte = p;
    // Searching again from p + 1 counts overlapping matches: "aaa" with "aa" matches at 0 and 1,
    // so the result is 2.
    p = text.find(find, p + 1);
  }
  if (letzte == std::string_view::npos) return 0;
  // The 0-based index becomes 1-based and is capped at INT16_MAX so that the int16_t cannot
  // overflow.
  return static_cast<int16_t>(std::min<std::size_t>(letzte + 1, INT16_MAX));
}

bool CheckArgument(std::string_view kommandozeile, std::string_view option) {
  LogAufruf("CheckArgument", kommandozeile, option);
  auto klein = [](std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
  };
  return klein(kommandozeile).find(klein(option)) != std::string::npos;
}

std::string GetArgumentFileName(std::string_view kommandozeile) {
  LogAufruf("GetArgumentFileName", kommandozeile);
  if (!kommandozeile.empty() && kommandozeile.front() == '-') return {};
  return std::string(kommandozeile);
}

std::string GetFolderPath(int32_t folder, bool create, bool verify) {
  LogAufruf("GetFolderPath", folder, create, verify);
  if (folder != 26) return {};
  std::filesystem::path pfad;
  // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME/.local/share is used,
  // and with neither the result is empty.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    pfad = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    pfad = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  std::error_code fehler;
  if (create) std::filesystem::create_directories(pfad, fehler);
  // Errors from create_directories are ignored; only verify turns a missing folder into an empty
  // result.
  if (verify && !std::filesystem::is_directory(pfad, fehler)) return {};
  return pfad.string();
}

}  // namespace base
