/*
 * Turns a composition into timed drum strokes for one of three destinations chosen by wohin: the
 * output device's queue, a MIDI file track, or a count of strokes and playing time. QueueTrack
 * resets the statistics, recalculates layout and volumes, and runs a Durchgang over the range that
 * BereichVon picks. Durchgang walks lines and notes, loads bar settings, handles repeat signs and
 * Primo bars, and passes each note to Schläge. All of those strokes go through QueueNote, some by
 * way of QueueGerolltVorSchlag. SequenzerZustand carries the shared state: destination, channel,
 * pitch table, the next device message's tag, the last file time and the counters.
 */
#include "midi/sequenzer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/zahlen.h"
#include "layout/notenlayout.h"
#include "midi/midi_ausgabe.h"
#include "midi/midi_ausgabe_info.h"
#include "model/nwert.h"
#include "texts/meldungen.h"

namespace midi {

namespace {

using model::Linie;
using model::Note;
using model::Takt;
using model::Taktart;

int16_t Nah16(double x) { return base::RundeZu<int16_t>(x); }
int32_t Nah32(double x) { return base::RundeZu<int32_t>(x); }

// The largest Ruf the editor writes ("33er-Ruf"); a damaged file's larger count would queue
// millions of strokes.
constexpr int kMaxRollen = 32;

// Caps the count, so a roll or Ruf queues at most 32 strokes.
int Rollen(const Note& n) { return std::min<int>(n.rollen, kMaxRollen); }

// t - ms without leaving the 32-bit range.
int32_t Vorher(int32_t t, double ms) { return Nah32(t - ms); }

uint8_t DatenByte(int wert) { return static_cast<uint8_t>(std::clamp(wert, 0, 127)); }

// Example: art 144 on channel 9 gives status 153; channels outside 0..15 are clamped.
uint8_t Status(int art, int16_t kanal) { return static_cast<uint8_t>(art + std::clamp<int>(kanal, 0, 15)); }

// A side without a pitch (an instrument with fewer sides, such as a left-hand note on the
// claves) sounds with the pitch of side -1: key 0 would be silence or a wrong sound.
int16_t Taste(const SequenzerZustand& z, int seite) {
  // Sides -2..2 map to indexes 0..4, so index 1 is side -1; seite 3 reads 0 and falls back to
  // index 1.
  const int16_t taste = seite >= -2 && seite <= 2 ? z.tonhoehenTabelle[static_cast<size_t>(seite + 2)] : 0;
  return taste != 0 ? taste : z.tonhoehenTabelle[1];
}

// The key of a stroke: the small note's own side when it has one, else the note's side; a note
// on both inner sides (seite 0) sounds as side -1. Device and file use the same rule, so a file
// sounds like the playback.
int16_t TasteFür(const SequenzerZustand& z, const Note& n, bool klein) {
  if (klein && n.seite_klein != 0) return Taste(z, n.seite_klein);
  if (n.seite != 0) return Taste(z, n.seite);
  return Taste(z, -1);
}

const Note& Achtel() {
  static const Note achtel = [] {
    Note n;
    n.nenner = 8;
    return n;
  }();
  return achtel;
}

int AnzahlLinien(const model::Komposition& k) {
  // The count is capped by both stored arrays, so a damaged count cannot index past them.
  return std::clamp<int>(k.anzLinien, 0, static_cast<int>(std::min(k.linien.size(), k.noten.size())));
}

int AnzahlNoten(const Linie& l) { return std::clamp<int>(l.anzNoten, 0, model::kMaxNoten); }

struct Bereich {
  int ersteLinie = 0;
  int letzteLinie = -1;
  int ersteNote = 0;
  int letzteNote = model::kMaxNoten;
};

// Ranges are inclusive, and the default has letzteLinie -1, so nothing plays. ersteNote applies
// only to the first line, since Laufen starts each later line at note 0. Example for kSelektion:
// ends 5 and 2 give notes 2..4.
Bereich BereichVon(const dokument::Dokument& d, int16_t was) {
  const int anzahl = AnzahlLinien(d.komposition);
  const int c = d.Cursor.linie;
  if (was == kAlles) return {0, anzahl - 1, 0, model::kMaxNoten};
  if (c < 0 || c >= anzahl) return {};
  const int a = d.SelektionAnfang.note, e = d.SelektionEnde.note;
  switch (was) {
    case kLinie:
      return {c, c, 0, model::kMaxNoten};
    case kSelektion:
      // Without an active selection its ends are stale: nothing is played.
      if (!d.SelektionAktiv) return {c, c, 0, -1};
      return {c, c, std::max(std::min(a, e), 0), std::max(a, e) - 1};
    case kAbCursor:
      return {c, anzahl - 1, std::max(d.SelektionAktiv ? std::min(a, e) : int{d.Cursor.note}, 0), model::kMaxNoten};
    default:
      return {};
  }
}

class Durchgang {
 public:
  Durchgang(dokument::Dokument& d, SequenzerZustand& z)
      : d_(d), z_(z), k_(d.komposition), o_(d.optionen), anzahlLinien_(AnzahlLinien(d.komposition)) {
    // One repeat-sign bar leads back at most once; see Wiederholungszeichen.
    zurückGesprungen_.assign(static_cast<size_t>(anzahlLinien_), 0);
  }

