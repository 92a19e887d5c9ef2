/*
 * Sorts command-line arguments and sends them to the registered commands. Also answers --help and
 * --version. Reads documents for a command the way File Open does, with the interface language
 * taken from the settings store. The Konsole routes the core's messages to standard error.
 * QtMeldungenFiltern keeps the edition and the window flag in file-scope state, which the
 * installed Qt handler reads afterwards.
 */
#include "app/kommandozeile.h"

#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/divers.h"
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
      "        %s --help | --version\n",
      edition.name, edition.name);
  for (const KommandozeilenBefehl& b : befehle) std::printf("        %s %s\n", edition.name, b.aufruf.c_str());
  std::printf(
      "\n"
      "  --help                 diese Hilfe\n"
      "  --version              Programm, Ausgabe und Version\n");
  for (const KommandozeilenBefehl& b : befehle) std::printf("%s", b.beschreibung.c_str());
}

// The interface language the settings store holds, read without asking or writing anything:
// this version's, else the newest older version's; German when none is stored.
int GespeicherteSprache() {
  const platform::QtEinstellungsSpeicher speicher;
  // The current versioned name is looked at first, then the older names in reverse order, newest
  // first; the first non-empty value wins, and any value other than "D" selects French.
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

// Prints the text so it is seen on the terminal, then leaves the answer to the silent base class.
base::Antwort Konsole::Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                               const std::string& titel) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return StilleOberfläche::Meldung(text, knöpfe, symbol, titel);
}

bool DokumentLesen(dokument::Dokument& d, const std::string& ein) {
  // The language is set before reading, so messages raised while reading come out in it.
  texts::sprache = GespeicherteSprache();
  return DokumentLesenOhneEinstellungen(d, ein);
}

void SpracheDerEinstellungen() { texts::sprache = GespeicherteSprache(); }

bool DokumentLesenOhneEinstellungen(dokument::Dokument& d, const std::string& ein) {
  layout::LeserVerbinden();
  // Options go back to their defaults before the document is initialised and takes a copy of them,
  // so nothing from an earlier document carries over; slot 1 with frei false marks the document as
  // in use.
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
  dokument::Init(d);
  d.slot = 1;
  d.status.frei = false;
  d.optionen = options::aktuelleOptionen;
  // Only a complete read counts; every other read result gives false.
  return files::KompositionLesenAusDatei(d, ein, false) == files::LeseErgebnis::Gelesen;
}

bool IstKommandozeile(int argc, char** argv) {
  // Only a double dash counts, so "-debug=on" or "-Embedding" alone keep the window program.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--", 2) == 0) return true;
  return false;
}

int ProgrammErsetzen(const char* name, char** argv) {
  std::error_code fehler;
  // The running binary's real path is used when /proc can resolve it; otherwise the folder of
  // argv[0] is the fallback.
  const std::filesystem::path selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  const std::filesystem::path ordner = fehler ? std::filesystem::path(argv[0]).parent_path() : selbst.parent_path();
  for (const std::filesystem::path& kandidat : {ordner / name, ordner / ".." / "libexec" / "korvalin" / name}) {
    // A candidate that is missing or not executable is skipped; execv returns only when it fails,
    // so the lines after it report that failure.
    if (::access(kandidat.c_str(), X_OK) != 0) continue;
    const std::string pfad = kandidat.string();
    ::execv(pfad.c_str(), argv);
    std::fprintf(stderr, "%s: %s kann nicht gestartet werden (%s).\n", argv[0], pfad.c_str(), std::strerror(errno));
    return 1;
  }
  std::fprintf(stderr, "%s: %s fehlt neben %s.\n", argv[0], name, ordner.c_str());
  return 1;
}

std::string VersionsText(const Edition& edition) {
  const char* art = edition.art == EditionArt::Editor    ? "Editor"
                    : edition.art == EditionArt::Spieler ? "Spieler"
                                                         : "Betrachter";
  return std::string(edition.name) + " " + base::VersionText() + " (" + art + ")";
}

int KommandozeileAusführen(int argc, char** argv, const Edition& edition,
                           const std::vector<KommandozeilenBefehl>& befehle) {
  // The command first, then the other arguments as given, "--zoom P" last.
  std::vector<char*> befehl, übrige, zoom;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Example: "demo.kvl --zoom 200 --export out.png" gives befehl {--export}, übrige {demo.kvl,
    // out.png} and zoom {--zoom, 200}, so the command sees "--export demo.kvl out.png --zoom 200"
    // with argc 6. A trailing "--zoom" with no value falls through to the branches below.
    if (a == "--zoom" && i + 1 < argc) {
      zoom = {argv[i], argv[i + 1]};
      ++i;
    } else if (befehl.empty() && a.rfind("--", 0) == 0) {
      befehl.push_back(argv[i]);
    } else {
      übrige.push_back(argv[i]);
    }
  }
  // With no "--" argument the first argument is taken as the name; it then matches no command and
  // is reported as unknown.
  const std::string name = befehl.empty() ? (argc > 1 ? argv[1] : "") : befehl.front();
  if (name == "--help" || name == "--version") {
    // --help and --version take no other arguments; anything more gives status 2.
    if (!übrige.empty() || !zoom.empty()) {
      std::fprintf(stderr, "'%s' nimmt keine weiteren Argumente.\n", name.c_str());
      return 2;
    }
    if (name == "--help")
      Hilfe(edition, befehle);
    else
      std::printf("%s\n", VersionsText(edition).c_str());
    return 0;
  }
  std::vector<char*> geordnet{argv[0]};
  geordnet.insert(geordnet.end(), befehl.begin(), befehl.end());
  geordnet.insert(geordnet.end(), übrige.begin(), übrige.end());
  geordnet.insert(geordnet.end(), zoom.begin(), zoom.end());
  // argv arrays end with a null pointer, which is left out of the count handed to the command.
  geordnet.push_back(nullptr);
  for (const KommandozeilenBefehl& b : befehle)
    if (name == b.name) return b.ausführen(static_cast<int>(geordnet.size()) - 1, geordnet.data(), edition);
  std::fprintf(stderr, "Unbekannte Option '%s'. '--help' zeigt die Optionen.\n", name.c_str());
  return 2;
}

namespace {

const Edition* meldendeEdition = nullptr;
bool mitFenster = false;

void QtMeldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  const QByteArray kategorie(ort.category ? ort.category : "");
  if (art == QtFatalMsg) {
    // Qt gives up when no window system answers (no DISPLAY, or one that cannot be reached).
    if (mitFenster && (kategorie.startsWith("qt.qpa") || text.contains(QLatin1String("platform plugin")))) {
      std::fprintf(stderr,
                   "%s: keine Bildschirmanzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY). Ohne Fenster: "
                   "%s --help\n",
                   meldendeEdition->name, QString::fromUtf8(meldendeEdition->name).toLower().toUtf8().constData());
      // _Exit runs no clean-up, so standard error is flushed first to get the line out.
      std::fflush(stderr);
      std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return;
  }
  // What Qt says about its surroundings is no news for the person at the terminal.
  if (art == QtDebugMsg || art == QtInfoMsg || kategorie.startsWith("qt.qpa") ||
      text.startsWith(QLatin1String("QStandardPaths:")) || text.contains(QLatin1String("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

void QtMeldungenFiltern(const Edition& edition, bool fenster) {
  // Both values are stored before the handler is installed, because the handler dereferences
  // meldendeEdition whenever mitFenster is true.
  meldendeEdition = &edition;
  mitFenster = fenster;
  qInstallMessageHandler(QtMeldung);
}

}  // namespace app
