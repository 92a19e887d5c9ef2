// Playback from the main window with a recording output control: the Midi menu's states, the
// view following the playing note, cursor and selection coming back, repeat and device choice.
#include "app/forms/wiedergabe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "base/sicher_schreiben.h"
#include "fenster_umgebung.h"
#include "midi/midi_ausgabe_info.h"
#include "midi/sequenzer.h"
#include "support/test_oberflaeche.h"

namespace {

namespace fs = std::filesystem;

// Fixture with an editor window on a two-line composition of four notes each. Its playback part
// writes to a recording output that sends nothing to a device.
class WiedergabeTest : public testsupport::FensterUmgebung {
 protected:
  void SetUp() override {
    const std::string pfad = Datei("spiel.kvl", 2, 297, 210, 40, [](dokument::Dokument& d) {
      for (int l : {0, 1}) d.komposition.linien[l].anzNoten = 4;
    });
    // Playback as the editor registers it, with a recording output.
    fenster = Hauptfenster(app::kEditor, {1000, 700}, [this](forms::frmMain& f) {
      // The part takes ownership of the output. ausgabe keeps a raw pointer for the checks, and
      // wiedergabe is the part's playback object, so tests can call MessageSent and Error
      // directly.
      auto aufnahme = std::make_unique<midi::AufzeichnendeAusgabe>(std::vector<std::string>{"Port A"});
      ausgabe = aufnahme.get();
      wiedergabe = f.TeilHinzufügen(std::make_unique<forms::WiedergabeTeil>(std::move(aufnahme))).wiedergabe();
    });
    fenster->OpenFile(pfad);
    ASSERT_NE(Dok(), nullptr);
  }

  dokument::Dokument* Dok() { return fenster->tabelle().Dokument(fenster->FindActivDocument()); }
  // Whether the named menu action is enabled, used to read the Midi menu's state.
  bool An(const char* name) { return fenster->Aktion(name)->isEnabled(); }

  std::unique_ptr<forms::frmMain> fenster;
  forms::Wiedergabe* wiedergabe = nullptr;
  midi::AufzeichnendeAusgabe* ausgabe = nullptr;
};

TEST_F(WiedergabeTest, DeviceListHasTheMapperChecked) {
  EXPECT_TRUE(fenster->Aktion("mnuMidiAusgabegerät0")->isVisible());
  EXPECT_TRUE(fenster->Aktion("mnuMidiAusgabegerät0")->isChecked());
  // The mapper is named as what it is on Linux.
  EXPECT_EQ(fenster->Aktion("mnuMidiAusgabegerät0")->text().toStdString(), "Eingebauter Synthesizer");
  EXPECT_EQ(fenster->Aktion("mnuMidiAusgabegerät1")->text().toStdString(), "Port A");
  // Only one port is recorded, so the third device entry stays hidden.
  EXPECT_FALSE(fenster->Aktion("mnuMidiAusgabegerät2")->isVisible());
  EXPECT_TRUE(An("mnuMidiAllesAbspielen"));
  EXPECT_FALSE(An("mnuMidiStoppen"));
}

TEST_F(WiedergabeTest, PlayFollowsTheNotesAndRestoresTheCursor) {
  dokument::Dokument& d = *Dok();
  d.Cursor.linie = 1;
  d.Cursor.note = 2;
  const model::CursorPosition vorher = d.Cursor;
  // Entry 0, the default, opens the output with device -1. Entry 1 gives device 0, as
  // ChosenDeviceIsUsedNext shows.
  fenster->Aktion("mnuMidiAllesAbspielen")->trigger();
  EXPECT_TRUE(ausgabe->IstOffen());
  EXPECT_TRUE(ausgabe->Gestartet());
  EXPECT_EQ(ausgabe->GewähltesGerät(), -1);
  EXPECT_EQ(ausgabe->LautstärkeLinks(), 30000);
  EXPECT_FALSE(An("mnuMidiAllesAbspielen"));
  EXPECT_TRUE(An("mnuMidiStoppen"));
  // The last note played shows as a one-note selection, the cursor before it.
  int32_t tag = 0;
  // The last nonzero tag in send order belongs to the last note scheduled, and GetMidiAusgabeInfo
  // turns it back into a line and a note.
  for (const midi::MidiNachricht& n : ausgabe->Sendefolge())
    if (n.tag != 0) tag = n.tag;
  ASSERT_NE(tag, 0);
  const midi::MidiAusgabeInfo info = midi::GetMidiAusgabeInfo(tag);
  // MessageSent plays the output's report that this tag was played. The cursor moves to that note
  // and the selection ends at note + 1, so exactly one note is selected.
  wiedergabe->MessageSent(tag);
  EXPECT_TRUE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.linie, info.linie);
  EXPECT_EQ(d.Cursor.note, info.note);
  EXPECT_EQ(d.SelektionEnde.note, info.note + 1);
  // Abspielen runs the recording to its end. The output then closes, and the cursor saved at the
  // start returns with no selection.
  ausgabe->Abspielen();
  EXPECT_FALSE(ausgabe->IstOffen());
  EXPECT_EQ(d.Cursor.linie, vorher.linie);
  EXPECT_EQ(d.Cursor.note, vorher.note);
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_TRUE(An("mnuMidiAllesAbspielen"));
  EXPECT_FALSE(An("mnuMidiStoppen"));
}

