#pragma once
// Reading an existing standard MIDI file for mixing. The file is outside data: it is parsed by
// libsmf only, and anything libsmf complains about makes the whole file unusable, so that a
// damaged file is never written back shortened.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace midi {

struct DateiFehler {
  int nummer = 0;  // errno, or EBADMSG for contents that are not a usable standard MIDI file
  std::string beschreibung;
};

// A tempo from `tick` on.
struct TempoPunkt {
  int64_t tick = 0;
  int32_t mikrosekundenProViertel = 500000;
};

struct GeleseneMidiDatei {
  int16_t format = 0;
  int16_t division = 0;  // ticks per quarter note
  // The body of each track chunk as written back: delta times and events, no running status,
  // ending in end-of-track.
  std::vector<std::string> spuren;
  // Ascending ticks, the first at tick 0.
  std::vector<TempoPunkt> tempi;
};

// Larger files are refused; standard MIDI files are far smaller.
inline constexpr size_t kMaxMidiDateiGrösse = 64u << 20;

// Parses the bytes of a file. False with fehler set when the file is not a complete standard
// MIDI file of format 0 or 1 with ticks per quarter (exactly its declared tracks, each a
// sequence of whole events ending in end-of-track; no F7 events), or when libsmf rejects it or
// reports anything while reading it.
bool SmfLesen(std::string_view inhalt, GeleseneMidiDatei& datei, DateiFehler& fehler);

}  // namespace midi
