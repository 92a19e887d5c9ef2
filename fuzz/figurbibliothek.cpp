// The figure library file. Beyond not crashing, the reader must leave a tree whose figures hold
// at most 60 valid notes, and the writer must turn it into a file that reads back completely
// as the same tree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/figurbibliothek.h"
#include "files/wertebereich.h"

namespace {

void Prüfen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

void Grenzen(const figuren::Bibliothek& b, int id, int tiefe) {
  Prüfen(tiefe <= figuren::kMaxOrdnerTiefe);
  for (int kind : b.Finden(id)->kinder) {
    const figuren::Eintrag* e = b.Finden(kind);
    Prüfen(e != nullptr && e->eltern == id);
    if (e->art == figuren::EintragArt::Figur) {
      const figuren::Figur* f = b.FigurVon(kind);
      Prüfen(figuren::FigurNotenGültig(f->noten));
      for (const model::Note& n : f->noten) Prüfen(files::NoteGültig(n));
    } else {
      Grenzen(b, kind, tiefe + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t grösse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), grösse);
  figuren::Bibliothek b;
  figuren::FigurLibraryLesen(b, inhalt);
  Grenzen(b, figuren::Bibliothek::kWurzel, 0);

  const std::string neu = figuren::FigurLibraryText(b);
  figuren::Bibliothek zurück;
  Prüfen(figuren::FigurLibraryLesen(zurück, neu).stand == figuren::LeseStand::Gelesen);
  Prüfen(figuren::FigurLibraryText(zurück) == neu);
  return 0;
}
