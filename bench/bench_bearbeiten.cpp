// Editing in the editor's window as a person types: a key that changes one note of a line of 300
// notes, from the key reaching the document window to the redrawn backing image (target: below
// 2 ms), and Undo of that change (below 2 ms). The window is the editor's real main window with a
// document window of 1200 x 900 pixels on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/edition.h"
#include "app/forms/editor_teil.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/neu.h"
#include "base/einstellungen.h"
#include "base/oberflaeche.h"
#include "dokument/dokument.h"
#include "edit/cursor.h"
#include "edit/tasten.h"
#include "edit/undo.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"
#include "texts/texte.h"

namespace {

// Five lines; the second holds 300 sixteenths in 19 bars of 4/4.
std::string Datei() {
  dokument::Dokument d;
  d.optionen = options::aktuelleOptionen;
  app::Neu(d, 210, 297, 5, 4, 20, 4, 4, 120, false, false, true);
  model::Linie& l = d.komposition.linien[1];
  l.anzTakte = 19;
  l.taktBreite = 9;
  l.anzNoten = 300;
  for (int i = 0; i < 300; ++i) {
    model::Note& n = d.komposition.noten[1][i];
    n = model::Note{};
    n.nenner = 16;
    n.seite = (i % 2 == 0) ? 1 : -1;
    n.betont = (i % 4 == 0) ? 1 : 0;
  }
  const auto pfad =
      std::filesystem::temp_directory_path() / ("korvalin_bench_bearbeiten_" + std::to_string(getpid()) + ".kvl");
  files::SaveFileAs(d, pfad.string());
  return pfad.string();
}

struct Editor {
  base::SpeicherImArbeitsspeicher speicher;
  base::StilleOberfläche person;
  std::unique_ptr<forms::frmMain> fenster;
  forms::frmDocument* dokFenster = nullptr;
  std::string pfad;

  Editor() {
    base::SetzeEinstellungsSpeicher(&speicher);
    base::SetzeOberfläche(&person);
    texts::InitTexte();
    fenster = std::make_unique<forms::frmMain>(app::kEditor);
    fenster->TeilHinzufügen(std::make_unique<forms::EditorTeil>());
    fenster->MDIForm_Load();
    fenster->resize(1400, 1050);
    fenster->show();
    pfad = Datei();
    fenster->OpenFile(pfad);
    dokFenster = fenster->DokumentFenster(fenster->FindActivDocument());
    dokFenster->parentWidget()->showMaximized();
    QApplication::processEvents();
    // The cursor on the 150th note of the long line.
    auto& d = dokFenster->dok();
    edit::CursorHome(d, 1);
    for (int i = 0; i < 150; ++i) edit::CursorRight(d);
  }
  ~Editor() {
    fenster.reset();
    std::filesystem::remove(pfad);
  }
};

Editor& Fenster() {
  static Editor e;
  return e;
}

void BM_TasteÄndertNote(benchmark::State& state) {
  Editor& e = Fenster();
  int i = 0;
  for (auto _ : state) {
    // "8" and "6": an eighth, then a sixteenth again, on the note at the cursor.
    e.dokFenster->MyKeyDown(edit::kTaste0 + ((i++ % 2 == 0) ? 8 : 6), 0);
    benchmark::ClobberMemory();
  }
  state.SetLabel(e.dokFenster->dok().komposition.noten[1][150].nenner == 16 ? "16" : "8");
}
BENCHMARK(BM_TasteÄndertNote)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UndoDerÄnderung(benchmark::State& state) {
  Editor& e = Fenster();
  auto& d = e.dokFenster->dok();
  for (auto _ : state) {
    state.PauseTiming();
    e.dokFenster->MyKeyDown(edit::kTaste0 + 8, 0);
    state.ResumeTiming();
    edit::Undo(d);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UndoDerÄnderung)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
