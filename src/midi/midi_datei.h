#pragma once
// The MIDI file writer: a new standard MIDI file, or an existing one with more tracks. The file
// is built in memory and reaches the disk only in Schliessen, by replacing the old file whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/sequenzer.h"
#include "midi/smf_lesen.h"

namespace midi {

// The writer's own timing: 600 ticks per quarter at 600000 µs per quarter, one tick a millisecond.
inline constexpr int16_t kTicksProViertel = 600;
inline constexpr int32_t kMikrosekundenProViertel = 600000;

class MidiDatei final : public MidiEreignisZiel {
 public:
  // Drops any file that was not closed.
  void Reset();
  // A new file without tracks.
  void Erstellen(const std::string& datei);
  // Reads an existing standard MIDI file whose tracks are kept. False, with Fehler() set, when
  // it cannot be read or is not a standard MIDI file that can take another track.
  bool ZumAnhängenÖffnen(const std::string& datei);
  // The same with the file's contents already read.
  bool ZumAnhängenÖffnen(const std::string& datei, std::string_view inhalt);
  // Ticks per quarter note of a new file.
  void DivisionSetzen(int16_t ticksProViertel);

  // Following events go to a new track; a track still open is ended first.
  void NeueSpur();
  // Appends to the current track. Deltas count milliseconds: in a new file these are its ticks
  // (the writer's own timing); in an opened file whose division or tempo differ they are
  // converted through the file's tempo map, so the new track keeps its real time.
  void EreignisSchreiben(uint8_t status, uint8_t daten1, uint8_t daten2, int32_t delta) override;
  void MetaSchreiben(uint8_t typ, std::string_view daten, int32_t delta);
  void SpurBeenden();

  // The file as it would be written now (open tracks ended).
  std::string Inhalt() const;
  // Writes the file: a new file in the same folder, flushed, then renamed over the old one, so
  // a failure leaves the old file whole. With a backup name the old file is kept under it.
  // False, with Fehler() set, when the file could not be written or an event could not be
  // encoded; then nothing is changed on disk.
  bool Schliessen(const std::string& sicherung = {});

  const std::optional<DateiFehler>& Fehler() const { return fehler_; }
  bool IstOffen() const { return offen_; }
  int AnzahlSpuren() const { return static_cast<int>(spuren_.size()); }

 private:
  uint32_t Delta(int32_t delta);
  char* Platz(size_t bytes);
  int64_t Ticks(int64_t millisekunden) const;

  bool offen_ = false;
  std::string name_;
  int16_t division_ = kTicksProViertel;
  std::vector<TempoPunkt> tempi_;    // empty: the writer's own timing
  std::vector<int64_t> tempoStart_;  // start of each tempo in µs x division
  std::vector<std::string> spuren_;
  bool spurOffen_ = false;
  size_t spurLänge_ = 0;  // bytes of the open track written so far
  int64_t spurMillisekunden_ = 0;
  int64_t spurTicks_ = 0;
  std::optional<DateiFehler> fehler_;
};

}  // namespace midi
