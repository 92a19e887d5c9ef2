#include "midi/midi_export.h"

#include <filesystem>
#include <string_view>

#include "base/cp1252.h"
#include "base/log.h"
#include "files/kompositionsdatei.h"
#include "midi/midi_datei.h"
#include "midi/sequenzer.h"
#include "texts/meldungen.h"

namespace midi {

namespace {

using namespace std::string_view_literals;

void Fehlermeldung(const MidiDatei& datei) {
  // Without a recorded error the message gets an empty record.
  const DateiFehler f = datei.Fehler().value_or(DateiFehler{});
  texts::Meldung(216, base::Knöpfe::OK, base::Symbol::Keins, {}, {f.nummer, f.beschreibung});
}

std::string InstrumentName(const dokument::Dokument& d) {
  const model::Komposition& k = d.komposition;
  if (k.anzLinien < 1 || k.linien.empty()) return {};
  const int nr = k.linien[0].instrument;
  if (nr < 0 || nr >= options::kAnzahlInstrumente) return {};
  return d.optionen.instrumente[static_cast<size_t>(nr)].name;
}

}  // namespace

bool ExportToMidi(dokument::Dokument& d, const std::string& datei, const MidiMischenDialog& dialog) {
  base::LogAufruf("ExportToMidi", datei);
  std::error_code ec;
  const bool existiert = std::filesystem::exists(datei, ec);
  // Without a dialog a new file is written.
  const MidiMischenAktion aktion = dialog ? dialog(existiert) : MidiMischenAktion::NeuSchreiben;
  if (aktion == MidiMischenAktion::Abbrechen) return false;
  // A backup name is made only for a file that exists.
  const std::string sicherung = existiert && d.optionen.speichern_backupmid ? files::SicherungskopieName(datei) : "";

  MidiDatei f;
  if (aktion == MidiMischenAktion::NeuSchreiben) {
    f.Erstellen(datei);
    f.DivisionSetzen(kTicksProViertel);
    f.NeueSpur();
    f.MetaSchreiben(89, "\x00\x00"sv, 0);          // key signature: C major
    f.MetaSchreiben(81, "\x09\x27\xC0"sv, 0);      // 600000 µs per quarter
    f.MetaSchreiben(88, "\x04\x02\x18\x08"sv, 0);  // 4/4, 24 clocks per click, 8 32nds per quarter
  } else if (!f.ZumAnhängenÖffnen(datei)) {
    Fehlermeldung(f);
    return false;
  }

  f.NeueSpur();
  // Meta event 3 is the track name, stored in Windows-1252.
  f.MetaSchreiben(3, base::Utf8ZuCp1252(InstrumentName(d)), 0);
  QueueTrack(d, kAlles, kDatei, false, Ziele{nullptr, &f});
  f.SpurBeenden();
  if (!f.Schliessen(sicherung)) {
    Fehlermeldung(f);
    return false;
  }
  return true;
}

}  // namespace midi
