#include "app/kommandozeile.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/oberflaeche.h"
#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "midi/midi_export.h"
#include "midi/statistik.h"
#include "midi/wav_export.h"
#include "options/optionen.h"
#include "platform/pfade.h"
#include "platform/qt_einstellungen.h"
#include "render/export.h"
#include "render/schrift_pruefung.h"
#include "texts/meldungen.h"
#include "texts/sprachwahl.h"
#include "texts/texte.h"

namespace app {

namespace {

void Hilfe(const Edition& edition) {
  std::printf(
      "Aufruf: %s [-debug=on] [DATEI.kvl]\n"
      "        %s --help\n",
      edition.name, edition.name);
  if (edition.kannBearbeiten) std::printf("        %s --convert EIN.kvl AUS.kvl\n", edition.name);
  if (edition.kannBearbeiten) std::printf("        %s --export EIN.kvl AUS [--zoom P]\n", edition.name);
  if (edition.kannBearbeiten) std::printf("        %s --stats EIN.kvl\n", edition.name);
  std::printf(
      "\n"
      "  --help                 diese Hilfe\n");
  if (edition.kannBearbeiten)
    std::printf(
        "  --convert EIN AUS      liest EIN wie Datei/Öffnen (alle Versionen) und schreibt AUS\n"
        "                         wie Datei/Speichern unter (Version 2.6). Meldungen gehen auf\n"
        "                         die Standardfehlerausgabe. Status 0: geschrieben, 1: AUS kann\n"
        "                         nicht geschrieben werden, 2: EIN kann nicht gelesen werden\n"
        "                         (dann entsteht kein AUS)\n");
  if (edition.kannBearbeiten)
    std::printf(
        "  --export EIN AUS       exportiert das Blatt von EIN nach der Endung von AUS: .bmp, .png\n"
        "                         (Pixel = Blatt-mm x P/100 x 96/25,4; --zoom P, Vorgabe 100),\n"
        "                         .emf, .svg, .pdf (Seitengrösse des Blatts). Ohne Bildschirm.\n"
        "                         Status 0: geschrieben, 1: AUS nicht geschrieben, 2: falsche\n"
        "                         Angaben oder EIN kann nicht gelesen werden\n"
        "                         .mid: die Midi-Datei wie Exportieren mit \"Neu schreiben\"\n"
        "                         .wav: die Wiedergabe, mit dem eingebauten Synthesizer\n"
        "  --stats EIN            Anzahl Schläge, Anzahl 'grosse' Noten und Spieldauer von EIN,\n"
        "                         wie Datei/Statistik; Status 2: EIN kann nicht gelesen werden\n");
}

// Messages of the core go to standard error; questions get their first button's answer.
class Konsole final : public base::Oberfläche {
 public:
  Konsole() { base::SetzeOberfläche(this); }
  ~Konsole() override { base::SetzeOberfläche(nullptr); }
  Konsole(const Konsole&) = delete;
  Konsole& operator=(const Konsole&) = delete;

  base::Antwort Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    switch (knöpfe) {
      case base::Knöpfe::JaNein:
      case base::Knöpfe::JaNeinAbbrechen:
        return base::Antwort::Ja;
      case base::Knöpfe::AbbrechenWiederholenIgnorieren:
        return base::Antwort::Abbruch;
      case base::Knöpfe::WiederholenAbbrechen:
        return base::Antwort::Abbrechen;
      default:
        return base::Antwort::OK;
    }
  }
  void Piep() override {}
  std::optional<std::string> DateiÖffnen(const std::string&, const base::DateiFilter&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> DateiSpeichern(const std::string&, const base::DateiFilter&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  int SpracheWählen() override { return 0; }
  void Sanduhr(bool) override {}
  void StatusText(const std::string&) override {}
  void ZwischenablageSetzen(const std::string&, const std::string&) override {}
  std::string ZwischenablageText() override { return {}; }
  bool EinfügeModus() const override { return false; }
};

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

// File Open of ein into d with the default options, in the language of the settings, with the
// same call points as the editor's File Open (layout of line 0, the page size rule); false when
// it cannot be read (the message is on standard error).
bool DokumentLesen(dokument::Dokument& d, const std::string& ein) {
  texts::sprache = GespeicherteSprache();
  files::haken().NotenNeuBerechnen = layout::NotenNeuBerechnen;
  files::haken().SeiteÜbernehmen = [](dokument::Dokument& dok, float breite, float höhe) {
    layout::SeiteÜbernehmen(dok.komposition, breite, höhe);
  };
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
  dokument::Init(d);
  d.slot = 1;
  d.status.frei = false;
  d.optionen = options::aktuelleOptionen;
  return files::KompositionLesenAusDatei(d, ein, false) == files::LeseErgebnis::Gelesen;
}

// File Open followed by Save As on one document, with the default options and an in-memory
// settings store (nothing of the user's settings is read or changed). Every font counts as
// installed, so text objects keep their fonts.
int Umwandeln(const std::string& ein, const std::string& aus) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  return files::SaveFileAs(d, aus) ? 0 : 1;
}

// "--export IN OUT.mid": the MIDI export with "Neu schreiben".
int MidiExportieren(const std::string& ein, const std::string& aus) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  return midi::ExportToMidi(d, aus, [](bool) { return midi::MidiMischenAktion::NeuSchreiben; }) ? 0 : 1;
}

// "--export IN OUT.wav": playback rendered offline by the built-in synthesizer.
int WavExportieren(const std::string& ein, const std::string& aus) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  std::string fehler;
  if (midi::ExportToWav(d, aus, fehler)) return 0;
  std::fprintf(stderr, "%s\n", fehler.c_str());
  return 1;
}

