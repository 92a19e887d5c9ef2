// The editor's drum-font copy and tapped note entry from the main window: Ctrl+T puts the
// cursor's line on the clipboard whatever the view, and the metronome dialog clicks on its own
// recording output while keys pressed in it insert notes.
#include "app/forms/trommelfont_teil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_note_einfuegen.h"
#include "app/forms/qt_oberflaeche.h"
#include "app/forms/wiedergabe.h"
#include "fenster_umgebung.h"
#include "htmlcopy/copy_html.h"
#include "htmlcopy/kopieren.h"
#include "support/test_oberflaeche.h"

namespace {

class TrommelfontFenster : public testsupport::FensterUmgebung {
 protected:
  void SetUp() override {
    const std::string pfad = Datei("trommel.kvl", 3, 297, 210, 40, [](dokument::Dokument& d) {
      // Line 1: two eighths, a quarter, then an accented quarter.
      d.komposition.linien[1].anzNoten = 4;
      d.komposition.noten[1][0].nenner = 8;
      d.komposition.noten[1][1].nenner = 8;
      d.komposition.noten[1][3].betont = 1;
    });
    fenster = Hauptfenster(app::kEditor, {1000, 700}, [this](forms::frmMain& f) {
      // Playback gets a separate recording output, so the metronome test can show that the dialog
      // does not use this one.
      f.TeilHinzufügen(std::make_unique<forms::WiedergabeTeil>(
          std::make_unique<midi::AufzeichnendeAusgabe>(std::vector<std::string>{"Port A"})));
      // The drum-font part builds its output through this factory and owns what it returns.
      // ausgabe keeps a raw pointer to the latest output made, for the checks.
      teil = &f.TeilHinzufügen(std::make_unique<forms::TrommelfontTeil>([this](QObject*) {
        auto aufnahme = std::make_unique<midi::AufzeichnendeAusgabe>(std::vector<std::string>{"Port A"});
        ausgabe = aufnahme.get();
        return aufnahme;
      }));
    });
    fenster->OpenFile(pfad);
    ASSERT_NE(Dok(), nullptr);
  }

  // Dok and Fenster look up the active document afresh each time, so closing or switching
  // documents is seen.
  dokument::Dokument* Dok() { return fenster->tabelle().Dokument(fenster->FindActivDocument()); }
  forms::frmDocument* Fenster() { return fenster->DokumentFenster(fenster->FindActivDocument()); }

  // Opens the tap dialog through the Insert menu and takes the part's instance of it.
  forms::frmNoteEinfügen& Dialog() {
    fenster->Aktion("mnuEinfügenNote")->trigger();
    forms::frmNoteEinfügen* d = teil->dialog();
    EXPECT_NE(d, nullptr);
    // Replaces the dialog's clock with one that returns jetzt, so each tap gets an exact time
    // chosen by the test.
    d->uhr = [this] { return jetzt; };
    return *d;
  }

  // A key pressed and released in the dialog, as the focused button gets it.
  static void Taste(forms::frmNoteEinfügen& dialog, int taste, const QString& text = {}, bool wiederholt = false,
                    Qt::KeyboardModifiers mod = Qt::NoModifier) {
    // Press and release both go to cmdMetronom, the focused button, so the test sees what reaches
    // the dialog while that button has focus.
    QKeyEvent drücken(QEvent::KeyPress, taste, mod, text, wiederholt);
    QApplication::sendEvent(dialog.cmdMetronom, &drücken);
    QKeyEvent loslassen(QEvent::KeyRelease, taste, mod, text, wiederholt);
    QApplication::sendEvent(dialog.cmdMetronom, &loslassen);
  }
  // One tap at a given time, made with an ordinary letter key.
  void Tippen(forms::frmNoteEinfügen& dialog, double zeit) {
    jetzt = zeit;
    Taste(dialog, Qt::Key_A, QStringLiteral("a"));
  }

  // Gives the note values of a line as (denominator, dots) pairs in order, for comparing whole
  // lines after insertion.
  std::vector<std::pair<int, int>> WerteUndPunkte(int linie) {
    std::vector<std::pair<int, int>> w;
    for (int i = 0; i < Dok()->komposition.linien[linie].anzNoten; ++i)
      w.emplace_back(Dok()->komposition.noten[linie][i].nenner, Dok()->komposition.noten[linie][i].punkte);
    return w;
  }
  // Gives the texts in the dialog's list of tapped values, one per inserted note.
  static std::vector<std::string> Liste(const forms::frmNoteEinfügen& dialog) {
    std::vector<std::string> l;
    for (int i = 0; i < dialog.lbNotenwerte->count(); ++i)
      l.push_back(dialog.lbNotenwerte->item(i)->text().toStdString());
    return l;
  }

