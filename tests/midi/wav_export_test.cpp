#include "midi/wav_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/sicher_schreiben.h"
#include "midi/fluid_ausgabe.h"
#include "midi/midi_hilfen.h"
#include "midi/sequenzer.h"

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

std::string Lesen(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Nothing of an unfinished file is left in the folder.
bool NurDiese(const std::filesystem::path& ordner, size_t anzahl) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(ordner), {})) == anzahl;
}

// The sound as it was rendered when the whole piece was held in memory: the synthesizer rendered
// up to half a block before each message's time, in one piece, then was sent the message. Kept
// here to show that rendering in blocks changes no sample.
std::vector<float> AmStückGerendert(const std::vector<MidiNachricht>& folge, int rate) {
  midi::Synthesizer synth(rate);
  if (!synth.SoundFontLaden()) return {};
  synth.Verstärkung(midi::VerstärkungFürLautstärke(midi::kGeräteLautstärke, midi::kGeräteLautstärke));
  std::vector<float> aus;
  auto anhängen = [&](int64_t frames) {
    if (frames <= 0) return;
    const size_t alt = aus.size();
    aus.resize(alt + static_cast<size_t>(frames) * 2);
    synth.Rendern(aus.data() + alt, static_cast<int>(frames));
  };
  int64_t frame = 0;
  for (const MidiNachricht& n : folge) {
    const int64_t ziel = std::llround(std::max(0, n.zeit) * static_cast<double>(rate) / 1000.0);
    anhängen(ziel - 32 - frame);
    frame = std::max(frame, ziel - 32);
    synth.Senden(n);
  }
  for (int64_t nachlauf = 0; nachlauf < 10LL * rate; nachlauf += rate / 4) {
    const size_t alt = aus.size();
    anhängen(rate / 4);
    if (std::all_of(aus.begin() + static_cast<std::ptrdiff_t>(alt), aus.end(),
                    [](float x) { return std::fabs(x) < 1e-4F; }))
      break;
  }
  return aus;
}

class AudioExport : public testing::Test {
 protected:
  void SetUp() override {
    // A folder per test and process: ctest runs the tests of a binary side by side.
    ordner_ =
        std::filesystem::path(testing::TempDir()) / ("korvalin_audio_export_" + std::to_string(::getpid()) + "_" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }
  std::string Pfad(const std::string& name) const { return (ordner_ / name).string(); }
  std::filesystem::path ordner_;
};

// Three bars with a roll, long enough for several render blocks between two strokes.
dokument::Dokument KleinesStück() {
  dokument::Dokument d = miditest::Dok(1, 3, 4, 72);
  std::vector<model::Note> noten = {miditest::N(4),  miditest::N(8),  miditest::N(8), miditest::N(2),
                                    miditest::N(16), miditest::N(16), miditest::N(8), miditest::N(2)};
  noten[1].seite = -1;
  noten[3].seite = 1;
  miditest::Setze(d, 0, noten);
  return d;
}

TEST_F(AudioExport, BlocksGiveTheSamplesOfRenderingAtOnce) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = KleinesStück();
  midi::AufzeichnendeAusgabe a;
  midi::QueueTrack(d, midi::kAlles, midi::kGerät, false, {&a, nullptr});
  const std::vector<float> vorher = AmStückGerendert(a.Sendefolge(), midi::kWavAbtastrate);
  ASSERT_GT(vorher.size(), static_cast<size_t>(4 * midi::kRenderBlock));

  std::string fehler;
  EXPECT_EQ(midi::NachrichtenRendern(a.Sendefolge(), midi::kWavAbtastrate, fehler), vorher);

  const std::string datei = Pfad("stück.wav");
  std::vector<double> fortschritt;
  ASSERT_EQ(midi::ExportToAudio(d, datei, midi::AudioFormat::Wav, fehler,
                                [&](double anteil) {
                                  fortschritt.push_back(anteil);
                                  return true;
                                }),
            midi::AudioErgebnis::Geschrieben)
      << fehler;
  const std::string inhalt = Lesen(datei);
  ASSERT_EQ(inhalt.size(), 44 + vorher.size() * 2);
  auto le32 = [&](size_t i) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(inhalt[i + k])) << (8 * k);
    return v;
  };
  EXPECT_EQ(le32(4), inhalt.size() - 8);
  EXPECT_EQ(le32(40), vorher.size() * 2);
  EXPECT_EQ(le32(24), 44100u);
  for (size_t i = 0; i < vorher.size(); ++i) {
    const auto ist = static_cast<int16_t>(static_cast<unsigned char>(inhalt[44 + 2 * i]) |
                                          static_cast<unsigned char>(inhalt[45 + 2 * i]) << 8);
    ASSERT_EQ(ist, midi::Abtastwert16(vorher[i])) << "sample " << i;
  }
  // Progress rises to the end, once per block.
  ASSERT_FALSE(fortschritt.empty());
  EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));
  EXPECT_DOUBLE_EQ(fortschritt.back(), 1.0);
  EXPECT_GE(fortschritt.size(), vorher.size() / 2 / midi::kRenderBlock);
  EXPECT_TRUE(NurDiese(ordner_, 1));
}

