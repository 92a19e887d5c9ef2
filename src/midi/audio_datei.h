#pragma once
// The audio file writers of the export: 16-bit stereo blocks written as they are rendered into
// a file that replaces its target only once complete.

#include <cstdint>
#include <memory>

#include "base/sicher_schreiben.h"
#include "midi/wav_export.h"

namespace midi {

// A canonical PCM WAV header: RIFF, a 16-byte fmt chunk and the data chunk's head.
inline constexpr int kWavKopfBytes = 44;

class AudioDateiSenke : public AudioSenke {
 public:
  // A writer of `format` into `datei`; nullptr when the file cannot be started (the reason in
  // datei.Fehler() when the file had one).
  static std::unique_ptr<AudioDateiSenke> Öffnen(base::ErsatzDatei& datei, AudioFormat format, int abtastrate);
  // Completes the contents (sizes, trailing blocks); the caller then completes `datei`. False
  // when that fails.
  virtual bool Beenden() = 0;
};

}  // namespace midi
