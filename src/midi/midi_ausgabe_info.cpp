/*
 * Keeps the program-wide playback-info table in a function-local static vector, appended to while
 * queueing and read back by tag.
 */
#include "midi/midi_ausgabe_info.h"

#include <vector>

#include "base/log.h"

namespace midi {

namespace {

std::vector<MidiAusgabeInfo>& Tabelle() {
  // Starts with the empty record at index 0, so the first added entry gets number 1 and tag 0
  // stays free.
  static std::vector<MidiAusgabeInfo> tabelle(1);
  return tabelle;
}

}  // namespace

void ResetMidiAusgabeInfo() {
  base::LogAufruf("ResetMidiAusgabeInfo");
  Tabelle().assign(1, MidiAusgabeInfo{});
}

int32_t AddMidiAusgabeInfo(const MidiAusgabeInfo& info) {
  base::LogAufruf("AddMidiAusgabeInfo", "info");
  Tabelle().push_back(info);
  return static_cast<int32_t>(Tabelle().size() - 1);
}

MidiAusgabeInfo GetMidiAusgabeInfo(int32_t n) {
  base::LogAufruf("GetMidiAusgabeInfo", n);
  const std::vector<MidiAusgabeInfo>& t = Tabelle();
  if (n < 0 || static_cast<size_t>(n) >= t.size()) return {};
  return t[static_cast<size_t>(n)];
}

}  // namespace midi
