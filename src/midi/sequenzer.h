#pragma once
// The sequencer: a composition, or part of it, as single strokes with millisecond times and
// velocities, sent to the output control, written to a MIDI file track or counted.

#include <array>
#include <cstdint>

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace midi {

class MidiAusgabe;

// Where a file pass writes its events: the MIDI file writer of the export. The sequencer knows
// only this, so that the programs without export contain no file writer.
class MidiEreignisZiel {
 public:
  virtual ~MidiEreignisZiel() = default;
  virtual void EreignisSchreiben(uint8_t status, uint8_t daten1, uint8_t daten2, int32_t delta) = 0;
};

// Ranges (`was`).
inline constexpr int16_t kAlles = 0;
inline constexpr int16_t kLinie = 1;
inline constexpr int16_t kSelektion = 2;
inline constexpr int16_t kAbCursor = 3;

// Targets (`wohin`).
inline constexpr int16_t kGerät = 0;
inline constexpr int16_t kDatei = 1;
inline constexpr int16_t kZählen = 3;

// Where the strokes go; the target of the pass picks one.
struct Ziele {
  MidiAusgabe* ausgabe = nullptr;
  MidiEreignisZiel* datei = nullptr;
};

// The state of one pass.
struct SequenzerZustand {
  int16_t wohin = kZählen;
  Ziele ziele;
  int32_t letzteZeit = 0;  // ms of the last event written to the file track
  int16_t aktuellerKanal = 0;
  std::array<int16_t, 5> tonhoehenTabelle{};  // key per side -2..2, at side + 2
  int32_t nachrichtenTag = 0;                 // tag for the next note-on queued for the device
  // Counted in 32 bits: a long composition has more strokes than 16 bits hold. The document's
  // 16-bit fields get the counts capped at 32767.
  int32_t statAnzSchläge = 0;
  int32_t statAnzGrossenoten = 0;
  double statTime = 0;
};

struct SequenzErgebnis {
  bool vollständig = true;  // false when a Primo without repeat sign ended the pass (text 212)
  int32_t statAnzSchläge = 0;
  int32_t statAnzGrossenoten = 0;
  double statTime = 0;  // end of the pass in ms, lead time included (counting target only)
};

// Sequences the range `was` to the target `wohin`. Lays out every line first and recomputes
// the crescendo velocities, so lines never drawn are played with their real bars and
// velocities; the velocity carries from the first line of the composition on. A pass to the
// device refills the playback-info table and tags each note's first note-on with its entry.
// `alle_stimmen` is not used.
SequenzErgebnis QueueTrack(dokument::Dokument& d, int16_t was, int16_t wohin, bool alle_stimmen,
                           const Ziele& ziele = {});

// One stroke of `note` at `zeit` (ms) with `velocity` (0 = note off); `klein` marks a small note.
// Velocities above 127 are sent and written as 127.
void QueueNote(dokument::Dokument& d, SequenzerZustand& z, const model::Note& note, int32_t zeit, int16_t velocity,
               bool klein);

// The Ruf small notes of note j of line i, before `zeit`, from the main stroke's velocity.
void QueueGerolltVorSchlag(dokument::Dokument& d, SequenzerZustand& z, int16_t j, const model::Note& note,
                           const model::Taktart& ta, int16_t tempo, int32_t zeit, int16_t velocity, int16_t i);

// Velocities along crescendo and decrescendo spans, from the velocities the layout gave.
void LautstärkeNeuBerechnen(dokument::Dokument& d);

}  // namespace midi
