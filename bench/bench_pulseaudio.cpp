// Playback through a desktop sound server, measured as a person would hear it: a PulseAudio
// server of its own with a null sink, the built-in synthesizer playing 12 strokes through the
// real output control, the sink's monitor recorded with parec. Targets: every stroke, the first
// included, sounds at its time relative to the others within 2 ms (worst_ms; first_ms is the
// first stroke's error); an "mf" stroke of the default instrument peaks near -12 dBFS
// (peak_dbfs); a second play starts within a few ms on the calling thread (open_ms: no sound
// font loading there). Skipped, with the reason, where PulseAudio or parec cannot start.
// KORVALIN_BENCH_AUSFUEHRLICH=1 prints every stroke's error.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/echtzeit_ausgabe.h"
#include "midi/fluid_ausgabe.h"
#include "midi/wav_export.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRate = 48000;
constexpr const char* kSenke = "korvalin_null";

// A child process started with exec; stopped (SIGTERM, then SIGKILL) and reaped on destruction.
class Kind {
 public:
  Kind() = default;
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;
  ~Kind() { Beenden(); }

  // Starts `argv` with stdout and stderr to `ausgabe`; false when exec fails.
  bool Starten(const std::vector<std::string>& argv, const std::string& ausgabe) {
    int fehlerRohr[2];
    if (pipe2(fehlerRohr, O_CLOEXEC) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      const int f = open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (f >= 0) {
        dup2(f, 1);
        dup2(f, 2);
      }
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      const char x = 1;
      (void)!write(fehlerRohr[1], &x, 1);
      _exit(127);
    }
    close(fehlerRohr[1]);
    char x = 0;
    const bool execFehlgeschlagen = read(fehlerRohr[0], &x, 1) == 1;
    close(fehlerRohr[0]);
    if (execFehlgeschlagen) {
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return false;
    }
    return true;
  }

