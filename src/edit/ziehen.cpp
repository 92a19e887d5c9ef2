/*
 * Moves notes, note marks and text objects by drag and drop through one shared drag record. A
 * press fills the record through one of the three ToDragData functions. While dragging, drag-over
 * decides whether the page takes the drag and, for notes, moves the cursor to the drop place. The
 * drop reads a copy of the record, clears it and carries out the move. Every note drop goes
 * through NotenFallenLassen, which checks room, removes the active selection and inserts as
 * undoable edits. Marks move by changing their stored offsets, not their drawn box.
 */
#include "edit/ziehen.h"

#include <algorithm>
#include <span>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "edit/noten_eingabe.h"
#include "edit/textobjekte.h"
#include "edit/zwischenablage.h"
#include "files/wertebereich.h"
#include "texts/meldungen.h"

namespace edit {

using dokument::Dokument;

namespace {

// The stored count is held to 0..kMaxNoten so it can serve as a bound for indexing the line's
// notes.
int AnzNoten(const model::Komposition& k, int linie) {
  return std::clamp<int>(k.linien[linie].anzNoten, 0, model::kMaxNoten);
}

bool LinieGültig(const model::Komposition& k, int linie) {
  return linie >= 0 && linie < k.anzLinien && linie < static_cast<int>(k.linien.size()) &&
         linie < static_cast<int>(k.noten.size());
}

// A mark is element p of note n on line l; each index is checked against the real counts before a
// press or a drop touches it.
bool MarkeGültig(const model::Komposition& k, int l, int n, int p) {
  return LinieGültig(k, l) && n >= 0 && n < AnzNoten(k, l) && p >= 0 && p < model::kNotenElemente;
}

// The active selection of d with its own line, when its ends differ.
struct Auswahl {
  bool aktiv = false;
  int linie = 0, von = 0, bis = 0;
};
// Both ends are clamped to the line's notes, and a selection that covers no note counts as none,
// so callers need only test aktiv.
Auswahl AuswahlVon(const Dokument& d) {
  const model::Komposition& k = d.komposition;
  if (!d.SelektionAktiv || !LinieGültig(k, d.SelektionAnfang.linie)) return {};
  const NotenBereich b = SelektierteNoten(d);
  const int anzahl = AnzNoten(k, d.SelektionAnfang.linie);
  const int von = std::clamp(b.von, 0, anzahl), bis = std::clamp(b.bis, 0, anzahl);
  if (von >= bis) return {};
  return {true, d.SelektionAnfang.linie, von, bis};
}

// Keeps an offset within the range that files accept, in both directions.
float Versatz(double v) {
  return static_cast<float>(std::clamp<double>(v, -files::kMaxPositionMm, files::kMaxPositionMm));
}

// The new offset adds how far the box moved: with the box last drawn at x 50 and dx 2, a drop that
// puts its top left at 53 gives dx 5.
void MarkeVerschieben(Dokument& d, int l, int n, int p, double x, double y) {
  NotenBearbeiten(d, l, 1001, [&](model::Komposition& k) {
    model::Note& note = k.noten[l][n];
    model::PosElement& e = note.posElemente[p];
    const float ox = e.dx, oy = e.dy;
    e.verschoben = true;
    e.dx = Versatz(e.dx + x - e.x);
    e.dy = Versatz(e.dy + y - e.y);
    // A bow's end point takes its neighbouring control point along.
    const int begleiter = p == 9 ? 10 : p == 12 ? 11 : -1;
    if (begleiter >= 0) {
      model::PosElement& b = note.posElemente[begleiter];
      b.verschoben = true;
      // The companion shifts by the change the clamped offset actually made, so both points keep
      // their distance.
      b.dx = Versatz(b.dx + e.dx - ox);
      b.dy = Versatz(b.dy + e.dy - oy);
    }
    return true;
  });
}

}  // namespace

// A function-local static, so the whole program shares one record, made on first use.
DragDaten& dragDaten() {
  static DragDaten daten;
  return daten;
}

void DragDatenLeeren() {
  DragDaten& dd = dragDaten();
  dd.textObjekt = 0;
  dd.art = 0;
  dd.noten.clear();
  dd.figurKey.clear();
  dd.quelle = nullptr;
  dd.gueltig = false;
}

// Without an active selection only the notes are cleared; the other fields keep what they held.
void SelektionToDragData(Dokument& d) {
  base::LogAufruf("SelektionToDragData");
  DragDaten& dd = dragDaten();
  const Auswahl a = AuswahlVon(d);
  if (!a.aktiv) {
    dd.noten.clear();
    return;
  }
  const auto& zeile = d.komposition.noten[a.linie];
  dd.noten.assign(zeile.begin() + a.von, zeile.begin() + a.bis);
  dd.textObjekt = 0;
  dd.art = 0;
  dd.figurKey.clear();
  dd.quelle = &d;
  dd.gueltig = true;
}

void TextObjektToDragData(Dokument& d, int textobjekt, double x, double y) {
  base::LogAufruf("TextObjektToDragData", textobjekt, x, y);
  if (!TextObjektVorhanden(d.komposition, textobjekt)) return;
  DragDaten& dd = dragDaten();
  const model::TextObjekt& t = d.komposition.textObjekte[textobjekt];
  dd.textObjekt = static_cast<int16_t>(textobjekt);
  dd.art = 0;
  dd.noten.clear();
  dd.figurKey.clear();
  dd.quelle = &d;
  dd.gueltig = true;
  // The grip keeps the object under the pointer: an object at (20, 30), pressed at (25, 32) and
  // dropped at (70, 40), moves to (65, 38).
  dd.greifX = static_cast<float>(x - t.posX);
  dd.greifY = static_cast<float>(y - t.posY);
}

void NotenObjektToDragData(Dokument& d, int l, int n, int p, double x, double y) {
  base::LogAufruf("NotenObjektToDragData", l, n, p, x, y);
  if (!MarkeGültig(d.komposition, l, n, p)) return;
  DragDaten& dd = dragDaten();
  const model::PosElement& e = d.komposition.noten[l][n].posElemente[p];
  dd.textObjekt = 0;
  dd.art = 1;
  dd.element = static_cast<int16_t>(p);
  dd.linie = static_cast<int16_t>(l);
  dd.note = static_cast<int16_t>(n);
  dd.noten.clear();
  dd.figurKey.clear();
  dd.quelle = &d;
  dd.gueltig = true;
  // The grip is measured from the mark's last drawn box, as for text objects.
  dd.greifX = static_cast<float>(x - e.x);
  dd.greifY = static_cast<float>(y - e.y);
}

bool picDocument_DragOver(Dokument& d, double x, double y) {
  base::LogAufruf("picDocument_DragOver", x, y);
  const DragDaten& dd = dragDaten();
  if (!dd.gueltig) return false;
  // Marks and text objects are taken only over the page they came from; notes need an editable
  // document with lines.
  if (dd.textObjekt > 0 || dd.art > 0) return dd.quelle == &d;
  if (dd.noten.empty() || d.komposition.anzLinien <= 0 || !d.bearbeitbar) return false;
  const model::CursorPosition c = FindeCursorPositionXY(d, x, y, 0);
  // The cursor is erased and drawn again only when the found place differs or its sichtbar flag is
  // off, so moving over the same note does not redraw.
  if (c.linie != d.Cursor.linie || c.note != d.Cursor.note || !d.Cursor.sichtbar) {
    CursorLöschen(d);
    d.Cursor = c;
    d.Cursor.sichtbar = false;
    CursorZeichnen(d);
  }
  return true;
}

void DragVerlassen(Dokument& d, const model::CursorPosition& vorher) {
  base::LogAufruf("DragVerlassen");
  // With the cursor already where it was, nothing is redrawn; while a selection is active the
  // cursor stays undrawn.
  if (d.Cursor == vorher) return;
  CursorLöschen(d);
  d.Cursor = vorher;
  d.Cursor.sichtbar = false;
  if (!d.SelektionAktiv) CursorZeichnen(d);
}

void picDocument_DragDrop(Dokument& d, double x, double y) {
  base::LogAufruf("picDocument_DragDrop", x, y);
  // A copy, because the shared record is cleared on the next step and the work below still reads
  // it.
  const DragDaten dd = dragDaten();
  // Whatever happens below, this drag is over.
  DragDatenLeeren();
  if (!dd.gueltig) return;
  if (dd.textObjekt > 0) {
    if (dd.quelle == &d) TextObjektVerschieben(d, dd.textObjekt, x - dd.greifX, y - dd.greifY);
    return;
  }
  if (dd.art > 0) {
    if (dd.quelle == &d && MarkeGültig(d.komposition, dd.linie, dd.note, dd.element))
      MarkeVerschieben(d, dd.linie, dd.note, dd.element, x - dd.greifX, y - dd.greifY);
    return;
  }
  if (dd.noten.empty() || d.komposition.anzLinien <= 0) return;
  CursorLöschen(d);
  d.Cursor = FindeCursorPositionXY(d, x, y, 0);
  d.Cursor.sichtbar = false;
  const Auswahl a = AuswahlVon(d);
  const bool eigeneSelektion = dd.quelle == &d;
  // The drop counts as onto the selection from its first note through the place right behind its
  // last.
  if (eigeneSelektion && a.aktiv && a.linie == d.Cursor.linie && d.Cursor.note >= a.von && d.Cursor.note <= a.bis) {
    // Dropped onto itself: nothing moves, the cursor stays with the selection.
    d.Cursor = d.SelektionEnde;
    d.Cursor.sichtbar = false;
    return;
  }
  // Notes from another document or a figure, or the own selection dropped outside itself.
  NotenFallenLassen(d, dd.noten);
}

bool DragDrop(Dokument& d) {
  base::LogAufruf("DragDrop");
  // A copy: the record may be cleared while the notes go in.
  const std::vector<model::Note> noten = dragDaten().noten;
  return NotenFallenLassen(d, noten);
}

bool NotenFallenLassen(Dokument& d, std::span<const model::Note> noten) {
  base::LogAufruf("NotenFallenLassen", static_cast<int>(noten.size()));
  const model::Komposition& k = d.komposition;
  // Without a cursor line or notes to drop, nothing happens and nothing sounds.
  if (!LinieGültig(k, d.Cursor.linie) || noten.empty()) return false;
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return false;
  }
  const model::CursorPosition ziel = d.Cursor;
  const auto anzahl = static_cast<int>(noten.size());
  const Auswahl a = AuswahlVon(d);
  // Only a selection on the target line frees room there: 30 notes with 5..8 selected and 3 notes
  // dropped stay at 30.
  const bool gleicheLinie = a.aktiv && a.linie == ziel.linie;
  // Checked before anything is removed: a refused drop loses nothing.
  if (AnzNoten(k, ziel.linie) - (gleicheLinie ? a.bis - a.von : 0) + anzahl > model::kMaxNoten) {
    texts::Meldung(489, base::Knöpfe::OK, base::Symbol::Ausrufezeichen);
    return false;
  }
  CursorLöschen(d);
  // The undo steps bring back the cursor and selection of before the drag.
  if (a.aktiv) d.Cursor = d.SelektionEnde;
  d.Cursor.sichtbar = false;
  // The place is clamped to the line's notes as they are before anything is removed.
  int index = std::clamp<int>(ziel.note, 0, AnzNoten(k, ziel.linie));
  if (gleicheLinie) {
    // Removed and inserted in one step; behind the removed notes the place moves left.
    if (index > a.von) index = std::max(a.von, index - (a.bis - a.von));
    // Dropped at 10 with notes 5..8 removed, the notes go in at 7; dropped at 6, they go in at 5,
    // where the selection began.
    NotenBearbeiten(d, a.linie, 1001, [&](model::Komposition& kk) {
      SelektionLöschen(d);
      NotenHerausnehmen(kk, a.linie, a.von, a.bis);
      NotenEinsetzen(kk, a.linie, index, noten);
      d.Cursor.linie = static_cast<int16_t>(a.linie);
      // The cursor ends right behind the inserted notes.
      d.Cursor.note = static_cast<int16_t>(index + anzahl);
      return true;
    });
  } else {
    // From the selection's own line first, as a step of its own (its line is not the cursor's).
    if (a.aktiv) {
      // The selection sits on another line, so its removal leaves the target index and count
      // unchanged.
      Delete(d);
      // Delete shows the bar where the notes were; the cursor leaves that line.
      CursorLöschen(d);
    }
    d.Cursor = ziel;
    d.Cursor.sichtbar = false;
    d.SelektionAktiv = false;
    NotenBearbeiten(d, ziel.linie, 1001, [&](model::Komposition& kk) {
      NotenEinsetzen(kk, ziel.linie, index, noten);
      d.Cursor.note = static_cast<int16_t>(index + anzahl);
      return true;
    });
  }
  // Called with the final cursor once every note is in place, as undo does after putting notes
  // back.
  model::InitLetzteNote(d.komposition, d.Cursor);
  return true;
}

