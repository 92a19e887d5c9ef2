#include "edit/bearbeitung.h"

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"
#include "edit/undo.h"
#include "layout/notenlayout.h"
#include "texts/texte.h"

namespace edit {

namespace {

void Schnappschuss(dokument::Dokument& d, const Änderung& was) {
  const std::string aktion = texts::GetText(was.aktionText);
  switch (was.umfang) {
    case Umfang::Noten:
      SaveUndoNote(d, was.linie, aktion);
      break;
    case Umfang::Linie:
      SaveUndoLinie(d, was.linie, dokument::kUndoLinie, aktion);
      break;
    case Umfang::LinieEinfügen:
      SaveUndoLinie(d, was.linie, dokument::kUndoLinieEingefügt, aktion);
      break;
    case Umfang::LinieLöschen:
      SaveUndoLinie(d, was.linie, dokument::kUndoLinieGelöscht, aktion);
      break;
    case Umfang::TextÄndern:
      SaveUndoTextobjekt(d, was.textobjekt, dokument::kUndoTextGeändert, aktion);
      break;
    case Umfang::TextLöschen:
      SaveUndoTextobjekt(d, was.textobjekt, dokument::kUndoTextGelöscht, aktion);
      break;
    case Umfang::TextEinfügen:
      break;  // recorded after the change: the new object exists only then
  }
}

}  // namespace

void Bearbeiten(dokument::Dokument& d, const Änderung& was, const std::function<bool(model::Komposition&)>& ändern) {
  base::LogAufruf("Bearbeiten", static_cast<int>(was.umfang), was.linie, was.aktionText);
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return;
  }
  Schnappschuss(d, was);
  dokument::SetDirty(d);
  // The bar and the strip are taken off the old picture before it changes under them.
  CursorLöschen(d);
  if (!ändern(d.komposition)) {
    CursorZeichnen(d);
    return;
  }
  if (was.umfang == Umfang::TextEinfügen)
    SaveUndoTextobjekt(d, was.textobjekt, dokument::kUndoTextEingefügt, texts::GetText(was.aktionText));
  const bool eineLinie = was.umfang == Umfang::Noten || was.umfang == Umfang::Linie;
  NeuZeichnen(d, eineLinie ? was.linie : -1);
}

void NeuZeichnen(dokument::Dokument& d, int linie) {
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
