// Composition files of every version, read as File Open and as a template would. Beyond not
// crashing, the reader must leave a composition within the model's limits that the writer
// turns into a file that reads back completely.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"

namespace {

void Prüfen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

void Grenzen(const model::Komposition& k) {
  Prüfen(k.anzLinien >= 0 && k.anzLinien <= files::kMaxLinien);
  Prüfen(k.linien.size() == static_cast<std::size_t>(k.anzLinien));
  Prüfen(k.noten.size() == static_cast<std::size_t>(k.anzLinien));
  for (const model::Linie& l : k.linien) {
    Prüfen(l.anzNoten >= 0 && l.anzNoten <= model::kMaxNoten);
    Prüfen(l.anzTakte >= 0 && l.anzTakte <= model::kMaxTakte);
  }
  Prüfen(k.anzTextObjekte >= 0 && static_cast<std::size_t>(k.anzTextObjekte) < k.textObjekte.size());
}

void Lesen(std::string_view inhalt, bool vorlage) {
  dokument::Dokument d;
  dokument::Init(d);
  const files::LeseErgebnis ergebnis = files::KompositionLesen(d, inhalt, vorlage);
  Grenzen(d.komposition);
  if (ergebnis == files::LeseErgebnis::NichtGelesen) return;

  const std::string neu = files::KompositionsDatei(d.komposition);
  dokument::Dokument zurück;
  dokument::Init(zurück);
  Prüfen(files::KompositionLesen(zurück, neu, false) == files::LeseErgebnis::Gelesen);
  Prüfen(zurück.komposition.anzLinien == d.komposition.anzLinien);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t grösse) {
  static const bool eingerichtet = [] {
    // Fonts whose name begins with "?" count as missing, so the replacement path runs too.
    files::haken().SchriftVorhanden = [](const std::string& name) { return name.empty() || name[0] != '?'; };
    files::haken().ErsteSchrift = [] { return std::string("Arial"); };
    return true;
  }();
  (void)eingerichtet;
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), grösse);
  Lesen(inhalt, false);
  Lesen(inhalt, true);
  return 0;
}
