#include "midi/fluid_ausgabe.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "texts/meldungen.h"
#include "texts/texte.h"

namespace midi {

namespace {

// FluidSynth starts what it is sent at its next block of this many frames.
constexpr int64_t kBlock = 64;

std::atomic<int> soundFontLadungen{0};

// FluidSynth and ALSA write their messages to stderr; the program reports failures itself.
void StillerAlsaFehler(const char*, int, const char*, int, const char*, ...) {}
void LogAbschalten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    for (int stufe = FLUID_PANIC; stufe <= FLUID_DBG; ++stufe) fluid_set_log_function(stufe, nullptr, nullptr);
    snd_lib_error_set_handler(StillerAlsaFehler);
  });
}

// FluidSynth's default velocity-to-attenuation modulator (SoundFont 2.01, 8.4.1) with half its
// amount: the amplitude follows the velocity instead of its square. The sequencer's dynamics
// (mf = 51, accented ff = 127) then span 9 dB instead of 17, so that "mf" can be heard at a
// normal level without an accented "ff" clipping.
void AnschlagsKurve(fluid_synth_t* synth) {
  fluid_mod_t* mod = new_fluid_mod();
  if (!mod) return;
  fluid_mod_set_source1(mod, FLUID_MOD_VELOCITY,
                        FLUID_MOD_GC | FLUID_MOD_CONCAVE | FLUID_MOD_UNIPOLAR | FLUID_MOD_NEGATIVE);
  fluid_mod_set_source2(mod, FLUID_MOD_NONE, 0);
  fluid_mod_set_dest(mod, GEN_ATTENUATION);
  fluid_mod_set_amount(mod, 480);
  fluid_synth_add_default_mod(synth, mod, FLUID_SYNTH_OVERWRITE);
  delete_fluid_mod(mod);
}

// The audio driver's call: FluidSynth hands over zeroed buffers, one per channel.
int AudioRückruf(void* daten, int frames, int nfx, float* fx[], int nout, float* out[]) {
  auto* synth = static_cast<Synthesizer*>(daten);
  for (int i = 0; i < nfx; ++i) std::fill(fx[i], fx[i] + frames, 0.0F);
  if (nout >= 2) {
    synth->AudioBlock(out[0], out[1], frames);
  } else if (nout == 1) {
    std::vector<float> rechts(static_cast<size_t>(frames));
    synth->AudioBlock(out[0], rechts.data(), frames);
  }
  return FLUID_OK;
}

}  // namespace

// A playback stream on the PulseAudio server (or PipeWire's PulseAudio service). The server's
// requests for audio come on the main loop's thread and are answered with AudioBlock.
struct PulseStrom {
  pa_threaded_mainloop* schleife = nullptr;
  pa_context* kontext = nullptr;
  pa_stream* strom = nullptr;
  Synthesizer* synth = nullptr;
  std::vector<float> links, rechts;
  bool bereit = false;  // with the main loop locked
  // Set when the server goes away (or drops the stream) after the stream was ready.
  std::atomic<bool>* verloren = nullptr;

  ~PulseStrom() {
    if (schleife) pa_threaded_mainloop_stop(schleife);
    if (strom) {
      pa_stream_disconnect(strom);
      pa_stream_unref(strom);
    }
    if (kontext) {
      pa_context_disconnect(kontext);
      pa_context_unref(kontext);
    }
    if (schleife) pa_threaded_mainloop_free(schleife);
  }

  static void KontextZustand(pa_context* k, void* daten) {
    auto* p = static_cast<PulseStrom*>(daten);
    if (p->bereit && !PA_CONTEXT_IS_GOOD(pa_context_get_state(k))) *p->verloren = true;
    pa_threaded_mainloop_signal(p->schleife, 0);
  }
  static void StromZustand(pa_stream* s, void* daten) {
    auto* p = static_cast<PulseStrom*>(daten);
    if (p->bereit && !PA_STREAM_IS_GOOD(pa_stream_get_state(s))) *p->verloren = true;
    pa_threaded_mainloop_signal(p->schleife, 0);
  }

  static void Anfordern(pa_stream* s, size_t bytes, void* daten) {
    auto* p = static_cast<PulseStrom*>(daten);
    while (bytes >= 2 * sizeof(float)) {
      void* ziel = nullptr;
      size_t n = bytes;
      if (pa_stream_begin_write(s, &ziel, &n) < 0 || ziel == nullptr) return;
      const int frames = static_cast<int>(n / (2 * sizeof(float)));
      if (frames <= 0) {
        pa_stream_cancel_write(s);
        return;
      }
      p->links.resize(static_cast<size_t>(frames));
      p->rechts.resize(static_cast<size_t>(frames));
      p->synth->AudioBlock(p->links.data(), p->rechts.data(), frames);
      auto* aus = static_cast<float*>(ziel);
      for (int i = 0; i < frames; ++i) {
        aus[2 * i] = p->links[static_cast<size_t>(i)];
        aus[2 * i + 1] = p->rechts[static_cast<size_t>(i)];
      }
      const size_t geschrieben = static_cast<size_t>(frames) * 2 * sizeof(float);
      pa_stream_write(s, ziel, geschrieben, nullptr, 0, PA_SEEK_RELATIVE);
      bytes -= geschrieben;
    }
  }

