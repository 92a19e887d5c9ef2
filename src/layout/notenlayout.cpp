// The layout run: bar widths, bars laid over the note sequence, beam groups, links and
// velocities.

#include "layout/notenlayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "base/log.h"
#include "base/zahlen.h"
#include "layout/layout_intern.h"

namespace layout {

bool intern::nurNWert = false;

namespace {

using model::Linie;
using model::Note;
using model::NotenZeile;
using model::NWert;
using model::Takt;
using model::Taktart;

constexpr std::array<std::string_view, options::kAnzahlDynamiken> kDynamiken = {"pp", "p", "mp", "mf", "f", "ff"};
constexpr int kMf = 3;

constexpr int16_t kWahr = -1;  // verbunden: beamed
constexpr int16_t kFalsch = 0;

// Bound on the beat reductions of one note: values out of a damaged file (a huge division
// ratio over a tiny beat) must not stall the layout; real notes need fewer than ten.
constexpr int kMaxReduktionen = 1000;

struct Velocities {
  std::array<int16_t, options::kAnzahlDynamiken> wert{};
};

Velocities VelocitiesVon(const options::Optionen& o) {
  Velocities v;
  for (int i = 0; i < options::kAnzahlDynamiken; ++i) {
    v.wert[i] = base::RundeZu<int16_t>(static_cast<double>(o.midi_dynamiklautstärke[i]) * 127.0 / 100.0);
  }
  return v;
}

// A note with one of the six marks sets the running velocity; any other note takes it.
void Lautstärke(Note& n, int16_t& v, const Velocities& velocities) {
  if (!n.Dynamik.empty()) {
    for (int i = 0; i < options::kAnzahlDynamiken; ++i) {
      if (n.Dynamik == kDynamiken[i]) {
        v = velocities.wert[i];
        break;
      }
    }
  }
  n.lautstaerke = v;
}

void VerbundenNachModus(Note& n, int16_t autoVerbinden) {
  if (autoVerbinden == 1) n.verbunden = kWahr;
  if (autoVerbinden == 2) n.verbunden = kFalsch;
}

Taktart TaktartVon(const Linie& l, const Takt& t) {
  return t.taBool ? Taktart{t.zaehler, t.nenner} : Taktart{l.zaehler, l.nenner};
}

// Exact note values through the model's fractions, as the trace shows them. Works for every
// value, including zero denominators out of a damaged file.
class NWertRechnung {
 public:
  using Wert = NWert;
  Wert Null() const { return NWert{0, 1}; }
  Wert VonNote(const Note& n) const { return model::NWertFromNote(n); }
  Wert Bruch(int16_t zaehler, int16_t nenner) const { return model::NWertSet(zaehler, nenner); }
  Wert Plus(Wert a, Wert b) const { return model::NWertAdd(a, b); }
  Wert Minus(Wert a, Wert b) const { return model::NWertSub(a, b); }
  int Vergleich(Wert a, Wert b) const { return model::NWertCmp(a, b); }
  double AlsDouble(Wert a) const { return model::NWertAsDouble(a); }

  // rest reduced by schlag while it exceeds schlag; a beat that is not positive reduces nothing.
  Wert Reduziert(Wert rest, Wert schlag) const {
    if (Vergleich(schlag, Null()) <= 0) return rest;
    for (int schritt = 0; schritt < kMaxReduktionen && Vergleich(rest, schlag) > 0; ++schritt) {
      rest = Minus(rest, schlag);
    }
    return rest;
  }
};

// The same values as whole numbers of ticks, `einheit` ticks to the whole note: exact and equal
// to the fractions' results whenever every denominator of the line divides `einheit`.
class TickRechnung {
 public:
  using Wert = int64_t;