  bool Läuft() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // SIGINT first (parec then writes what it has), SIGKILL after 2 s.
  void Beenden() {
    if (pid_ <= 0) return;
    kill(pid_, SIGINT);
    for (int i = 0; i < 200; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

bool Verbindbar(const std::string& socket) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  socket.copy(adresse.sun_path, sizeof(adresse.sun_path) - 1);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) == 0;
  close(s);
  return ok;
}

std::string Lesen(const fs::path& datei) {
  std::ifstream f(datei);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A PulseAudio server with one null sink in a folder of its own; this process's clients (the
// synthesizer's audio driver, parec) reach it through PULSE_SERVER. The sink does not rewind:
// a rewinding sink's monitor records what it renders twice, before and after the rewind, which
// no listener hears, and would make the recording lie about the timing.
class PulseServer {
 public:
  bool Starten(std::string& warum) {
    ordner_ = fs::temp_directory_path() / ("korvalin-pulse-" + std::to_string(getpid()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ / "laufzeit");
    const std::string socket = (ordner_ / "native").string();
    // The server's own folders, so that it neither meets nor leaves anything in the user's.
    setenv("XDG_RUNTIME_DIR", (ordner_ / "laufzeit").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (ordner_ / "laufzeit").c_str(), 1);
    setenv("PULSE_STATE_PATH", (ordner_ / "laufzeit").c_str(), 1);
    setenv("PULSE_CONFIG_PATH", (ordner_ / "laufzeit").c_str(), 1);
    const std::vector<std::string> argv = {
        "pulseaudio",
        "--daemonize=no",
        "-n",
        "--exit-idle-time=-1",
        "--use-pid-file=no",
        "--disable-shm=yes",
        "--log-target=stderr",
        "--load=module-null-sink sink_name=" + std::string(kSenke) + " rate=" + std::to_string(kRate) + " norewinds=1",
        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
    if (!server_.Starten(argv, (ordner_ / "pulseaudio.log").string())) {
      warum = "PulseAudio cannot start: the program 'pulseaudio' is not installed";
      return false;
    }
    for (int i = 0; i < 100 && !Verbindbar(socket); ++i) {
      if (!server_.Läuft()) break;
      std::this_thread::sleep_for(50ms);
    }
    if (!Verbindbar(socket)) {
      warum = "PulseAudio cannot start: " + Lesen(ordner_ / "pulseaudio.log");
      return false;
    }
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    return true;
  }

  const fs::path& ordner() const { return ordner_; }

  ~PulseServer() {
    server_.Beenden();
    unsetenv("PULSE_SERVER");
    if (!ordner_.empty()) fs::remove_all(ordner_);
  }

 private:
  fs::path ordner_;
  Kind server_;
};

// The sink's monitor as raw 16-bit stereo.
class Aufnahme {
 public:
  bool Starten(const fs::path& datei, std::string& warum) {
    datei_ = datei;
    const std::vector<std::string> argv = {"parec",
                                           "--device=" + std::string(kSenke) + ".monitor",
                                           "--rate=" + std::to_string(kRate),
                                           "--channels=2",
                                           "--format=s16le",
                                           "--raw",
                                           "--latency-msec=20"};
    if (!parec_.Starten(argv, datei.string())) {
      warum = "parec cannot start: the program 'parec' (pulseaudio-utils) is not installed";
      return false;
    }
    // Recording has begun once samples arrive.
    for (int i = 0; i < 100; ++i) {
      std::error_code f;
      if (fs::file_size(datei, f) > 4 * kRate / 10) return true;
      if (!parec_.Läuft()) break;
      std::this_thread::sleep_for(20ms);
    }
    warum = "parec records nothing: " + Lesen(datei);
    return false;
  }

  // Stops and returns the left channel, -1 .. 1.
  std::vector<float> Beenden() {
    parec_.Beenden();
    std::ifstream f(datei_, std::ios::binary);
    std::vector<char> roh{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<float> links(roh.size() / 4);
    for (size_t i = 0; i < links.size(); ++i) {
      const auto lo = static_cast<uint8_t>(roh[4 * i]), hi = static_cast<uint8_t>(roh[4 * i + 1]);
      links[i] = static_cast<float>(static_cast<int16_t>(lo | (hi << 8))) / 32768.0F;
    }
    return links;
  }

 private:
  fs::path datei_;
  Kind parec_;
};

class Ende final : public midi::MidiAusgabeEreignisse {
 public:
  void MessageSent(int32_t) override {}
  void QueueEmpty() override {
    std::lock_guard<std::mutex> sperre(mutex_);
    leer_ = true;
    cv_.notify_all();
  }
  void Error(int32_t, const std::string& text) override {
    std::lock_guard<std::mutex> sperre(mutex_);
    fehler_ = text;
  }
  void Warten() {
    std::unique_lock<std::mutex> sperre(mutex_);
    cv_.wait(sperre, [this] { return leer_; });
    leer_ = false;
  }
  std::string fehler_;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool leer_ = false;
};

// The strokes as the sequencer queues them: the default instrument (channel 10, key 38) at "mf"
// (velocity 51), after the lead time of 1 s, at uneven distances.
constexpr int kTaste = 38;
constexpr int kVelocity = 51;
std::vector<int> Zeiten() {
  std::vector<int> zeiten;
  int t = 1000;
  for (int abstand : {0, 250, 125, 125, 250, 187, 188, 125, 375, 125, 250, 125}) zeiten.push_back(t += abstand);
  return zeiten;
}

void Einreihen(midi::MidiAusgabe& ausgabe, const std::vector<int>& zeiten) {
  ausgabe.NachrichtEinreihen({0xC9, 0, 0, 0, 0});
  int tag = 1;
  for (int t : zeiten) {
    ausgabe.NachrichtEinreihen({0x89, kTaste, 0, t - 1, 0});
    ausgabe.NachrichtEinreihen({0x99, kTaste, kVelocity, t, tag++});
  }
  ausgabe.NachrichtEinreihen({0x89, kTaste, 0, zeiten.back() + 250, tag});
}

// Where each of `anzahl` strokes starts in `s`: the places of greatest correlation with the
// stroke alone (`muster`), at least 80 ms apart, in time order.
std::vector<int64_t> Einsätze(const std::vector<float>& s, const std::vector<float>& muster, int anzahl) {
  const auto n = static_cast<int64_t>(s.size()), m = static_cast<int64_t>(muster.size());
  std::vector<double> k(static_cast<size_t>(std::max<int64_t>(n - m, 0)));
  for (int64_t l = 0; l < n - m; ++l) {
    double summe = 0;
    for (int64_t i = 0; i < m; ++i)
      summe += static_cast<double>(muster[static_cast<size_t>(i)]) * s[static_cast<size_t>(l + i)];
    k[static_cast<size_t>(l)] = summe;
  }
  std::vector<int64_t> orte;
  const int64_t abstand = kRate * 80 / 1000;
  for (int a = 0; a < anzahl; ++a) {
    int64_t beste = -1;
    for (int64_t l = 0; l < static_cast<int64_t>(k.size()); ++l) {
      if (beste >= 0 && k[static_cast<size_t>(l)] <= k[static_cast<size_t>(beste)]) continue;
      bool frei = true;
      for (int64_t o : orte) frei = frei && std::llabs(o - l) >= abstand;
      if (frei) beste = l;
    }
    if (beste < 0) break;
    orte.push_back(beste);
  }
  std::sort(orte.begin(), orte.end());
  return orte;
}

void BM_PulseAudioEinsatz(benchmark::State& state) {
  PulseServer server;
  std::string warum;
  if (!server.Starten(warum)) {
    state.SkipWithError(("skipped: " + warum).c_str());
    return;
  }
  // The stroke alone, rendered offline: its first 10 ms are what the recording is searched for.
  std::string fehler;
  std::vector<float> allein =
      midi::NachrichtenRendern({{0xC9, 0, 0, 0, 0}, {0x99, kTaste, kVelocity, 0, 0}}, kRate, fehler);
  if (allein.empty()) {
    state.SkipWithError(("skipped: " + fehler).c_str());
    return;
  }
  std::vector<float> muster;
  for (size_t i = 0; i < static_cast<size_t>(kRate / 100); ++i) muster.push_back(allein[2 * i]);

  // One output control for the whole run, as the programs have: the sound font is loaded once,
  // in the background from the start.
  midi::SynthesizerVorladen();
  midi::EchtzeitAusgabe ausgabe([](int) { return midi::SynthesizerSender(); }, {},
                                [](std::function<void()> f) { f(); });
  Ende ende;
  ausgabe.EreignisseSetzen(&ende);
  const std::vector<int> zeiten = Zeiten();
  double schlimmste = 0, ersterFehler = 0, spitze = 0, öffnen = 0;
  std::string treiber;
  int lauf = 0;
  for (auto _ : state) {
    Aufnahme aufnahme;
    if (!aufnahme.Starten(server.ordner() / ("lauf" + std::to_string(lauf++) + ".raw"), warum)) {
      state.SkipWithError(("skipped: " + warum).c_str());
      return;
    }
    // As Wiedergabe::StartPlay: queue, open, volume, start. What this takes is the time the
    // window would stand still.
    const auto vorher = std::chrono::steady_clock::now();
    ausgabe.Stoppen();
    Einreihen(ausgabe, zeiten);
    ausgabe.GerätWählen(-1);
    if (!ausgabe.Öffnen()) {
      state.SkipWithError(("the built-in synthesizer does not play: " + ende.fehler_).c_str());
      return;
    }
    ausgabe.LautstärkeSetzen(midi::kGeräteLautstärke, midi::kGeräteLautstärke);
    ausgabe.Starten();
    treiber = midi::SynthesizerAudioTreiber();
    if (lauf > 1)
      öffnen = std::max(öffnen,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - vorher).count());
    ende.Warten();
    std::this_thread::sleep_for(300ms);
    ausgabe.Schliessen();
    const std::vector<float> s = aufnahme.Beenden();

    const std::vector<int64_t> orte = Einsätze(s, muster, static_cast<int>(zeiten.size()));
    if (orte.size() != zeiten.size()) {
      state.SkipWithError("fewer strokes recorded than played");
      return;
    }
    // Each stroke against its time, the offset being the median of all: the recording starts
    // at an unknown moment.
    std::vector<double> abweichung;
    for (size_t i = 0; i < orte.size(); ++i)
      abweichung.push_back(static_cast<double>(orte[i]) * 1000.0 / kRate - zeiten[i]);
    std::vector<double> sortiert = abweichung;
    std::sort(sortiert.begin(), sortiert.end());
    const double mitte = sortiert[sortiert.size() / 2];
    if (std::getenv("KORVALIN_BENCH_AUSFUEHRLICH")) {
      std::fprintf(stderr, "run %d:", lauf);
      for (double a : abweichung) std::fprintf(stderr, " %.1f", a - mitte);
      std::fprintf(stderr, "\n");
    }
    for (size_t i = 0; i < abweichung.size(); ++i) {
      const double f = abweichung[i] - mitte;
      schlimmste = std::max(schlimmste, std::fabs(f));
      if (i == 0 && std::fabs(f) > std::fabs(ersterFehler)) ersterFehler = f;
    }
    for (int64_t o : orte)
      for (int64_t i = o; i < o + kRate / 10 && i < static_cast<int64_t>(s.size()); ++i)
        spitze = std::max(spitze, static_cast<double>(std::fabs(s[static_cast<size_t>(i)])));
  }
  state.counters["worst_ms"] = schlimmste;
  state.counters["first_ms"] = ersterFehler;
  state.counters["peak_dbfs"] = spitze > 0 ? 20 * std::log10(spitze) : -999;
  state.counters["open_ms"] = öffnen;
  state.SetLabel("audio driver " + treiber);
}
BENCHMARK(BM_PulseAudioEinsatz)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
