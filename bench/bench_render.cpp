// Drawing a full A4 page of 20 lines x 60 notes into a screen-sized image at 100 % and 400 %
// (target: below 8 ms each), and the command line on that page as a person runs it, a new
// process each time: "korvalin --export" to PDF (target: median below 35 ms wall time, process
// start included) and to PNG (below 40 ms), and "korvalin --stats" (below 20 ms). The command
// line's benchmarks report the median wall time and the median CPU time (user + system) of the
// process, which stays meaningful on a busy machine.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/forms/seiten_zeichner.h"
#include "dokument/dokument.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"
#include "render/font_array.h"

namespace {

model::Note N(int nenner, int seite = -1, int punkte = 0) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.seite = static_cast<int16_t>(seite);
  n.punkte = static_cast<int16_t>(punkte);
  return n;
}

// 15 bars of 2/4 with four notes each: beamed eighths and sixteenths, dotted pairs, strokes
// with marks, so that every line draws beams, flags, marks, dynamics and a Ruf.
dokument::Dokument Seite() {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.slot = 1;
  d.status.frei = false;
  model::Komposition& k = d.komposition;
  k.PapierBreite = 210;
  k.PapierHöhe = 297;
  k.AutoVerbinden = 1;
  k.LinienAnzahlSetzen(20);
  const std::array<std::array<model::Note, 4>, 3> takte{{
      {N(8), N(8, 1), N(8), N(8, 1)},
      {N(16), N(16, 1), N(8), N(4, 1)},
      {N(8, -1, 1), N(16, 1), N(8), N(8, 1)},
  }};
  for (int i = 0; i < 20; ++i) {
    model::Linie& l = k.linien[i];
    l.nummer = std::to_string(i + 1);
    l.randAbstand = 18;
    l.posY = 20 + 13.5f * i;
    l.nummerX = 9;
    l.nummerY = l.posY;
    l.taktBreite = 12;
    l.zaehler = 2;
    l.nenner = 4;
    l.anzTakte = 15;
    l.instrument = 0;
    l.takte[0].taAnzeigen = true;
    l.takte[0].beginn = 1;
    l.takte[14].ende = 1;
    l.anzNoten = 60;
    for (int j = 0; j < 60; ++j) {
      model::Note n = takte[(j / 4) % 3][j % 4];
      if (j % 7 == 0) n.betont = 1;
      if (j % 9 == 0) n.Art = 1;
      if (j % 11 == 0) n.Art = 2;
      if (j % 20 == 4) n.Dynamik = "f";
      if (j % 20 == 12) n.rollen = 4;
      k.noten[i][j] = n;
    }
  }
  return d;
}

void Start() {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_render";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until the process ends
  QFontDatabase::addApplicationFont(KORVALIN_FONT_DATEI);
  render::InitFontArray();
}

// As the document window does: a 1920 x 1080 backing image at 96 dpi, the sheet from its corner.
void Zeichnen(benchmark::State& state, double zoom) {
  Start();
  dokument::Dokument d = Seite();
  QImage bild(1920, 1080, QImage::Format_RGB32);
  bild.setDotsPerMeterX(3780);
  bild.setDotsPerMeterY(3780);
  for (auto _ : state) {
    bild.fill(Qt::white);
    forms::SeiteInhaltZeichnen(d, bild, zoom, QPointF(0, 0));
    benchmark::DoNotOptimize(bild.constBits());
  }
}

void BM_Seite100(benchmark::State& state) { Zeichnen(state, 1); }
BENCHMARK(BM_Seite100)->Unit(benchmark::kMillisecond);

void BM_Seite400(benchmark::State& state) { Zeichnen(state, 4); }
BENCHMARK(BM_Seite400)->Unit(benchmark::kMillisecond);

// The page as a composition file, written once per benchmark process.
const std::string& SeitenDatei() {
  static const std::string datei = [] {
    const std::string ordner = "/tmp/bench_render_" + std::to_string(getpid());
    std::system(("mkdir -p " + ordner).c_str());
    const std::string pfad = ordner + "/seite.kvl";
    std::ofstream(pfad, std::ios::binary) << files::KompositionsDatei(Seite().komposition);
    std::atexit([] { std::system(("rm -rf /tmp/bench_render_" + std::to_string(getpid())).c_str()); });
    return pfad;
  }();
  return datei;
}

