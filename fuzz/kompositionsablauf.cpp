// A composition file on its way through the program, as File Open and the statistics and MIDI
// export take it: the reader (with the real layout hooks), the layout of every line, a counting
// pass and a file pass of the sequencer. Beyond not crashing: what the reader leaves lies within
// the model's ranges, the options within the dialog's, and the sequencer reports a duration
// that is a number and not negative, with file events in time order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "files/wertebereich.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "midi/sequenzer.h"
#include "midi/statistik.h"
#include "options/optionen.h"

namespace {

void Prüfen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

bool In(float v, float min, float max) { return v >= min && v <= max; }

// The real options the reader may have set: within the options dialog's ranges.
void OptionenPrüfen(const options::Optionen& o) {
  for (float v : o.midi_dynamiklautstärke) Prüfen(In(v, 1, 100));
  Prüfen(In(o.midi_dynamikbetont, 1, 500));
  Prüfen(In(o.midi_rollenerstenote, 1, 100));
  Prüfen(In(o.midi_rollenletztenote, 1, 100));
  Prüfen(In(o.midi_vorlaufzeit, 0, 100));
  for (float v :
       {o.erstenote,    o.takthöhe,      o.kopfhöhe,       o.kopfhöhe1,     o.kopfhöhe2,        o.kopfdehnung,
        o.stillänge,    o.stillänge2,    o.schlepphöhe,    o.kopfabstand,   o.punktdurchmesser, o.punktabstand,
        o.rolllänge,    o.balkenabstand, o.balkenabstand2, o.balkenhöhe,    o.balkenhöhe2,      o.pausenhöhe,
        o.pausenhöhe4,  o.pausenbreite1, o.pausenbreite2,  o.pausenbreite4, o.betonunghöhe,     o.fahnenhöhe,
        o.fahnenbreite, o.ausganghöhe,   o.ausganghöhe1,   o.kleine_note,   o.bogen_höhe})
    Prüfen(In(v, 0, 999));
  Prüfen(o.copyright_fontsize >= 1 && o.copyright_fontsize <= 999);
}

// The events of a file pass: their deltas never run backwards.
class Spur final : public midi::MidiEreignisZiel {
 public:
  void EreignisSchreiben(uint8_t, uint8_t, uint8_t, int32_t delta) override {
    Prüfen(delta >= 0);
    ++anzahl;
  }
  long anzahl = 0;
};

void Ablauf(std::string_view inhalt, bool vorlage) {
  dokument::Dokument d;
  dokument::Init(d);
  d.optionen = options::aktuelleOptionen;
  const files::LeseErgebnis ergebnis = files::KompositionLesen(d, inhalt, vorlage);
  if (ergebnis == files::LeseErgebnis::NichtGelesen) return;
  model::Komposition& k = d.komposition;
  Prüfen(files::WerteImBereich(k));
  OptionenPrüfen(d.optionen);

  if (k.anzLinien > 0) layout::AlleLinienNeuBerechnen(d, 0, k.anzLinien - 1);

  const midi::Statistik s = midi::StatistikZählen(d);
  Prüfen(std::isfinite(s.statTime) && s.statTime >= 0);
  Prüfen(s.anzSchläge >= 0 && s.anzGrosseNoten >= 0);
  Prüfen(s.dauer.find('-') == std::string::npos);

  Spur spur;
  midi::QueueTrack(d, midi::kAlles, midi::kDatei, false, {nullptr, &spur});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t grösse) {
  static const bool eingerichtet = [] {
    options::FigurStandard(options::aktuelleOptionen);
    options::InitOptionen(options::aktuelleOptionen);
    layout::LeserVerbinden();
    files::haken().SchriftVorhanden = [](const std::string&) { return true; };
    return true;
  }();
  (void)eingerichtet;
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), grösse);
  Ablauf(inhalt, false);
  Ablauf(inhalt, true);
  return 0;
}
