#pragma once
// The trace log: one line per procedure call when the program runs with "-debug=on".

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/zahlen.h"

namespace base {

// Program-wide debug flag; only start-up sets it.
extern bool debugModus;

// Where the trace log is written ("korvalin-debug.txt" next to the program, or the state folder).
void SetzeLogDatei(const std::filesystem::path& datei);
const std::filesystem::path& LogDatei();

// Appends "<date> <time> <text>" to the log (opened, written and closed per call).
void WriteLog(std::string_view text, bool nurImDebugModus = true);

// Text form of one argument of a call entry. Records are passed as their parameter name.
inline std::string LogArgument(std::string_view s) { return std::string(s); }
inline std::string LogArgument(const std::string& s) { return s; }
inline std::string LogArgument(const char* s) { return s; }
inline std::string LogArgument(char c) { return std::string(1, c); }
inline std::string LogArgument(bool b) { return b ? "True" : "False"; }
template <typename T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) std::string LogArgument(T v) {
  return ZahlText(v);
}

// Call entry "Name(a, b)" or "Name()". Formats nothing unless the log is on.
template <typename... Args>
void LogAufruf(std::string_view name, const Args&... args) {
  if (!debugModus) return;
  std::string text(name);
  text += '(';
  bool erstes = true;
  ((text += (erstes ? "" : ", "), text += LogArgument(args), erstes = false), ...);
  text += ')';
  WriteLog(text);
}

// Function result marker: the bare procedure name.
inline void LogErgebnis(std::string_view name) {
  if (debugModus) WriteLog(name);
}

// Date and time as the log writes them ("13.12.2026 00:50:45").
std::string DatumText();
std::string ZeitText();

}  // namespace base