// Walks lines, notes and elements in order and returns the first box holding the point.
NotenObjektTreffer FindeNotenObjektXY(const Dokument& d, double x, double y) {
  const model::Komposition& k = d.komposition;
  for (int l = 0; LinieGültig(k, l); ++l) {
    for (int n = 0; n < AnzNoten(k, l); ++n) {
      const auto& elemente = k.noten[l][n].posElemente;
      for (int p = 0; p < model::kNotenElemente; ++p) {
        const model::PosElement& e = elemente[p];
        // A box never drawn (or cleared since) is no mark on the page.
        if (e.breite <= 0 && e.hoehe <= 0) continue;
        if (e.x <= x && x <= e.x + e.breite && e.y <= y && y <= e.y + e.hoehe) return {p, l, n + 1};
      }
    }
  }
  return {};
}

void NotenObjektStandard(Dokument& d, int l, int n, int p) {
  base::LogAufruf("NotenObjektStandard", l, n, p);
  if (!MarkeGültig(d.komposition, l, n, p)) return;
  // Clears only this element's offsets; a bow's companion point keeps its own, unlike when the end
  // is dragged.
  NotenBearbeiten(d, l, 1020, [&](model::Komposition& k) {
    model::PosElement& e = k.noten[l][n].posElemente[p];
    e.verschoben = false;
    e.dx = 0;
    e.dy = 0;
    return true;
  });
}

}  // namespace edit
