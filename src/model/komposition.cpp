#include "model/komposition.h"

#include <algorithm>
#include <initializer_list>

#include "base/log.h"

namespace model {

// Starts from a default Note and overrides the fields whose default is not 0: nenner 4, seite -1
// and the three layout indices that default to -1. leer = -1 is the mark drawing tests for.
Note KeineNote() {
  Note n;
  n.leer = -1;
  n.nenner = 0;
  n.seite = 0;
  n.crescEndeIndex = 0;
  n.teilungEndeIndex = 0;
  n.gruppenAnfang = 0;
  return n;
}

PosElement& Linie::PosElementNr(int nummer) {
  // Element numbers 17 and 18 become indices 0 and 1 by subtracting 17. The clamp keeps every
  // other number in bounds, so 5 reaches element 17 and 40 reaches element 18.
  return posElemente[std::clamp(nummer - kErstesLinienElement, 0, kLinienElemente - 1)];
}

const PosElement& Linie::PosElementNr(int nummer) const {
  return posElemente[std::clamp(nummer - kErstesLinienElement, 0, kLinienElemente - 1)];
}

void Komposition::LinienAnzahlSetzen(int anzahl) {
  // INT16_MAX is the most anzLinien can hold. Both vectors are resized together so that linien and
  // noten keep the same length as the count.
  anzahl = std::clamp(anzahl, 0, static_cast<int>(INT16_MAX));
  anzLinien = static_cast<int16_t>(anzahl);
  linien.resize(anzahl);
  noten.resize(anzahl);
}

void Komposition::TextObjekteAnzahlSetzen(int anzahl) {
  // The bound is one below INT16_MAX so that anzahl + 1 entries still fit. Entry 0 is unused, so 3
  // text objects use indices 1..3 of 4 entries.
  anzahl = std::clamp(anzahl, 0, INT16_MAX - 1);
  anzTextObjekte = static_cast<int16_t>(anzahl);
  textObjekte.resize(anzahl + 1);
}

// Choices 1 and 2 put the label 4 units above or below posY, at the full margin distance. Choice 0
// puts it level with posY, halfway into the margin.
void NummerPositionSetzen(Linie& linie, int wahl) {
  switch (wahl) {
    case 0:
      linie.nummerY = linie.posY;
      linie.nummerX = linie.randAbstand / 2;
      break;
    case 1:
      linie.nummerY = linie.posY - 4;
      linie.nummerX = linie.randAbstand;
      break;
    case 2:
      linie.nummerY = linie.posY + 4;
      linie.nummerX = linie.randAbstand;
      break;
    default:
      break;
  }
}

// Reads the choice back from nummerY alone, compared with the current posY. Any label above the
// line reads as 1 and any label below as 2, whatever the offset.
int16_t NummerPositionLesen(const Linie& linie) {
  if (linie.nummerY == linie.posY) return 0;
  if (linie.nummerY < linie.posY) return 1;
  return 2;
}

void NotenPosInit1(Note& n, int16_t index) {
  base::LogAufruf("NotenPosInit1", "n", index);
  if (index < 0 || index >= kNotenElemente) return;
  n.posElemente[index] = PosElement{};
}

void NotenPosInit(Note& n) {
  base::LogAufruf("NotenPosInit", "n");
  // The numbers below are indices into posElemente; NotenPosInit1 ignores any index outside 0..16.
  auto leeren = [&n](std::initializer_list<int16_t> elemente) {
    for (int16_t e : elemente) NotenPosInit1(n, e);
  };
  if (n.vorschlaege == 0) leeren({1});
  // Elements 13..16 are cleared unless the note is gebunden and also has grace notes.
  if (!n.gebunden || n.vorschlaege == 0) leeren({13, 14, 15, 16});
  if (n.nenner_klein == 0) leeren({2, 6});
  if (n.rollen == 0) leeren({9, 10, 11, 12, 3});
}

namespace {
// Only the drag offset is reset; x, y, breite and hoehe keep the hit box as last drawn.
void Standard(PosElement& e) {
  e.verschoben = false;
  e.dx = 0;
  e.dy = 0;
}
}  // namespace

void NotenObjektStandard1(Note& n, int element) {
  auto zurück = [&n](std::initializer_list<int> elemente) {
    for (int e : elemente) Standard(n.posElemente[e]);
  };
  // Choices 1, 2 and 13 take further elements along: 1 also resets 2, 6 and 9..12, 2 resets 6 and
  // 9..12, and 13 resets 14..16. Negative choices other than -1, and choices above 16, change
  // nothing.
  switch (element) {
    case -1:
      for (PosElement& e : n.posElemente) Standard(e);
      break;
    case 1:
      zurück({1, 2, 6, 9, 10, 11, 12});
      break;
    case 2:
      zurück({2, 6, 9, 10, 11, 12});
      break;
    case 13:
      zurück({13, 14, 15, 16});
      break;
    default:
      if (element >= 0 && element < kNotenElemente) zurück({element});
      break;
  }
}

void NotenObjektStandard1(Komposition& k, int16_t linie, int16_t note, int16_t element) {
  base::LogAufruf("NotenObjektStandard1", linie, note, element);
  // Checked against both anzLinien and the vector's size, so a line index valid for only one of
  // them is refused. The note index may reach slot 300, the template slot.
  if (linie < 0 || linie >= k.anzLinien || static_cast<size_t>(linie) >= k.noten.size()) return;
  if (note < 0 || note >= kNotenSlots) return;
  NotenObjektStandard1(k.noten[linie][note], element);
}

}  // namespace model