  int VerzögerungMs() {
    pa_threaded_mainloop_lock(schleife);
    const pa_buffer_attr* puffer = pa_stream_get_buffer_attr(strom);
    const pa_sample_spec* format = pa_stream_get_sample_spec(strom);
    const pa_usec_t us = puffer && format ? pa_bytes_to_usec(puffer->tlength, format) : 0;
    pa_threaded_mainloop_unlock(schleife);
    return static_cast<int>(us / 1000);
  }

  // Connects to the server (never starting one) and opens the stream; false when either fails.
  bool Öffnen(Synthesizer& s, double abtastrate) {
    synth = &s;
    schleife = pa_threaded_mainloop_new();
    if (!schleife) return false;
    kontext = pa_context_new(pa_threaded_mainloop_get_api(schleife), "Korvalin");
    if (!kontext) return false;
    pa_context_set_state_callback(kontext, KontextZustand, this);
    if (pa_context_connect(kontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    pa_threaded_mainloop_lock(schleife);
    const bool ok = Verbinden(abtastrate);
    pa_threaded_mainloop_unlock(schleife);
    return ok;
  }

 private:
  // With the main loop locked.
  bool Verbinden(double abtastrate) {
    if (pa_threaded_mainloop_start(schleife) < 0) return false;
    for (;;) {
      const pa_context_state_t z = pa_context_get_state(kontext);
      if (z == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(z)) return false;
      pa_threaded_mainloop_wait(schleife);
    }
    const pa_sample_spec format = {PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(abtastrate), 2};
    strom = pa_stream_new(kontext, "Wiedergabe", &format, nullptr);
    if (!strom) return false;
    pa_stream_set_state_callback(strom, StromZustand, this);
    pa_stream_set_write_callback(strom, Anfordern, this);
    // 100 ms between rendering and hearing: enough for a machine whose cores are all busy
    // (with 30 ms the stream ran dry there); the play cursor is delayed by as much.
    pa_buffer_attr puffer;
    puffer.maxlength = static_cast<uint32_t>(-1);
    puffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(100000, &format));
    puffer.prebuf = static_cast<uint32_t>(-1);
    puffer.minreq = static_cast<uint32_t>(-1);
    puffer.fragsize = static_cast<uint32_t>(-1);
    if (pa_stream_connect_playback(strom, nullptr, &puffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
      return false;
    for (;;) {
      const pa_stream_state_t z = pa_stream_get_state(strom);
      if (z == PA_STREAM_READY) {
        bereit = true;
        return true;
      }
      if (!PA_STREAM_IS_GOOD(z)) return false;
      pa_threaded_mainloop_wait(schleife);
    }
  }
};

float VerstärkungFürLautstärke(int links, int rechts) {
  const float mittel =
      (static_cast<float>(std::clamp(links, 0, 65535)) + static_cast<float>(std::clamp(rechts, 0, 65535))) / 2.0F;
  return kGrundVerstärkung * mittel / static_cast<float>(kGeräteLautstärke);
}

std::vector<std::string> AudioTreiberFolge() { return {"pulseaudio", "alsa", "jack", "sdl2"}; }

int SoundFontLadungen() { return soundFontLadungen.load(); }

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
  fluid_settings_setnum(settings_, "synth.gain", kGrundVerstärkung);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    fehler_ = "FluidSynth kann nicht gestartet werden.";
    return;
  }
  AnschlagsKurve(synth_);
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
    fehler_ = texts::TextMitArgumenten(982, {datei});
    return false;
  }
  ++soundFontLadungen;
  return true;
}

bool Synthesizer::PulseStarten() {
  auto strom = std::make_unique<PulseStrom>();
  strom->verloren = &audioVerloren_;
  if (!strom->Öffnen(*this, abtastrate_)) return false;
  pulse_ = strom.release();
  return true;
}

bool Synthesizer::AudioStarten(const std::vector<std::string>& treiber) {
  if (AudioLäuft() && !AudioVerloren()) return true;
  // A stream whose server has gone is opened anew.
  AudioBeenden();
  audioVerloren_ = false;
  if (!Bereit()) return false;
  for (const std::string& name : treiber) {
    if (name == "pulseaudio") {
      if (PulseStarten()) {
        treiberName_ = name;
        return true;
      }
      continue;
    }
    // FluidSynth's SDL2 driver needs the application to start SDL's audio.
    if (name == "sdl2") {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
      sdlGestartet_ = true;
    }
    fluid_settings_setstr(settings_, "audio.driver", name.c_str());
    treiber_ = new_fluid_audio_driver2(settings_, AudioRückruf, this);
    if (treiber_) {
      treiberName_ = name;
      return true;
    }
    if (sdlGestartet_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlGestartet_ = false;
    }
  }
  fehler_ = texts::GetText(981);
  return false;
}

