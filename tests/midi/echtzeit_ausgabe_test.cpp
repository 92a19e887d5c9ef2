#include "midi/echtzeit_ausgabe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/fluid_ausgabe.h"
#include "texts/texte.h"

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

// The events are delivered at once, on the scheduler thread: the tests wait for them there.
void Sofort(std::function<void()> f) { f(); }

struct Aufbau {
  Protokoll p;
  Ereignisse e{p};
  midi::EchtzeitAusgabe ausgabe;
  explicit Aufbau(bool geht = true)
      : ausgabe([this, geht](int) { return std::make_unique<Aufnehmer>(p, geht); }, {"Port A"}, Sofort) {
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
  a.ausgabe.Schliessen();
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

// Device -1 is named as what it is, in the current language; so are the errors.
TEST(EchtzeitAusgabe, DevicesAndOpenErrors) {
  Aufbau a(false);
  EXPECT_EQ(a.ausgabe.GeräteAnzahl(), 1);
  EXPECT_EQ(a.ausgabe.GeräteName(-1), "Eingebauter Synthesizer");
  EXPECT_EQ(a.ausgabe.GeräteName(0), "Port A");
  EXPECT_EQ(a.ausgabe.GeräteName(1), "");
  EXPECT_FALSE(a.ausgabe.Öffnen());
  EXPECT_FALSE(a.ausgabe.IstOffen());
  a.ausgabe.GerätWählen(5);
  EXPECT_FALSE(a.ausgabe.Öffnen());
  ASSERT_EQ(a.p.ereignisse.size(), 2u);
  EXPECT_EQ(a.p.ereignisse[0], "error 1 kaputt");
  EXPECT_EQ(a.p.ereignisse[1], "error 1 Das Midi-Gerät '5' kann nicht geöffnet werden.");

  const int vorher = texts::sprache;
  texts::sprache = texts::Französisch;
  EXPECT_EQ(a.ausgabe.GeräteName(-1), "Synthétiseur intégré");
  EXPECT_EQ(midi::AufzeichnendeAusgabe().GeräteName(-1), "Synthétiseur intégré");
  EXPECT_FALSE(a.ausgabe.Öffnen());
  EXPECT_EQ(a.p.ereignisse.back(), "error 1 Le périphérique Midi '5' ne peut pas être ouvert.");
  texts::sprache = vorher;
}

// A handler that restarts the queue from the thread the events come on (as repeat does, with a
// delivery function that calls at once) neither waits for its own thread nor plays on.
TEST(EchtzeitAusgabe, HandlerRestartingTheQueueOnTheSchedulerThread) {
  struct Neustart final : midi::MidiAusgabeEreignisse {
    midi::EchtzeitAusgabe* ausgabe = nullptr;
    Protokoll* p = nullptr;
    int läufe = 0;
    void MessageSent(int32_t tag) override {
      std::lock_guard<std::mutex> sperre(p->mutex);
      p->ereignisse.push_back("sent " + std::to_string(tag));
    }
    void QueueEmpty() override {
      if (++läufe < 3) {
        ausgabe->Stoppen();
        ausgabe->NachrichtEinreihen({0x99, 38, 60, 1, läufe + 1});
        ausgabe->Starten();
        return;
      }
      {
        std::lock_guard<std::mutex> sperre(p->mutex);
        p->leer = true;
      }
      p->cv.notify_all();
    }
    void Error(int32_t, const std::string&) override {}
  };
  Protokoll p;
  Neustart e;
  e.p = &p;
  {
    midi::EchtzeitAusgabe ausgabe([&p](int) { return std::make_unique<Aufnehmer>(p, true); }, {}, Sofort);
    e.ausgabe = &ausgabe;
    ausgabe.EreignisseSetzen(&e);
    ASSERT_TRUE(ausgabe.Öffnen());
    ausgabe.NachrichtEinreihen({0x99, 38, 60, 1, 1});
    ausgabe.Starten();
    p.Warten();
  }
  EXPECT_EQ(e.läufe, 3);
  EXPECT_EQ(p.gesendet.size(), 3u);
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"sent 1", "sent 2", "sent 3"}));
}

