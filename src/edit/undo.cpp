#include "edit/undo.h"

#include <algorithm>

#include "base/log.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "layout/notenlayout.h"
#include "texts/texte.h"

namespace edit {

using dokument::Dokument;
using dokument::UndoEintrag;

namespace {

bool LinieGültig(const Dokument& d, int linie) {
  const model::Komposition& k = d.komposition;
  return linie >= 0 && linie < k.anzLinien && linie < static_cast<int>(k.linien.size()) &&
         linie < static_cast<int>(k.noten.size());
}

std::vector<model::Note> NotenVon(const Dokument& d, int linie) {
  if (!LinieGültig(d, linie)) return {};
  const int anzahl = std::clamp<int>(d.komposition.linien[linie].anzNoten, 0, model::kMaxNoten);
  const auto& zeile = d.komposition.noten[linie];
  return {zeile.begin(), zeile.begin() + anzahl};
}

void NotenZurück(Dokument& d, int linie, const std::vector<model::Note>& noten) {
  if (!LinieGültig(d, linie)) return;
  std::copy(noten.begin(), noten.end(), d.komposition.noten[linie].begin());
  d.komposition.linien[linie].anzNoten = static_cast<int16_t>(noten.size());
  // The slot after them may hold a note the edit appended: the next note must not inherit it.
  model::CursorPosition vorlage;
  vorlage.linie = static_cast<int16_t>(linie);
  model::InitLetzteNote(d.komposition, vorlage);
}

// Advances the ring and returns its new newest slot, emptied and stamped with the common part.
UndoEintrag& NeuerEintrag(Dokument& d, int art, const std::string& aktion) {
  auto& r = d.undo;
  r.UndoIndex = static_cast<int16_t>(r.UndoIndex < dokument::kUndoEinträge - 1 ? r.UndoIndex + 1 : 0);
  if (r.UndoAnzahl < dokument::kUndoEinträge) ++r.UndoAnzahl;
  UndoEintrag& e = r.UndoListe[r.UndoIndex];
  e = UndoEintrag{};
  e.art = static_cast<int16_t>(art);
  e.aktion = aktion;
  e.cursorKopie = d.Cursor;
  e.selektionKopie = dokument::Selektion(d);
  e.anzLinien = d.komposition.anzLinien;
  return e;
}

void Melden(const Dokument& d) {
  d.beobachter.Melden([](dokument::Beobachter& b) { b.UndoAnzeigen(); });
}

}  // namespace

void SaveUndoNote(Dokument& d, int linie, const std::string& aktion) {
  base::LogAufruf("SaveUndoNote", linie, aktion);
  UndoEintrag& e = NeuerEintrag(d, dokument::kUndoNoten, aktion);
  e.linie = static_cast<int16_t>(linie);
  e.notenKopie = NotenVon(d, linie);
  Melden(d);
}

void SaveUndoLinie(Dokument& d, int linie, int art, const std::string& aktion, bool alleLinien) {
  base::LogAufruf("SaveUndoLinie", linie, art, aktion);
  UndoEintrag& e = NeuerEintrag(d, art, aktion);
  e.linie = static_cast<int16_t>(linie);
  const auto& linien = d.komposition.linien;
  if (art == dokument::kUndoLinie && !alleLinien) {
    if (LinieGültig(d, linie)) e.linienKopie = {linien[linie]};
  } else {
    e.linienKopie.assign(linien.begin(),
                         linien.begin() + std::min<std::size_t>(linien.size(), d.komposition.anzLinien));
  }
  if (art == dokument::kUndoLinieGelöscht) e.notenKopie = NotenVon(d, linie);
  Melden(d);
}

void SaveUndoTextobjekt(Dokument& d, int textobjekt, int art, const std::string& aktion) {
  base::LogAufruf("SaveUndoTextobjekt", textobjekt, art, aktion);
  UndoEintrag& e = NeuerEintrag(d, art, aktion);
  e.textobjekt = static_cast<int16_t>(textobjekt);
  const auto& texte = d.komposition.textObjekte;
  if (textobjekt >= 1 && textobjekt < static_cast<int>(texte.size())) e.textObjektKopie = {texte[textobjekt]};
  Melden(d);
}

namespace {

void LinienZurück(model::Komposition& k, const std::vector<model::Linie>& kopie) {
  for (std::size_t i = 0; i < kopie.size() && i < k.linien.size(); ++i) k.linien[i] = kopie[i];
}

void Zurücknehmen(Dokument& d, const UndoEintrag& e) {
  model::Komposition& k = d.komposition;
  const int linie = e.linie;
  switch (e.art) {
    case dokument::kUndoNoten:
      NotenZurück(d, linie, e.notenKopie);
      break;
    case dokument::kUndoLinieEingefügt:
      // The inserted line goes: later lines move up with their notes.
      if (linie >= 0 && linie < k.anzLinien) {
        k.noten.erase(k.noten.begin() + linie);
        k.linien.erase(k.linien.begin() + linie);
        k.anzLinien = static_cast<int16_t>(k.anzLinien - 1);
      }
      LinienZurück(k, e.linienKopie);
      break;
    case dokument::kUndoLinieGelöscht:
      // The deleted line comes back: later lines move down, each with its own notes.
      if (linie >= 0 && linie <= k.anzLinien) {
        k.noten.insert(k.noten.begin() + linie, model::NotenZeile{});
        k.linien.insert(k.linien.begin() + linie, model::Linie{});
        k.anzLinien = static_cast<int16_t>(k.anzLinien + 1);
      }
      LinienZurück(k, e.linienKopie);
      NotenZurück(d, linie, e.notenKopie);
      break;
    case dokument::kUndoLinie:
      // More than one record: the change moved the other lines too, and all go back.
      if (e.linienKopie.size() > 1)
        LinienZurück(k, e.linienKopie);
      else if (LinieGültig(d, linie) && !e.linienKopie.empty())
        k.linien[linie] = e.linienKopie.front();
      break;
    case dokument::kUndoTextEingefügt:
      // A text object with no text is neither drawn nor found: it counts as removed.
      if (e.textobjekt >= 1 && e.textobjekt < static_cast<int>(k.textObjekte.size()))
        k.textObjekte[e.textobjekt].text.clear();
      break;
    case dokument::kUndoTextGelöscht:
    case dokument::kUndoTextGeändert:
      if (e.textobjekt >= 1 && e.textobjekt < static_cast<int>(k.textObjekte.size()) && !e.textObjektKopie.empty())
        k.textObjekte[e.textobjekt] = e.textObjektKopie.front();
      break;
    default:
      break;
  }
}

}  // namespace

void Undo(Dokument& d) {
  base::LogAufruf("Undo");
  auto& r = d.undo;
  if (r.UndoAnzahl <= 0) return;
  UndoEintrag e = std::move(r.UndoListe[r.UndoIndex]);
  r.UndoListe[r.UndoIndex] = UndoEintrag{};
  // Taking an edit back changes the composition as much as the edit did.
  dokument::SetDirty(d);
  CursorLöschen(d);
  SelektionLöschen(d);
  Zurücknehmen(d, e);
  d.Cursor = e.cursorKopie;
  d.Cursor.sichtbar = false;
  dokument::SelektionSetzen(d, e.selektionKopie);
  --r.UndoAnzahl;
  r.UndoIndex = static_cast<int16_t>(r.UndoIndex > 0 ? r.UndoIndex - 1 : dokument::kUndoEinträge - 1);
  Melden(d);
  NeuZeichnen(d, e.art == dokument::kUndoNoten ? e.linie : -1);
}

UndoStand UndoBeschriftung(const Dokument& d) {
  const auto& r = d.undo;
  if (r.UndoAnzahl <= 0) return {false, texts::GetText(322)};
  return {true, texts::GetText(322) + ": " + r.UndoListe[r.UndoIndex].aktion};
}

std::string RedoBeschriftung(const std::string& aktion) { return texts::GetText(323) + ": " + aktion; }

}  // namespace edit
