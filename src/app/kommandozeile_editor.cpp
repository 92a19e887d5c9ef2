#include "app/kommandozeile_editor.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "base/zahlen.h"
#include "dokument/dokument.h"
#include "files/kompositionsdatei.h"
#include "files/musicxml.h"
#include "midi/audio_format.h"
#include "midi/midi_export.h"
#include "midi/statistik.h"
#include "platform/pfade.h"
#include "render/export.h"
#include "render/schrift_pruefung.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace app {

namespace {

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

// "--export IN OUT.musicxml|.mxl": the score for other notation programs.
int MusicXmlExportieren(const std::string& ein, const std::string& aus) {
  Konsole konsole;
  dokument::Dokument d;
  if (!DokumentLesen(d, ein)) return 2;
  d.titel = ein;
  std::string fehler;
  if (files::ExportToMusicXml(d, aus, fehler)) return 0;
  std::fprintf(stderr, "%s\n", fehler.c_str());
  return 1;
}

bool EndetMit(const std::string& s, const std::string& ende) {
  return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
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

// The end of a picture export, its file written or its message printed: the process ends here
// without taking Qt, its fonts and the document apart piece by piece, which took a twentieth of
// the whole export. Builds with the address sanitizer end the normal way, so that its leak check
// still covers the export.
int ExportEnde(int status) {
#ifndef __SANITIZE_ADDRESS__
  std::fflush(nullptr);
  std::_Exit(status);
#endif
  return status;
}

// "--export IN OUT [--zoom P]": the page drawn for printing, without a display.
int Exportieren(int argc, char** argv, const Edition& edition, AudioAusgabe audio) {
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
  if (const auto format = midi::AudioFormatFürDatei(aus); format && !zoomAngabe) {
    if (audio) return audio(ein, aus, *format);
    std::fprintf(stderr, "Der Ton von '%s' braucht den Synthesizer, den diese Ausgabe nicht enthält.\n", aus.c_str());
    return 2;
  }
  if ((EndetMit(aus, ".musicxml") || EndetMit(aus, ".mxl")) && !zoomAngabe) return MusicXmlExportieren(ein, aus);
  if (!BildEndung(ende)) {
    std::fprintf(stderr,
                 "Unbekannte Dateiendung von '%s': .bmp, .png, .emf, .svg, .pdf, .mid, .wav, .flac, .ogg, "
                 ".musicxml oder .mxl.\n",
                 aus.c_str());
    return 2;
  }
  Konsole konsole;
  SpracheDerEinstellungen();
  // The file is read on a second thread while Qt and fontconfig start on this one: both take
  // about as long, and the reading touches nothing of Qt.
  dokument::Dokument d;
  bool gelesen = false;
  std::thread leser;
  try {
    leser = std::thread([&] { gelesen = DokumentLesenOhneEinstellungen(d, ein); });
  } catch (const std::system_error&) {
    gelesen = DokumentLesenOhneEinstellungen(d, ein);  // no thread to be had: one after the other
  }
  // Drawing needs Qt's fonts, not a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication anwendung(qtArgc, qtArgv);
  const std::string schrift = render::KorvalinSchriftDatei(platform::ProgrammDatenOrdner().toStdString());
  const bool schriftGeladen =
      !schrift.empty() && QFontDatabase::addApplicationFont(QString::fromStdString(schrift)) >= 0;
  if (leser.joinable()) leser.join();
  if (!schriftGeladen) {
    texts::Meldung(227, base::Knöpfe::OK, base::Symbol::Keins, {}, {std::string(edition.name)});
    return ExportEnde(1);
  }
  if (!gelesen) return ExportEnde(2);
  if (render::ExportFile(d, aus, *prozent / 100.0, false) != render::ExportErgebnis::Geschrieben) {
    std::fprintf(stderr, "Datei '%s' kann nicht geschrieben werden.\n", aus.c_str());
    return ExportEnde(1);
  }
  return ExportEnde(0);
}

}  // namespace

std::vector<KommandozeilenBefehl> EditorBefehle(AudioAusgabe audio) {
  return {
      {"--convert", "--convert EIN.kvl AUS.kvl",
       "  --convert EIN AUS      liest EIN wie Datei/Öffnen (alle Versionen) und schreibt AUS\n"
       "                         wie Datei/Speichern unter (Version 2.6). Meldungen gehen auf\n"
       "                         die Standardfehlerausgabe. Status 0: geschrieben, 1: AUS kann\n"
       "                         nicht geschrieben werden, 2: EIN kann nicht gelesen werden\n"
       "                         (dann entsteht kein AUS)\n",
       [](int argc, char** argv, const Edition& edition) {
         if (argc != 4) {
           std::fprintf(stderr, "Aufruf: %s --convert EIN.kvl AUS.kvl\n", edition.name);
           return 2;
         }
         return Umwandeln(argv[2], argv[3]);
       }},
      {"--export", "--export EIN.kvl AUS [--zoom P]",
       "  --export EIN AUS       exportiert das Blatt von EIN nach der Endung von AUS: .bmp, .png\n"
       "                         (Pixel = Blatt-mm x P/100 x 96/25,4; --zoom P, Vorgabe 100),\n"
       "                         .emf, .svg, .pdf (Seitengrösse des Blatts). Ohne Bildschirm.\n"
       "                         Status 0: geschrieben, 1: AUS nicht geschrieben, 2: falsche\n"
       "                         Angaben oder EIN kann nicht gelesen werden\n"
       "                         .mid: die Midi-Datei wie Exportieren mit \"Neu schreiben\"\n"
       "                         .wav, .flac, .ogg: die Wiedergabe, mit dem eingebauten\n"
       "                         Synthesizer\n"
       "                         .musicxml, .mxl: die Noten für andere Notenprogramme\n",
       [audio](int argc, char** argv, const Edition& edition) { return Exportieren(argc, argv, edition, audio); }},
      {"--stats", "--stats EIN.kvl",
       "  --stats EIN            Anzahl Schläge, Anzahl 'grosse' Noten und Spieldauer von EIN,\n"
       "                         wie Datei/Statistik; Status 2: EIN kann nicht gelesen werden\n",
       [](int argc, char** argv, const Edition& edition) {
         if (argc != 3) {
           std::fprintf(stderr, "Aufruf: %s --stats EIN.kvl\n", edition.name);
           return 2;
         }
         return StatistikAusgeben(argv[2]);
       }},
  };
}

bool BrauchtSynthesizer(int argc, char** argv) {
  bool export_ = false, ton = false;
  for (int i = 1; i < argc; ++i) {
    export_ = export_ || std::string(argv[i]) == "--export";
    ton = ton || midi::AudioFormatFürDatei(argv[i]).has_value();
  }
  return export_ && ton;
}

}  // namespace app
