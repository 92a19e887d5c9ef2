/*
 * Builds new compositions line by line through LinieHinzufügen, from the dialog's values or a
 * template reader. Each window side effect goes through an optional LinienHaken slot.
 */
#include "app/neu.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "files/kompositionsdatei.h"
#include "model/komposition.h"
#include "texts/meldungen.h"

namespace app {

namespace {

void Aufrufen(const std::function<void(dokument::Dokument&)>& f, dokument::Dokument& d) {
  // Skips an empty slot, since calling an empty std::function throws.
  if (f) f(d);
}

}  // namespace

int LinieHinzufügen(dokument::Dokument& d, const LinienWerte& w, bool zeichnen, bool undoSpeichern,
                    const LinienHaken& haken) {
  base::LogAufruf("LinieHinzufügen", w.anzTakte, w.zähler, w.nenner, w.taktBreite, w.zeilenAbstand, w.randAbstand,
                  w.tempo, w.nummer, w.ortNummer, w.instrument, zeichnen, undoSpeichern);
  auto& k = d.komposition;
  const int alt = k.anzLinien;
  const int neu = alt == 0 ? 0 : std::clamp(d.Cursor.linie + 1, 0, alt);
  // The undo snapshot is taken before the insertion and is given the target index.
  if (undoSpeichern && haken.UndoSpeichern) haken.UndoSpeichern(d, neu);
  Aufrufen(haken.SetDirty, d);

  edit::LinieEinsetzen(k, neu, w);

  if (zeichnen) {
    Aufrufen(haken.SeiteZeichnen, d);
    if (d.Cursor.linie < 0 && haken.CursorHome) haken.CursorHome(d, 0);
  }
  return neu;
}

SeitenFormat NeuSeitenFormat(int index) {
  switch (index) {
    case 1:
      return {297, 210, 267};
    case 2:
      return {148, 210, 118};
    case 3:
      return {210, 148, 180};
    default:
      return {210, 297, 180};
  }
}

int MaxTaktbreite(int formatIndex, int anzahlTakte) {
  if (anzahlTakte <= 0) return 0;
  // Example: format 0 with 4 bars gives 180 / 4 = 45, so the limit is 44; no bars give 0 without
  // dividing.
  return base::Ganzzahlteil<int>(NeuSeitenFormat(formatIndex).nutzbareBreite / anzahlTakte) - 1;
}

void Neu(dokument::Dokument& d, float breite, float höhe, int anzahlLinien, int anzahlTakte, int taktBreite, int zähler,
         int nenner, float tempo, bool wiederholt, bool primoScondo, bool numerieren, const LinienHaken& haken) {
  base::LogAufruf("Neu", breite, höhe, anzahlLinien, anzahlTakte, taktBreite, zähler, nenner, tempo, wiederholt,
                  primoScondo, numerieren);
  auto& k = d.komposition;
  k.PapierBreite = breite;
  k.PapierHöhe = höhe;
  const float rand = 20;
  // Example: height 297 with 4 lines gives 297 / 5 = 59.4, which rounds above 30, so the spacing
  // is capped at 30.
  const float abstand = std::min(base::RundeGerade(höhe / (anzahlLinien + 1)), 30.0);

  for (int i = 1; i <= anzahlLinien; ++i) {
    LinienWerte w;
    w.anzTakte = anzahlTakte;
    w.zähler = zähler;
    w.nenner = nenner;
    w.taktBreite = taktBreite;
    w.zeilenAbstand = abstand;
    w.randAbstand = rand;
    w.tempo = tempo;
    w.nummer = numerieren ? std::to_string(i) : std::string();
    w.ortNummer = 0;
    w.instrument = 0;
    // Each new line becomes the cursor line, so the next one is inserted after it. Only the last
    // insertion draws, so the page is drawn once, and no undo is stored.
    d.Cursor.linie = static_cast<int16_t>(LinieHinzufügen(d, w, i == anzahlLinien, false, haken));
  }

  if (wiederholt) {
    for (int i = 0; i < k.anzLinien; ++i) {
      auto& l = k.linien[i];
      // The bar index is capped at kMaxTakte - 1; a line with no bars is left alone.
      const int letzter = std::min<int>(l.anzTakte, model::kMaxTakte) - 1;
      if (letzter < 0) continue;
      l.takte[0].beginn = 1;
      // Example with 8 bars: the plain case ends the repeat on bar 7; primo/secondo ends it on bar
      // 6 with ending 1 and gives bar 7 ending 2. A single bar always gets the plain end.
      if (!primoScondo || letzter < 1) {
        l.takte[letzter].ende = 1;
      } else {
        l.takte[letzter - 1].ende = 1;
        l.takte[letzter - 1].ausgang = 1;
        l.takte[letzter].ausgang = 2;
      }
    }
  }
  if (k.anzLinien > 0) k.linien[0].takte[0].taAnzeigen = true;

  Aufrufen(haken.ZoomBerechnen, d);
  if (haken.CursorHome && k.anzLinien > 0) haken.CursorHome(d, 0);
}

bool NeuAbVorlage(dokument::Dokument& d, const std::string& datei,
                  const std::function<bool(dokument::Dokument&, const std::string&)>& lesen, const LinienHaken& haken) {
  base::LogAufruf("NeuAbVorlage", datei);
  if (!files::DateiÖffnenbar(datei)) {  // a FIFO or device must not make the open wait
    texts::Meldung(218, base::Knöpfe::OK, base::Symbol::Keins, {}, {datei});
    return false;
  }
  bool gelesen;
  {
    base::Sanduhr sanduhr;
    // The Sanduhr lives only for the read; an empty reader counts as a failed read. Zoom and
    // cursor are still set after a failed read, with the cursor only when lines exist.
    gelesen = lesen && lesen(d, datei);
  }
  Aufrufen(haken.ZoomBerechnen, d);
  if (haken.CursorHome && d.komposition.anzLinien > 0) haken.CursorHome(d, 0);
  return gelesen;
}

}  // namespace app