// A piece longer than the format holds is refused before anything is rendered, with the length
// in the message; an existing file stays. A note of value 0 or an absurd lead time from a file's
// options must give the same refusal, not an exhausted memory.
TEST_F(AudioExport, TooLongForTheFormatIsRefusedWithAMessage) {
  struct Fall {
    const char* name;
    float vorlauf;  // s
    int16_t nenner;
    midi::AudioFormat format;
    const char* erwartet;
    const char* höchstens;
  };
  const std::vector<Fall> fälle = {
      {"7 h lead time as WAV", 7 * 3600.0F, 4, midi::AudioFormat::Wav, "WAV", "6 h 45 min"},
      {"3e38 s lead time as WAV", 3e38F, 4, midi::AudioFormat::Wav, "WAV", "6 h 45 min"},
      {"3e38 s lead time as FLAC", 3e38F, 4, midi::AudioFormat::Flac, "FLAC", "432 h 51 min"},
      {"3e38 s lead time as Ogg", 3e38F, 4, midi::AudioFormat::Ogg, "Ogg", "432 h 51 min"},
      {"note of value 0 as WAV", 1.0F, 0, midi::AudioFormat::Wav, "", ""},
  };
  for (const Fall& fall : fälle) {
    SCOPED_TRACE(fall.name);
    dokument::Dokument d = miditest::Dok();
    d.optionen.midi_vorlaufzeit = fall.vorlauf;
    miditest::Setze(d, 0, {miditest::N(fall.nenner), miditest::N(4)});
    const std::string datei = Pfad("lang.wav");
    base::DateiErsetzen(datei, "alt");
    std::string fehler;
    bool gerendert = false;
    const midi::AudioErgebnis e = midi::ExportToAudio(d, datei, fall.format, fehler, [&](double) {
      gerendert = true;
      return true;
    });
    if (*fall.erwartet == '\0') {
      // Whatever the sequencer makes of it, the export ends and keeps within the format.
      if (e == midi::AudioErgebnis::Geschrieben) continue;
      EXPECT_FALSE(fehler.empty());
    } else {
      EXPECT_EQ(e, midi::AudioErgebnis::Fehler);
      EXPECT_FALSE(gerendert);
      EXPECT_NE(fehler.find(fall.erwartet), std::string::npos) << fehler;
      EXPECT_NE(fehler.find(fall.höchstens), std::string::npos) << fehler;
      EXPECT_EQ(Lesen(datei), "alt");
    }
    EXPECT_TRUE(NurDiese(ordner_, 1));
  }
}

TEST_F(AudioExport, CancelKeepsTheOldFile) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  dokument::Dokument d = KleinesStück();
  const std::string datei = Pfad("alt.wav");
  base::DateiErsetzen(datei, "die alte Datei");
  for (auto [format, abbruchNach] : {std::pair{midi::AudioFormat::Wav, 1}, std::pair{midi::AudioFormat::Wav, 5},
                                     std::pair{midi::AudioFormat::Flac, 5}, std::pair{midi::AudioFormat::Ogg, 5}}) {
    SCOPED_TRACE(static_cast<int>(format));
    SCOPED_TRACE(abbruchNach);
    int gefragt = 0;
    std::string fehler;
    EXPECT_EQ(midi::ExportToAudio(d, datei, format, fehler, [&, n = abbruchNach](double) { return ++gefragt < n; }),
              midi::AudioErgebnis::Abgebrochen);
    EXPECT_EQ(gefragt, abbruchNach);
    EXPECT_EQ(Lesen(datei), "die alte Datei");
    EXPECT_TRUE(NurDiese(ordner_, 1));
  }
}

bool Vorhanden(const char* programm) {
  return std::system((std::string("command -v ") + programm + " > /dev/null 2>&1").c_str()) == 0;
}

// FLAC and Ogg Vorbis come from the same rendering as the WAV: FLAC decodes to its very samples,
// Ogg Vorbis to as many frames that sound alike.
TEST_F(AudioExport, FlacAndOggDecodeToTheWavSamples) {
  if (!SoundFontDa()) GTEST_SKIP() << "no General MIDI sound font";
  if (!Vorhanden("sox") || !Vorhanden("flac"))
    GTEST_SKIP() << "sox and flac are not installed: scripts/setup installs them";
  dokument::Dokument d = KleinesStück();
  std::string fehler;
  for (const char* name : {"a.wav", "a.flac", "a.ogg"}) {
    ASSERT_EQ(midi::ExportToAudio(d, Pfad(name), *midi::AudioFormatFürDatei(name), fehler),
              midi::AudioErgebnis::Geschrieben)
        << name << ": " << fehler;
  }
  const std::string wav = Lesen(Pfad("a.wav")).substr(44);
  ASSERT_GT(wav.size(), 44100u);
  EXPECT_EQ(std::system(("flac -s -t '" + Pfad("a.flac") + "'").c_str()), 0);

  auto dekodieren = [&](const std::string& name) {
    const std::string roh = Pfad(name + ".raw");
    const std::string befehl = "sox '" + Pfad(name) + "' -t raw -e signed-integer -b 16 -L '" + roh + "' 2>&1";
    EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
    std::string daten = Lesen(roh);
    std::filesystem::remove(roh);
    return daten;
  };
  EXPECT_TRUE(dekodieren("a.flac") == wav) << "FLAC differs from the WAV";

  const std::string ogg = dekodieren("a.ogg");
  ASSERT_EQ(ogg.size(), wav.size());
  auto wert = [](const std::string& s, size_t i) {
    return static_cast<double>(
        static_cast<int16_t>(static_cast<unsigned char>(s[2 * i]) | static_cast<unsigned char>(s[2 * i + 1]) << 8));
  };
  double signal = 0, abweichung = 0;
  for (size_t i = 0; i < wav.size() / 2; ++i) {
    signal += wert(wav, i) * wert(wav, i);
    abweichung += (wert(ogg, i) - wert(wav, i)) * (wert(ogg, i) - wert(wav, i));
  }
  ASSERT_GT(signal, 0);
  EXPECT_LT(abweichung / signal, 0.01) << "Ogg Vorbis sounds unlike the WAV";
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
