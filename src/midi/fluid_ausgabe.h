#pragma once
// The built-in synthesizer: FluidSynth with the General MIDI sound font, either rendering into
// memory (offline) or playing through an audio driver (real time).

#include <string>

#include "midi/midi_ausgabe.h"

// FluidSynth's handles, kept out of the users' includes.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

namespace midi {

// Debian's General MIDI sound font.
inline constexpr const char* kGmSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

class Synthesizer {
 public:
  // Reverb and chorus are off so the sound is the dry strokes the composition asks for.
  explicit Synthesizer(double abtastrate = 44100.0);
  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  // Loads the sound font; false with Fehler() set when the file cannot be loaded.
  bool SoundFontLaden(const std::string& datei = kGmSoundFont);
  // Starts an audio driver playing the synthesizer; false with Fehler() set when there is no
  // audio output.
  bool AudioStarten();
  void AudioBeenden();
  bool Bereit() const { return synth_ != nullptr && soundFont_ >= 0; }

  // One channel message, at once.
  void Senden(const MidiNachricht& nachricht);
  // Silences every channel at once.
  void AllesAus();
  // Renders `frames` stereo frames, interleaved, into `ziel`.
  void Rendern(float* ziel, int frames);
  // 0.0 .. 1.0 and above; the synthesizer's master gain.
  void Verstärkung(float gain);

  double Abtastrate() const { return abtastrate_; }
  const std::string& Fehler() const { return fehler_; }

 private:
  double abtastrate_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_audio_driver_t* treiber_ = nullptr;
  int soundFont_ = -1;
  std::string fehler_;
};

}  // namespace midi
