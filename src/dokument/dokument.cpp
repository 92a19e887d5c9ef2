#include "dokument/dokument.h"

namespace dokument {

void Init(Dokument& d) {
  model::Init(d.komposition, d.Cursor);  // writes the trace entry
  d.SelektionAktiv = false;
  d.MausSelektion = false;
  d.SelektionAnfang = d.SelektionEnde = d.SelektionVorher = model::CursorPosition{};
}

std::string Tag(const Dokument& d) { return std::to_string(d.slot); }

}  // namespace dokument
