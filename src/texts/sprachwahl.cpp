/*
 * Runs at start-up to point settings reads and writes at this version's name, to take over the
 * language of an older version on a first run, and to store the language as "D" or "F". The same
 * storage is written again when a language command switches the interface.
 */
#include "texts/sprachwahl.h"

#include <optional>
#include <string>

#include "base/einstellungen.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace texts {

namespace {

// Any value other than Deutsch is stored as "F".
const char* SprachKürzel(int s) { return s == Deutsch ? "D" : "F"; }
// Any stored value other than "D" reads as French.
int SpracheAusKürzel(const std::string& wert) { return wert == "D" ? Deutsch : Französisch; }

}  // namespace

void CheckSettings() {
  base::LogAufruf("CheckSettings");
  base::leseAnwendung = base::schreibAnwendung = base::VersionierterAnwendungsname();

  // An empty stored language marks this version's first run.
  if (base::MyGetSetting("Sprache", "Sprache", "").empty()) {
    // First run of this version: the newest older version with a language wins.
    for (auto name = aeltereAnwendungen.rbegin(); name != aeltereAnwendungen.rend(); ++name) {
      // Reads directly under the older application's name, not through leseAnwendung.
      std::optional<std::string> alt = base::einstellungsSpeicher().Lesen(*name, "Sprache", "Sprache");
      if (!alt || alt->empty()) continue;
      sprache = SpracheAusKürzel(*alt);
      base::MySaveSetting("Sprache", "Sprache", SprachKürzel(sprache));
      // Yes changes only where settings are read from. Writes still go to this version's name.
      if (Meldung(488, base::Knöpfe::JaNein) == base::Antwort::Ja) base::leseAnwendung = *name;
      break;
    }
  }

  // Read again so that a language taken over above and one stored earlier both go through the same
  // branch.
  std::string wert = base::MyGetSetting("Sprache", "Sprache", "");
  if (!wert.empty()) {
    sprache = SpracheAusKürzel(wert);
  } else {
    // Any answer other than German becomes French.
    sprache = base::oberfläche().SpracheWählen() == Deutsch ? Deutsch : Französisch;
    base::MySaveSetting("Sprache", "Sprache", SprachKürzel(sprache));
  }
}

bool SpracheUmschalten(int neueSprache, const std::function<void()>& fensterTexte) {
  // Any value other than 0 is treated as French.
  neueSprache = neueSprache == Deutsch ? Deutsch : Französisch;
  base::LogAufruf(neueSprache == Deutsch ? "mnuExtrasSpracheD_Click" : "mnuExtrasSpracheF_Click");
  if (neueSprache == sprache) return false;
  sprache = neueSprache;
  // The table is refilled before fensterTexte runs, so the window parts read the new language.
  SetTexte();
  if (fensterTexte) fensterTexte();
  base::MySaveSetting("Sprache", "Sprache", SprachKürzel(sprache));
  return true;
}

}  // namespace texts
