/*
 * Reads the notes selected in the cursor's line into a vector, and puts a figure's notes in
 * through NotenFallenLassen before scrolling the cursor into view.
 */
#include "edit/figur_einfuegen.h"

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"
#include "edit/noten_eingabe.h"
#include "edit/ziehen.h"

namespace edit {

std::vector<model::Note> SelektionAlsNoten(const dokument::Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  // No cursor line or no active selection gives an empty vector; otherwise notes a.von through
  // a.bis-1 are copied.
  if (a.linie < 0 || !a.selektion) return {};
  const auto& zeile = d.komposition.noten[a.linie];
  return {zeile.begin() + a.von, zeile.begin() + a.bis};
}

bool FigurEinfügen(dokument::Dokument& d, std::span<const model::Note> noten) {
  base::LogAufruf("FigurEinfügen", static_cast<int>(noten.size()));
  if (AktuelleNotenVon(d).linie < 0 || noten.empty() || !d.bearbeitbar) {
    base::oberfläche().Piep();
    return false;
  }
  // When NotenFallenLassen puts nothing in, the view stays unscrolled and false is returned.
  if (!NotenFallenLassen(d, noten)) return false;
  ScrollToCursor(d, false);
  return true;
}

}  // namespace edit
