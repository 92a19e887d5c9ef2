// Notes as text, as the clipboard brings them from anywhere. Beyond not crashing: an accepted
// text holds at most a line of notes, each one the editor could have made, writes back to a text
// that reads as the same notes, and pasted into a line it lays out and counts like any other.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dokument/dokument.h"
#include "edit/noten_text.h"
#include "edit/zwischenablage.h"
#include "files/wertebereich.h"
#include "layout/notenlayout.h"
#include "midi/statistik.h"
#include "options/optionen.h"

namespace {

void Prüfen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

// One 4/4 line with a note before the cursor, which stands in the middle.
dokument::Dokument EineLinie() {
  dokument::Dokument d;
  dokument::Init(d);
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.komposition.LinienAnzahlSetzen(1);
  model::Linie& l = d.komposition.linien[0];
  l.randAbstand = 10;
  l.posY = 40;
  l.taktBreite = 40;
  l.zaehler = 4;
  l.nenner = 4;
  l.anzTakte = 4;
  l.tempo = 120;
  l.anzNoten = 2;
  d.Cursor.linie = 0;
  d.Cursor.note = 1;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t grösse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), grösse);
  edit::NotenZwischenablage ablage;
  if (!edit::TextAlsNoten(text, ablage)) {
    Prüfen(ablage.noten.empty());
    return 0;
  }
  Prüfen(ablage.noten.size() <= static_cast<std::size_t>(model::kMaxNoten));
  for (const model::Note& n : ablage.noten) Prüfen(files::NoteGültig(n));

  edit::NotenZwischenablage zurück;
  Prüfen(edit::TextAlsNoten(edit::NotenAlsText(ablage), zurück));
  Prüfen(zurück.noten == ablage.noten);

  dokument::Dokument d = EineLinie();
  layout::NotenNeuBerechnen(d, -1);
  const bool eingefügt = edit::NotenEinfügen(d, ablage.noten);
  const int anzahl = d.komposition.linien[0].anzNoten;
  Prüfen(anzahl == 2 + (eingefügt ? static_cast<int>(ablage.noten.size()) : 0) && anzahl <= model::kMaxNoten);
  const midi::Statistik s = midi::StatistikZählen(d);
  Prüfen(std::isfinite(s.statTime) && s.statTime >= 0);
  return 0;
}