  std::unique_ptr<forms::frmMain> fenster;
  forms::TrommelfontTeil* teil = nullptr;
  midi::AufzeichnendeAusgabe* ausgabe = nullptr;
  // The start time of the fake clock; a test that taps sets its own times.
  double jetzt = 1000;
};

constexpr const char* kLinie1 =
    "<HTML><BODY><FONT FACE=2006Trommelfont SIZE=36 COLOR=BLACK><!--StartFragment -->'ull<b>l</b>H"
    "<!--EndFragment --></FONT></BODY></HTML>";

TEST_F(TrommelfontFenster, CtrlTKopiertDieCursorLinieBeiJederAnsicht) {
  Dok()->Cursor.linie = 1;
  for (const char* zoom : {"100%", "25%", "400%"}) {
    SCOPED_TRACE(zoom);
    fenster->SetZoomFaktor(zoom);
    // The view is scrolled to its end, so the cursor line may be out of sight. The copy must not
    // depend on what is drawn.
    Fenster()->VScroll1->setValue(Fenster()->VScroll1->maximum());
    person.zwischenablageHtml.clear();
    fenster->Aktion("mnuEditCopyTrommelFont")->trigger();
    EXPECT_EQ(person.zwischenablageHtml, kLinie1);
    // Only HTML is set, so the plain text stays empty.
    EXPECT_EQ(person.zwischenablageText, "");
  }
  EXPECT_EQ(fenster->Aktion("mnuEditCopyTrommelFont")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_EQ(person.pieps, 0);
}

TEST_F(TrommelfontFenster, ZwischenablageHatNurHtml) {
  forms::QtOberfläche qt([this] { return static_cast<QWidget*>(fenster.get()); }, "Korvalin");
  base::SetzeOberfläche(&qt);
  Dok()->Cursor.linie = 1;
  htmlcopy::ClipboardCopyTrommelFont(*Dok());
  base::SetzeOberfläche(&person);
  const QMimeData* daten = QApplication::clipboard()->mimeData();
  ASSERT_NE(daten, nullptr);
  EXPECT_TRUE(daten->hasHtml());
  EXPECT_FALSE(daten->hasText());
  EXPECT_EQ(daten->html().toStdString(), kLinie1);
}

// The dialog is modeless and runs its metronome on the drum-font part's own output.
TEST_F(TrommelfontFenster, MetronomSpieltAufSeinerEigenenAusgabe) {
  forms::frmNoteEinfügen& dialog = Dialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.cmdMetronom->text().toStdString(), "Metronom starten");
  // The port chosen in the Midi menu.
  fenster->Aktion("mnuMidiAusgabegerät1")->trigger();
  // Choosing menu entry 1 selects device 0, the first port. A Tag of 941 goes with the running
  // state and the button reads "stoppen".
  dialog.cmdMetronom->click();
  EXPECT_EQ(dialog.Tag(), 941);
  EXPECT_EQ(dialog.cmdMetronom->text().toStdString(), "Metronom stoppen");
  EXPECT_EQ(ausgabe->GewähltesGerät(), 0);
  EXPECT_TRUE(ausgabe->IstOffen());
  EXPECT_TRUE(ausgabe->Gestartet());
  EXPECT_EQ(ausgabe->LautstärkeLinks(), 30000);
  // The whole metronome run is queued on start; its count and its first and sixteenth messages are
  // fixed.
  const auto& n = ausgabe->Nachrichten();
  ASSERT_EQ(n.size(), 8017u);
  EXPECT_EQ(n[0], (midi::MidiNachricht{201, 0, 0, 0, 0}));
  EXPECT_EQ(n[16], (midi::MidiNachricht{153, 38, 75, 465, 16}));
  // MessageSent stands for the output reporting a tagged message as played, and the label shows
  // the beat position.
  dialog.MessageSent(3);
  EXPECT_EQ(dialog.lblMetronom->text().toStdString(), ">   |             <");
  // After 501 beats the device closes; the dialog keeps running.
  ausgabe->Abspielen();
  // The output closes at the end of the queued beats, but the dialog still shows the running state
  // until the button is clicked.
  EXPECT_FALSE(ausgabe->IstOffen());
  EXPECT_EQ(dialog.Tag(), 941);
  dialog.cmdMetronom->click();
  EXPECT_EQ(dialog.Tag(), 940);
  EXPECT_EQ(dialog.cmdMetronom->text().toStdString(), "Metronom starten");
}

TEST_F(TrommelfontFenster, TempoWirdVorDemStartGeprüft) {
  forms::frmNoteEinfügen& dialog = Dialog();
  // Each tempo out of range or not numeric gives one message and leaves the metronome stopped,
  // with no output opened and nothing sent.
  for (const char* tempo : {"0", "19", "241", "schnell"}) {
    SCOPED_TRACE(tempo);
    person.meldungen.clear();
    dialog.txtTempo->setText(QString::fromUtf8(tempo));
    dialog.cmdMetronom->click();
    EXPECT_EQ(person.meldungen.size(), 1u);
    EXPECT_EQ(dialog.Tag(), 940);
    EXPECT_TRUE(ausgabe->Nachrichten().empty());
    EXPECT_FALSE(ausgabe->IstOffen());
  }
}

TEST_F(TrommelfontFenster, GetippteNotenKommenInDerReihenfolgeAnDenCursor) {
  Dok()->Cursor.linie = 1;
  Dok()->Cursor.note = 1;
  forms::frmNoteEinfügen& dialog = Dialog();
  // A key while the metronome is stopped does nothing.
  Tippen(dialog, 999);
  // The tap while stopped happened at 999. The metronome starts only now, and the clock is then
  // set to 1000.
  dialog.cmdMetronom->click();
  jetzt = 1000;
  Taste(dialog, Qt::Key_Space, QStringLiteral(" "));
  // Space neither presses the focused button nor inserts; modifier keys and auto-repeats do
  // nothing at all.
  EXPECT_EQ(dialog.Tag(), 941);
  jetzt = 1000.2;
  Taste(dialog, Qt::Key_Shift, {}, false, Qt::ShiftModifier);
  Taste(dialog, Qt::Key_A, QStringLiteral("a"), true);
  // The gap from the previous tap picks the value. With a gap of 0.5 s for a quarter, 0.75 s gives
  // a dotted quarter and 0.25 s an eighth.
  Tippen(dialog, 1000.5);
  Tippen(dialog, 1001.25);
  Tippen(dialog, 1001.5);
  EXPECT_EQ(Liste(dialog), (std::vector<std::string>{"1/4", "1/4.", "1/8"}));
  // The three new notes sit at positions 1 to 3. The accented quarter shifts from position 3 to 6
  // and the cursor ends at 4.
  EXPECT_EQ(WerteUndPunkte(1),
            (std::vector<std::pair<int, int>>{{8, 0}, {4, 0}, {4, 1}, {8, 0}, {8, 0}, {4, 0}, {4, 0}}));
  EXPECT_EQ(Dok()->Cursor.note, 4);
  EXPECT_EQ(Dok()->komposition.noten[1][6].betont, 1);
  // Down goes to the document's keys, and the tap clock goes on.
  Taste(dialog, Qt::Key_Down);
  EXPECT_EQ(Dok()->Cursor.linie, 2);
  Tippen(dialog, 1003.5);
  EXPECT_EQ(Liste(dialog).back(), "1/1");
  EXPECT_EQ(Dok()->komposition.linien[2].anzNoten, 1);
}

TEST_F(TrommelfontFenster, TippenNachDemSchliessenDesDokumentsFügtNichtsEin) {
  forms::frmNoteEinfügen& dialog = Dialog();
  dialog.cmdMetronom->click();
  Taste(dialog, Qt::Key_Space, QStringLiteral(" "));
  // Closing the document and running its deferred delete leaves the dialog open with no document
  // behind it.
  fenster->mnuFileClose_Click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A tap then adds nothing to the list, and the metronome stays in the running state.
  Tippen(dialog, 1000.5);
  EXPECT_TRUE(Liste(dialog).empty());
  EXPECT_EQ(dialog.Tag(), 941);
}

TEST_F(TrommelfontFenster, OkBeendetDasMetronom) {
  forms::frmNoteEinfügen& dialog = Dialog();
  dialog.cmdMetronom->click();
  ASSERT_TRUE(ausgabe->IstOffen());
  // OK closes the dialog. Once the deferred delete has run, the part no longer hands out a dialog.
  dialog.cmdOK->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(teil->dialog(), nullptr);
}

}  // namespace
