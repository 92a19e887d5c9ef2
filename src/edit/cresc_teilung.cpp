#include "edit/cresc_teilung.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/noten_eingabe.h"

namespace edit {

using dokument::Dokument;
using model::Note;

namespace {

void TeilungLösen(Note& n) {
  n.teilung = 0;
  n.teilung_z = 1;
  n.teilung_n = 1;
}

using Teilungen = std::array<int16_t, model::kNotenSlots>;

// The group note i belongs to (by the marks before any change), from i back to its first note
// (teilung 1). A note before that ends another group (teilung 2) is that group's.
void GruppeRückwärtsLösen(model::NotenZeile& z, const Teilungen& alt, int i) {
  for (; i >= 0 && alt[i] != 0; --i) {
    TeilungLösen(z[i]);
    if (alt[i] == 1 || (i > 0 && alt[i - 1] == 2)) break;
  }
}

// The same from i on to the group's last note (teilung 2), within anzahl notes.
void GruppeVorwärtsLösen(model::NotenZeile& z, const Teilungen& alt, int i, int anzahl) {
  for (; i < anzahl && alt[i] != 0; ++i) {
    TeilungLösen(z[i]);
    if (alt[i] == 2 || (i + 1 < anzahl && alt[i + 1] == 1)) break;
  }
}

}  // namespace

void Cresc(Dokument& d, int art) {
  base::LogAufruf("Cresc", art);
  const AktuelleNoten a = AktuelleNotenVon(d);
  // Begin and end on one note would link the begin to some later end.
  if (a.linie < 0 || !a.selektion || a.bis - a.von < 2 || art < kCrescAufheben || art > kDecrescendo) {
    base::oberfläche().Piep();
    return;
  }
  NotenBearbeiten(d, a.linie, 1002, [&](model::Komposition& k) {
    model::NotenZeile& z = k.noten[a.linie];
    const int erste = a.von, letzte = a.bis - 1;
    bool weiter = false;  // a hairpin starts inside and runs on beyond the selection
    int16_t weiterArt = 0;
    for (int i = erste; i <= letzte; ++i) {
      Note& n = z[i];
      if (n.crescBeginn) {
        const bool endetInnen =
            std::any_of(z.begin() + i, z.begin() + letzte + 1, [](const Note& m) { return m.crescEnde; });
        if (!endetInnen) {
          weiter = true;
          weiterArt = n.crescArt;
        }
      }
      n.crescArt = 0;
      n.crescBeginn = false;
      n.crescEnde = false;
    }
    // A hairpin coming from the left ends at the first selected note.
    z[erste].crescEnde = true;
    if (weiter) {
      z[letzte].crescArt = weiterArt;
      z[letzte].crescBeginn = true;
    }
    z[erste].crescArt = static_cast<int16_t>(art);
    z[erste].crescBeginn = art != kCrescAufheben;
    z[letzte].crescEnde = art != kCrescAufheben;
    return true;
  });
}

void teilung(Dokument& d, const TeilungsDialog& dialog) {
  base::LogAufruf("teilung");
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0 || !a.selektion) {
    base::oberfläche().Piep();
    return;
  }
  const Note& erste = d.komposition.noten[a.linie][a.von];
  const std::optional<TeilungsWahl> wahl =
      dialog({erste.teilung, erste.teilung_z, erste.teilung_n, erste.teilungBogen});
  if (!wahl) return;
  NotenBearbeiten(d, a.linie, 1021, [&](model::Komposition& k) {
    model::NotenZeile& z = k.noten[a.linie];
    const int anzahl = std::clamp<int>(k.linien[a.linie].anzNoten, 0, model::kMaxNoten);
    Teilungen alt{};
    std::ranges::transform(z, alt.begin(), &Note::teilung);
    GruppeRückwärtsLösen(z, alt, a.von);
    GruppeVorwärtsLösen(z, alt, a.bis - 1, anzahl);
    const bool gruppe = wahl->teilung != 0;
    for (int i = a.von; i < a.bis; ++i) {
      z[i].teilung = static_cast<int16_t>(wahl->teilung);
      // Notes outside a group have the ratio 1/1.
      z[i].teilung_z = static_cast<int16_t>(gruppe ? wahl->teilung_z : 1);
      z[i].teilung_n = static_cast<int16_t>(gruppe ? wahl->teilung_n : 1);
    }
    if (gruppe) {
      z[a.von].teilungBogen = wahl->bogen;
      z[a.von].teilung = 1;
      z[a.bis - 1].teilung = 2;
    }
    return true;
  });
}

}  // namespace edit