  // Ticks per whole note for a line: the least common multiple of every denominator the line can
  // meet, or 0 when one is 0 or the multiple grows beyond kMaxEinheit (then fractions are used).
  static int64_t Einheit(const Linie& l, const NotenZeile& noten, int anzNoten) {
    int64_t einheit = 8;  // the beat units 1/4 and 3/8
    auto aufnehmen = [&einheit](int64_t nenner) {
      if (nenner == 0) return false;
      nenner = nenner < 0 ? -nenner : nenner;
      if (einheit % nenner != 0) einheit = einheit / std::gcd(einheit, nenner) * nenner;
      return einheit <= kMaxEinheit;
    };
    if (!aufnehmen(l.nenner)) return 0;
    for (const Takt& t : l.takte) {
      if (t.taBool && !aufnehmen(t.nenner)) return 0;
    }
    for (int i = 0; i < anzNoten; ++i) {
      if (!aufnehmen(Nenner(noten[i]))) return 0;
    }
    return einheit;
  }

  explicit TickRechnung(int64_t einheit) : einheit_(einheit) {}

  Wert Null() const { return 0; }
  Wert VonNote(const Note& n) const { return Zaehler(n) * (einheit_ / Nenner(n)); }
  Wert Bruch(int16_t zaehler, int16_t nenner) const { return zaehler * (einheit_ / nenner); }
  Wert Plus(Wert a, Wert b) const { return a + b; }
  Wert Minus(Wert a, Wert b) const { return a - b; }
  int Vergleich(Wert a, Wert b) const { return (a > b) - (a < b); }
  // Both numbers are below 2^53, so the quotient rounds like the fraction's.
  double AlsDouble(Wert a) const { return static_cast<double>(a) / static_cast<double>(einheit_); }

  // The fractions' bounded loop in one step.
  Wert Reduziert(Wert rest, Wert schlag) const {
    if (schlag <= 0 || rest <= schlag) return rest;
    int64_t schritte = std::min<int64_t>((rest - 1) / schlag, kMaxReduktionen);
    return rest - schritte * schlag;
  }

 private:
  // Up to 2^24 ticks a whole note, 7/4 x 32767 x 300 note values stay below 2^53.
  static constexpr int64_t kMaxEinheit = int64_t{1} << 24;

  // The note's value as NWertFromNote builds it, before reduction.
  static int64_t Zaehler(const Note& n) {
    int64_t z = n.punkte == 1 ? 3 : n.punkte == 2 ? 7 : 1;
    return n.teilung > 0 ? z * n.teilung_n : z;
  }
  static int64_t Nenner(const Note& n) {
    int64_t nenner = n.punkte == 1 ? 2 * n.nenner : n.punkte == 2 ? 4 * n.nenner : n.nenner;
    return n.teilung > 0 ? nenner * n.teilung_z : nenner;
  }