  bool Laufen(const Bereich& bereich);

 private:
  struct Stelle {
    int linie = -1, note = 0, takt = 0;
  };

  int AnzNoten(int i) const { return AnzahlNoten(k_.linien[static_cast<size_t>(i)]); }
  const Note& NoteAn(int i, int j) const { return k_.noten[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  const Takt& TaktAn(int i, int b) const {
    return k_.linien[static_cast<size_t>(i)].takte[static_cast<size_t>(std::clamp(b, 0, model::kMaxTakte - 1))];
  }
  // Example: volume 80 with midi_dynamikbetont 125 gives 100.
  int16_t Betont(int16_t v) const { return Nah16(static_cast<float>(v) * o_.midi_dynamikbetont / 100.0f); }
  float Dauer(const Note& n) const { return model::NotenDauerMS(n, ta_, tempo_); }

  void InstrumentWählen(int i);
  void TaktLaden(int i, int b);
  void Springen();
  void Wiederholungszeichen(int i, int b);
  void Schläge(int i, int j, const Note& n, int16_t V, int16_t VA, float dauer);
  int16_t NächsteLautstärke(int i, int j, int16_t VA) const;

  dokument::Dokument& d_;
  SequenzerZustand& z_;
  model::Komposition& k_;
  const options::Optionen& o_;
  const int anzahlLinien_;

  // T_ is the exact running time in ms; t_ is its floor, the time queued for the current note.
  double T_ = 0;
  int32_t t_ = 0;
  int aktuellesInstrument_ = -1;
  Taktart ta_;
  int16_t tempo_ = 0;
  int vorigerTakt_ = -1;
  bool ersterDurchgang_ = true;
  bool sprungFaellig_ = false;
  bool rufUnterdruecken_ = false;
  Stelle wiederholungsanfang_;
  std::vector<uint64_t> zurückGesprungen_;  // per line, one bit per bar
  int i_ = 0, j_ = 0;
  bool linienAnfang_ = true;
};

void Durchgang::InstrumentWählen(int i) {
  const int nr = k_.linien[static_cast<size_t>(i)].instrument;
  // Only a change of instrument sends a program change: at time 0 on the device, with delta 0 in a
  // file, and nothing when counting.
  if (nr == aktuellesInstrument_) return;
  aktuellesInstrument_ = nr;
  const bool gültig = nr >= 0 && nr < options::kAnzahlInstrumente;
  const options::Instrument leer;
  // An invalid number takes a default instrument's pitches and channel.
  const options::Instrument& in = gültig ? o_.instrumente[static_cast<size_t>(nr)] : leer;
  for (size_t s = 0; s < z_.tonhoehenTabelle.size(); ++s) z_.tonhoehenTabelle[s] = in.tonhöhe[s];
  z_.aktuellerKanal = in.channel;
  const uint8_t status = Status(192, z_.aktuellerKanal), programm = DatenByte(in.nr);
  if (z_.wohin == kGerät && z_.ziele.ausgabe) {
    z_.ziele.ausgabe->NachrichtEinreihen({status, programm, 0, 0, 0});
  } else if (z_.wohin == kDatei && z_.ziele.datei) {
    z_.ziele.datei->EreignisSchreiben(status, programm, 0, 0);
  }
}

void Durchgang::TaktLaden(int i, int b) {
  const Linie& l = k_.linien[static_cast<size_t>(i)];
  const Takt& t = TaktAn(i, b);
  // A bar's own time signature and tempo replace the line's only when the bar's flags are set.
  ta_ = t.taBool ? Taktart{t.zaehler, t.nenner} : Taktart{l.zaehler, l.nenner};
  tempo_ = Nah16(t.tempoBool ? t.tempo : l.tempo);
}

void Durchgang::Springen() {
  i_ = wiederholungsanfang_.linie;
  j_ = wiederholungsanfang_.note;
  // vorigerTakt_ = -1 makes the next note reload its bar's settings, and the pass now counts as
  // second time round.
  vorigerTakt_ = -1;
  ersterDurchgang_ = false;
  sprungFaellig_ = false;
  linienAnfang_ = false;
}

// A bar ending in a repeat sign. A jump is due the first time round; a bar that already led
// back once does not again (a second ending with a repeat sign would otherwise loop forever)
// and then counts as a plain bar.
void Durchgang::Wiederholungszeichen(int i, int b) {
  // Without a repeat start the sign is ignored; reached again on the second pass, it ends the
  // repeat.
  if (wiederholungsanfang_.linie < 0) return;
  if (!ersterDurchgang_) {
    ersterDurchgang_ = true;
    return;
  }
  uint64_t& bits = zurückGesprungen_[static_cast<size_t>(i)];
  const uint64_t bit = uint64_t{1} << std::clamp(b, 0, model::kMaxTakte - 1);
  if ((bits & bit) != 0) return;
  bits |= bit;
  sprungFaellig_ = true;
  ersterDurchgang_ = false;
}

int16_t Durchgang::NächsteLautstärke(int i, int j, int16_t VA) const {
  const Note* nächste = nullptr;
  // The roll's target volume comes from the next note in the line, else from the first note of the
  // next line, with its accent; at the end VA stays.
  if (j + 1 < AnzNoten(i)) {
    nächste = &NoteAn(i, j + 1);
  } else if (i + 1 < anzahlLinien_ && AnzNoten(i + 1) > 0) {
    nächste = &NoteAn(i + 1, 0);
  }
  if (nächste == nullptr) return VA;
  return nächste->betont != 0 ? Betont(nächste->lautstaerke) : nächste->lautstaerke;
}

void Durchgang::Schläge(int i, int j, const Note& n, int16_t V, int16_t VA, float dauer) {
  const Note* vorige = j > 0 ? &NoteAn(i, j - 1) : nullptr;

  if (n.vorschlaege != 0) {
    // The reference is the previous note, or an eighth when there is none or it is shorter than an
    // eighth.
    const Note& P = (vorige == nullptr || vorige->nenner > 8) ? Achtel() : *vorige;
    float C = Dauer(P);
    if (n.gebunden) {
      const float D = model::Notenwert(P) > 0.125f ? Dauer(Achtel()) : model::NotenDauerMS(P, ta_, 100);
      C = std::min(C, D);
    }
    // Two strokes are queued at two thirds and one third of C before the note, at V / 1.5: V 90
    // gives 60.
    const int16_t v = Nah16(V / 1.5);
    QueueNote(d_, z_, n, Nah32(t_ - static_cast<double>(C * 2 / 3)), v, false);
    QueueNote(d_, z_, n, Nah32(t_ - static_cast<double>(C / 3)), v, false);
  }

  if (n.pause != 0) {
    // A pause queues one silent stroke at its time and nothing more; on the device this is a
    // tagged note-off.
    QueueNote(d_, z_, n, t_, 0, false);
    return;
  }

  // The Ruf is left out for a line's first note on the second pass and for the note right after
  // skipped Primo bars.
  if (n.rollen > 0 && n.nenner_klein > 0 && (j != 0 || ersterDurchgang_) && !rufUnterdruecken_) {
    QueueGerolltVorSchlag(d_, z_, static_cast<int16_t>(j), n, ta_, tempo_, t_, VA, static_cast<int16_t>(i));
  }

  // Art 0 is one stroke and counts as a big note. Art 1 adds a soft stroke 10 ms earlier at VA /
  // 2.5. Art 2 adds another stroke, half the previous note's duration earlier, at V / 1.7.
  switch (n.Art) {
    case 0:
      QueueNote(d_, z_, n, t_, VA, false);
      ++z_.statAnzGrossenoten;
      break;
    case 1:
      QueueNote(d_, z_, n, Vorher(t_, 10), Nah16(VA / 2.5), false);
      QueueNote(d_, z_, n, t_, VA, false);
      break;
    case 2: {
      const Note& Q = vorige != nullptr ? *vorige : n;
      QueueNote(d_, z_, n, Nah32(t_ - static_cast<double>(Dauer(Q) / 2)), Nah16(V / 1.7), false);
      QueueNote(d_, z_, n, Vorher(t_, 10), Nah16(VA / 2.5), false);
      QueueNote(d_, z_, n, t_, VA, false);
      break;
    }
    default:
      break;
  }

  if (n.rollen > 0 && n.nenner_klein == 0) {
    const int R = Rollen(n);
    const float E = dauer;
    const float schritt = E / static_cast<float>(R);
    const int16_t W = NächsteLautstärke(i, j, VA);
    // The main stroke is already queued, so k runs 1..R-1. Example: R = 4, dauer 400, V 60 and W
    // 100 give strokes at +100, +200 and +300 ms with volumes 70, 80 and 90.
    for (int k = 1; k <= R - 1; ++k) {
      QueueNote(d_, z_, n, Nah32(t_ + static_cast<double>(schritt * static_cast<float>(k))),
                Nah16(V + static_cast<double>(W - V) / R * k), false);
    }
  }
}

bool Durchgang::Laufen(const Bereich& bereich) {
  T_ = Nah32(static_cast<double>(o_.midi_vorlaufzeit * 1000.0f));
  t_ = static_cast<int32_t>(T_);
  const Note* letzteNote = nullptr;
  i_ = bereich.ersteLinie;
  j_ = bereich.ersteNote;
  linienAnfang_ = true;

  for (;;) {
    if (i_ > bereich.letzteLinie || i_ >= anzahlLinien_ || i_ < 0) {
      // A repeat-sign bar at the end of the range is repeated like any other.
      if (sprungFaellig_) {
        Springen();
        continue;
      }
      break;
    }
    const Linie& linie = k_.linien[static_cast<size_t>(i_)];
    // Each line start reselects the instrument and resets the time signature and tempo to the
    // line's.
    if (linienAnfang_) {
      InstrumentWählen(i_);
      ta_ = Taktart{linie.zaehler, linie.nenner};
      tempo_ = Nah16(linie.tempo);
      // Every line start is a bar change, so a line's first bar always brings its settings.
      vorigerTakt_ = -1;
      linienAnfang_ = false;
    }
    if (j_ > bereich.letzteNote || j_ >= AnzNoten(i_)) {
      ++i_;
      j_ = 0;
      linienAnfang_ = true;
      continue;
    }

    const int i = i_, j = j_;
    const Note& n = NoteAn(i, j);
    letzteNote = &n;
    const int16_t V = n.lautstaerke;
    const int16_t VA = n.betont != 0 ? Betont(V) : V;
    const int b = n.taktIndex;

    // Only a bar change with a real bar index runs the bar logic. A due jump happens at the first
    // note after the repeat-sign bar: that note's Ruf is queued at the current time before
    // jumping, and the note is not played at this point.
    if (b != vorigerTakt_ && b >= 0) {
      TaktLaden(i, b);
      const Takt& takt = TaktAn(i, b);
      if (sprungFaellig_) {
        if (n.rollen > 0 && n.nenner_klein > 0 && (j != 0 || ersterDurchgang_)) {
          QueueGerolltVorSchlag(d_, z_, static_cast<int16_t>(j), n, ta_, tempo_, t_, VA, static_cast<int16_t>(i));
        }
        Springen();
        continue;
      }
      // The skip continues while the notes' bars are Primo bars. Leaving them is allowed only when
      // the last Primo bar ends in a repeat sign; otherwise text 212 names the 1-based line and
      // the pass stops with false.
      if (!ersterDurchgang_ && takt.ausgang == 1) {
        // Second time round: leave out the Primo bars.
        if (n.rollen > 0 && n.nenner_klein > 0 && j != 0) {
          QueueGerolltVorSchlag(d_, z_, static_cast<int16_t>(j), n, ta_, tempo_, t_, VA, static_cast<int16_t>(i));
        }
        int jj = j;
        for (;;) {
          const int16_t endeVorher = NoteAn(i, jj).taktIndex >= 0 ? TaktAn(i, NoteAn(i, jj).taktIndex).ende : 0;
          ++jj;
          if (jj > bereich.letzteNote || jj >= AnzNoten(i)) break;
          const int bj = NoteAn(i, jj).taktIndex;
          if (bj < 0 || TaktAn(i, bj).ausgang != 1) {
            if (endeVorher == 1) break;
            texts::Meldung(212, base::Knöpfe::OK, base::Symbol::Keins, {}, {i + 1});
            return false;
          }
        }
        ersterDurchgang_ = true;
        rufUnterdruecken_ = true;
        j_ = jj;
        continue;
      }
      // The repeat start is recorded only first time round, so the jump target stays fixed.
      if (ersterDurchgang_ && takt.beginn == 1) wiederholungsanfang_ = {i, j, b};
      vorigerTakt_ = b;
      if (takt.ende == 1) Wiederholungszeichen(i, b);
    }

    // Notes marked auftakt play only first time round, and skipped ones take no time.
    if (!n.auftakt || ersterDurchgang_) {
      if (z_.wohin == kGerät) {
        const Linie& l = k_.linien[static_cast<size_t>(i)];
        // Each played note gets a new playback-info entry; its number tags the next message
        // QueueNote queues, which then clears it.
        z_.nachrichtenTag =
            AddMidiAusgabeInfo({l.nummer + "(" + std::to_string(i + 1) + ")", static_cast<int16_t>(i),
                                static_cast<int16_t>(b), static_cast<int16_t>(j), tempo_, ta_.zaehler, ta_.nenner});
      }
      const float dauer = Dauer(n);
      Schläge(i, j, n, V, VA, dauer);
      T_ += static_cast<double>(dauer);
      // Flooring the exact sum keeps rounding errors from adding up across notes.
      t_ = base::RundeZu<int32_t>(std::floor(T_));
    }
    ++j_;
    rufUnterdruecken_ = false;
  }

  const Note keine = model::KeineNote();
  // A closing silent stroke is queued at the end time, with the last note's key or with an empty
  // note.
  QueueNote(d_, z_, letzteNote != nullptr ? *letzteNote : keine, t_, 0, false);
  // Only the counting pass reports the total time.
  if (z_.wohin == kZählen) z_.statTime = T_;
  return true;
}

}  // namespace

void QueueNote(dokument::Dokument& /*d*/, SequenzerZustand& z, const model::Note& note, int32_t zeit, int16_t velocity,
               bool klein) {
  // Guarded here: a pass queues thousands of strokes.
  if (base::debugModus) base::LogAufruf("QueueNote", "note", zeit, velocity, klein);
  switch (z.wohin) {
    case kGerät: {
      if (z.ziele.ausgabe == nullptr) break;
      const uint8_t taste = DatenByte(TasteFür(z, note, klein));
      // A sounding stroke is preceded by an untagged note-off of the note's main key 1 ms earlier,
      // and only the note-on carries the tag. A silent stroke is a single tagged note-off.
      if (velocity > 0) {
        z.ziele.ausgabe->NachrichtEinreihen(
            {Status(128, z.aktuellerKanal), DatenByte(TasteFür(z, note, false)), 0, Vorher(zeit, 1), 0});
        z.ziele.ausgabe->NachrichtEinreihen(
            {Status(144, z.aktuellerKanal), taste, DatenByte(velocity), zeit, z.nachrichtenTag});
      } else {
        z.ziele.ausgabe->NachrichtEinreihen({Status(128, z.aktuellerKanal), taste, 0, zeit, z.nachrichtenTag});
      }
      z.nachrichtenTag = 0;
      break;
    }
    case kDatei: {
      const int64_t delta = int64_t{zeit} - z.letzteZeit;
      // Deltas count from the last written stroke; a stroke earlier than that is dropped and
      // letzteZeit stays. A silent stroke is a note-on with velocity 0.
      if (delta < 0) break;
      if (z.ziele.datei != nullptr) {
        z.ziele.datei->EreignisSchreiben(Status(144, z.aktuellerKanal), DatenByte(TasteFür(z, note, klein)),
                                         DatenByte(velocity), static_cast<int32_t>(delta));
      }
      z.letzteZeit = zeit;
      break;
    }
    case kZählen:
      // Only sounding strokes are counted.
      if (velocity > 0) ++z.statAnzSchläge;
      break;
    default:
      break;
  }
}

void QueueGerolltVorSchlag(dokument::Dokument& d, SequenzerZustand& z, int16_t j, const model::Note& note,
                           const model::Taktart& ta, int16_t tempo, int32_t zeit, int16_t velocity, int16_t i) {
  if (base::debugModus) base::LogAufruf("QueueGerolltVorSchlag", j, "note", "ta", tempo, zeit, velocity, i);
  const int R = Rollen(note);
  if (R <= 0) return;
  const Note* vorige = nullptr;
  // The previous note is looked up only with valid indexes; otherwise it counts as absent.
  if (j > 0 && i >= 0 && i < AnzahlLinien(d.komposition) && j <= model::kMaxNoten) {
    vorige = &d.komposition.noten[static_cast<size_t>(i)][static_cast<size_t>(j - 1)];
  }
  // Reused: a default note is costly to build for every Ruf.
  thread_local Note klein;
  const Note* B = vorige;
  // When tied, first, or after a pause, the spacing comes from the small note's own value instead
  // of the previous note.
  if (note.gebunden || vorige == nullptr || vorige->pause != 0) {
    klein.nenner = note.nenner_klein;
    klein.punkte = note.punkte_klein;
    B = &klein;
  }
  // Tempos below 80 count as 80, so the spread never gets longer than at 80.
  const float D = model::NotenDauerMS(*B, ta, std::max<int16_t>(tempo, 80));
  const float F = static_cast<float>(velocity) * d.optionen.midi_rollenerstenote / 100.0f;
  const float L = static_cast<float>(velocity) * d.optionen.midi_rollenletztenote / 100.0f;
  for (int n = R; n >= 1; --n) {
    // Strokes are spaced D / (R + 1) apart before zeit: R = 3 and D = 400 put them 300, 200 and
    // 100 ms early.
    const float vorher = D / static_cast<float>(R + 1) * static_cast<float>(n);
    const float v = F + (L - F) / static_cast<float>(R - n + 1);
    QueueNote(d, z, note, Nah32(zeit - static_cast<double>(vorher)), Nah16(v), true);
  }
}

void LautstärkeNeuBerechnen(dokument::Dokument& d) {
  base::LogAufruf("LautstärkeNeuBerechnen");
  model::Komposition& k = d.komposition;
  for (int i = 0; i < AnzahlLinien(k); ++i) {
    auto& noten = k.noten[static_cast<size_t>(i)];
    const int anzahl = AnzahlNoten(k.linien[static_cast<size_t>(i)]);
    int s = 0;
    while (s < anzahl) {
      const Note& ns = noten[static_cast<size_t>(s)];
      const int e = ns.crescEndeIndex;
      // Only a crescendo start whose end index lies after it and inside the line is used.
      if (!ns.crescBeginn || e <= s || e >= anzahl) {
        ++s;
        continue;
      }
      const Note& ne = noten[static_cast<size_t>(e)];
      int16_t Vs = ns.lautstaerke, Ve = ne.lautstaerke;
      const double Ps = ns.posInLinie, Pe = ne.posInLinie;
      // Equal volumes still change: crescArt 1 halves the start volume, any other art the end
      // volume.
      if (Vs == Ve) {
        if (ns.crescArt == 1) {
          Vs = Nah16(Vs / 2.0);
        } else {
          Ve = Nah16(Ve / 2.0);
        }
      }
      // Equal positions leave the volumes as they are, since the ratio would divide by zero.
      // Example: Vs 40 and Ve 80 over positions 0..100 give a note at 25 the volume 50.
      if (Ps != Pe) {
        for (int m = s; m <= e; ++m) {
          Note& nk = noten[static_cast<size_t>(m)];
          nk.lautstaerke = Nah16(Vs + (Ve - Vs) * (nk.posInLinie - Ps) / (Pe - Ps));
        }
      }
      // Continuing at e lets the end note start the next crescendo.
      s = e;
    }
  }
}

SequenzErgebnis QueueTrack(dokument::Dokument& d, int16_t was, int16_t wohin, bool alle_stimmen, const Ziele& ziele) {
  base::LogAufruf("QueueTrack", was, wohin, alle_stimmen);
  SequenzerZustand z;
  z.wohin = wohin;
  z.ziele = ziele;
  model::Komposition& k = d.komposition;
  k.statAnzSchläge = 0;
  k.statAnzGrossenoten = 0;
  k.statTime = 0;
  // The device's table is read while it plays; other passes leave it alone.
  if (wohin == kGerät) ResetMidiAusgabeInfo();

  const int anzahl = AnzahlLinien(k);
  if (anzahl > 0) {
    // Layout and volumes are recalculated first, and only when there are lines.
    layout::AlleLinienNeuBerechnen(d, 0, anzahl - 1);
    LautstärkeNeuBerechnen(d);
  }

  Durchgang durchgang(d, z);
  SequenzErgebnis ergebnis;
  // vollständig is false when the Primo check stopped the pass.
  ergebnis.vollständig = durchgang.Laufen(BereichVon(d, was));
  ergebnis.statAnzSchläge = z.statAnzSchläge;
  ergebnis.statAnzGrossenoten = z.statAnzGrossenoten;
  ergebnis.statTime = z.statTime;
  // The composition keeps 16-bit counts, capped at INT16_MAX, while the result keeps the full
  // values.
  k.statAnzSchläge = static_cast<int16_t>(std::min<int32_t>(z.statAnzSchläge, INT16_MAX));
  k.statAnzGrossenoten = static_cast<int16_t>(std::min<int32_t>(z.statAnzGrossenoten, INT16_MAX));
  k.statTime = z.statTime;
  return ergebnis;
}

}  // namespace midi
