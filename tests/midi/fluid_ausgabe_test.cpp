// The built-in synthesizer without an audio driver: its own timing of planned messages, as an
// audio driver calls it block by block, and its level.
#include "midi/fluid_ausgabe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/midi_hilfen.h"
#include "midi/wav_export.h"

namespace {

using midi::MidiNachricht;

constexpr int kRate = 48000;

bool SoundFontDa() { return std::filesystem::exists(midi::kGmSoundFont); }

// Where `stroke` (left channel, starting at frame 0) lies in `s` (left channel) within 5 ms of
// `frame`: the shift with the greatest correlation over the stroke's first 20 ms.
int64_t Einsatz(const std::vector<float>& s, const std::vector<float>& stroke, int64_t frame, int rate) {
  const int64_t länge = std::min<int64_t>(rate / 50, static_cast<int64_t>(stroke.size()));
  int64_t beste = -1;
  double besteSumme = 0;
  for (int64_t l = frame - rate / 200; l <= frame + rate / 200; ++l) {
    if (l < 0 || l + länge > static_cast<int64_t>(s.size())) continue;
    double summe = 0;
    for (int64_t i = 0; i < länge; ++i)
      summe += static_cast<double>(stroke[static_cast<size_t>(i)]) * s[static_cast<size_t>(l + i)];
    if (summe > besteSumme) {
      besteSumme = summe;
      beste = l;
    }
  }
  return beste;
}

std::vector<float> Links(const std::vector<float>& stereo) {
  std::vector<float> links;
  for (size_t i = 0; i < stereo.size(); i += 2) links.push_back(stereo[i]);
  return links;
}

float Spitze(const std::vector<float>& s) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  return m;
}

double Dbfs(float spitze) { return 20.0 * std::log10(static_cast<double>(spitze)); }

// What an audio driver does: calls AudioBlock again and again, here with uneven block sizes, for
// `ms` milliseconds. Both channels, interleaved.
std::vector<float> Abspielen(midi::Synthesizer& synth, int ms) {
  const int blöcke[] = {64, 1024, 37, 480, 256, 1000, 1, 333};
  std::vector<float> links, rechts, aus;
  const int64_t frames = int64_t{ms} * synth.Abtastrate() / 1000;
  for (int64_t f = 0, k = 0; f < frames; ++k) {
    const int n = static_cast<int>(std::min<int64_t>(blöcke[k % 8], frames - f));
    links.assign(static_cast<size_t>(n), 0.0F);
    rechts.assign(static_cast<size_t>(n), 0.0F);
    synth.AudioBlock(links.data(), rechts.data(), n);
    for (int i = 0; i < n; ++i) {
      aus.push_back(links[static_cast<size_t>(i)]);
      aus.push_back(rechts[static_cast<size_t>(i)]);
    }
    f += n;
  }
  return aus;
}

// The queue that playback gets for a composition.
std::vector<MidiNachricht> Warteschlange(dokument::Dokument& d) {
  midi::AufzeichnendeAusgabe a;
  midi::QueueTrack(d, midi::kAlles, midi::kGerät, false, {&a, nullptr});
  return a.Sendefolge();
}

// As playback: the device volume it sets, the queue planned, the audio driver rendering.
std::vector<float> WieWiedergabe(const std::vector<MidiNachricht>& folge, int ms, int rate = kRate) {
  midi::Synthesizer synth(rate);
  EXPECT_TRUE(synth.SoundFontLaden());
  synth.Verstärkung(midi::VerstärkungFürLautstärke(midi::kGeräteLautstärke, midi::kGeräteLautstärke));
  synth.Planen(folge);
  return Abspielen(synth, ms);
}

