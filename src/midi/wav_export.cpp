/*
 * Records the device pass over the whole composition as a timed message list and checks that the
 * list fits the chosen audio format. It then renders that list through the synthesizer block by
 * block into a sink, sending each message at its frame, and ends with a tail that stops at silence
 * or after 10 s. ExportToAudio writes the result to a file, and the vector overload collects it in
 * memory.
 */
#include "midi/wav_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/log.h"
#include "base/sicher_schreiben.h"
#include "midi/audio_datei.h"
#include "midi/fluid_ausgabe.h"
#include "midi/sequenzer.h"

namespace midi {

namespace {

// FluidSynth starts what it is sent at the next block of this many frames.
constexpr int64_t kBlock = 64;
// Silence below this level ends the tail.
constexpr float kStille = 1e-4F;

// Collects everything in memory.
class SammelSenke final : public AudioSenke {
 public:
  std::vector<float> stereo;
  bool Schreiben(const float* daten, int64_t frames) override {
    stereo.insert(stereo.end(), daten, daten + frames * 2);
    return true;
  }
};

// "6 h 45 min", "3 min 20 s", "12 s".
std::string Dauer(int64_t frames, int abtastrate) {
  // Rounds up to whole seconds: 44101 frames at 44100 Hz give 2 s.
  const int64_t s = (frames + abtastrate - 1) / abtastrate;
  char text[64];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld h %lld min", static_cast<long long>(s / 3600),
                  static_cast<long long>(s % 3600 / 60));
  else if (s >= 60)
    std::snprintf(text, sizeof text, "%lld min %lld s", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(s));
  return text;
}

const char* FormatName(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav:
      return "WAV";
    case AudioFormat::Flac:
      return "FLAC";
    case AudioFormat::Ogg:
      return "Ogg";
  }
  return "";
}

int64_t ZielFrame(const MidiNachricht& n, int abtastrate) {
  // Negative times are clamped to frame 0. Milliseconds become frames, rounded: 1500 ms at 44100
  // Hz give frame 66150.
  return std::llround(std::max(0, n.zeit) * static_cast<double>(abtastrate) / 1000.0);
}

}  // namespace

int64_t HöchsteFrames(AudioFormat format) {
  // The RIFF size counts everything after its own eight bytes.
  if (format == AudioFormat::Wav) return (int64_t{0xFFFFFFFF} - (kWavKopfBytes - 8)) / 4;
  return (int64_t{1} << 36) - 1;
}

int64_t HöchstensFrames(const std::vector<MidiNachricht>& folge, int abtastrate) {
  int64_t letzter = 0;
  for (const MidiNachricht& n : folge) letzter = std::max(letzter, ZielFrame(n, abtastrate));
  // The last message's frame plus the longest possible tail of 10 s, so the bound covers every
  // render this file performs.
  return letzter + 10LL * abtastrate;
}

// Clamps to [-1, 1] before scaling, so overloud samples saturate instead of wrapping: 0.5 gives
// 16384 and 2.0 gives 32767.
int16_t Abtastwert16(float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0F, 1.0F) * 32767.0F)); }

RenderErgebnis NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, AudioSenke& senke,
                                  std::string& fehler, const Fortschritt& fortschritt, const std::string& soundFont) {
  Synthesizer synth(abtastrate);
  if (!synth.SoundFontLaden(soundFont)) {
    fehler = synth.Fehler();
    return RenderErgebnis::Fehler;
  }
  // The level of playback at the device volume that playback sets.
  synth.Verstärkung(VerstärkungFürLautstärke(kGeräteLautstärke, kGeräteLautstärke));

  // One render block of interleaved left and right samples.
  std::vector<float> puffer(static_cast<size_t>(kRenderBlock) * 2);
  // Progress counts up to the last message and a typical tail of a second.
  const double gesamt =
      static_cast<double>(std::max<int64_t>(1, HöchstensFrames(folge, abtastrate) - 9LL * abtastrate));
  // Frames already handed to the sink. Since `gesamt` is the last message's frame plus one second,
  // a longer tail keeps progress capped at 1.
  int64_t frame = 0;
  RenderErgebnis ende = RenderErgebnis::Fertig;
  // Renders `frames` more; false when the sink or the person stopped it. `laut` is set when a
  // sample is not silent.
  auto rendern = [&](int64_t frames, bool* laut) {
    while (frames > 0) {
      const int64_t n = std::min(frames, kRenderBlock);
      synth.Rendern(puffer.data(), static_cast<int>(n));
      // Checks for sound only until one loud block is found; once `*laut` is set, it stays set.
      if (laut && !*laut)
        *laut = std::any_of(puffer.begin(), puffer.begin() + n * 2, [](float x) { return std::fabs(x) >= kStille; });
      if (!senke.Schreiben(puffer.data(), n)) {
        ende = RenderErgebnis::Fehler;
        return false;
      }
      frame += n;
      frames -= n;
      if (fortschritt && !fortschritt(std::min(1.0, static_cast<double>(frame) / gesamt))) {
        ende = RenderErgebnis::Abgebrochen;
        return false;
      }
    }
    return true;
  };

  for (const MidiNachricht& n : folge) {
    // Stopping half a block early puts the start on the block boundary nearest to the time.
    const int64_t bis = ZielFrame(n, abtastrate) - kBlock / 2;
    if (bis > frame && !rendern(bis - frame, nullptr)) return ende;
    synth.Senden(n);
  }
  // The tail: on until a quarter second is silent, at most 10 s.
  const int64_t stück = abtastrate / 4;
  // At most 40 quarter-second pieces. The first silent piece ends the tail, so a sound that keeps
  // ringing runs the full 10 s.
  for (int64_t nachlauf = 0; nachlauf < 10LL * abtastrate; nachlauf += stück) {
    bool laut = false;
    if (!rendern(stück, &laut)) return ende;
    if (!laut) break;
  }
  // The person can still cancel at the final report, after all audio has been written.
  if (fortschritt && !fortschritt(1.0)) return RenderErgebnis::Abgebrochen;
  return RenderErgebnis::Fertig;
}

