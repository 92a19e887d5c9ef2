#include "edit/figur_einfuegen.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "edit/noten_eingabe.h"
#include "model/cursor.h"
#include "texts/meldungen.h"

namespace edit {

std::vector<model::Note> SelektionAlsNoten(const dokument::Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0 || !a.selektion) return {};
  const auto& zeile = d.komposition.noten[a.linie];
  return {zeile.begin() + a.von, zeile.begin() + a.bis};
}

bool FigurEinfügen(dokument::Dokument& d, std::span<const model::Note> noten) {
  base::LogAufruf("FigurEinfügen", static_cast<int>(noten.size()));
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0 || noten.empty() || !d.bearbeitbar) {
    base::oberfläche().Piep();
    return false;
  }
  const int anzahl = std::clamp<int>(d.komposition.linien[a.linie].anzNoten, 0, model::kMaxNoten);
  const int weg = a.selektion ? a.bis - a.von : 0;
  const int dazu = static_cast<int>(noten.size());
  // Checked before anything changes: the selection must not go for nothing.
  if (anzahl - weg + dazu > model::kMaxNoten) {
    texts::Meldung(489);
    return false;
  }
  const int index = a.selektion ? a.von : std::clamp<int>(d.Cursor.note, 0, anzahl);
  NotenBearbeiten(d, a.linie, 1001, [&](model::Komposition& k) {
    auto& zeile = k.noten[a.linie];
    // The strip goes while the picture still shows it.
    if (d.SelektionAktiv) SelektionLöschen(d);
    // The selected notes give way, the notes from the index on (with the template after the
    // last) move up, and the figure fills the gap.
    if (weg > 0) {
      const auto rest = std::move(zeile.begin() + a.bis, zeile.begin() + anzahl + 1, zeile.begin() + a.von);
      std::fill(rest, zeile.begin() + anzahl + 1, model::Note{});
    }
    const int n = anzahl - weg;
    std::move_backward(zeile.begin() + index, zeile.begin() + n + 1, zeile.begin() + n + 1 + dazu);
    std::copy(noten.begin(), noten.end(), zeile.begin() + index);
    k.linien[a.linie].anzNoten = static_cast<int16_t>(n + dazu);
    d.Cursor.note = static_cast<int16_t>(index + dazu);
    return true;
  });
  model::InitLetzteNote(d.komposition, d.Cursor);
  ScrollToCursor(d, false);
  return true;
}

}  // namespace edit