  int64_t einheit_;
};

// Beat unit: quarters in 2/4 to 4/4, dotted quarters in compound eighths, else the whole bar.
template <typename Rechnung>
typename Rechnung::Wert Schlag(const Rechnung& r, const Taktart& ta, typename Rechnung::Wert taktLaenge) {
  if (ta.nenner == 4 && ta.zaehler >= 2 && ta.zaehler <= 4) return r.Bruch(1, 4);
  if (ta.nenner == 8 && (ta.zaehler == 3 || ta.zaehler == 6 || ta.zaehler == 9 || ta.zaehler == 12)) {
    return r.Bruch(3, 8);
  }
  return taktLaenge;
}

// Room taken left of the note by its small note, or by the grace notes of the line's note 0.
float KleineNoteBreite(const Note& n, int index, const Taktart& ta, const Taktart& taL, float breite,
                       const options::Optionen& o) {
  if (n.nenner_klein != 0) {
    Note klein;
    klein.nenner = n.nenner_klein;
    klein.punkte = n.punkte_klein;
    float abstand = NotenAbstand(klein, ta, breite);
    return static_cast<float>(abstand * 0.9 - static_cast<double>(o.kopfhöhe * o.kopfdehnung));
  }
  if (index == 0 && n.vorschlaege >= 1) {
    Note sechzehntel;
    sechzehntel.nenner = 16;
    return NotenAbstand(sechzehntel, taL, breite);
  }
  return 0;
}

void LinienBreite(Linie& l) {
  float summe = 0;
  for (int b = 0; b < intern::AnzTakte(l); ++b) {
    Takt& t = l.takte[b];
    if (!t.breiteBool) t.breite = l.taktBreite;
    summe += static_cast<float>(t.breite);
  }
  l.linienBreite = summe;
}

void Verbindungen(NotenZeile& noten, int anzNoten) {
  int e = anzNoten - 1;
  while (e >= 0) {
    int s = noten[e].gruppenAnfang;
    if (s < 0 || s > e) {
      --e;
      continue;
    }
    int letzte = s;  // the group's last real note
    for (int j = e; j >= s; --j) {
      if (noten[j].pause != 1) {
        letzte = j;
        break;
      }
      noten[j].verbunden = kFalsch;
    }
    for (int j = s; j <= e && noten[j].pause == 1; ++j) noten[j].verbunden = kFalsch;
    noten[letzte].verbunden = kFalsch;
    e = s - 1;
  }
}

template <typename Rechnung>
void LinieNeuBerechnen(dokument::Dokument& d, int linie, int16_t& v, const Velocities& velocities, const Rechnung& r) {
  using Wert = typename Rechnung::Wert;
  model::Komposition& k = d.komposition;
  const options::Optionen& o = d.optionen;
  Linie& l = k.linien[linie];
  NotenZeile& noten = k.noten[linie];
  const int anzNoten = intern::AnzNoten(l);
  const int16_t autoVerbinden = k.AutoVerbinden;

  // For every note the first later note that ends a crescendo, upbeat included.
  std::array<int16_t, model::kNotenSlots> crescEnde;
  int16_t nächstesEnde = -1;
  for (int i = anzNoten - 1; i >= 0; --i) {
    crescEnde[i] = nächstesEnde;
    if (noten[i].crescEnde) nächstesEnde = static_cast<int16_t>(i);
  }

  int erste = 0;  // first note of the bars; notes before it are the upbeat
  while (erste < anzNoten && noten[erste].auftakt) ++erste;

  const auto w0 = static_cast<float>(intern::TaktBreite(l, 0));
  const Taktart taL{l.zaehler, l.nenner};

  // The upbeat, from its last note towards the line start.
  float x = o.erstenote;
  int16_t teilungEnde = -1;
  Wert auftaktPos = r.Null();
  for (int i = erste - 1; i >= 0; --i) {
    Note& n = noten[i];
    VerbundenNachModus(n, autoVerbinden);
    n.gruppenAnfang = -1;
    n.gruppeOffen = false;  // an upbeat note never ends a bar
    if (n.teilung == 1) {
      n.teilungEndeIndex = teilungEnde;
      teilungEnde = -1;
    } else {
      n.teilungEndeIndex = -1;
      if (n.teilung == 2) teilungEnde = static_cast<int16_t>(i);
    }
    n.crescEndeIndex = n.crescBeginn ? crescEnde[i] : int16_t{-1};
    n.taktIndex = -1;
    n.taktAnfang = false;
    n.taktBeginn = 0;
    n.vorigesTaktEnde = 0;
    // Measured back from the first bar, so negative.
    auftaktPos = r.Minus(auftaktPos, r.VonNote(n));
    n.posInLinie = r.AlsDouble(auftaktPos);
    x = x - NotenAbstand(n, taL, w0);
    n.posX = x;
    n.kleineNoteBreite = KleineNoteBreite(n, i, taL, taL, w0, o);
    Lautstärke(n, v, velocities);
    n.teilbalkenRechts = 0;
  }

  // The bars.
  Wert pos = r.Null();         // end of the current note from the start of bar 0
  Wert taktEnde = r.Null();    // end of the current bar
  Wert taktLaenge = r.Null();  // its length
  Wert schlag = r.Null();      // its beat unit
  Wert rest = r.Null();        // end of the current note within its beat
  int b = -1;
  int gruppe = -1;  // first note of the open beam group
  Taktart ta = taL;
  float w = w0;
  bool überlauf = false;  // every bar slot is used: the notes run on after the line's end
  int16_t teilungAnfang = -1;
  x = o.erstenote;  // where the slot after the last note stands when no note opens a bar
  for (int i = erste; i < anzNoten; ++i) {
    Note& n = noten[i];
    n.gruppeOffen = false;
    n.teilungEndeIndex = -1;
    if (n.teilung == 1) {
      teilungAnfang = static_cast<int16_t>(i);
    } else if (n.teilung == 2 && teilungAnfang >= 0) {
      noten[teilungAnfang].teilungEndeIndex = static_cast<int16_t>(i);
      teilungAnfang = -1;
    }
    n.crescEndeIndex = n.crescBeginn ? crescEnde[i] : int16_t{-1};
    n.gruppenAnfang = -1;
    n.posInLinie = r.AlsDouble(pos);
    Lautstärke(n, v, velocities);

    Wert wert = r.VonNote(n);
    pos = r.Plus(pos, wert);

    // The first note always opens bar 0, even when a damaged value gives it no length.
    if (b < 0 || r.Vergleich(pos, taktEnde) > 0) {
      if (i > erste && !überlauf && r.Vergleich(rest, schlag) != 0) {
        if (gruppe <= i - 1) noten[i - 1].gruppenAnfang = static_cast<int16_t>(gruppe);
        noten[i - 1].gruppeOffen = true;
      }
      if (i > 0 && autoVerbinden != 0) noten[i - 1].verbunden = kFalsch;

      if (b + 1 < model::kMaxTakte) {
        gruppe = i;
        VerbundenNachModus(n, autoVerbinden);
        ++b;
        Takt& t = l.takte[b];
        ta = TaktartVon(l, t);
        w = static_cast<float>(intern::TaktBreite(l, b));
        taktLaenge = r.Bruch(ta.zaehler, ta.nenner);
        taktEnde = r.Plus(taktEnde, taktLaenge);
        t.ersteNote = static_cast<int16_t>(i);
        n.taktAnfang = true;
        schlag = Schlag(r, ta, taktLaenge);

        x = TaktPositionBerechnen(d, linie, b) + o.erstenote;
        // The effective width: a spare slot past anzTakte holds no normalised breite.
        float raum = w - o.erstenote / 2;
        if (t.beginn == 1) {
          x = static_cast<float>(x + 2.6);
          raum = static_cast<float>(raum - 2.6);
        } else if (t.beginn == 2) {
          x = static_cast<float>(x + 1.1);
          raum = static_cast<float>(raum - 1.1);
        }
        if (t.ende == 1) {
          raum = static_cast<float>(raum - 2.6);
        } else if (t.ende == 2) {
          raum = static_cast<float>(raum - 1.1);
        }
        if (t.taAnzeigen && b > 0) {
          x += 2;
          raum -= 2;
        }
        if (b > 0 && l.takte[b - 1].ende != 0 && t.beginn == 0) {
          x = static_cast<float>(x + 0.5);
          raum = static_cast<float>(raum - 0.5);
        }
        t.notenBreite = raum - o.kopfhöhe * o.kopfdehnung / 2;
        rest = r.Reduziert(wert, schlag);
      } else {
        // No bar slot left: after the line's end, in the last slot, without a bar or beam.
        if (!überlauf) {
          x = std::max(x, intern::TaktPosition(l, model::kMaxTakte) + o.erstenote);
          überlauf = true;
        }
        gruppe = i + 1;
        n.taktAnfang = false;
        if (autoVerbinden != 0) n.verbunden = kFalsch;
      }
    } else {
      n.taktAnfang = false;
      rest = r.Reduziert(r.Minus(r.Plus(pos, taktLaenge), taktEnde), schlag);
      int amSchlag = r.Vergleich(rest, schlag);
      if (amSchlag < 0) {
        n.verbunden = kWahr;
      } else if (amSchlag == 0) {
        n.verbunden = kFalsch;
        n.gruppenAnfang = static_cast<int16_t>(gruppe);
        gruppe = i + 1;
      }
      int imSchlag = r.Vergleich(rest, wert);
      if (imSchlag < 0) {
        n.verbunden = kFalsch;
        n.gruppenAnfang = static_cast<int16_t>(gruppe);
        gruppe = i + 1;
      } else if (imSchlag == 0) {
        gruppe = i;
      }
    }

    Takt& t = l.takte[b];
    n.taktBeginn = t.beginn;
    n.vorigesTaktEnde = b > 0 ? l.takte[b - 1].ende : int16_t{0};
    n.posX = x;
    x += NotenAbstand(n, ta, t.notenBreite);
    n.taktIndex = static_cast<int16_t>(b);
    n.kleineNoteBreite = KleineNoteBreite(n, i, ta, taL, w, o);
    n.teilbalkenRechts = 0;
  }
  noten[anzNoten].posX = x;
}

// Ticks when they are exact; the model's fractions when the trace is on, so that it shows the
// calls of the bar arithmetic, or when a line's values have no small common denominator.
void LinieNeuBerechnen(dokument::Dokument& d, int linie, int16_t& v, const Velocities& velocities) {
  int64_t einheit = 0;
  if (!base::debugModus && !intern::nurNWert) {
    const Linie& l = d.komposition.linien[linie];
    einheit = TickRechnung::Einheit(l, d.komposition.noten[linie], intern::AnzNoten(l));
  }
  if (einheit > 0) {
    LinieNeuBerechnen(d, linie, v, velocities, TickRechnung(einheit));
  } else {
    LinieNeuBerechnen(d, linie, v, velocities, NWertRechnung());
  }
}

// Lays out the lines von..bis (already inside the composition) with one velocity carry.
void Bereich(dokument::Dokument& d, int von, int bis) {
  model::Komposition& k = d.komposition;
  for (int i = von; i <= bis; ++i) LinienBreite(k.linien[i]);
  const Velocities velocities = VelocitiesVon(d.optionen);
  int16_t v = velocities.wert[kMf];
  for (int i = von; i <= bis; ++i) LinieNeuBerechnen(d, i, v, velocities);
  for (int i = von; i <= bis; ++i) Verbindungen(k.noten[i], intern::AnzNoten(k.linien[i]));
}

struct Linien {
  int von = 0;
  int bis = -1;
};

// -1 = every line; an index outside the composition gives no line.
Linien LinienVon(const model::Komposition& k, int linie) {
  if (linie == -1) return {0, intern::AnzahlLinien(k) - 1};
  if (intern::LinieGültig(k, linie)) return {linie, linie};
  return {};
}

}  // namespace

void LinienBreiteNeuBerechnen(dokument::Dokument& d, int linie) {
  base::LogAufruf("LinienBreiteNeuBerechnen", linie);
  Linien bereich = LinienVon(d.komposition, linie);
  for (int i = bereich.von; i <= bereich.bis; ++i) LinienBreite(d.komposition.linien[i]);
}

void NotenVerbindungenAufheben(dokument::Dokument& d, int linie) {
  base::LogAufruf("NotenVerbindungenAufheben", linie);
  model::Komposition& k = d.komposition;
  Linien bereich = LinienVon(k, linie);
  for (int i = bereich.von; i <= bereich.bis; ++i) Verbindungen(k.noten[i], intern::AnzNoten(k.linien[i]));
}

void NotenNeuBerechnen(dokument::Dokument& d, int linie) {
  base::LogAufruf("NotenNeuBerechnen", linie);
  LinienBreiteNeuBerechnen(d, linie);
  Linien bereich = LinienVon(d.komposition, linie);
  const Velocities velocities = VelocitiesVon(d.optionen);
  int16_t v = velocities.wert[kMf];
  for (int i = bereich.von; i <= bereich.bis; ++i) LinieNeuBerechnen(d, i, v, velocities);
  NotenVerbindungenAufheben(d, linie);
}

void AlleLinienNeuBerechnen(dokument::Dokument& d, int von, int bis) {
  base::LogAufruf("AlleLinienNeuBerechnen", von, bis);
  von = std::max(von, 0);
  bis = std::min(bis, intern::AnzahlLinien(d.komposition) - 1);
  Bereich(d, von, bis);
}

}  // namespace layout
