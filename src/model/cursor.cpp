#include "model/cursor.h"

#include <utility>

#include "base/log.h"

namespace model {

namespace {
// The cursor's line exists in both arrays.
bool LinieGültig(const Komposition& k, int16_t linie) {
  return linie >= 0 && linie < k.anzLinien && static_cast<size_t>(linie) < k.linien.size() &&
         static_cast<size_t>(linie) < k.noten.size();
}
}  // namespace

void Init(Komposition& k, CursorPosition& cursor) {
  base::LogAufruf("Init");
  k.LinienAnzahlSetzen(0);
  k.TextObjekteAnzahlSetzen(0);
  k.anzOleObjekte = 0;
  k.reserveA4 = 0;
  k.reserveA5 = false;
  cursor.linie = -1;
  cursor.note = 0;
  k.AutoVerbinden = 1;
}

int16_t GetAnzLinien(const Komposition& k) {
  base::LogAufruf("GetAnzLinien");
  base::LogErgebnis("GetAnzLinien");
  return k.anzLinien;
}

bool IstAktuelleNoteLetzteNote(const Komposition& k, const CursorPosition& cursor) {
  base::LogAufruf("IstAktuelleNoteLetzteNote");
  base::LogErgebnis("IstAktuelleNoteLetzteNote");
  if (!LinieGültig(k, cursor.linie)) return false;
  return cursor.note == k.linien[cursor.linie].anzNoten;
}

void InitLetzteNote(Komposition& k, const CursorPosition& cursor) {
  base::LogAufruf("InitLetzteNote");
  if (!LinieGültig(k, cursor.linie)) return;
  int16_t slot = k.linien[cursor.linie].anzNoten;
  if (slot < 0 || slot >= kNotenSlots) return;
  Note& n = k.noten[cursor.linie][slot];
  // The whole slot: a note appended later must inherit nothing of a note deleted before. The
  // layout's results stay, as the cursor after the last note stands on them.
  Note neu;
  neu.taktIndex = n.taktIndex;
  neu.posX = n.posX;
  neu.taktAnfang = n.taktAnfang;
  neu.taktBeginn = n.taktBeginn;
  neu.vorigesTaktEnde = n.vorigesTaktEnde;
  neu.crescEndeIndex = n.crescEndeIndex;
  neu.teilungEndeIndex = n.teilungEndeIndex;
  neu.gruppenAnfang = n.gruppenAnfang;
  neu.gruppeOffen = n.gruppeOffen;
  neu.posInLinie = n.posInLinie;
  neu.lautstaerke = n.lautstaerke;
  neu.kleineNoteBreite = n.kleineNoteBreite;
  n = std::move(neu);
}

}  // namespace model
