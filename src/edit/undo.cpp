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

// Fills the copies of a snapshot whose kind, line and text object are set: exactly the part of
// the composition that its kind restores (a line change that moves the other lines too keeps
// every line record: alleLinien).
void Aufnehmen(const Dokument& d, UndoEintrag& e, bool alleLinien = false) {
  const auto& linien = d.komposition.linien;
  const auto& texte = d.komposition.textObjekte;
  switch (e.art) {
    case dokument::kUndoNoten:
      e.notenKopie = NotenVon(d, e.linie);
      break;
    case dokument::kUndoLinie:
      if (alleLinien)
        e.linienKopie.assign(linien.begin(),
                             linien.begin() + std::min<std::size_t>(linien.size(), d.komposition.anzLinien));
      else if (LinieGültig(d, e.linie))
        e.linienKopie = {linien[e.linie]};
      break;
    case dokument::kUndoLinieEingefügt:
    case dokument::kUndoLinieGelöscht:
      e.linienKopie.assign(linien.begin(),
                           linien.begin() + std::min<std::size_t>(linien.size(), d.komposition.anzLinien));
      if (e.art == dokument::kUndoLinieGelöscht) e.notenKopie = NotenVon(d, e.linie);
      break;
    case dokument::kUndoTextEingefügt:
    case dokument::kUndoTextGelöscht:
    case dokument::kUndoTextGeändert:
      if (e.textobjekt >= 1 && e.textobjekt < static_cast<int>(texte.size())) e.textObjektKopie = {texte[e.textobjekt]};
      break;
    default:
      break;
  }
}

// The kind of snapshot that takes back what undoing a snapshot of kind art does; -1 when there
// is none, and such a step cannot be redone. A new kind of snapshot needs its counterpart here.
int16_t GegenArt(int16_t art) {
  switch (art) {
    case dokument::kUndoNoten:
    case dokument::kUndoLinie:
      return art;
    case dokument::kUndoLinieEingefügt:  // undo removes the line: redo puts it in again
      return dokument::kUndoLinieGelöscht;
    case dokument::kUndoLinieGelöscht:  // undo puts the line in again: redo removes it
      return dokument::kUndoLinieEingefügt;
    case dokument::kUndoTextEingefügt:  // undo empties the text object, redo gives its record back
    case dokument::kUndoTextGelöscht:
    case dokument::kUndoTextGeändert:
      return dokument::kUndoTextGeändert;
    default:
      return -1;
  }
}

// Advances the ring and returns its new newest slot.
UndoEintrag& NächsterPlatz(Dokument& d) {
  auto& r = d.undo;
  r.UndoIndex = static_cast<int16_t>(r.UndoIndex < dokument::kUndoEinträge - 1 ? r.UndoIndex + 1 : 0);
  if (r.UndoAnzahl < dokument::kUndoEinträge) ++r.UndoAnzahl;
  return r.UndoListe[r.UndoIndex];
}

// Records a snapshot of a new edit; what was undone before cannot be redone after it.
void NeuerEintrag(Dokument& d, int art, int linie, int textobjekt, const std::string& aktion, bool alleLinien = false) {
  d.undo.RedoListe.clear();
  UndoEintrag& e = NächsterPlatz(d);
  e = UndoEintrag{};
  e.art = static_cast<int16_t>(art);
  e.linie = static_cast<int16_t>(linie);
  e.textobjekt = static_cast<int16_t>(textobjekt);
  e.aktion = aktion;
  e.cursorKopie = d.Cursor;
  e.selektionKopie = dokument::Selektion(d);
  e.anzLinien = d.komposition.anzLinien;
  Aufnehmen(d, e, alleLinien);
}

void Melden(const Dokument& d) {
  d.beobachter.Melden([](dokument::Beobachter& b) { b.UndoAnzeigen(); });
}

}  // namespace

void SaveUndoNote(Dokument& d, int linie, const std::string& aktion) {
  base::LogAufruf("SaveUndoNote", linie, aktion);
  NeuerEintrag(d, dokument::kUndoNoten, linie, 0, aktion);
  Melden(d);
}

