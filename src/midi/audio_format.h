#pragma once
// The audio file kinds of the sound export, by the file's ending. Known without the synthesizer,
// so that the command line can tell a sound export from the others.

#include <optional>
#include <string>

namespace midi {

enum class AudioFormat { Wav, Flac, Ogg };

// .wav, .flac or .ogg (as the export command compares them, case-sensitive); nullopt otherwise.
inline std::optional<AudioFormat> AudioFormatFürDatei(const std::string& datei) {
  auto endetMit = [&](const std::string& ende) {
    return datei.size() >= ende.size() && datei.compare(datei.size() - ende.size(), ende.size(), ende) == 0;
  };
  if (endetMit(".wav")) return AudioFormat::Wav;
  if (endetMit(".flac")) return AudioFormat::Flac;
  if (endetMit(".ogg")) return AudioFormat::Ogg;
  return std::nullopt;
}

}  // namespace midi