TEST_F(WiedergabeTest, RepeatRestartsUntilStopped) {
  fenster->Aktion("mnuMidiWiederholen")->trigger();
  ASSERT_TRUE(fenster->Aktion("mnuMidiWiederholen")->isChecked());
  fenster->Aktion("mnuMidiLinieAbspielen")->trigger();
  // The message count of one pass, compared after the restart.
  const size_t anzahl = ausgabe->Nachrichten().size();
  EXPECT_GT(anzahl, 0u);
  // Repeat is checked, so the end of the pass queues the same range again on the device that is
  // still open: the count is the same and the device was opened only once.
  ausgabe->Abspielen();
  // Played again, the same range, on the device still open: no gap.
  EXPECT_TRUE(ausgabe->Gestartet());
  EXPECT_EQ(ausgabe->Nachrichten().size(), anzahl);
  EXPECT_EQ(ausgabe->Öffnungen(), 1);
  EXPECT_TRUE(An("mnuMidiStoppen"));
  // Stopping also unchecks repeat and empties the output's queue.
  fenster->Aktion("mnuMidiStoppen")->trigger();
  EXPECT_FALSE(fenster->Aktion("mnuMidiWiederholen")->isChecked());
  EXPECT_FALSE(ausgabe->Gestartet());
  EXPECT_TRUE(ausgabe->Nachrichten().empty());
  EXPECT_TRUE(An("mnuMidiLinieAbspielen"));
}

// Closing the main window ends a playback, repeating or not, before any window goes.
TEST_F(WiedergabeTest, ClosingTheMainWindowEndsPlaybackFirst) {
  // With repeat on, the end of playback would restart it, so close must stop it for good. close
  // returns true, and playback, the output and repeat are all off.
  fenster->Aktion("mnuMidiWiederholen")->trigger();
  fenster->Aktion("mnuMidiAllesAbspielen")->trigger();
  ASSERT_TRUE(ausgabe->Gestartet());
  EXPECT_TRUE(fenster->close());
  EXPECT_FALSE(ausgabe->Gestartet());
  EXPECT_FALSE(ausgabe->IstOffen());
  EXPECT_FALSE(wiedergabe->Spielt());
  EXPECT_FALSE(fenster->Aktion("mnuMidiWiederholen")->isChecked());
}

TEST_F(WiedergabeTest, ChosenDeviceIsUsedNext) {
  fenster->Aktion("mnuMidiAusgabegerät1")->trigger();
  EXPECT_FALSE(fenster->Aktion("mnuMidiAusgabegerät0")->isChecked());
  fenster->Aktion("mnuMidiAllesAbspielen")->trigger();
  EXPECT_EQ(ausgabe->GewähltesGerät(), 0);
}

// Codes 0 and 8 give no message, and code 3 shows one.
TEST_F(WiedergabeTest, ErrorsShowTheirTextExceptZeroAndEight) {
  wiedergabe->Error(8, "still");
  wiedergabe->Error(0, "still");
  EXPECT_TRUE(person.meldungen.empty());
  wiedergabe->Error(3, "Keine Audioausgabe");
  ASSERT_EQ(person.meldungen.size(), 1u);
}

TEST_F(WiedergabeTest, ExportWritesTheAudioFile) {
  // Audio export needs a General MIDI sound font and is skipped without one. A file larger than 44
  // bytes holds more than a bare WAV header.
  if (!fs::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2")) GTEST_SKIP() << "no General MIDI sound font";
  const std::string datei = (ordner / "spiel.wav").string();
  Editor(*fenster).ExportFile(fenster->FindActivDocument(), datei);
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_GT(fs::file_size(datei), 44u);
}

// The export command writes MusicXML by the ending, titled after the composition's file.
TEST_F(WiedergabeTest, ExportWritesMusicXml) {
  // Both endings are checked for a work title that is the file name without its ending.
  for (const char* name : {"spiel.musicxml", "spiel.mxl"}) {
    const std::string datei = (ordner / name).string();
    Editor(*fenster).ExportFile(fenster->FindActivDocument(), datei);
    EXPECT_TRUE(person.meldungen.empty());
    std::ifstream f(datei, std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(f), {}};
    EXPECT_NE(inhalt.find("<work-title>spiel</work-title>"), std::string::npos) << name;
  }
}

// The progress dialog's cancel button stops the export; the file that was there stays.
TEST_F(WiedergabeTest, CancelInTheProgressDialogKeepsTheOldFile) {
  if (!fs::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2")) GTEST_SKIP() << "no General MIDI sound font";
  const std::string datei = (ordner / "alt.flac").string();
  // The old file has a one-line content, and Ja answers the question whether to replace it.
  base::DateiErsetzen(datei, "alt");
  person.antworten.push_back(base::Antwort::Ja);  // replace it
  bool gesehen = false;
  // A zero-delay timer fires once the export's event loop runs, that is while the progress dialog
  // is open. It finds the dialog by its object name and cancels it.
  QTimer::singleShot(0, fenster.get(), [&] {
    auto* dialog = fenster->findChild<QProgressDialog*>("dlgAudioFortschritt");
    ASSERT_NE(dialog, nullptr);
    gesehen = true;
    dialog->cancel();
  });
  Editor(*fenster).ExportFile(fenster->FindActivDocument(), datei);
  EXPECT_TRUE(gesehen);
  ASSERT_EQ(person.meldungen.size(), 1u);  // the question only
  std::ifstream f(datei);
  std::string inhalt;
  std::getline(f, inhalt);
  EXPECT_EQ(inhalt, "alt");
  // Only two entries remain in the folder, so the cancelled export left no other file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner), {}), 2);  // the composition and the old file
}

}  // namespace
