// Quitting with nothing to save: the main window writes its geometry and the options (about
// 330 keys) to the settings file of the previous run. Target: below 100 ms.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "base/einstellungen.h"
#include "options/optionen.h"
#include "platform/qt_einstellungen.h"

namespace {

// What MDIForm_Unload writes, through a store made as at start.
void Beenden(const QString& ordner) {
  platform::QtEinstellungsSpeicher speicher(ordner);
  base::SetzeEinstellungsSpeicher(&speicher);
  for (const char* schlüssel : {"Maximized", "Top", "Left", "Height", "Width", "FigurenToolbar", "Zoom"})
    base::MySaveSetting("Settings", schlüssel, "1");
  options::SaveOptionen(options::aktuelleOptionen, nullptr);
  base::SetzeEinstellungsSpeicher(nullptr);
}

void BM_BeendenOhneÄnderungen(benchmark::State& state) {
  QTemporaryDir ordner;
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
  Beenden(ordner.path());  // the file of the previous run
  for (auto _ : state) Beenden(ordner.path());
}
BENCHMARK(BM_BeendenOhneÄnderungen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
