#pragma once
// Audio export: what playback sends to the device, rendered offline by the built-in
// synthesizer into a WAV, FLAC or Ogg Vorbis file. The sound is rendered in blocks and written
// as it comes, so a long piece needs no more memory than a short one; the file replaces an
// existing one only once it is complete.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "midi/audio_format.h"
#include "midi/fluid_ausgabe.h"
#include "midi/midi_ausgabe.h"

namespace midi {

inline constexpr int kWavAbtastrate = 44100;

// The most stereo frames a file of the format holds: a WAV's sizes are 32 bits, so 16-bit
// stereo ends a little under 6 h 46 min at 44.1 kHz; FLAC counts 36 bits of frames, and an Ogg
// file is held to the same.
int64_t HöchsteFrames(AudioFormat format);

// Receives the rendered sound, in order, as interleaved stereo blocks; false stops rendering.
class AudioSenke {
 public:
  virtual ~AudioSenke() = default;
  virtual bool Schreiben(const float* stereo, int64_t frames) = 0;
};

// Told how far rendering has got (0 .. 1); false cancels.
using Fortschritt = std::function<bool(double anteil)>;

enum class RenderErgebnis { Fertig, Abgebrochen, Fehler };

// Renders the messages, in sending order, at `abtastrate` into `senke`, a block of at most
// kRenderBlock frames at a time; every message is sent at the synthesizer's block boundary
// nearest to its time. Renders on after the last message until a quarter second is silent, at
// most 10 s more. Fehler with `fehler` set when the sound font cannot be loaded; Fehler without
// a text when the sink refused a block.
inline constexpr int64_t kRenderBlock = 8192;
RenderErgebnis NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, AudioSenke& senke,
                                  std::string& fehler, const Fortschritt& fortschritt = {},
                                  const std::string& soundFont = kGmSoundFont);

// The same into memory, for short sequences (a single stroke, a test); empty with `fehler` set
// when the sound font cannot be loaded.
std::vector<float> NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, std::string& fehler,
                                      const std::string& soundFont = kGmSoundFont);

// The number of frames rendering `folge` gives at most (the tail at its longest).
int64_t HöchstensFrames(const std::vector<MidiNachricht>& folge, int abtastrate);

// The sample a float becomes in a 16-bit file.
int16_t Abtastwert16(float x);

enum class AudioErgebnis { Geschrieben, Abgebrochen, Fehler };

// The whole composition, as played to the device, into `datei` in `format` (16-bit stereo at
// kWavAbtastrate). Refused before rendering, with a message in `fehler`, when the piece is
// longer than the format holds. Abgebrochen when `fortschritt` said so; then, as after an
// error, an existing `datei` is left as it was.
AudioErgebnis ExportToAudio(dokument::Dokument& d, const std::string& datei, AudioFormat format, std::string& fehler,
                            const Fortschritt& fortschritt = {});

// ExportToAudio as WAV, without progress. False with `fehler` set.
bool ExportToWav(dokument::Dokument& d, const std::string& datei, std::string& fehler);

}  // namespace midi
