#include "edit/bearbeitung.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"
#include "edit/undo.h"
#include "layout/notenlayout.h"
#include "texts/texte.h"

namespace edit {

namespace {

// The kind of snapshot for what an edit changes.
int16_t UndoArt(Umfang u) {
  switch (u) {
    case Umfang::Noten:
      return dokument::kUndoNoten;
    case Umfang::Linie:
    case Umfang::Linien:
      return dokument::kUndoLinie;
    case Umfang::LinieEinfügen:
      return dokument::kUndoLinieEingefügt;
    case Umfang::LinieLöschen:
      return dokument::kUndoLinieGelöscht;
    case Umfang::TextEinfügen:
      return dokument::kUndoTextEingefügt;
    case Umfang::TextÄndern:
      return dokument::kUndoTextGeändert;
    case Umfang::TextLöschen:
      return dokument::kUndoTextGelöscht;
  }
  return dokument::kUndoNoten;
}

void Schnappschuss(dokument::Dokument& d, const Änderung& was) {
  const std::string aktion = texts::GetText(was.aktionText);
  const int16_t art = UndoArt(was.umfang);
  if (art == dokument::kUndoNoten)
    SaveUndoNote(d, was.linie, aktion);
  else if (art <= dokument::kUndoLinie)
    SaveUndoLinie(d, was.linie, art, aktion, was.umfang == Umfang::Linien);
  else if (art != dokument::kUndoTextEingefügt)  // recorded after the change: the object exists only then
    SaveUndoTextobjekt(d, was.textobjekt, art, aktion);
}

}  // namespace

bool HatVerschobeneMarken(const model::Komposition& k, int linie) {
  if (linie < 0 || linie >= k.anzLinien || linie >= static_cast<int>(k.linien.size()) ||
      linie >= static_cast<int>(k.noten.size()))
    return false;
  const model::Linie& l = k.linien[linie];
  for (const model::PosElement& e : l.posElemente)
    if (e.verschoben) return true;
  const int anzahl = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  for (int i = 0; i < anzahl; ++i)
    for (const model::PosElement& e : k.noten[linie][i].posElemente)
      if (e.verschoben) return true;
  return false;
}

void Bearbeiten(dokument::Dokument& d, const Änderung& was, const std::function<bool(model::Komposition&)>& ändern) {
  base::LogAufruf("Bearbeiten", static_cast<int>(was.umfang), was.linie, was.aktionText);
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return;
  }
  Schnappschuss(d, was);
  dokument::SetDirty(d);
  // A change of one line (its notes, or its record without moving it) is redrawn in the line's
  // strip, but only while no mark of the line stands elsewhere, before or after the change.
  const bool eineLinie =
      (was.umfang == Umfang::Noten || was.umfang == Umfang::Linie) && !HatVerschobeneMarken(d.komposition, was.linie);
  // The bar and the strip are taken off the old picture before it changes under them.
  CursorLöschen(d);
  if (!ändern(d.komposition)) {
    CursorZeichnen(d);
    return;
  }
  if (was.umfang == Umfang::TextEinfügen)
    SaveUndoTextobjekt(d, was.textobjekt, dokument::kUndoTextEingefügt, texts::GetText(was.aktionText));
  NeuZeichnen(d, eineLinie ? was.linie : -1);
}

void NeuZeichnen(dokument::Dokument& d, int linie) {
  // A mark of the line moved by hand may stand anywhere on the page, outside the line's strip.
  if (linie >= 0 && HatVerschobeneMarken(d.komposition, linie)) linie = -1;
  layout::NotenNeuBerechnen(d, linie);
  if (linie >= 0) {
    // The line is drawn without the selection and the bar, which follow on it.
    d.beobachter.Melden([&](dokument::Beobachter& b) { b.ZeichneLinie(linie); });
    SelektionNeuBerechnen(d);
  } else {
    // The page is drawn with the selection and the bar of the document's state.
    if (d.SelektionAktiv) SelektionPositionenBerechnen(d);
    d.beobachter.Melden([](dokument::Beobachter& b) { b.ZeichneSeite(); });
    if (!d.SelektionAktiv) CursorNeuBerechnen(d, true);
  }
  SetStatusText(d);
}

void NotenBearbeiten(dokument::Dokument& d, int linie, int aktionText,
                     const std::function<bool(model::Komposition&)>& ändern) {
  Bearbeiten(d, {Umfang::Noten, linie, 0, aktionText}, ändern);
}

}  // namespace edit
