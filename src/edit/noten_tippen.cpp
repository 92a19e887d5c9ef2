/*
 * Inserts one default note per metronome tap through NotenBearbeiten. Any selection is first
 * removed with Delete.
 */
#include "edit/noten_tippen.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "edit/noten_eingabe.h"
#include "model/cursor.h"
#include "texts/meldungen.h"

namespace edit {

void GetippteNoteEinfügen(dokument::Dokument& d, int nenner, int punkte) {
  base::LogAufruf("GetippteNoteEinfügen", nenner, punkte);
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return;
  }
  const int anzahl = std::clamp<int>(d.komposition.linien[a.linie].anzNoten, 0, model::kMaxNoten);
  // The bis - von selected notes that Delete will remove count as free space. A full line with a
  // selection can therefore still take a tap.
  if (anzahl - (a.selektion ? a.bis - a.von : 0) + 1 > model::kMaxNoten) {
    base::oberfläche().Piep();
    return;
  }
  if (a.selektion) {
    if (texts::Meldung(450, base::Knöpfe::OKAbbrechen, base::Symbol::Frage) != base::Antwort::OK) return;
    Delete(d);
  }
  model::Note neu;
  neu.nenner = static_cast<int16_t>(nenner);
  neu.punkte = static_cast<int16_t>(punkte);
  NotenBearbeiten(d, a.linie, 1003, [&](model::Komposition& k) {
    auto& zeile = k.noten[a.linie];
    // n is recomputed inside the edit because Delete above may have shortened the line.
    const int n = std::clamp<int>(k.linien[a.linie].anzNoten, 0, model::kMaxNoten);
    const int i = std::clamp<int>(d.Cursor.note, 0, n);
    // Shifts positions i..n one place right. For example, with n = 5 and the cursor at 2, notes
    // 2..5 move to 3..6, the new note takes 2, and the cursor goes to 3.
    std::move_backward(zeile.begin() + i, zeile.begin() + n + 1, zeile.begin() + n + 2);
    zeile[i] = neu;
    k.linien[a.linie].anzNoten = static_cast<int16_t>(n + 1);
    d.Cursor.note = static_cast<int16_t>(i + 1);
    return true;
  });
  model::InitLetzteNote(d.komposition, d.Cursor);
  ScrollToCursor(d, false);
}

}  // namespace edit