// A back end that keeps the times itself gets the whole queue in sending order at the start and
// nothing one by one; the control still reports every tag and the end.
TEST(EchtzeitAusgabe, SelfTimingBackEndGetsTheWholeQueue) {
  struct Selbst final : midi::MidiSender {
    Protokoll& p;
    std::vector<MidiNachricht>& geplant;
    Selbst(Protokoll& p, std::vector<MidiNachricht>& g) : p(p), geplant(g) {}
    bool Öffnen(std::string&) override { return true; }
    void Senden(const MidiNachricht& n) override { p.gesendet.push_back(n); }
    void AllesAus() override { ++p.allesAus; }
    bool SelbstPlanen(const std::vector<MidiNachricht>& folge) override {
      geplant = folge;
      return true;
    }
  };
  Protokoll p;
  Ereignisse e(p);
  std::vector<MidiNachricht> geplant;
  midi::EchtzeitAusgabe ausgabe([&](int) { return std::make_unique<Selbst>(p, geplant); }, {}, Sofort);
  ausgabe.EreignisseSetzen(&e);
  const std::vector<MidiNachricht> queue = {{0x99, 38, 60, 5, 2}, {0xC9, 0, 0, 0, 0}, {0x99, 38, 60, 3, 1}};
  for (const MidiNachricht& n : queue) ausgabe.NachrichtEinreihen(n);
  ASSERT_TRUE(ausgabe.Öffnen());
  ausgabe.Starten();
  p.Warten();
  EXPECT_EQ(geplant, (std::vector<MidiNachricht>{queue[1], queue[2], queue[0]}));
  EXPECT_TRUE(p.gesendet.empty());
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"sent 1", "sent 2", "empty"}));
  ausgabe.Stoppen();
  EXPECT_GE(p.allesAus, 1);
}

// A device that falls silent while it plays (the sound server went away) is reported once, before
// the next message; an error event leaves the playback as it is, so it goes on to its end.
TEST(EchtzeitAusgabe, DeviceFallingSilentIsReportedOnce) {
  struct Verstummend final : midi::MidiSender {
    Protokoll& p;
    std::atomic<bool> weg{false};
    explicit Verstummend(Protokoll& p) : p(p) {}
    bool Öffnen(std::string&) override { return true; }
    void Senden(const MidiNachricht& n) override {
      {
        std::lock_guard<std::mutex> sperre(p.mutex);
        p.gesendet.push_back(n);
      }
      weg = true;
    }
    void AllesAus() override {}
    std::string AusgabeFehler() override { return weg ? "weg" : ""; }
  };
  Protokoll p;
  Ereignisse e(p);
  midi::EchtzeitAusgabe ausgabe([&](int) { return std::make_unique<Verstummend>(p); }, {}, Sofort);
  ausgabe.EreignisseSetzen(&e);
  for (const MidiNachricht& n :
       std::vector<MidiNachricht>{{0x99, 38, 60, 0, 1}, {0x99, 38, 60, 300, 2}, {0x99, 38, 60, 310, 3}})
    ausgabe.NachrichtEinreihen(n);
  ASSERT_TRUE(ausgabe.Öffnen());
  ausgabe.Starten();
  p.Warten();
  ausgabe.Schliessen();
  EXPECT_EQ(p.gesendet.size(), 3U);
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"sent 1", "error 1 weg", "sent 2", "sent 3", "empty"}));
}

// The built-in synthesizer either plays or says why not; it never hangs.
TEST(EchtzeitAusgabe, BuiltInSynthesizerOpensOrReports) {
  if (!std::filesystem::exists(midi::kGmSoundFont)) GTEST_SKIP() << "no General MIDI sound font";
  Protokoll p;
  Ereignisse e(p);
  midi::EchtzeitAusgabe ausgabe([](int) { return midi::SynthesizerSender(); }, {}, Sofort);
  ausgabe.EreignisseSetzen(&e);
  if (ausgabe.Öffnen()) {
    EXPECT_TRUE(p.ereignisse.empty());
  } else {
    ASSERT_EQ(p.ereignisse.size(), 1u);
    EXPECT_EQ(p.ereignisse[0], "error 1 " + texts::GetText(981));
  }
}

// The program's synthesizer loads its sound font once per run, whether or not an audio driver
// opens; opening and closing again loads nothing.
TEST(EchtzeitAusgabe, SoundFontIsLoadedOncePerRun) {
  if (!std::filesystem::exists(midi::kGmSoundFont)) GTEST_SKIP() << "no General MIDI sound font";
  Protokoll p;
  Ereignisse e(p);
  midi::SynthesizerVorladen();
  midi::EchtzeitAusgabe ausgabe([](int) { return midi::SynthesizerSender(); }, {}, Sofort);
  ausgabe.EreignisseSetzen(&e);
  ausgabe.Öffnen();
  const int geladen = midi::SoundFontLadungen();
  EXPECT_GE(geladen, 1);
  for (int i = 0; i < 3; ++i) {
    ausgabe.Schliessen();
    midi::EchtzeitAusgabe andere([](int) { return midi::SynthesizerSender(); }, {}, Sofort);
    andere.Öffnen();
    ausgabe.Öffnen();
  }
  EXPECT_EQ(midi::SoundFontLadungen(), geladen);
}

}  // namespace
