#include "edit/noten_eingabe.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "model/cursor.h"
#include "texts/meldungen.h"

namespace edit {

using dokument::Dokument;

namespace {

int AnzNoten(const model::Komposition& k, int linie) {
  return std::clamp<int>(k.linien[linie].anzNoten, 0, model::kMaxNoten);
}

// Removes notes von..bis-1 of line linie; the later notes and the template move down, the
// freed slots hold default notes.
void NotenEntfernen(model::Komposition& k, int linie, int von, int bis) {
  auto& zeile = k.noten[linie];
  const int anzahl = AnzNoten(k, linie);
  const auto ende = zeile.begin() + anzahl + 1;
  std::move(zeile.begin() + bis, ende, zeile.begin() + von);
  std::fill(ende - (bis - von), ende, model::Note{});
  k.linien[linie].anzNoten = static_cast<int16_t>(anzahl - (bis - von));
}

void InitLetzteNote(Dokument& d) { model::InitLetzteNote(d.komposition, d.Cursor); }

}  // namespace

AktuelleNoten AktuelleNotenVon(const Dokument& d) {
  const model::Komposition& k = d.komposition;
  const int linie = d.Cursor.linie;
  if (linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) ||
      linie >= static_cast<int>(k.noten.size()))
    return {};
  const int anzahl = AnzNoten(k, linie);
  if (d.SelektionAktiv) {
    const NotenBereich b = SelektierteNoten(d);
    const int von = std::clamp(b.von, 0, anzahl), bis = std::clamp(b.bis, 0, anzahl);
    if (von < bis) return {linie, von, bis, true};
  }
  const int note = std::clamp<int>(d.Cursor.note, 0, anzahl);
  return {linie, note, note + 1, false};
}

void NotenWertÄndern(Dokument& d, int Notenwert) {
  base::LogAufruf("NotenWertÄndern", Notenwert);
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  if (base::oberfläche().EinfügeModus()) {
    // NoteEinfügen records its own step, after its question.
    NoteEinfügen(d, Notenwert);
    return;
  }
  const int anzahl = AnzNoten(d.komposition, a.linie);
  const bool anhängen = !a.selektion && a.von >= anzahl;
  if (anhängen && anzahl >= model::kMaxNoten) {
    base::oberfläche().Piep();
    return;
  }
  NotenBearbeiten(d, a.linie, 1007, [&](model::Komposition& k) {
    auto& zeile = k.noten[a.linie];
    const auto wert = static_cast<int16_t>(Notenwert);
    if (anhängen) {
      // The template, preset by the property keys, becomes the new note.
      zeile[anzahl].nenner = wert;
      k.linien[a.linie].anzNoten = static_cast<int16_t>(anzahl + 1);
      d.Cursor.note = static_cast<int16_t>(anzahl + 1);
    } else {
      for (int i = a.von; i < a.bis; ++i) zeile[i].nenner = wert;
    }
    return true;
  });
  ScrollToCursor(d, false);
  InitLetzteNote(d);
}

void NoteEinfügen(Dokument& d, int Notenwert, const std::function<model::Note(model::Note)>& bauen) {
  base::LogAufruf("NoteEinfügen", Notenwert);
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return;
  }
  const int anzahl = AnzNoten(d.komposition, a.linie);
  // Checked before the question: a full line must not lose its selection for nothing.
  if (anzahl - (a.selektion ? a.bis - a.von : 0) + 1 > model::kMaxNoten) {
    base::oberfläche().Piep();
    return;
  }
  model::Note neu = d.komposition.noten[a.linie][std::clamp<int>(d.Cursor.note, 0, anzahl)];
  if (bauen) neu = bauen(neu);
  if (Notenwert != 0) neu.nenner = static_cast<int16_t>(Notenwert);
  if (a.selektion) {
    if (texts::Meldung(450, base::Knöpfe::OKAbbrechen, base::Symbol::Frage) != base::Antwort::OK) return;
    Delete(d);
  }
  NotenBearbeiten(d, a.linie, 1003, [&](model::Komposition& k) {
    auto& zeile = k.noten[a.linie];
    const int n = AnzNoten(k, a.linie);
    const int i = std::clamp<int>(d.Cursor.note, 0, n);
    std::move_backward(zeile.begin() + i, zeile.begin() + n + 1, zeile.begin() + n + 2);
    zeile[i] = neu;
    k.linien[a.linie].anzNoten = static_cast<int16_t>(n + 1);
    // A note put at the end is passed; one put before others becomes the current note.
    d.Cursor.note = static_cast<int16_t>(i == n ? n + 1 : i);
    return true;
  });
  InitLetzteNote(d);
  ScrollToCursor(d, false);
}

void Backspace(Dokument& d) {
  base::LogAufruf("Backspace");
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  const int anzahl = AnzNoten(d.komposition, a.linie);
  // Nothing before the cursor: no step to undo, the document stays unchanged.
  if (!a.selektion && (anzahl == 0 || (anzahl > 1 && d.Cursor.note <= 0))) {
    InitLetzteNote(d);
    return;
  }
  NotenBearbeiten(d, a.linie, 1004, [&](model::Komposition& k) {
    // The strip goes while the picture still shows it.
    if (d.SelektionAktiv) SelektionLöschen(d);
    if (a.selektion) {
      NotenEntfernen(k, a.linie, a.von, a.bis);
      d.Cursor.note = static_cast<int16_t>(a.von);
    } else if (anzahl == 1) {
      // The one note goes wherever the cursor stands.
      NotenEntfernen(k, a.linie, 0, 1);
      d.Cursor.note = 0;
    } else {
      const int note = std::min<int>(d.Cursor.note, anzahl);
      NotenEntfernen(k, a.linie, note - 1, note);
      d.Cursor.note = static_cast<int16_t>(note - 1);
    }
    return true;
  });
  ScrollToCursor(d, false);
  InitLetzteNote(d);
}

void Delete(Dokument& d, const NotenAblage& ablage) {
  base::LogAufruf("Delete", static_cast<bool>(ablage));
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return;
  const int anzahl = AnzNoten(d.komposition, a.linie);
  if (anzahl == 0) {
    InitLetzteNote(d);
    return;
  }
  // Without a selection the current note goes; after the last note that is the last one.
  const int von = a.selektion ? a.von : (anzahl == 1 ? 0 : std::min(a.von, anzahl - 1));
  const int bis = a.selektion ? a.bis : von + 1;
  NotenBearbeiten(d, a.linie, 1004, [&](model::Komposition& k) {
    const auto& zeile = k.noten[a.linie];
    if (ablage) ablage(std::span<const model::Note>(zeile.data() + von, static_cast<size_t>(bis - von)));
    if (d.SelektionAktiv) SelektionLöschen(d);
    NotenEntfernen(k, a.linie, von, bis);
    const int rest = anzahl - (bis - von);
    d.Cursor.note = static_cast<int16_t>(a.selektion || anzahl == 1 ? von : std::min<int>(d.Cursor.note, rest));
    return true;
  });
  ScrollToCursor(d, false);
  InitLetzteNote(d);
}

}  // namespace edit
