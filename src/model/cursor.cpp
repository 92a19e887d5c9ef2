#include "model/cursor.h"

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
  n.teilung = 0;
  n.nenner = 4;
  n.pause = 0;
  n.punkte = 0;
  n.betont = 0;
  n.seite = -1;
  n.Art = 0;
  n.rollen = 0;
  n.nenner_klein = 0;
  n.punkte_klein = 0;
  n.vorschlaege = 0;
  n.Dynamik.clear();
  n.crescArt = 0;
  n.auftakt = false;
  n.kopf_art = 0;
}

}  // namespace model
