// A composition file drawn, as File Open and the exports draw it: the page on the screen (the
// recording surface, with the screen-only marks), as a small bitmap, and as an enhanced metafile
// (whose font records hold only 32 characters of a name). Nothing out of a file may crash the
// drawing or overflow an integer on the way to device pixels; the metafile is complete.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "options/optionen.h"
#include "render/aufzeichnung.h"
#include "render/export.h"
#include "render/font_array.h"
#include "render/geraet.h"
#include "render/seite_zeichnen.h"

namespace {

void Prüfen(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

void Zeichnen(std::string_view inhalt) {
  dokument::Dokument d;
  dokument::Init(d);
  d.optionen = options::aktuelleOptionen;
  d.slot = 1;
  d.status.frei = false;
  if (files::KompositionLesen(d, inhalt, false) == files::LeseErgebnis::NichtGelesen) return;
  model::Komposition& k = d.komposition;
  if (k.anzLinien > 0) layout::AlleLinienNeuBerechnen(d, 0, k.anzLinien - 1);

  // The screen at 100 %, with hit boxes and handle lines.
  render::Aufzeichnung schirm(k.PapierBreite, k.PapierHöhe, 96 / 25.4);
  render::ZeichneSeite(d, schirm);

  // A bitmap at a quarter of the page's size.
  const QImage bild = render::SeitenBild(d, 0.25);
  Prüfen(!bild.isNull());

  // The metafile: complete, its header's size its own.
  if (const std::optional<std::string> emf = render::EmfDaten(d)) {
    uint32_t nBytes = 0;
    Prüfen(emf->size() >= 52);
    std::memcpy(&nBytes, emf->data() + 48, 4);
    Prüfen(nBytes == emf->size());
  }
}

}  // namespace

// fontconfig keeps what Qt's font database asks it for until the end: not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t grösse) {
  static const bool eingerichtet = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_kompositionsbild";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    if (QFontDatabase::addApplicationFont(KORVALIN_FONT_DATEI) < 0) __builtin_trap();
    render::InitFontArray();
    options::FigurStandard(options::aktuelleOptionen);
    options::InitOptionen(options::aktuelleOptionen);
    layout::LeserVerbinden();
    // Every font counts as installed: names of any length reach the metafile.
    files::haken().SchriftVorhanden = [](const std::string&) { return true; };
    return true;
  }();
  (void)eingerichtet;
  Zeichnen(std::string_view(reinterpret_cast<const char*>(daten), grösse));
  return 0;
}