std::vector<float> NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, std::string& fehler,
                                      const std::string& soundFont) {
  SammelSenke senke;
  // Any result other than Fertig, including a failed sound font, yields an empty vector; `fehler`
  // tells the cases apart.
  if (NachrichtenRendern(folge, abtastrate, senke, fehler, {}, soundFont) != RenderErgebnis::Fertig) return {};
  return std::move(senke.stereo);
}

AudioErgebnis ExportToAudio(dokument::Dokument& d, const std::string& datei, AudioFormat format, std::string& fehler,
                            const Fortschritt& fortschritt) {
  base::LogAufruf("ExportToAudio", datei, static_cast<int>(format));
  const std::string nichtGeschrieben = "Datei '" + datei + "' kann nicht geschrieben werden.";
  std::vector<MidiNachricht> folge;
  {
    AufzeichnendeAusgabe aufnahme;
    // The recording output takes the place of the device, and no file target is given.
    QueueTrack(d, kAlles, kGerät, false, {&aufnahme, nullptr});
    folge = aufnahme.Sendefolge();
  }
  const int64_t höchstens = HöchstensFrames(folge, kWavAbtastrate);
  // The check runs before the file is opened, so a piece that is too long leaves no file behind.
  if (höchstens > HöchsteFrames(format)) {
    // Subtracting the tail gives the time of the last message, which is the length reported to the
    // person.
    fehler = "Das Stück dauert " + Dauer(höchstens - 10LL * kWavAbtastrate, kWavAbtastrate) + ", zu lang für eine " +
             FormatName(format) + "-Datei: sie fasst höchstens " + Dauer(HöchsteFrames(format), kWavAbtastrate) +
             ". '" + datei + "' wurde nicht geschrieben.";
    return AudioErgebnis::Fehler;
  }
  base::ErsatzDatei ziel(datei);
  std::unique_ptr<AudioDateiSenke> senke = AudioDateiSenke::Öffnen(ziel, format, kWavAbtastrate);
  if (!senke) {
    fehler = nichtGeschrieben;
    if (ziel.Fehler()) fehler += " " + ziel.Fehler()->beschreibung;
    return AudioErgebnis::Fehler;
  }
  switch (NachrichtenRendern(folge, kWavAbtastrate, *senke, fehler, fortschritt)) {
    case RenderErgebnis::Abgebrochen:
      return AudioErgebnis::Abgebrochen;  // the unfinished file goes with `ziel`
    case RenderErgebnis::Fehler:
      // A message already set by the renderer, such as a sound font error, is kept.
      if (fehler.empty()) fehler = nichtGeschrieben;
      return AudioErgebnis::Fehler;
    case RenderErgebnis::Fertig:
      break;
  }
  if (!senke->Beenden() || ziel.Abschliessen()) {
    fehler = nichtGeschrieben;
    if (ziel.Fehler()) fehler += " " + ziel.Fehler()->beschreibung;
    return AudioErgebnis::Fehler;
  }
  return AudioErgebnis::Geschrieben;
}

bool ExportToWav(dokument::Dokument& d, const std::string& datei, std::string& fehler) {
  // Only a written file counts; a cancelled export also returns false.
  return ExportToAudio(d, datei, AudioFormat::Wav, fehler) == AudioErgebnis::Geschrieben;
}

}  // namespace midi