// "--stats IN": the three values of the statistics window, labelled with its texts.
int StatistikAusgeben(const std::string& ein) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  const midi::Statistik s = midi::StatistikZählen(d);
  std::printf("%s %d\n%s %d\n%s %s\n", texts::GetText(733).c_str(), s.anzSchläge, texts::GetText(731).c_str(),
              s.anzGrosseNoten, texts::GetText(887).c_str(), s.dauer.c_str());
  return 0;
}

// The picture endings of --export (case-sensitive, as the export command compares them).
bool BildEndung(const std::string& ende) {
  return ende == ".bmp" || ende == ".png" || ende == ".emf" || ende == ".svg" || ende == ".pdf";
}

// "--export IN OUT [--zoom P]": the page drawn for printing, without a display.
int Exportieren(int argc, char** argv, const Edition& edition) {
  const bool zoomAngabe = argc == 6 && std::string(argv[4]) == "--zoom";
  std::optional<double> prozent = 100.0;
  if (zoomAngabe) prozent = base::TextZuZahl(argv[5]);
  if ((argc != 4 && !zoomAngabe) || !prozent || *prozent <= 0 || *prozent > 10000) {
    std::fprintf(stderr, "Aufruf: %s --export EIN.kvl AUS [--zoom P]\n", edition.name);
    return 2;
  }
  const std::string ein = argv[2], aus = argv[3];
  const std::string ende = aus.size() >= 4 ? aus.substr(aus.size() - 4) : aus;
  if (ende == ".mid" && !zoomAngabe) return MidiExportieren(ein, aus);
  if (ende == ".wav" && !zoomAngabe) return WavExportieren(ein, aus);
  if (!BildEndung(ende)) {
    std::fprintf(stderr, "Unbekannte Dateiendung von '%s': .bmp, .png, .emf, .svg, .pdf, .mid oder .wav.\n",
                 aus.c_str());
    return 2;
  }
  // Drawing needs Qt's fonts, not a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication anwendung(qtArgc, qtArgv);
  Konsole konsole;
  const std::string schrift = render::KorvalinSchriftDatei(platform::ProgrammDatenOrdner().toStdString());
  if (schrift.empty() || QFontDatabase::addApplicationFont(QString::fromStdString(schrift)) < 0) {
    texts::Meldung(227, base::Knöpfe::OK, base::Symbol::Keins, {}, {std::string(edition.name)});
    return 1;
  }
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  if (render::ExportFile(d, aus, *prozent / 100.0, false) != render::ExportErgebnis::Geschrieben) {
    std::fprintf(stderr, "Datei '%s' kann nicht geschrieben werden.\n", aus.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int KommandozeileAusführen(int argc, char** argv, const Edition& edition) {
  std::string befehl = argc > 1 ? argv[1] : "";
  if (befehl == "--help") {
    Hilfe(edition);
    return 0;
  }
  if (befehl == "--convert" && edition.kannBearbeiten) {
    if (argc != 4) {
      std::fprintf(stderr, "Aufruf: %s --convert EIN.kvl AUS.kvl\n", edition.name);
      return 2;
    }
    return Umwandeln(argv[2], argv[3]);
  }
  if (befehl == "--export" && edition.kannBearbeiten) return Exportieren(argc, argv, edition);
  if (befehl == "--stats" && edition.kannBearbeiten) {
    if (argc != 3) {
      std::fprintf(stderr, "Aufruf: %s --stats EIN.kvl\n", edition.name);
      return 2;
    }
    return StatistikAusgeben(argv[2]);
  }
  std::fprintf(stderr, "Unbekannte Option '%s'. '--help' zeigt die Optionen.\n", befehl.c_str());
  return 2;
}

}  // namespace app
