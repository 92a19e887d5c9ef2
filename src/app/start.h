#pragma once
// The headless part of start-up: command line, trace log, texts, settings and language.

#include <string>
#include <vector>

#include "app/edition.h"

namespace app {

// The command line as one text, the arguments joined by blanks (what the start-up rules see).
std::string Kommandozeile(const std::vector<std::string>& argumente);

struct Startdaten {
  bool debug = false;
  bool embedding = false;
  std::string dateiName;  // the file to open, unquoted; empty when none
};

// Steps of the start procedure that need no window: debug flag and start marker, texts,
// settings check (which may ask for the language through the Oberfläche), the options stored
// at the last exit (defaults when there are none).
// The settings store and the log path must be installed before.
Startdaten ProgrammStart(const std::string& kommandozeile);

}  // namespace app
