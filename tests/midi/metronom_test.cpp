// The metronome's queue, its beat display and the rounding of tapped intervals.
#include <gtest/gtest.h>

#include "midi/metronom.h"

namespace {

// MetronomSchritt gives a sixteenth of a beat in whole milliseconds: at 120 a beat is 500 ms and
// 500/16 = 31.25 → 31; at 100, 600/16 = 37.5 → 38.
TEST(Metronom, SchrittIstEinSechzehntelSchlagGeradeGerundet) {
  const std::pair<int, int> fälle[] = {{120, 31}, {100, 38}, {90, 42}, {240, 16}, {20, 188}};
  for (const auto& [tempo, ms] : fälle) EXPECT_EQ(midi::MetronomSchritt(tempo), ms) << tempo;
}

// At tempo 120 the queue is one program change (201) and then 8016 steps of 31 ms tagged 1 to
// 8016; every sixteenth step is a click (153) and the others are note-offs (137), so 8016/16 = 501
// clicks.
TEST(Metronom, WarteschlangeHält501SchlägeZuSechzehnSchritten) {
  midi::AufzeichnendeAusgabe ausgabe;
  midi::MetronomEinreihen(ausgabe, 120);
  const auto& n = ausgabe.Nachrichten();
  ASSERT_EQ(n.size(), 1u + 8016u);
  EXPECT_EQ(n[0], (midi::MidiNachricht{201, 0, 0, 0, 0}));
  EXPECT_EQ(n[1], (midi::MidiNachricht{137, 38, 0, 0, 1}));
  EXPECT_EQ(n[15], (midi::MidiNachricht{137, 38, 0, 14 * 31, 15}));
  // The click on the last step of each beat: a beat at tempo 120 lasts 496 ms.
  EXPECT_EQ(n[16], (midi::MidiNachricht{153, 38, 75, 15 * 31, 16}));
  EXPECT_EQ(n[32], (midi::MidiNachricht{153, 38, 75, 15 * 31 + 496, 32}));
  EXPECT_EQ(n.back(), (midi::MidiNachricht{153, 38, 75, 8015 * 31, 8016}));
  // Every step lies exactly (i − 1) × 31 ms after the first, so all times follow from the rounded
  // step.
  int klicks = 0;
  for (size_t i = 1; i < n.size(); ++i) {
    EXPECT_EQ(n[i].tag, static_cast<int32_t>(i));
    EXPECT_EQ(n[i].zeit, static_cast<int32_t>((i - 1) * 31));
    klicks += n[i].status == 153;
  }
  EXPECT_EQ(klicks, 501);
}

// The flag carries the swing direction from call to call: the bar reaches the right edge at step
// 16 and the left edge at step 32.
TEST(Metronom, AnzeigeSchwingtEinmalProSchlag) {
  bool rechts = true;
  EXPECT_EQ(midi::MetronomAnzeige(1, rechts), "> |               <");
  EXPECT_TRUE(rechts);
  EXPECT_EQ(midi::MetronomAnzeige(15, rechts), ">               | <");
  EXPECT_FALSE(rechts);
  EXPECT_EQ(midi::MetronomAnzeige(16, rechts), ">                |<");
  EXPECT_EQ(midi::MetronomAnzeige(17, rechts), ">               | <");
  EXPECT_EQ(midi::MetronomAnzeige(31, rechts), "> |               <");
  EXPECT_TRUE(rechts);
  EXPECT_EQ(midi::MetronomAnzeige(32, rechts), ">|                <");
}

TEST(Metronom, RundeAufNotenwert) {
  struct Fall {
    float w;
    int nenner, punkte;
    const char* text;
  };
  const Fall fälle[] = {
      {0.25F, 4, 0, "1/4"},    {0.375F, 4, 1, "1/4."}, {0.4375F, 4, 2, "1/4.."},  {1.0F, 1, 0, "1/1"},
      {1.75F, 1, 2, "1/1.."},  {0.5F, 2, 0, "1/2"},    {0.125F, 8, 0, "1/8"},     {0.0625F, 16, 0, "1/16"},
      {0.28125F, 4, 0, "1/4"}, {0.3F, 0, 0, "??"},     {0.005F, 0, 0, "Schlepp"}, {0.025F, 0, 0, "??"},
      {0.09375F, 8, 0, "1/8"}, {5.0F, 0, 0, "??"},
  };
  for (const Fall& f : fälle) {
    const midi::GetippterWert g = midi::RundeAufNotenwert(f.w);
    EXPECT_EQ(g.nenner, f.nenner) << f.w;
    EXPECT_EQ(g.punkte, f.punkte) << f.w;
    EXPECT_EQ(g.text, f.text) << f.w;
  }
}

// Times are in seconds, and each tap or Leertaste sets the point the next tap measures from: at
// 120, 0.5 s is a quarter, and 7000.76 − 7000.75 = 0.01 s is a Schlepp.
TEST(Metronom, TippenMisstVomLetztenSchlag) {
  midi::TippEingabe tippen;
  tippen.Starten(120);
  // The first key after the start has nothing to measure from.
  EXPECT_EQ(tippen.Tippen(5000.0).text, "??");
  EXPECT_EQ(tippen.Tippen(5000.5).text, "1/4");
  tippen.Leertaste(7000.0);
  EXPECT_EQ(tippen.Tippen(7000.75).text, "1/4.");
  EXPECT_EQ(tippen.Tippen(7000.76).text, "Schlepp");
  // A new run forgets the taps of the last one.
  tippen.Starten(60);
  EXPECT_EQ(tippen.Tippen(7001.76).text, "??");
  EXPECT_EQ(tippen.Tippen(7002.76).text, "1/4");
}

}  // namespace
