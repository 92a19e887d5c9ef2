#include "app/start.h"

#include <filesystem>
#include <system_error>

#include "base/divers.h"
#include "base/log.h"
#include "options/optionen.h"
#include "texts/sprachwahl.h"
#include "texts/texte.h"

namespace app {

std::string Kommandozeile(const std::vector<std::string>& argumente) {
  std::string zeile;
  for (const auto& a : argumente) {
    if (!zeile.empty()) zeile += ' ';
    zeile += a;
  }
  return zeile;
}

Startdaten ProgrammStart(const std::string& kommandozeile) {
  Startdaten daten;
  base::debugModus = base::CheckArgument(kommandozeile, "-debug=on");
  daten.debug = base::debugModus;
  base::WriteLog("Korvalin-Start");
  base::LogAufruf("Main");
  texts::InitTexte();
  texts::CheckSettings();
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
  // The options stored at the last exit come back (defaults when none were stored).
  options::ReadOptionen(options::aktuelleOptionen);
  daten.embedding = base::CheckArgument(kommandozeile, "-Embedding");
  if (!daten.embedding) {
    std::string name = base::GetArgumentFileName(kommandozeile);
    // Shells and desktop files pass the name bare; quotes are removed only when present.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    // The window shows and saves under the full path: a recovery copy or a recent-files entry
    // must still name this file when the program later starts in another folder.
    std::error_code fehler;
    if (!name.empty()) {
      if (auto voll = std::filesystem::absolute(name, fehler); !fehler) name = voll.lexically_normal().string();
    }
    daten.dateiName = name;
  }
  return daten;
}

}  // namespace app