int Synthesizer::AudioVerzögerungMs() {
  if (pulse_) return pulse_->VerzögerungMs();
  if (!treiber_) return 0;
  int grösse = 0, anzahl = 0;
  fluid_settings_getint(settings_, "audio.period-size", &grösse);
  fluid_settings_getint(settings_, "audio.periods", &anzahl);
  return static_cast<int>(std::lround(grösse * anzahl * 1000.0 / abtastrate_));
}

void Synthesizer::AudioBeenden() {
  if (treiber_) delete_fluid_audio_driver(treiber_);
  treiber_ = nullptr;
  delete pulse_;
  pulse_ = nullptr;
  treiberName_.clear();
  if (sdlGestartet_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlGestartet_ = false;
}

void Synthesizer::Planen(std::vector<MidiNachricht> folge, int plan) {
  std::stable_sort(folge.begin(), folge.end(),
                   [](const MidiNachricht& a, const MidiNachricht& b) { return a.zeit < b.zeit; });
  std::lock_guard<std::mutex> sperre(planMutex_);
  // Time 0 is the next frame to be rendered. The audio driver renders a little ahead of what is
  // heard, by an amount that the sound server may change while it plays (above all in the first
  // second of a new stream); counting in frames keeps every stroke at its distance from the
  // others all the same.
  const int64_t start = gerendert_;
  Plan& p = pläne_[plan];
  p.folge.clear();
  p.folge.reserve(folge.size());
  for (const MidiNachricht& n : folge) {
    const int64_t frame = start + std::llround(std::max(0, n.zeit) * abtastrate_ / 1000.0);
    p.folge.push_back({frame, n});
  }
  p.nächste = 0;
}

void Synthesizer::PlanAbbrechen(int plan) {
  bool andereOffen = false;
  {
    std::lock_guard<std::mutex> sperre(planMutex_);
    pläne_.erase(plan);
    for (const auto& [nummer, p] : pläne_) andereOffen = andereOffen || p.nächste < p.folge.size();
  }
  // The strokes of another plan that is still playing ring on.
  if (!andereOffen) AllesAus();
}

bool Synthesizer::PlanOffen(int plan) {
  std::lock_guard<std::mutex> sperre(planMutex_);
  const auto p = pläne_.find(plan);
  return p != pläne_.end() && p->second.nächste < p->second.folge.size();
}

void Synthesizer::AudioBlock(float* links, float* rechts, int frames) {
  std::lock_guard<std::mutex> sperre(planMutex_);
  const int64_t ende = gerendert_ + frames;
  int bereits = 0;
  for (;;) {
    // The earliest message of all plans that falls in this block. A message sent half a block
    // before its frame starts at the block boundary nearest to it.
    Plan* erster = nullptr;
    for (auto& [nummer, p] : pläne_) {
      if (p.nächste < p.folge.size() && p.folge[p.nächste].frame - kBlock / 2 < ende &&
          (!erster || p.folge[p.nächste].frame < erster->folge[erster->nächste].frame))
        erster = &p;
    }
    if (!erster) break;
    const Geplant& g = erster->folge[erster->nächste];
    const int64_t senden = std::max(g.frame - kBlock / 2, gerendert_);
    if (senden > gerendert_) {
      const int stück = static_cast<int>(senden - gerendert_);
      Schreiben(links + bereits, 1, rechts + bereits, 1, stück);
      bereits += stück;
    }
    Senden(g.nachricht);
    ++erster->nächste;
  }
  Schreiben(links + bereits, 1, rechts + bereits, 1, frames - bereits);
}

void Synthesizer::Schreiben(float* links, int linksSchritt, float* rechts, int rechtsSchritt, int frames) {
  if (frames <= 0) return;
  if (synth_) fluid_synth_write_float(synth_, frames, links, 0, linksSchritt, rechts, 0, rechtsSchritt);
  gerendert_ += frames;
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
  if (frames <= 0) return;
  std::lock_guard<std::mutex> sperre(planMutex_);
  Schreiben(ziel, 2, ziel + 1, 2, frames);
}

void Synthesizer::Verstärkung(float gain) {
  if (synth_) fluid_synth_set_gain(synth_, gain);
}

float Synthesizer::Verstärkung() const { return synth_ ? fluid_synth_get_gain(synth_) : 0.0F; }

}  // namespace midi
