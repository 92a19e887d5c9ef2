#include "midi/wav_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "base/log.h"
#include "base/sicher_schreiben.h"
#include "midi/fluid_ausgabe.h"
#include "midi/sequenzer.h"

namespace midi {

namespace {

// FluidSynth starts what it is sent at the next block of this many frames.
constexpr int64_t kBlock = 64;

void Anhängen(std::vector<float>& aus, Synthesizer& synth, int64_t frames) {
  if (frames <= 0) return;
  const size_t alt = aus.size();
  aus.resize(alt + static_cast<size_t>(frames) * 2);
  synth.Rendern(aus.data() + alt, static_cast<int>(frames));
}

void Le16(std::ostream& f, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

void Le32(std::ostream& f, uint32_t v) {
  Le16(f, static_cast<uint16_t>(v & 0xFFFF));
  Le16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<float> NachrichtenRendern(const std::vector<MidiNachricht>& folge, int abtastrate, std::string& fehler,
                                      const std::string& soundFont) {
  Synthesizer synth(abtastrate);
  if (!synth.SoundFontLaden(soundFont)) {
    fehler = synth.Fehler();
    return {};
  }
  // The level of playback at the device volume that playback sets.
  synth.Verstärkung(VerstärkungFürLautstärke(kGeräteLautstärke, kGeräteLautstärke));
  std::vector<float> aus;
  int64_t frame = 0;
  for (const MidiNachricht& n : folge) {
    const int64_t ziel = std::llround(std::max(0, n.zeit) * static_cast<double>(abtastrate) / 1000.0);
    // Stopping half a block early puts the start on the block boundary nearest to the time.
    Anhängen(aus, synth, ziel - kBlock / 2 - frame);
    frame = std::max(frame, ziel - kBlock / 2);
    synth.Senden(n);
  }
  // The tail: on until a quarter second is silent, at most 10 s.
  const int64_t stück = abtastrate / 4;
  for (int64_t nachlauf = 0; nachlauf < 10LL * abtastrate; nachlauf += stück) {
    const size_t alt = aus.size();
    Anhängen(aus, synth, stück);
    const bool still = std::all_of(aus.begin() + static_cast<std::ptrdiff_t>(alt), aus.end(),
                                   [](float x) { return std::fabs(x) < 1e-4F; });
    if (still) break;
  }
  return aus;
}

bool WavSchreiben(const std::string& datei, const std::vector<float>& stereo, int abtastrate) {
  std::ostringstream f(std::ios::binary);
  const auto datenBytes = static_cast<uint32_t>(stereo.size() * 2);
  f.write("RIFF", 4);
  Le32(f, 36 + datenBytes);
  f.write("WAVEfmt ", 8);
  Le32(f, 16);
  Le16(f, 1);  // PCM
  Le16(f, 2);
  Le32(f, static_cast<uint32_t>(abtastrate));
  Le32(f, static_cast<uint32_t>(abtastrate) * 4);
  Le16(f, 4);
  Le16(f, 16);
  f.write("data", 4);
  Le32(f, datenBytes);
  for (float x : stereo) {
    const auto wert = static_cast<int16_t>(std::lround(std::clamp(x, -1.0F, 1.0F) * 32767.0F));
    Le16(f, static_cast<uint16_t>(wert));
  }
  // The same safe replace as the composition files: a failure leaves an old file whole.
  return !base::DateiErsetzen(datei, f.str());
}

bool ExportToWav(dokument::Dokument& d, const std::string& datei, std::string& fehler) {
  base::LogAufruf("ExportToWav", datei);
  AufzeichnendeAusgabe aufnahme;
  QueueTrack(d, kAlles, kGerät, false, {&aufnahme, nullptr});
  const std::vector<float> stereo = NachrichtenRendern(aufnahme.Sendefolge(), kWavAbtastrate, fehler);
  if (stereo.empty()) return false;
  if (!WavSchreiben(datei, stereo, kWavAbtastrate)) {
    fehler = "Datei '" + datei + "' kann nicht geschrieben werden.";
    return false;
  }
  return true;
}

}  // namespace midi
