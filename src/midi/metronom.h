#pragma once
// The metronome of tapped note entry and the rounding of the taps: the click is a queue of
// 501 beats of sixteen steps on the percussion channel, and the time between two taps becomes
// the nearest note value.

#include <cstdint>
#include <optional>
#include <string>

#include "midi/midi_ausgabe.h"

namespace midi {

inline constexpr int kMetronomSchläge = 501;
inline constexpr int kMetronomSchritte = 16;  // steps per beat; the click sounds on the last
inline constexpr int kMetronomTempoMin = 20;
inline constexpr int kMetronomTempoMax = 240;

// A sixteenth of a beat in ms at `tempo` quarter notes per minute, nearest with ties to even.
int MetronomSchritt(int tempo);

// Queues the program change and the 501 x 16 steps (8016 messages tagged 1 on). tempo must lie
// in kMetronomTempoMin..kMetronomTempoMax.
void MetronomEinreihen(MidiAusgabe& ausgabe, int tempo);

// The beat display after the message tagged `tag`: a bar between ">" and "<" that swings across
// once per beat. `rechts` is the direction; it turns on the last step of a beat.
std::string MetronomAnzeige(int32_t tag, bool& rechts);

// Whether w (in whole notes) lies within the tolerance of 1/q with `punkte` dots.
bool NotenwertInToleranz(float w, int q, int punkte, float toleranz = 0.03125F);

// A tapped value: its denominator (0: none) and dots, and the label of the list ("1/4.",
// "Schlepp", "??").
struct GetippterWert {
  int nenner = 0;
  int punkte = 0;
  std::string text;
};
GetippterWert RundeAufNotenwert(float w);

// The taps of one metronome run, in seconds of a monotonic clock.
class TippEingabe {
 public:
  // A new run: no tap so far.
  void Starten(int tempo);
  // Space: the time of the last tap, nothing to insert.
  void Leertaste(double jetzt) { letzterSchlag_ = jetzt; }
  // Any other key: the value since the last tap; without one the value is unknown ("??").
  GetippterWert Tippen(double jetzt);
  int Tempo() const { return tempo_; }

 private:
  int tempo_ = 120;
  std::optional<double> letzterSchlag_;
};

}  // namespace midi