// Every stroke, the first included, starts at its time counted from the plan, to within half a
// synthesizer block, however the driver cuts its blocks and whatever was rendered before.
TEST(Synthesizer, PlannedStrokesSoundAtTheirTimes) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  std::string fehler;
  const std::vector<float> allein =
      Links(midi::NachrichtenRendern({{0xC9, 0, 0, 0, 0}, {0x99, 38, 51, 0, 0}}, kRate, fehler));
  ASSERT_FALSE(allein.empty()) << fehler;

  midi::Synthesizer synth(kRate);
  ASSERT_TRUE(synth.SoundFontLaden());
  // The driver has been running for a while (1234 frames, not a whole number of blocks).
  std::vector<float> l(1234), r(1234);
  synth.AudioBlock(l.data(), r.data(), 1234);

  const std::vector<int> zeiten = {3, 250, 375, 500, 750, 937, 1125, 1250, 1625, 1750, 2000, 2125};
  std::vector<MidiNachricht> folge = {{0xC9, 0, 0, 0, 0}};
  for (int t : zeiten) {
    folge.push_back({0x89, 38, 0, t - 1, 0});
    folge.push_back({0x99, 38, 51, t, 0});
  }
  synth.Planen(folge);
  EXPECT_TRUE(synth.PlanOffen());
  const std::vector<float> s = Links(Abspielen(synth, 2500));
  EXPECT_FALSE(synth.PlanOffen());
  for (int t : zeiten) {
    const int64_t soll = int64_t{t} * kRate / 1000;
    const int64_t ist = Einsatz(s, allein, soll, kRate);
    ASSERT_GE(ist, 0) << "no stroke near " << t << " ms";
    EXPECT_LE(std::fabs(static_cast<double>(ist - soll)) * 1000.0 / kRate, 0.7) << "stroke at " << t << " ms";
  }
}

// Stopping drops what is planned and silences at once.
TEST(Synthesizer, PlanAbbrechenDropsThePlanAndSilences) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  midi::Synthesizer synth(kRate);
  ASSERT_TRUE(synth.SoundFontLaden());
  synth.Planen({{0xC9, 0, 0, 0, 0}, {0x99, 38, 100, 0, 0}, {0x99, 38, 100, 300, 0}});
  EXPECT_GT(Spitze(Abspielen(synth, 100)), 0.01F);
  synth.PlanAbbrechen();
  EXPECT_FALSE(synth.PlanOffen());
  const std::vector<float> danach = Abspielen(synth, 500);
  EXPECT_LT(Spitze(std::vector<float>(danach.begin() + 2 * 64, danach.end())), 1e-4F);
}

// Playback and the metronome each plan under a number of their own: a playback started while the
// metronome clicks does not silence it, and ending the playback leaves the clicks going.
TEST(Synthesizer, PlansOfTwoNumbersSoundTogether) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  std::string fehler;
  const std::vector<float> allein =
      Links(midi::NachrichtenRendern({{0xC9, 0, 0, 0, 0}, {0x99, 38, 75, 0, 0}}, kRate, fehler));
  ASSERT_FALSE(allein.empty()) << fehler;
  midi::Synthesizer synth(kRate);
  ASSERT_TRUE(synth.SoundFontLaden());

  constexpr int kMetronom = 1, kWiedergabe = 2;
  std::vector<MidiNachricht> klicks = {{0xC9, 0, 0, 0, 0}};
  for (int t = 0; t <= 2000; t += 500) klicks.push_back({0x99, 38, 75, t, 0});
  synth.Planen(klicks, kMetronom);
  Abspielen(synth, 250);
  synth.Planen({{0xC9, 0, 0, 0, 0}, {0x99, 46, 51, 100, 0}, {0x99, 46, 51, 300, 0}}, kWiedergabe);
  EXPECT_TRUE(synth.PlanOffen(kMetronom));
  EXPECT_TRUE(synth.PlanOffen(kWiedergabe));
  const std::vector<float> zusammen = Links(Abspielen(synth, 500));
  EXPECT_FALSE(synth.PlanOffen(kWiedergabe));
  synth.PlanAbbrechen(kWiedergabe);
  EXPECT_TRUE(synth.PlanOffen(kMetronom));
  const std::vector<float> danach = Links(Abspielen(synth, 1250));

  // The clicks at 500 ms (250 ms into `zusammen`) and at 1000 and 1500 ms (250 and 750 ms
  // into `danach`) are there.
  for (const auto& [teil, ms] :
       std::vector<std::pair<const std::vector<float>*, int>>{{&zusammen, 250}, {&danach, 250}, {&danach, 750}}) {
    const int64_t soll = int64_t{ms} * kRate / 1000;
    EXPECT_LE(std::llabs(Einsatz(*teil, allein, soll, kRate) - soll), kRate / 1000) << "click at " << ms << " ms";
    const std::vector<float> klick(teil->begin() + soll, teil->begin() + soll + kRate / 50);
    EXPECT_GT(Spitze(klick), 0.05F) << "click at " << ms << " ms";
  }
  // So are the playback's strokes (100 and 300 ms after it was planned).
  EXPECT_GT(Spitze(std::vector<float>(zusammen.begin() + kRate / 10, zusammen.begin() + kRate / 10 + kRate / 50)),
            0.01F);
}

