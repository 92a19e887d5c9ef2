/*
 * Inserts, edits, moves, deletes and hit-tests the composition's text objects, each change going
 * through Bearbeiten with its own scope and text number. Objects are numbered from 1 up to
 * anzTextObjekte. Deleting only empties an object's text, so its number stays taken and the others
 * keep theirs. Every check treats an empty text as no object.
 */
#include "edit/textobjekte.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "files/wertebereich.h"
#include "texts/texte.h"

namespace edit {

using dokument::Dokument;

namespace {

// Positions stay where the file writer and the drawing (which takes the magnitude) agree.
float Position(double wert) { return static_cast<float>(std::clamp(wert, 0.0, double{files::kMaxPositionMm})); }

// Only the text and font are taken over; t keeps its position and size. The font size is clamped
// to 1..999, so 0 becomes 1.
void Übernehmen(model::TextObjekt& t, const model::TextObjekt& neu) {
  t.text = neu.text;
  t.fontName = neu.fontName;
  t.fontSize = static_cast<int16_t>(std::clamp<int>(neu.fontSize, 1, 999));
  t.fontBold = neu.fontBold;
  t.fontItalic = neu.fontItalic;
}

}  // namespace

bool TextObjektVorhanden(const model::Komposition& k, int textobjekt) {
  return textobjekt >= 1 && textobjekt <= k.anzTextObjekte && textobjekt < static_cast<int>(k.textObjekte.size()) &&
         !k.textObjekte[textobjekt].text.empty();
}

int16_t TextObjektEinfügen(Dokument& d, double x, double y, const TextDialog& dialog) {
  base::LogAufruf("TextObjektEinfügen", x, y);
  model::Komposition& k = d.komposition;
  // A new object always takes the number after the count, even when a deleted slot is free.
  const int nummer = k.anzTextObjekte + 1;
  // The number must fit the int16_t result, in which 0 means nothing was inserted.
  if (!d.bearbeitbar || nummer >= INT16_MAX) {
    base::oberfläche().Piep();
    return 0;
  }
  model::TextObjekt neu;
  neu.text = texts::GetText(442) + " " + std::to_string(nummer);
  // A point with x or y equal to zero counts as no point; the visible page or the cursor then
  // decides the position.
  if (x != 0 && y != 0) {
    neu.posX = Position(x);
    neu.posY = Position(y);
  } else if (k.anzLinien <= 0 || d.Cursor.linie < 0) {
    // The top left of the page as the window shows it.
    const double zoom = d.ansicht.zoomFaktor > 0 ? d.ansicht.zoomFaktor : 1;
    // Undoes the view's offset and zoom: links -200 at zoom 2 gives 100, plus 10. A zoom of 0 or
    // less is treated as 1.
    neu.posX = Position(std::max(0.0, -d.ansicht.links / zoom) + 10);
    neu.posY = Position(std::max(0.0, -d.ansicht.oben / zoom) + 10);
  } else {
    neu.posX = Position(d.Cursor.x);
    neu.posY = Position(d.Cursor.y - 10);
  }
  neu.fontName = "Arial";
  neu.fontSize = 10;
  model::TextObjekt bearbeitet = neu;
  // The dialog edits a copy. The object is inserted whether or not the dialog confirms; only on
  // confirmation do its text and font change.
  if (dialog && dialog(bearbeitet)) Übernehmen(neu, bearbeitet);
  Bearbeiten(d, {Umfang::TextEinfügen, 0, nummer, 1022}, [&](model::Komposition& kk) {
    kk.TextObjekteAnzahlSetzen(nummer);
    kk.textObjekte[nummer] = neu;
    return true;
  });
  return static_cast<int16_t>(nummer);
}

void TextObjektÄndern(Dokument& d, int textobjekt, const TextDialog& dialog) {
  base::LogAufruf("TextObjektÄndern", textobjekt, false);
  if (!d.bearbeitbar || !TextObjektVorhanden(d.komposition, textobjekt)) {
    base::oberfläche().Piep();
    return;
  }
  model::TextObjekt bearbeitet = d.komposition.textObjekte[textobjekt];
  // No dialog, or a cancelled one, leaves the object untouched and creates no edit.
  if (!dialog || !dialog(bearbeitet)) return;
  Bearbeiten(d, {Umfang::TextÄndern, 0, textobjekt, 1023}, [&](model::Komposition& k) {
    Übernehmen(k.textObjekte[textobjekt], bearbeitet);
    return true;
  });
}

void TextObjektLöschen(Dokument& d, int textobjekt) {
  base::LogAufruf("TextObjektLöschen", textobjekt);
  if (!d.bearbeitbar || !TextObjektVorhanden(d.komposition, textobjekt)) {
    base::oberfläche().Piep();
    return;
  }
  Bearbeiten(d, {Umfang::TextLöschen, 0, textobjekt, 1024}, [&](model::Komposition& k) {
    k.textObjekte[textobjekt].text.clear();
    return true;
  });
}

void TextObjektVerschieben(Dokument& d, int textobjekt, double x, double y) {
  base::LogAufruf("TextObjektVerschieben", textobjekt, x, y);
  if (!d.bearbeitbar || !TextObjektVorhanden(d.komposition, textobjekt)) {
    base::oberfläche().Piep();
    return;
  }
  // Moving uses the same scope and text number as changing.
  Bearbeiten(d, {Umfang::TextÄndern, 0, textobjekt, 1023}, [&](model::Komposition& k) {
    k.textObjekte[textobjekt].posX = Position(x);
    k.textObjekte[textobjekt].posY = Position(y);
    return true;
  });
}

int16_t FindeTextObjektXY(const Dokument& d, double x, double y) {
  const model::Komposition& k = d.komposition;
  // Returns the lowest-numbered hit when objects overlap. Edges count as inside, and empty objects
  // are skipped.
  for (int i = 1; i <= k.anzTextObjekte && i < static_cast<int>(k.textObjekte.size()); ++i) {
    const model::TextObjekt& t = k.textObjekte[i];
    if (!t.text.empty() && t.posX <= x && x <= t.posX + t.breite && t.posY <= y && y <= t.posY + t.hoehe)
      return static_cast<int16_t>(i);
  }
  return 0;
}

}  // namespace edit
