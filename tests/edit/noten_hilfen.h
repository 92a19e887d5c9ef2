#pragma once
// Note edits headless: a line of notes by their values, the cursor and selection placed as the
// keys would, and the undo ring run back to the start.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "edit/cursor.h"
#include "edit/tasten.h"
#include "edit/tasten_editor.h"
#include "edit/undo.h"
#include "edit_hilfen.h"
#include "support/programm_zustand.h"

namespace model {
// Stored fields and place of a note, for failure messages.
inline void PrintTo(const Note& n, std::ostream* os) {
  *os << "{teilung " << n.teilung << " " << n.teilung_z << "/" << n.teilung_n << " nenner " << n.nenner << " punkte "
      << n.punkte << " seite " << n.seite << "," << n.seite1 << "," << n.seite_klein << " Art " << n.Art << " kopf "
      << n.kopf_art << " rollen " << n.rollen << " klein " << n.nenner_klein << "," << n.punkte_klein << ","
      << n.schlepp_klein << " pause " << n.pause << " vorschlaege " << n.vorschlaege << " gebunden " << n.gebunden
      << " betont " << n.betont << " Dynamik '" << n.Dynamik << "','" << n.dynamik_klein << "' cresc " << n.crescArt
      << n.crescBeginn << n.crescEnde << " verbunden " << n.verbunden << " auftakt " << n.auftakt << " fermate "
      << n.fermate << " vorigeLinie " << n.vorigeLinie << " verschoben ";
  for (const PosElement& e : n.posElemente) *os << (e.verschoben ? 1 : 0);
  *os << " posX " << n.posX << "}";
}
}  // namespace model

namespace notentest {

// A note's stored fields only: what layout and drawing compute is left at its defaults.
inline model::Note Gespeichert(model::Note n) {
  const model::Note neu;
  n.taktIndex = neu.taktIndex, n.posX = neu.posX, n.taktAnfang = neu.taktAnfang, n.taktBeginn = neu.taktBeginn;
  n.vorigesTaktEnde = neu.vorigesTaktEnde, n.crescEndeIndex = neu.crescEndeIndex;
  n.teilungEndeIndex = neu.teilungEndeIndex, n.gruppenAnfang = neu.gruppenAnfang, n.gruppeOffen = neu.gruppeOffen;
  n.posInLinie = neu.posInLinie, n.lautstaerke = neu.lautstaerke, n.kleineNoteBreite = neu.kleineNoteBreite;
  n.balkenVorher = n.balkenNachher = n.teilbalkenLinks = n.teilbalkenRechts = 0;
  n.rufZahlX = n.rufZahlY = n.rufBogenLinks = n.rufBogenOben = n.rufBogenRechts = n.rufBogenUnten = 0;
  for (model::PosElement& e : n.posElemente) e.x = e.y = e.breite = e.hoehe = 0;
  // Beams follow the values while automatic beaming is on.
  n.verbunden = neu.verbunden;
  return n;
}

// The same for a line: the layout's widths left out (an emptied line keeps its old ones).
inline model::Linie Gespeichert(model::Linie l) {
  l.linienBreite = 0;
  for (model::Takt& t : l.takte) t.notenBreite = 0, t.ersteNote = 0;
  for (model::PosElement& e : l.posElemente) e.x = e.y = e.breite = e.hoehe = 0;
  return l;
}

using dokument::Dokument;

// One line whose notes have these values (quarters otherwise, right hand).
inline Dokument MitWerten(const std::vector<int>& werte) {
  Dokument d = edittest::Dok({static_cast<int>(werte.size())});
  for (size_t i = 0; i < werte.size(); ++i) d.komposition.noten[0][i].nenner = static_cast<int16_t>(werte[i]);
  layout::NotenNeuBerechnen(d, -1);
  edit::CursorHome(d, 0);
  return d;
}

// The cursor before note `note`; with bis > note the notes note..bis-1 are selected with
// Shift+Right, the cursor ending at bis.
inline void Setzen(Dokument& d, int note, int bis = -1) {
  edit::CursorHome(d, 0);
  for (int i = 0; i < note; ++i) edit::CursorRight(d);
  for (int i = note; i < bis; ++i) edit::CursorShiftRight(d);
}

inline std::vector<int> Werte(const Dokument& d, int linie = 0) {
  std::vector<int> w;
  for (int i = 0; i < d.komposition.linien[linie].anzNoten; ++i) w.push_back(d.komposition.noten[linie][i].nenner);
  return w;
}

// A key of the editor as its window passes it.
inline void Taste(Dokument& d, int KeyCode, int Shift = 0) {
  edit::MyKeyDown(d, KeyCode, Shift, edit::Tastenumfang::Editor, edit::EditorTastentabelle());
}

// Lines and their notes as saved: slots past a line's last note do not count.
inline void GleicheNoten(const model::Komposition& a, const model::Komposition& b) {
  ASSERT_EQ(a.anzLinien, b.anzLinien);
  for (int l = 0; l < a.anzLinien; ++l) {
    EXPECT_EQ(Gespeichert(a.linien[l]), Gespeichert(b.linien[l])) << "line " << l;
    for (int i = 0; i < a.linien[l].anzNoten; ++i)
      EXPECT_EQ(Gespeichert(a.noten[l][i]), Gespeichert(b.noten[l][i])) << l << ":" << i;
  }
}

// Undoes every step; the composition, cursor and selection must be the start's again. Then
// redoing every step must give the end back, cursor included, and undoing them once more the start.
inline void AllesZurück(Dokument& d, const model::Komposition& start, const model::CursorPosition& cursor,
                        bool selektion) {
  const model::Komposition ende = d.komposition;
  const model::CursorPosition endCursor = d.Cursor;
  const bool endSelektion = d.SelektionAktiv;
  const int schritte = d.undo.UndoAnzahl;
  while (d.undo.UndoAnzahl > 0) edit::Undo(d);
  GleicheNoten(d.komposition, start);
  EXPECT_EQ(d.Cursor.note, cursor.note);
  EXPECT_EQ(d.SelektionAktiv, selektion);

  while (!d.undo.RedoListe.empty()) edit::Redo(d);
  EXPECT_EQ(d.undo.UndoAnzahl, schritte);
  GleicheNoten(d.komposition, ende);
  EXPECT_EQ(d.Cursor.linie, endCursor.linie);
  EXPECT_EQ(d.Cursor.note, endCursor.note);
  EXPECT_EQ(d.SelektionAktiv, endSelektion);
  while (d.undo.UndoAnzahl > 0) edit::Undo(d);
  GleicheNoten(d.komposition, start);
}

class NotenTest : public ::testing::Test, protected testsupport::KernZustand {};

}  // namespace notentest