TEST(Synthesizer, DeviceVolumeMapsOntoTheGain) {
  EXPECT_FLOAT_EQ(midi::VerstärkungFürLautstärke(30000, 30000), midi::kGrundVerstärkung);
  EXPECT_FLOAT_EQ(midi::VerstärkungFürLautstärke(60000, 60000), 2 * midi::kGrundVerstärkung);
  EXPECT_FLOAT_EQ(midi::VerstärkungFürLautstärke(60000, 0), midi::kGrundVerstärkung);
  EXPECT_FLOAT_EQ(midi::VerstärkungFürLautstärke(0, 0), 0.0F);
  midi::Synthesizer synth;
  EXPECT_FLOAT_EQ(synth.Verstärkung(), midi::kGrundVerstärkung);
}

// An "mf" stroke of the default instrument, played as playback plays it, peaks near -12 dBFS;
// an accented "ff" is louder and does not clip, nor does a line of every stroke kind at
// accented "ff".
TEST(Synthesizer, MfPeaksNearMinus12DbfsAndAccentedFfDoesNotClip) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = miditest::Dok();
  miditest::Setze(d, 0, {miditest::N()});
  const std::vector<MidiNachricht> mf = Warteschlange(d);
  ASSERT_EQ(miditest::Schläge(mf).front().velocity, 51);
  const double mfDb = Dbfs(Spitze(WieWiedergabe(mf, 2500)));
  EXPECT_GE(mfDb, -13.5);
  EXPECT_LE(mfDb, -10.5);

  model::Note ff = miditest::N();
  ff.Dynamik = "ff";
  ff.betont = 1;
  miditest::Setze(d, 0, {ff});
  const double ffDb = Dbfs(Spitze(WieWiedergabe(Warteschlange(d), 2500)));
  EXPECT_GT(ffDb, mfDb + 6);
  EXPECT_LT(ffDb, -1.0);

  std::vector<model::Note> alle(6, ff);
  alle[1].Art = 1;     // Schlepp
  alle[2].Art = 2;     // Doublé
  alle[3].rollen = 4;  // rolled
  alle[4].rollen = 5;  // Ruf
  alle[4].nenner_klein = 16;
  alle[5].vorschlaege = 1;
  alle[5].Art = 1;
  miditest::Setze(d, 0, alle);
  EXPECT_LT(Spitze(WieWiedergabe(Warteschlange(d), 5500)), 1.0F);
}

// The WAV export has the level of playback.
TEST(Synthesizer, WavExportHasThePlaybackLevel) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = miditest::Dok();
  miditest::Setze(d, 0, miditest::Viertel(2));
  const float wiedergabe = Spitze(WieWiedergabe(Warteschlange(d), 3000, midi::kWavAbtastrate));
  ASSERT_GT(wiedergabe, 0.0F);

  const std::string datei = testing::TempDir() + "korvalin_pegel_test.wav";
  std::string fehler;
  ASSERT_TRUE(midi::ExportToWav(d, datei, fehler)) << fehler;
  std::ifstream f(datei, std::ios::binary);
  const std::vector<char> roh{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  std::filesystem::remove(datei);
  ASSERT_GT(roh.size(), 44u);
  int spitze = 0;
  for (size_t i = 44; i + 1 < roh.size(); i += 2) {
    const auto wert = static_cast<int16_t>(static_cast<uint8_t>(roh[i]) | (static_cast<uint8_t>(roh[i + 1]) << 8));
    spitze = std::max(spitze, std::abs(static_cast<int>(wert)));
  }
  EXPECT_NEAR(Dbfs(static_cast<float>(spitze) / 32767.0F), Dbfs(wiedergabe), 0.1);
}

}  // namespace
