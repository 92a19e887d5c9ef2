#include "midi/fluid_ausgabe.h"

#include <fluidsynth.h>

#include <mutex>

namespace midi {

namespace {

// FluidSynth writes its messages to stderr; the program reports failures itself.
void LogAbschalten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    for (int stufe = FLUID_PANIC; stufe <= FLUID_DBG; ++stufe) fluid_set_log_function(stufe, nullptr, nullptr);
  });
}

}  // namespace

Synthesizer::Synthesizer(double abtastrate) : abtastrate_(abtastrate) {
  LogAbschalten();
  settings_ = new_fluid_settings();
  if (!settings_) {
    fehler_ = "FluidSynth kann nicht gestartet werden.";
    return;
  }
  fluid_settings_setnum(settings_, "synth.sample-rate", abtastrate);
  fluid_settings_setint(settings_, "synth.reverb.active", 0);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) fehler_ = "FluidSynth kann nicht gestartet werden.";
}

Synthesizer::~Synthesizer() {
  AudioBeenden();
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

bool Synthesizer::SoundFontLaden(const std::string& datei) {
  if (!synth_) return false;
  if (soundFont_ >= 0) return true;
  soundFont_ = fluid_synth_sfload(synth_, datei.c_str(), 1);
  if (soundFont_ < 0) {
    fehler_ = "Die Klangdatei '" + datei + "' kann nicht geladen werden.";
    return false;
  }
  return true;
}

bool Synthesizer::AudioStarten() {
  if (treiber_) return true;
  if (!Bereit()) return false;
  treiber_ = new_fluid_audio_driver(settings_, synth_);
  if (!treiber_) {
    fehler_ = "Keine Audioausgabe gefunden: der eingebaute Synthesizer kann nicht spielen.";
    return false;
  }
  return true;
}

void Synthesizer::AudioBeenden() {
  if (treiber_) delete_fluid_audio_driver(treiber_);
  treiber_ = nullptr;
}

void Synthesizer::Senden(const MidiNachricht& n) {
  if (!synth_) return;
  const int kanal = n.status & 0x0F;
  switch (n.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, kanal, n.daten1);
      break;
    case 0x90:
      // Velocity 0 is a note-off; FluidSynth treats it so.
      fluid_synth_noteon(synth_, kanal, n.daten1, n.daten2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth_, kanal, n.daten1, n.daten2);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, kanal, n.daten1, n.daten2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, kanal, n.daten1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, kanal, n.daten1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(synth_, kanal, n.daten1 | (n.daten2 << 7));
      break;
    default:
      break;
  }
}

void Synthesizer::AllesAus() {
  if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

void Synthesizer::Rendern(float* ziel, int frames) {
  if (synth_ && frames > 0) fluid_synth_write_float(synth_, frames, ziel, 0, 2, ziel, 1, 2);
}

void Synthesizer::Verstärkung(float gain) {
  if (synth_) fluid_synth_set_gain(synth_, gain);
}

}  // namespace midi
