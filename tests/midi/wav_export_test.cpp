#include "midi/wav_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "midi/fluid_ausgabe.h"
#include "midi/midi_hilfen.h"

namespace {

using midi::MidiNachricht;

bool SoundFontDa() { return std::filesystem::exists(midi::kGmSoundFont); }

// Peak of both channels over frames [von, bis).
float Spitze(const std::vector<float>& s, int64_t von, int64_t bis) {
  float m = 0;
  for (int64_t f = std::max<int64_t>(von, 0); f < bis && 2 * f + 1 < static_cast<int64_t>(s.size()); ++f)
    m = std::max({m, std::fabs(s[2 * f]), std::fabs(s[2 * f + 1])});
  return m;
}

// Where `stroke` (a stroke rendered alone, starting at frame 0) lies in `s` within 5 ms of
// `frame`: the shift with the greatest correlation over the stroke's first 20 ms. The synthesizer
// ramps a stroke in, so a level threshold would find it late.
int64_t Einsatz(const std::vector<float>& s, const std::vector<float>& stroke, int64_t frame, int rate) {
  const int64_t länge = std::min<int64_t>(rate / 50, static_cast<int64_t>(stroke.size() / 2));
  int64_t beste = -1;
  double besteSumme = 0;
  for (int64_t l = frame - rate / 200; l <= frame + rate / 200; ++l) {
    if (l < 0 || 2 * (l + länge) > static_cast<int64_t>(s.size())) continue;
    double summe = 0;
    for (int64_t i = 0; i < länge; ++i) summe += static_cast<double>(stroke[2 * i]) * s[2 * (l + i)];
    if (summe > besteSumme) {
      besteSumme = summe;
      beste = l;
    }
  }
  return beste;
}

// Every note-on of the sequencer sounds within 1.5 ms of its time.
TEST(WavExport, StrokesStartAtTheSequencerTimes) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  struct Fall {
    const char* name;
    float tempo;
    int nenner;
    int anzahl;
  };
  const std::vector<Fall> fälle = {
      {"quarters at tempo 60", 60, 4, 4},
      {"eighths at tempo 97", 97, 8, 6},
  };
  for (const Fall& fall : fälle) {
    SCOPED_TRACE(fall.name);
    dokument::Dokument d = miditest::Dok(1, 2, 4, fall.tempo);
    miditest::Setze(d, 0, std::vector<model::Note>(static_cast<size_t>(fall.anzahl), miditest::N(fall.nenner)));
    midi::AufzeichnendeAusgabe a;
    midi::QueueTrack(d, midi::kAlles, midi::kGerät, false, {&a, nullptr});
    std::string fehler;
    const int rate = midi::kWavAbtastrate;
    const std::vector<float> s = midi::NachrichtenRendern(a.Sendefolge(), rate, fehler);
    ASSERT_FALSE(s.empty()) << fehler;
    int anzahl = 0;
    for (const MidiNachricht& n : a.Sendefolge()) {
      if ((n.status & 0xF0) != 0x90 || n.daten2 == 0) continue;
      ++anzahl;
      const int64_t soll = std::llround(n.zeit * rate / 1000.0);
      MidiNachricht allein = n;
      allein.zeit = 0;
      const std::vector<float> stroke = midi::NachrichtenRendern({allein}, rate, fehler);
      const int64_t ist = Einsatz(s, stroke, soll, rate);
      ASSERT_GE(ist, 0) << "no onset near " << n.zeit << " ms";
      EXPECT_LE(std::fabs(static_cast<double>(ist - soll) * 1000.0 / rate), 1.5) << "note at " << n.zeit << " ms";
    }
    EXPECT_EQ(anzahl, fall.anzahl);
    // Silence before the lead time ends.
    EXPECT_LT(Spitze(s, 0, std::llround(a.Sendefolge().front().zeit * rate / 1000.0) - rate / 100), 1e-4F);
  }
}

TEST(WavExport, WritesAStereoPcmFile) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = miditest::Dok();
  miditest::Setze(d, 0, miditest::Viertel(2));
  const std::string datei = testing::TempDir() + "korvalin_wav_test.wav";
  std::string fehler;
  ASSERT_TRUE(midi::ExportToWav(d, datei, fehler)) << fehler;
  std::ifstream f(datei, std::ios::binary);
  std::string kopf(44, '\0');
  f.read(kopf.data(), 44);
  EXPECT_EQ(kopf.substr(0, 4), "RIFF");
  EXPECT_EQ(kopf.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(kopf.substr(36, 4), "data");
  const auto grösse = std::filesystem::file_size(datei);
  // Lead time 1 s plus two quarters at tempo 120, then the tail.
  EXPECT_GT(grösse, 44u + 2u * 44100u * 4u);
  std::filesystem::remove(datei);
}

TEST(WavExport, MissingSoundFontIsAnError) {
  std::string fehler;
  EXPECT_TRUE(midi::NachrichtenRendern({{0x99, 38, 64, 0, 0}}, 44100, fehler, "/nonexistent/gm.sf2").empty());
  EXPECT_NE(fehler.find("/nonexistent/gm.sf2"), std::string::npos);
}

TEST(WavExport, UnwritableFileIsAnError) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = miditest::Dok();
  std::string fehler;
  EXPECT_FALSE(midi::ExportToWav(d, "/nonexistent/dir/a.wav", fehler));
  EXPECT_FALSE(fehler.empty());
}

}  // namespace
