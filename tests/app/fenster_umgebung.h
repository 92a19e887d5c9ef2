#pragma once
// The base fixture of the window tests. All tests of a binary run in one process, in any order
// (--gtest_shuffle), so every program-wide global a window touches is saved when the fixture is
// made, set to what a fresh program starts with, and given back when it goes: the user
// interface (a scripted person), the settings store (an empty in-memory one), application
// names, trace log, language and help file, the current options and user name, the remembered
// directories, the reader's hooks, the drawing state, the modal dialogs (a queue of scripted
// steps) and the playback table. Qt runs once per process
// on the offscreen platform; what a test leaves for deletion is deleted before the state goes
// back. Each test gets a folder of its own.
//
// Set-up and clean-up are the fixture's constructor and destructor rather than SetUp and
// TearDown, so that a derived fixture's members (main windows above all) are made in the clean
// state and are gone before it is given back.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QSize>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/dokument_tabelle.h"
#include "app/edition.h"
#include "app/forms/editor_teil.h"
#include "app/forms/frm_main.h"
#include "app/forms/haken.h"
#include "app/neu.h"
#include "dokument/dokument.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "layout/layout_intern.h"
#include "midi/midi_ausgabe_info.h"
#include "support/programm_zustand.h"
#include "support/zeichnen_zustand.h"

namespace testsupport {

inline void QtAnwendungSicherstellen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

// The globals of the libraries above options, each for the length of a test.
class FensterZustand : public OptionenZustand, private ZeichnenZustand {
 public:
  FensterZustand() { midi::ResetMidiAusgabeInfo(); }
  ~FensterZustand() { midi::ResetMidiAusgabeInfo(); }

 private:
  Gesichert<app::Verzeichnisse> verzeichnisse_{app::verzeichnisse, {}};
  Gesichert<files::Haken> dateiHaken_{files::haken(), {}};
  Gesichert<bool> nurNWert_{layout::intern::nurNWert, false};
  Gesichert<std::function<int(QDialog&)>> modalAnzeige_{forms::modalAnzeige(), {}};
};

class FensterUmgebung : public ::testing::Test, protected FensterZustand {
 protected:
  FensterUmgebung() {
    QtAnwendungSicherstellen();
    // Modal dialogs do not wait for a person: each takes the next scripted step, or is
    // cancelled when there is none.
    forms::modalAnzeige() = [this](QDialog& dialog) {
      ++modaleDialoge;
      if (dialoge.empty()) return static_cast<int>(QDialog::Rejected);
      auto schritt = std::move(dialoge.front());
      dialoge.pop_front();
      return schritt(dialog);
    };
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
  }
  ~FensterUmgebung() override {
    // Windows closed by the test are deleted while the test's state is still there.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::error_code fehler;
    std::filesystem::remove_all(ordner, fehler);
  }

  // A main window after start-up without a document. An edition that edits gets the editor's
  // part, as its program registers it; `teileAnlegen` may add more (playback) before start-up.
  std::unique_ptr<forms::frmMain> Hauptfenster(const app::Edition& edition = app::kEditor, QSize grösse = {1000, 700},
                                               const std::function<void(forms::frmMain&)>& teileAnlegen = {}) {
    auto f = std::make_unique<forms::frmMain>(edition);
    if (edition.kannBearbeiten) f->TeilHinzufügen(std::make_unique<forms::EditorTeil>());
    if (teileAnlegen) teileAnlegen(*f);
    f->MDIForm_Load();
    f->resize(grösse);
    f->show();
    return f;
  }
  // The editor's part of a main window.
  static forms::EditorTeil& Editor(forms::frmMain& f) { return *f.TeilVon<forms::EditorTeil>(); }

  // A composition as File New makes it, written to the test's folder; its path. `linien` lines
  // of four 4/4 bars taktBreite mm wide on paper breite x höhe mm, then `ändern`.
  std::string Datei(const std::string& name, int linien = 3, float breite = 210, float höhe = 297, int taktBreite = 20,
                    const std::function<void(dokument::Dokument&)>& ändern = {}) {
    dokument::Dokument d;
    d.optionen = options::aktuelleOptionen;
    app::Neu(d, breite, höhe, linien, 4, taktBreite, 4, 4, 120, false, false, true);
    if (ändern) ändern(d);
    const std::string pfad = (ordner / name).string();
    EXPECT_TRUE(files::SaveFileAs(d, pfad));
    person.meldungen.clear();
    return pfad;
  }

  // The steps of the next modal dialogs: each gets the dialog and returns its result.
  std::deque<std::function<int(QDialog&)>> dialoge;
  int modaleDialoge = 0;
  // The test's own folder, empty at the start and removed at the end.
  const std::filesystem::path ordner = EigenerOrdner();

 private:
  static std::filesystem::path EigenerOrdner() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("korvalin_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised names
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  }
};

}  // namespace testsupport
