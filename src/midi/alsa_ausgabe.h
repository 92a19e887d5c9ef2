#pragma once
// Output ports of the ALSA sequencer as MIDI devices 0, 1, ...

#include <memory>
#include <string>
#include <vector>

#include "midi/echtzeit_ausgabe.h"

namespace midi {

struct AlsaPort {
  int client = 0;
  int port = 0;
  std::string name;
};

// The ports others can write to (hardware and software synthesizers); empty without a sequencer.
std::vector<AlsaPort> AlsaAusgabePorts();

// Sends to one port, directly (the scheduler thread does the timing).
std::unique_ptr<MidiSender> AlsaSender(const AlsaPort& port);

}  // namespace midi
