/*
 * Builds the metronome's click queue and its swinging display, and turns the time between two taps
 * into a note value. MetronomEinreihen queues a program change and then equal steps whose length
 * MetronomSchritt derives from the tempo. MetronomAnzeige draws a bar from a sent step's tag.
 * TippEingabe keeps the previous tap, and Tippen converts the gap to whole notes for
 * RundeAufNotenwert, which tries each value through NotenwertInToleranz.
 */
#include "midi/metronom.h"

#include <utility>

#include "base/log.h"
#include "base/zahlen.h"

namespace midi {

// Example: tempo 60 gives 62.5 ms, rounded to 62; tempo 120 gives 31.25, so 31.
int MetronomSchritt(int tempo) { return static_cast<int>(base::RundeGerade(1000.0 / tempo / 16 * 60)); }

void MetronomEinreihen(MidiAusgabe& ausgabe, int tempo) {
  base::LogAufruf("StartMetronom", tempo);
  // Program change on the percussion channel.
  ausgabe.NachrichtEinreihen({201, 0, 0, 0, 0});
  const int schritt = MetronomSchritt(tempo);
  int32_t zeit = 0, tag = 1;
  for (int schlag = 0; schlag < kMetronomSchläge; ++schlag) {
    for (int k = 0; k < kMetronomSchritte; ++k) {
      // Only the last step of a beat sounds, as a note-on with velocity 75; the others are silent
      // note-offs that still carry tags for the display.
      if (k == kMetronomSchritte - 1)
        ausgabe.NachrichtEinreihen({153, 38, 75, zeit, tag});
      else
        ausgabe.NachrichtEinreihen({137, 38, 0, zeit, tag});
      zeit += schritt;
      ++tag;
    }
  }
}

std::string MetronomAnzeige(int32_t tag, bool& rechts) {
  const int a = static_cast<int>(((tag % 16) + 16) % 16);
  const std::string anzeige = rechts ? ">" + std::string(a, ' ') + "|" + std::string(16 - a, ' ') + "<"
                                     : ">" + std::string(16 - a, ' ') + "|" + std::string(a, ' ') + "<";
  if (a == 15) rechts = !rechts;
  return anzeige;
}

bool NotenwertInToleranz(float w, int q, int punkte, float toleranz) {
  float ziel = 1.0F / static_cast<float>(q);
  if (punkte == 1) ziel *= 1.5F;
  if (punkte == 2) ziel *= 1.75F;
  const float unten = ziel - toleranz, oben = ziel + toleranz;
  return unten <= w && w <= oben;
}

GetippterWert RundeAufNotenwert(float w) {
  base::LogAufruf("RundeAufNotenwert", w);
  // The longest value is tried first and undotted before dotted, and the first match wins, so w =
  // 0.46875, at the edge of both 1/4.. and 1/2, gives 1/2.
  for (int q : {1, 2, 4, 8, 16}) {
    for (int punkte = 0; punkte <= 2; ++punkte) {
      if (NotenwertInToleranz(w, q, punkte))
        return {q, punkte, "1/" + std::to_string(q) + std::string(static_cast<size_t>(punkte), '.')};
    }
  }
  // Two taps this close belong to one flam.
  return {0, 0, w < 0.02222222F ? "Schlepp" : "??"};
}

void TippEingabe::Starten(int tempo) {
  tempo_ = tempo;
  letzterSchlag_.reset();
}

GetippterWert TippEingabe::Tippen(double jetzt) {
  const std::optional<double> vorher = std::exchange(letzterSchlag_, jetzt);
  if (!vorher) return {0, 0, "??"};
  // The interval in whole notes; the difference is taken first, so the clock's size costs no
  // precision.
  const auto w = static_cast<float>((jetzt - *vorher) / 60 * tempo_ / 4);
  return RundeAufNotenwert(w);
}

}  // namespace midi
