#include "app/kommandozeile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "options/optionen.h"
#include "platform/qt_einstellungen.h"
#include "texts/sprachwahl.h"
#include "texts/texte.h"

namespace app {

namespace {

void Hilfe(const Edition& edition, const std::vector<KommandozeilenBefehl>& befehle) {
  std::printf(
      "Aufruf: %s [-debug=on] [DATEI.kvl]\n"
      "        %s --help\n",
      edition.name, edition.name);
  for (const KommandozeilenBefehl& b : befehle) std::printf("        %s %s\n", edition.name, b.aufruf.c_str());
  std::printf(
      "\n"
      "  --help                 diese Hilfe\n");
  for (const KommandozeilenBefehl& b : befehle) std::printf("%s", b.beschreibung.c_str());
}

// The interface language the settings store holds, read without asking or writing anything:
// this version's, else the newest older version's; German when none is stored.
int GespeicherteSprache() {
  const platform::QtEinstellungsSpeicher speicher;
  std::vector<std::string> namen = {base::VersionierterAnwendungsname()};
  for (auto name = texts::aeltereAnwendungen.rbegin(); name != texts::aeltereAnwendungen.rend(); ++name) {
    namen.emplace_back(*name);
  }
  for (const std::string& name : namen) {
    const std::optional<std::string> wert = speicher.Lesen(name, "Sprache", "Sprache");
    if (wert && !wert->empty()) return *wert == "D" ? texts::Deutsch : texts::Französisch;
  }
  return texts::Deutsch;
}

}  // namespace

base::Antwort Konsole::Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                               const std::string& titel) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return StilleOberfläche::Meldung(text, knöpfe, symbol, titel);
}

bool DokumentLesen(dokument::Dokument& d, const std::string& ein) {
  texts::sprache = GespeicherteSprache();
  layout::LeserVerbinden();
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
  dokument::Init(d);
  d.slot = 1;
  d.status.frei = false;
  d.optionen = options::aktuelleOptionen;
  return files::KompositionLesenAusDatei(d, ein, false) == files::LeseErgebnis::Gelesen;
}

int KommandozeileAusführen(int argc, char** argv, const Edition& edition,
                           const std::vector<KommandozeilenBefehl>& befehle) {
  std::string befehl = argc > 1 ? argv[1] : "";
  if (befehl == "--help") {
    Hilfe(edition, befehle);
    return 0;
  }
  for (const KommandozeilenBefehl& b : befehle)
    if (befehl == b.name) return b.ausführen(argc, argv, edition);
  std::fprintf(stderr, "Unbekannte Option '%s'. '--help' zeigt die Optionen.\n", befehl.c_str());
  return 2;
}

}  // namespace app
