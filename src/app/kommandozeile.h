#pragma once
// Work on compositions from the command line, without a window or a display: "--help" in every
// program, and the commands a program registers ("korvalin --convert IN OUT",
// "korvalin --export IN OUT [--zoom P]", "korvalin --stats IN").

#include <functional>
#include <string>
#include <vector>

#include "app/edition.h"
#include "base/oberflaeche.h"

namespace dokument {
struct Dokument;
}

namespace app {

struct KommandozeilenBefehl {
  std::string name;          // "--convert"
  std::string aufruf;        // the usage line after the program's name: "--convert EIN.kvl AUS.kvl"
  std::string beschreibung;  // the lines of --help that explain it
  // Runs with the whole argv; returns the exit status.
  std::function<int(int argc, char** argv, const Edition& edition)> ausführen;
};

// Whether argv asks for work without a window: some argument is an option "--...", wherever it
// stands ("korvalin demo.kvl --stats").
bool IstKommandozeile(int argc, char** argv);

// Runs the "--..." options of argv; returns the process exit status: 0 done, 1 the output could
// not be written, 2 bad arguments or an input that cannot be read. The options may come in any
// order: the command is looked for among all arguments, and the command sees its arguments in
// the order "--command, the other arguments as given, --zoom P".
int KommandozeileAusführen(int argc, char** argv, const Edition& edition,
                           const std::vector<KommandozeilenBefehl>& befehle = {});

// Replaces this process by the program `name` of the same installation (next to this one, or in
// ../libexec/korvalin/ of an installed tree) with the same arguments. Returns only when that
// fails, with the exit status 1 after a line on standard error.
int ProgrammErsetzen(const char* name, char** argv);

// "Korvalin 2.6 (Editor)".
std::string VersionsText(const Edition& edition);

// Qt's messages on standard error: the notes Qt gives about its environment (no runtime folder,
// a platform that cannot do something) are dropped; a window system that cannot be reached
// ends the program with one line and status 1 instead of an abort. `fenster` tells whether the
// program wanted a window.
void QtMeldungenFiltern(const Edition& edition, bool fenster);

// Messages of the core go to standard error; questions get their first button's answer. Installed
// for its lifetime.
class Konsole final : public base::StilleOberfläche {
 public:
  Konsole() { base::SetzeOberfläche(this); }
  ~Konsole() override { base::SetzeOberfläche(nullptr); }
  Konsole(const Konsole&) = delete;
  Konsole& operator=(const Konsole&) = delete;
  base::Antwort Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                        const std::string& titel) override;
};

// File Open of ein into d with the default options, in the language of the settings, with the
// same call points as File Open in a window (layout of line 0, the page size rule); false when
// it cannot be read (the message is on standard error).
bool DokumentLesen(dokument::Dokument& d, const std::string& ein);

// The two halves of DokumentLesen: the language from the settings (Qt's settings store), and
// the reading, which touches nothing of Qt and may run on a thread of its own while Qt starts.
void SpracheDerEinstellungen();
bool DokumentLesenOhneEinstellungen(dokument::Dokument& d, const std::string& ein);

}  // namespace app
