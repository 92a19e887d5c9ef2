/*
 * Appends time-stamped lines to the trace log, converted to Windows-1252 with CR LF endings, and
 * opens the file anew for each line. Lines marked debug-only are dropped unless debugModus is set.
 */
#include "base/log.h"

#include <ctime>
#include <fstream>

#include "base/cp1252.h"

namespace base {

bool debugModus = false;

namespace {
std::filesystem::path& logPfad() {
  // Held in a function-local static, so it is initialised on first use, even from another file's
  // static initialisers.
  static std::filesystem::path pfad = "korvalin-debug.txt";
  return pfad;
}

std::string Zeitformat(const char* format) {
  std::time_t jetzt = std::time(nullptr);
  std::tm lokal{};
  // localtime_r fills the local tm instead of shared static storage.
  localtime_r(&jetzt, &lokal);
  char puffer[64];
  std::size_t n = std::strftime(puffer, sizeof puffer, format, &lokal);
  return std::string(puffer, n);
}
}  // namespace

void SetzeLogDatei(const std::filesystem::path& datei) { logPfad() = datei; }
const std::filesystem::path& LogDatei() { return logPfad(); }

std::string DatumText() { return Zeitformat("%d.%m.%Y"); }
std::string ZeitText() { return Zeitformat("%H:%M:%S"); }

void WriteLog(std::string_view text, bool nurImDebugModus) {
  if (!debugModus && nurImDebugModus) return;
  std::ofstream datei(logPfad(), std::ios::binary | std::ios::app);
  if (!datei) return;  // a log that cannot be written must not stop the program
  datei << DatumText() << ' ' << ZeitText() << ' ' << Utf8ZuCp1252(text) << "\r\n";
}

}  // namespace base
