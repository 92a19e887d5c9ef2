#include "midi/echtzeit_ausgabe.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/fluid_ausgabe.h"

namespace {

using midi::MidiNachricht;

// What the back end got and what the control reported, in order.
struct Protokoll {
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<MidiNachricht> gesendet;
  std::vector<std::string> ereignisse;
  int allesAus = 0;
  bool leer = false;

  void Warten() {
    std::unique_lock<std::mutex> sperre(mutex);
    cv.wait(sperre, [this] { return leer; });
  }
};

class Aufnehmer final : public midi::MidiSender {
 public:
  Aufnehmer(Protokoll& p, bool geht) : p_(p), geht_(geht) {}
  bool Öffnen(std::string& fehler) override {
    if (!geht_) fehler = "kaputt";
    return geht_;
  }
  void Senden(const MidiNachricht& n) override {
    std::lock_guard<std::mutex> sperre(p_.mutex);
    p_.gesendet.push_back(n);
  }
  void AllesAus() override {
    std::lock_guard<std::mutex> sperre(p_.mutex);
    ++p_.allesAus;
  }

 private:
  Protokoll& p_;
  bool geht_;
};

class Ereignisse final : public midi::MidiAusgabeEreignisse {
 public:
  explicit Ereignisse(Protokoll& p) : p_(p) {}
  void MessageSent(int32_t tag) override {
    std::lock_guard<std::mutex> sperre(p_.mutex);
    p_.ereignisse.push_back("sent " + std::to_string(tag));
  }
  void QueueEmpty() override {
    {
      std::lock_guard<std::mutex> sperre(p_.mutex);
      p_.ereignisse.push_back("empty");
      p_.leer = true;
    }
    p_.cv.notify_all();
  }
  void Error(int32_t nummer, const std::string& text) override {
    std::lock_guard<std::mutex> sperre(p_.mutex);
    p_.ereignisse.push_back("error " + std::to_string(nummer) + " " + text);
  }

 private:
  Protokoll& p_;
};

struct Aufbau {
  Protokoll p;
  Ereignisse e{p};
  midi::EchtzeitAusgabe ausgabe;
  explicit Aufbau(bool geht = true)
      : ausgabe([this, geht](int) { return std::make_unique<Aufnehmer>(p, geht); }, {"Port A"}) {
    ausgabe.EreignisseSetzen(&e);
  }
};

TEST(EchtzeitAusgabe, SendsInTimeOrderThenReportsEmpty) {
  Aufbau a;
  // Equal times keep their queueing order; a time before 0 goes at once. The queue is filled
  // before the device opens.
  const std::vector<MidiNachricht> queue = {
      {0x99, 38, 60, 6, 2}, {0x89, 38, 0, 6, 0}, {0x99, 40, 60, 2, 1}, {0xC9, 0, 0, -5, 0}, {0x99, 41, 60, 6, 3}};
  for (const MidiNachricht& n : queue) a.ausgabe.NachrichtEinreihen(n);
  ASSERT_TRUE(a.ausgabe.Öffnen());
  a.ausgabe.Starten();
  a.p.Warten();
  a.ausgabe.Schließen();
  const std::vector<MidiNachricht> erwartet = {queue[3], queue[2], queue[0], queue[1], queue[4]};
  EXPECT_EQ(a.p.gesendet, erwartet);
  EXPECT_EQ(a.p.ereignisse, (std::vector<std::string>{"sent 1", "sent 2", "sent 3", "empty"}));
}

TEST(EchtzeitAusgabe, EmptyQueueReportsEmpty) {
  Aufbau a;
  ASSERT_TRUE(a.ausgabe.Öffnen());
  a.ausgabe.Starten();
  a.p.Warten();
  EXPECT_EQ(a.p.ereignisse, std::vector<std::string>{"empty"});
}

TEST(EchtzeitAusgabe, StopSendsNothingMoreAndSilences) {
  Aufbau a;
  ASSERT_TRUE(a.ausgabe.Öffnen());
  a.ausgabe.NachrichtEinreihen({0x99, 38, 60, 600000, 1});
  a.ausgabe.Starten();
  a.ausgabe.Stoppen();
  EXPECT_TRUE(a.p.gesendet.empty());
  EXPECT_TRUE(a.p.ereignisse.empty());
  EXPECT_GE(a.p.allesAus, 1);
  // The queue was emptied: a new start has nothing to send.
  a.ausgabe.Starten();
  a.p.Warten();
  EXPECT_TRUE(a.p.gesendet.empty());
}

TEST(EchtzeitAusgabe, DevicesAndOpenErrors) {
  Aufbau a(false);
  EXPECT_EQ(a.ausgabe.GeräteAnzahl(), 1);
  EXPECT_EQ(a.ausgabe.GeräteName(-1), "MIDI-Mapper");
  EXPECT_EQ(a.ausgabe.GeräteName(0), "Port A");
  EXPECT_EQ(a.ausgabe.GeräteName(1), "");
  EXPECT_FALSE(a.ausgabe.Öffnen());
  EXPECT_FALSE(a.ausgabe.IstOffen());
  a.ausgabe.GerätWählen(5);
  EXPECT_FALSE(a.ausgabe.Öffnen());
  ASSERT_EQ(a.p.ereignisse.size(), 2u);
  EXPECT_EQ(a.p.ereignisse[0], "error 1 kaputt");
}

// The built-in synthesizer either plays or says why not; it never hangs.
TEST(EchtzeitAusgabe, BuiltInSynthesizerOpensOrReports) {
  if (!std::filesystem::exists(midi::kGmSoundFont)) GTEST_SKIP() << "no General MIDI sound font";
  Protokoll p;
  Ereignisse e(p);
  midi::EchtzeitAusgabe ausgabe([](int) { return midi::SynthesizerSender(); }, {});
  ausgabe.EreignisseSetzen(&e);
  if (ausgabe.Öffnen()) {
    EXPECT_TRUE(p.ereignisse.empty());
  } else {
    ASSERT_EQ(p.ereignisse.size(), 1u);
    EXPECT_NE(p.ereignisse[0].find("Audio"), std::string::npos);
  }
}

}  // namespace
