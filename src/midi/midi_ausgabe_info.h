#pragma once
// The playback-info table: one entry per note queued for the device, so that a sent message's
// tag leads back to the note being heard. Entry 0 is the empty record.

#include <cstdint>
#include <string>

namespace midi {

struct MidiAusgabeInfo {
  std::string text;  // the line's nummer, "(", the 1-based line number, ")"
  int16_t linie = 0;
  int16_t takt = 0;
  int16_t note = 0;
  int16_t tempo = 0;
  int16_t zaehler = 0;
  int16_t nenner = 0;

  bool operator==(const MidiAusgabeInfo&) const = default;
};

// Program-wide, filled by a pass to the device and read while the device plays.
void ResetMidiAusgabeInfo();
// Appends an entry and returns its number (1, 2, ...).
int32_t AddMidiAusgabeInfo(const MidiAusgabeInfo& info);
// Entry n; the empty record when n is below 0 or above the last number.
MidiAusgabeInfo GetMidiAusgabeInfo(int32_t n);

}  // namespace midi