double Median(std::vector<double> werte) {
  if (werte.empty()) return 0;
  std::sort(werte.begin(), werte.end());
  const size_t n = werte.size();
  return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// Runs "korvalin ARGS" as a new process per iteration (its output to /dev/null); the iteration
// time is the wall time from fork to the end of the process. Counters: the medians of the wall
// time and of the process's CPU time, in ms.
void Programm(benchmark::State& state, std::vector<std::string> argumente) {
  Start();
  for (std::string& a : argumente)
    if (a == "SEITE") a = SeitenDatei();
  std::vector<const char*> args{KORVALIN_PROGRAMM};
  for (const std::string& a : argumente) args.push_back(a.c_str());
  args.push_back(nullptr);
  std::vector<double> wand, cpu;
  for (auto _ : state) {
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    if (kind == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execv(KORVALIN_PROGRAMM, const_cast<char* const*>(args.data()));
      _exit(127);
    }
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
    state.SetIterationTime(sekunden);
    wand.push_back(sekunden * 1e3);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    cpu.push_back(ms(verbrauch.ru_utime) + ms(verbrauch.ru_stime));
  }
  state.counters["median_ms"] = Median(wand);
  state.counters["cpu_median_ms"] = Median(cpu);
}

void BM_ExportPdf(benchmark::State& state) {
  Programm(state, {"--export", "SEITE", "/tmp/bench_render_" + std::to_string(getpid()) + "/seite.pdf"});
}
BENCHMARK(BM_ExportPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_ExportPng(benchmark::State& state) {
  Programm(state, {"--export", "SEITE", "/tmp/bench_render_" + std::to_string(getpid()) + "/seite.png"});
}
BENCHMARK(BM_ExportPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_Statistik(benchmark::State& state) { Programm(state, {"--stats", "SEITE"}); }
BENCHMARK(BM_Statistik)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// The editor started on the page as a person starts it, on the offscreen platform with settings
// of its own: the wall time from the start of the process to the first painted page (target:
// median below 300 ms), which the program reports through KORVALIN_ERSTES_BILD.
void BM_EditorStart(benchmark::State& state) {
  Start();
  const std::string ordner = "/tmp/bench_render_" + std::to_string(getpid());
  const std::string seite = SeitenDatei();
  std::system(("mkdir -p '" + ordner + "/home/.config/Korvalin'").c_str());
  std::ofstream(ordner + "/home/.config/Korvalin/Korvalin 2.6.ini") << "[Sprache]\nSprache=D\n";
  const std::string zeitDatei = ordner + "/erstes_bild";
  std::vector<double> wand;
  for (auto _ : state) {
    std::remove(zeitDatei.c_str());
    timespec anfang{};
    clock_gettime(CLOCK_MONOTONIC, &anfang);
    const pid_t kind = fork();
    if (kind == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("HOME", (ordner + "/home").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (ordner + "/home/.config").c_str(), 1);
      setenv("XDG_DATA_HOME", (ordner + "/home/.local/share").c_str(), 1);
      setenv("XDG_STATE_HOME", (ordner + "/home/.local/state").c_str(), 1);
      setenv("KORVALIN_ERSTES_BILD", zeitDatei.c_str(), 1);
      execl(KORVALIN_PROGRAMM, KORVALIN_PROGRAMM, seite.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    long long ns = 0;
    std::ifstream(zeitDatei) >> ns;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ns == 0) {
      state.SkipWithError("the editor did not show the page");
      break;
    }
    const double sekunden = (ns - (static_cast<long long>(anfang.tv_sec) * 1000000000 + anfang.tv_nsec)) / 1e9;
    state.SetIterationTime(sekunden);
    wand.push_back(sekunden * 1e3);
  }
  state.counters["median_ms"] = Median(wand);
}
BENCHMARK(BM_EditorStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
