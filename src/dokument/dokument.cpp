/*
 * Lifecycle helpers for a Dokument: resetting it, its window tag, the changed mark passed to the
 * observers, and copying the selection fields to and from a SelektionsZustand.
 */
#include "dokument/dokument.h"

#include "base/log.h"

namespace dokument {

void Init(Dokument& d) {
  model::Init(d.komposition, d.Cursor);  // writes the trace entry
  SelektionSetzen(d, {});
  d.undo = UndoRing{};
}

std::string Tag(const Dokument& d) { return std::to_string(d.slot); }

void SetDirty(Dokument& d) {
  base::LogAufruf("SetDirty", d.slot);
  // The call is logged before this check, so a document that cannot be edited is logged too.
  if (!d.bearbeitbar) return;
  d.status.dirty = true;
  d.beobachter.Melden([](Beobachter& b) { b.GeändertAnzeigen(); });
}

SelektionsZustand Selektion(const Dokument& d) {
  return {d.SelektionAktiv, d.MausSelektion, d.SelektionAnfang, d.SelektionEnde, d.SelektionVorher};
}

void SelektionSetzen(Dokument& d, const SelektionsZustand& s) {
  d.SelektionAktiv = s.SelektionAktiv;
  d.MausSelektion = s.MausSelektion;
  d.SelektionAnfang = s.SelektionAnfang;
  d.SelektionEnde = s.SelektionEnde;
  d.SelektionVorher = s.SelektionVorher;
}

}  // namespace dokument