void SaveUndoLinie(Dokument& d, int linie, int art, const std::string& aktion, bool alleLinien) {
  base::LogAufruf("SaveUndoLinie", linie, art, aktion);
  NeuerEintrag(d, art, linie, 0, aktion, alleLinien);
  Melden(d);
}

void SaveUndoTextobjekt(Dokument& d, int textobjekt, int art, const std::string& aktion) {
  base::LogAufruf("SaveUndoTextobjekt", textobjekt, art, aktion);
  NeuerEintrag(d, art, 0, textobjekt, aktion);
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

namespace {

// Puts a snapshot back with the cursor and selection it holds, marks the document changed and
// shows the result.
void Zurückholen(Dokument& d, const UndoEintrag& e) {
  // Taking an edit back (or again) changes the composition as much as the edit did.
  dokument::SetDirty(d);
  CursorLöschen(d);
  SelektionLöschen(d);
  Zurücknehmen(d, e);
  d.Cursor = e.cursorKopie;
  d.Cursor.sichtbar = false;
  dokument::SelektionSetzen(d, e.selektionKopie);
}

}  // namespace

void Undo(Dokument& d) {
  base::LogAufruf("Undo");
  auto& r = d.undo;
  if (r.UndoAnzahl <= 0) return;
  UndoEintrag e = std::move(r.UndoListe[r.UndoIndex]);
  r.UndoListe[r.UndoIndex] = UndoEintrag{};
  // What the undo is about to take, kept for redo before it goes.
  UndoEintrag wieder;
  wieder.art = GegenArt(e.art);
  wieder.linie = e.linie;
  wieder.textobjekt = e.textobjekt;
  wieder.aktion = e.aktion;
  wieder.cursorKopie = d.Cursor;
  wieder.selektionKopie = dokument::Selektion(d);
  wieder.anzLinien = d.komposition.anzLinien;
  Aufnehmen(d, wieder, e.art == dokument::kUndoLinie && e.linienKopie.size() > 1);
  const bool markenVorher = HatVerschobeneMarken(d.komposition, e.linie);
  Zurückholen(d, e);
  --r.UndoAnzahl;
  r.UndoIndex = static_cast<int16_t>(r.UndoIndex > 0 ? r.UndoIndex - 1 : dokument::kUndoEinträge - 1);
  const int16_t art = e.art;
  const int linie = e.linie;
  if (wieder.art < 0) {
    r.RedoListe.clear();
  } else {
    r.RedoListe.push_back({std::move(e), std::move(wieder)});
    if (r.RedoListe.size() > static_cast<std::size_t>(dokument::kUndoEinträge)) r.RedoListe.erase(r.RedoListe.begin());
  }
  Melden(d);
  // Only the notes of one line came back: its strip, unless a mark of it stood elsewhere before.
  NeuZeichnen(d, art == dokument::kUndoNoten && !markenVorher ? linie : -1);
}

void Redo(Dokument& d) {
  base::LogAufruf("Redo");
  auto& r = d.undo;
  if (r.RedoListe.empty()) return;
  dokument::RedoEintrag schritt = std::move(r.RedoListe.back());
  r.RedoListe.pop_back();
  const bool markenVorher = HatVerschobeneMarken(d.komposition, schritt.wieder.linie);
  Zurückholen(d, schritt.wieder);
  // The snapshot undo took fits the composition again: it goes back as the newest.
  NächsterPlatz(d) = std::move(schritt.undo);
  Melden(d);
  NeuZeichnen(d, schritt.wieder.art == dokument::kUndoNoten && !markenVorher ? schritt.wieder.linie : -1);
}

UndoStand UndoBeschriftung(const Dokument& d) {
  const auto& r = d.undo;
  if (r.UndoAnzahl <= 0) return {false, texts::GetText(322)};
  return {true, texts::GetText(322) + ": " + r.UndoListe[r.UndoIndex].aktion};
}

std::string RedoBeschriftung(const std::string& aktion) { return texts::GetText(323) + ": " + aktion; }

UndoStand RedoBeschriftung(const Dokument& d) {
  const auto& liste = d.undo.RedoListe;
  if (liste.empty()) return {false, texts::GetText(323)};
  return {true, RedoBeschriftung(liste.back().undo.aktion)};
}

}  // namespace edit
