/*
 * Copies, cuts and pastes selected notes through the clipboard as text, and provides the two
 * primitives that open and close a gap in a line's notes. NotenEinfügen checks room, asks before
 * replacing a selection, removes it with Delete and inserts at the cursor as an undoable edit.
 * NotenEinsetzen and NotenHerausnehmen change only the composition and leave undo and redrawing to
 * their callers. Both shift the entry after the last note along with the notes.
 */
#include "edit/zwischenablage.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/noten_eingabe.h"
#include "edit/noten_text.h"
#include "texts/meldungen.h"

namespace edit {

using dokument::Dokument;

namespace {

int AnzNoten(const model::Komposition& k, int linie) {
  return std::clamp<int>(k.linien[linie].anzNoten, 0, model::kMaxNoten);
}

// The current notes when they are a selection of differing ends, else none (linie -1).
AktuelleNoten SelektierteNotenVon(const Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  return a.selektion ? a : AktuelleNoten{};
}

}  // namespace

void ClipboardCopy(Dokument& d) {
  base::LogAufruf("ClipboardCopy");
  const AktuelleNoten a = SelektierteNotenVon(d);
  // Linie -1 means no selection with differing ends, so copying only beeps.
  if (a.linie < 0) {
    base::oberfläche().Piep();
    return;
  }
  const auto& zeile = d.komposition.noten[a.linie];
  base::oberfläche().ZwischenablageSetzen(
      NotenAlsText(std::span(zeile.data() + a.von, static_cast<std::size_t>(a.bis - a.von))));
}

void ClipboardCut(Dokument& d) {
  base::LogAufruf("ClipboardCut");
  const AktuelleNoten a = SelektierteNotenVon(d);
  if (a.linie < 0 || !d.bearbeitbar) {
    base::oberfläche().Piep();
    return;
  }
  NotenZwischenablage ablage;
  // Delete hands the removed notes to the callback; the clipboard is set only when it received
  // some, so a cut that removed nothing leaves the clipboard as it was.
  Delete(d, [&](std::span<const model::Note> noten) { ablage.noten.assign(noten.begin(), noten.end()); });
  if (!ablage.noten.empty()) base::oberfläche().ZwischenablageSetzen(NotenAlsText(ablage));
}

void ClipboardPaste(Dokument& d) {
  base::LogAufruf("ClipboardPaste");
  if (d.Cursor.linie < 0 || d.komposition.anzLinien <= 0) {
    base::oberfläche().Piep();
    return;
  }
  NotenZwischenablage ablage;
  // Text that does not read as notes changes nothing but sounds a beep.
  if (!TextAlsNoten(base::oberfläche().ZwischenablageText(), ablage)) {
    base::oberfläche().Piep();
    return;
  }
  NotenEinfügen(d, ablage.noten);
}

bool NotenEinfügen(Dokument& d, std::span<const model::Note> noten, int aktionText) {
  base::LogAufruf("NotenEinfügen", static_cast<int>(noten.size()), aktionText);
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0 || noten.empty() || !d.bearbeitbar) {
    base::oberfläche().Piep();
    return false;
  }
  // Checked before the question: a refused insertion must not cost the selection.
  const int bleiben = AnzNoten(d.komposition, a.linie) - (a.selektion ? a.bis - a.von : 0);
  // Selected notes free room because they are replaced: 40 notes with 4 selected and 6 pasted give
  // 42.
  if (bleiben + static_cast<long>(noten.size()) > model::kMaxNoten) {
    texts::Meldung(489, base::Knöpfe::OK, base::Symbol::Ausrufezeichen);
    return false;
  }
  if (a.selektion) {
    if (texts::Meldung(450, base::Knöpfe::OKAbbrechen, base::Symbol::Frage) != base::Antwort::OK) return false;
    // The notes go in at the cursor's note as it stands after Delete.
    Delete(d);
  }
  NotenBearbeiten(d, a.linie, aktionText, [&](model::Komposition& k) {
    NotenEinsetzen(k, a.linie, d.Cursor.note, noten);
    return true;
  });
  return true;
}

void NotenEinsetzen(model::Komposition& k, int linie, int index, std::span<const model::Note> noten) {
  auto& zeile = k.noten[linie];
  const int n = AnzNoten(k, linie);
  // The count is cut to the room left, so a nearly full line takes only what fits.
  const auto anzahl = static_cast<int>(std::min<std::size_t>(noten.size(), model::kMaxNoten - n));
  const int i = std::clamp(index, 0, n);
  // Entries i..n, the slot after the last note included, move right by anzahl: with n 5 and 2
  // notes at 3, entries 3..5 go to 5..7 and the new notes fill 3 and 4.
  std::move_backward(zeile.begin() + i, zeile.begin() + n + 1, zeile.begin() + n + 1 + anzahl);
  std::copy_n(noten.begin(), anzahl, zeile.begin() + i);
  k.linien[linie].anzNoten = static_cast<int16_t>(n + anzahl);
}

void NotenHerausnehmen(model::Komposition& k, int linie, int von, int bis) {
  auto& zeile = k.noten[linie];
  const int n = AnzNoten(k, linie);
  // Clamped so that bis is never below von and neither passes the count; an empty range removes
  // nothing.
  von = std::clamp(von, 0, n);
  bis = std::clamp(bis, von, n);
  const auto ende = zeile.begin() + n + 1;
  // Entries bis..n, the slot after the last note included, move down to von and the freed tail is
  // reset: with n 7, von 2 and bis 4, entries 4..7 go to 2..5 and 6 and 7 become default notes.
  std::move(zeile.begin() + bis, ende, zeile.begin() + von);
  std::fill(ende - (bis - von), ende, model::Note{});
  k.linien[linie].anzNoten = static_cast<int16_t>(n - (bis - von));
}

}  // namespace edit
