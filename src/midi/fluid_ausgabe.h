#pragma once
// The built-in synthesizer: FluidSynth with the General MIDI sound font, either rendering into
// memory (offline) or playing through an audio driver (real time). In real time it keeps the
// messages' times itself, on the audio's own clock: each message is sent at the frame of the
// sound it belongs to, so strokes keep their distances whatever the sound server buffers.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "midi/midi_ausgabe.h"

// FluidSynth's handles, kept out of the users' includes.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

namespace midi {

struct PulseStrom;

// Debian's General MIDI sound font.
inline constexpr const char* kGmSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// The device volume that playback sets and the synthesizer's gain at that volume:
// an "mf" stroke of the default instrument (velocity 51, snare) peaks near -12 dBFS, an accented
// "ff" one (127) near -3 dBFS. Playback and the WAV export use the same level.
inline constexpr int kGeräteLautstärke = 30000;
inline constexpr float kGrundVerstärkung = 1.0F;
// The gain for a device volume of 0..65535 per side: kGrundVerstärkung at kGeräteLautstärke,
// in proportion elsewhere.
float VerstärkungFürLautstärke(int links, int rechts);

// The audio drivers in the order they are tried: the desktop's sound server first (PulseAudio,
// which PipeWire also serves), then ALSA, JACK and SDL2. "pulseaudio" is a stream of our own
// that the server asks for audio as it needs it (FluidSynth's PulseAudio driver writes in small
// blocking steps, falls behind the server on a busy machine and leaves gaps); the others are
// FluidSynth's drivers.
std::vector<std::string> AudioTreiberFolge();

class Synthesizer {
 public:
  // Reverb and chorus are off so the sound is the dry strokes the composition asks for; the
  // gain is kGrundVerstärkung.
  explicit Synthesizer(double abtastrate = 44100.0);
  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  // Loads the sound font; false with Fehler() set when the file cannot be loaded. A loaded font
  // stays: a second call does nothing.
  bool SoundFontLaden(const std::string& datei = kGmSoundFont);
  // Starts the first audio driver of `treiber` that opens; false with Fehler() set (text 981 of
  // the table, in the current language) when none does. The driver then renders on a thread of
  // its own through AudioBlock.
  bool AudioStarten(const std::vector<std::string>& treiber = AudioTreiberFolge());
  void AudioBeenden();
  bool AudioLäuft() const { return treiber_ != nullptr || pulse_ != nullptr; }
  // Whether the sound server has gone away since the audio started: nothing is heard any more.
  // Safe from any thread.
  bool AudioVerloren() const { return audioVerloren_; }
  // The name of the running driver ("pulseaudio", "alsa", ...); empty when none runs.
  const std::string& AudioTreiber() const { return treiberName_; }
  // About how long after it is rendered a frame is heard, in ms; 0 without a driver.
  int AudioVerzögerungMs();
  bool Bereit() const { return synth_ != nullptr && soundFont_ >= 0; }

  // Plays `folge` in time order, each message at its time in ms counted from the first frame
  // rendered after this call; replaces whatever was planned under the number `plan`. Plans of
  // other numbers (the playback and the metronome each have one) go on and sound together.
  void Planen(std::vector<MidiNachricht> folge, int plan = 0);
  // Drops what is planned under `plan`; silences every channel when no other plan is open.
  void PlanAbbrechen(int plan = 0);
  // Whether planned messages of `plan` are still to be sent.
  bool PlanOffen(int plan = 0);
  // Renders `frames` frames into two channels, sending the planned messages at their frames:
  // what the audio driver calls, from its thread. A message starts sounding at the synthesizer's
  // 64-frame block boundary nearest to its time.
  void AudioBlock(float* links, float* rechts, int frames);

  // One channel message, at once.
  void Senden(const MidiNachricht& nachricht);
  // Silences every channel at once.
  void AllesAus();
  // Renders `frames` stereo frames, interleaved, into `ziel`.
  void Rendern(float* ziel, int frames);
  // The synthesizer's master gain, 0.0 .. 10.0.
  void Verstärkung(float gain);
  float Verstärkung() const;

  double Abtastrate() const { return abtastrate_; }
  const std::string& Fehler() const { return fehler_; }

 private:
  struct Geplant {
    int64_t frame;  // when to send it, in frames rendered since the synthesizer was made
    MidiNachricht nachricht;
  };

  void Schreiben(float* links, int linksSchritt, float* rechts, int rechtsSchritt, int frames);
  bool PulseStarten();

  double abtastrate_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_audio_driver_t* treiber_ = nullptr;
  PulseStrom* pulse_ = nullptr;
  std::atomic<bool> audioVerloren_{false};
  std::string treiberName_;
  bool sdlGestartet_ = false;
  int soundFont_ = -1;
  std::string fehler_;

  // Shared between the audio thread (AudioBlock) and the caller of Planen.
  std::mutex planMutex_;
  struct Plan {
    std::vector<Geplant> folge;
    size_t nächste = 0;
  };
  std::map<int, Plan> pläne_;
  int64_t gerendert_ = 0;  // frames rendered since the synthesizer was made
};

// How many sound fonts the built-in synthesizers of this process have loaded.
int SoundFontLadungen();

}  // namespace midi
