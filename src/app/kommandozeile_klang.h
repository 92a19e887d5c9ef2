#pragma once
// The command line's sound export: playback rendered offline by the built-in synthesizer. Only
// the program that contains the synthesizer links it.

#include <string>

#include "midi/audio_format.h"

namespace app {

// "--export IN OUT.wav|.flac|.ogg"; the exit status.
int AudioExportieren(const std::string& ein, const std::string& aus, midi::AudioFormat format);

}  // namespace app
