#pragma once
// The editor's command-line commands: --convert, --export and --stats.

#include <string>
#include <vector>

#include "app/kommandozeile.h"
#include "midi/audio_format.h"

namespace app {

// The sound export ("--export IN OUT.wav"), in a program that contains the synthesizer; its exit
// status.
using AudioAusgabe = int (*)(const std::string& ein, const std::string& aus, midi::AudioFormat format);

// Without an audio export, "--export" refuses the sound endings.
std::vector<KommandozeilenBefehl> EditorBefehle(AudioAusgabe audio = nullptr);

// Whether the command line asks for work only the program with the synthesizer can do: a sound
// export.
bool BrauchtSynthesizer(int argc, char** argv);

}  // namespace app
