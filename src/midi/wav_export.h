#pragma once
// Audio export: what playback sends to the device, rendered offline by the built-in
// synthesizer into a WAV file.

#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "midi/fluid_ausgabe.h"
#include "midi/midi_ausgabe.h"

namespace midi {

inline constexpr int kWavAbtastrate = 44100;

// Renders the messages, in sending order, to interleaved stereo samples at `abtastrate`; every
// message is sent at the synthesizer's block boundary nearest to its time. Renders on after the
// last message until the sound has died away. Empty with `fehler` set when the sound font
// cannot be loaded.
std::vector<float> NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, std::string& fehler,
                                      const std::string& soundFont = kGmSoundFont);

// A 16-bit stereo PCM file; false when it cannot be written.
bool WavSchreiben(const std::string& datei, const std::vector<float>& stereo, int abtastrate);

// The whole composition, as played to the device, into `datei`. False with `fehler` set.
bool ExportToWav(dokument::Dokument& d, const std::string& datei, std::string& fehler);

}  // namespace midi
