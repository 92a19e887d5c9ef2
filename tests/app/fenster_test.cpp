// The main and document windows on Qt's offscreen platform: menus, editions, file commands,
// closing, recent files, zoom, page set-up, export and the information windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/forms/frm_datei_neu.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_log_info.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_midi_mischen.h"
#include "app/forms/frm_seite_einrichten.h"
#include "app/forms/frm_statistik.h"
#include "base/einstellungen.h"
#include "fenster_umgebung.h"
#include "files/kompositionsdatei.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

// Fontconfig keeps its caches for the life of the process; LeakSanitizer must not count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

namespace fs = std::filesystem;
using forms::frmMain;

// Fixture for the main-window tests. NeuDialogOK and NeuDialogAbbrechen queue handlers on dialoge;
// each handler receives the next modal dialog that opens and returns its result code.
class FensterTest : public testsupport::FensterUmgebung {
 protected:
  // The new-composition dialog: OK with its values, after changing them with ändern.
  void NeuDialogOK(std::function<void(forms::frmDateiNeu&)> ändern = {}) {
    // The handler casts to frmDateiNeu by reference, so it must be queued only before a command
    // that opens the new-composition dialog; any other dialog makes the cast throw std::bad_cast.
    dialoge.push_back([ändern](QDialog& d) {
      auto& neu = dynamic_cast<forms::frmDateiNeu&>(d);
      if (ändern) ändern(neu);
      neu.cmdOK_Click();
      // Returns the result that cmdOK_Click left on the dialog rather than a fixed Accepted, so a
      // failed input check shows up in the caller.
      return neu.result();
    });
  }
  void NeuDialogAbbrechen() {
    dialoge.push_back([](QDialog& d) {
      // Cancel is reported as Rejected explicitly.
      dynamic_cast<forms::frmDateiNeu&>(d).cmdAbbrechen_Click();
      return static_cast<int>(QDialog::Rejected);
    });
  }

  // One MDI sub-window per open document window.
  static int AnzahlFenster(frmMain& f) { return static_cast<int>(f.mdiArea->subWindowList().size()); }
  // Empty when no document window is active; titles carry Qt's "[*]" placeholder for the modified
  // mark.
  static QString Titel(frmMain& f) {
    auto* fenster = f.mdiArea->currentSubWindow();
    return fenster ? fenster->widget()->windowTitle() : QString();
  }
};

// Menu texts come from the text table and are replaced as a whole when the language changes.
TEST_F(FensterTest, MenüsTragenDieTexteDerTabelleUndWechselnDieSprache) {
  auto f = Hauptfenster();
  EXPECT_EQ(f->Aktion("mnuFile")->text().toStdString(), "&Datei");
  EXPECT_EQ(f->Aktion("mnuMidiAllesAbspielen")->text().toStdString(), "&Alles abspielen");
  EXPECT_EQ(f->Aktion("mnuHelpAbout")->text().toStdString(), "In&fo über Korvalin...");
  EXPECT_EQ(f->Aktion("mnuViewZoom150")->text().toStdString(), "&3 150%");
  // Commands that come with later subsystems are there but disabled.
  EXPECT_TRUE(f->Aktion("mnuFileNew")->isEnabled());
  EXPECT_FALSE(f->Aktion("mnuEditCut")->isEnabled());
  EXPECT_TRUE(f->Aktion("mnuExtrasOptionen")->isEnabled());
  // Without MIDI devices the Midi menu and the five MIDI buttons are disabled.
  EXPECT_FALSE(f->Aktion("mnuMidi")->isEnabled());
  // Positions 17 to 21 are the five MIDI buttons named in the comment above.
  for (int p = 17; p <= 21; ++p) EXPECT_FALSE(f->ToolbarPosition(p)->isEnabled()) << p;
  // Position 15 carries the data "Zoom".
  EXPECT_EQ(f->ToolbarPosition(15)->data().toString(), "Zoom");
  // A button follows its menu entry: enabling the entry enables it, and it runs the entry.
  EXPECT_FALSE(f->ToolbarPosition(8)->isEnabled());
  int ausgeschnitten = 0;
  QObject::connect(f->Aktion("mnuEditCut"), &QAction::triggered, [&] { ++ausgeschnitten; });
  f->Aktion("mnuEditCut")->setEnabled(true);
  EXPECT_TRUE(f->ToolbarPosition(8)->isEnabled());
  f->ToolbarPosition(8)->trigger();
  EXPECT_EQ(ausgeschnitten, 1);
  EXPECT_EQ(f->ToolbarPosition(3)->toolTip(), QString::fromUtf8("Öffnen"));
  EXPECT_TRUE(f->Aktion("mnuExtrasSpracheD")->isChecked());

  // French relabels the menus, item 6 of the zoom box, the tooltips and the checked language
  // entry, and stores "F" under Sprache/Sprache.
  f->mnuExtrasSprache_Click(texts::Französisch);
  EXPECT_EQ(f->Aktion("mnuFile")->text().toStdString(), "&Fichier");
  EXPECT_EQ(f->Aktion("mnuMidiAllesAbspielen")->text().toStdString(), "Jouer &tout");
  EXPECT_EQ(f->cbZoom->itemText(6).toStdString(), "Largeur de page");
  EXPECT_TRUE(f->Aktion("mnuExtrasSpracheF")->isChecked());
  EXPECT_FALSE(f->Aktion("mnuExtrasSpracheD")->isChecked());
  EXPECT_EQ(base::MyGetSetting("Sprache", "Sprache", ""), "F");
  EXPECT_EQ(f->ToolbarPosition(3)->toolTip().toStdString(), texts::GetText(51));

  // The language already chosen changes nothing and stores nothing.
  base::MySaveSetting("Sprache", "Sprache", "X");
  f->mnuExtrasSprache_Click(texts::Französisch);
  EXPECT_EQ(base::MyGetSetting("Sprache", "Sprache", ""), "X");
  EXPECT_TRUE(f->Aktion("mnuExtrasSpracheF")->isChecked());
}

TEST_F(FensterTest, EditionenBlendenBearbeitungAus) {
  struct Fall {
    const app::Edition& edition;
    const char* info;
    bool midiSichtbar;
  };
  // Each case pairs an edition with its about text and whether its Midi menu is shown: the player
  // keeps it, the viewer does not.
  for (const Fall& fall :
       {Fall{app::kSpieler, "In&fo über Vestipol...", true}, Fall{app::kBetrachter, "In&fo über Lusmerot...", false}}) {
    auto f = Hauptfenster(fall.edition);
    EXPECT_EQ(f->windowTitle().toStdString(), fall.edition.name);
    EXPECT_EQ(f->Aktion("mnuHelpAbout")->text().toStdString(), fall.info);
    for (const char* name : {"mnuFileNew", "mnuFileSave", "mnuFileSaveAs", "mnuFileExport", "mnuFileSeiteEinrichten",
                             "mnuFileBar1", "mnuEdit", "mnuEinfügen", "mnuExtrasCrescendo", "mnuExtrasTeilung",
                             "mnuViewToolbarNoten", "mnuAnsichtFiguren"})
      EXPECT_FALSE(f->Aktion(name)->isVisible()) << name;
    for (const char* name : {"mnuFileOpen", "mnuFilePrint", "mnuFileStatistik", "mnuViewToolbar", "mnuExtrasSprache"})
      EXPECT_TRUE(f->Aktion(name)->isVisible()) << name;
    EXPECT_EQ(f->Aktion("mnuMidi")->isVisible(), fall.midiSichtbar);
    // Only toolbar positions 1, 3, 6, 7, 11, 14, 15 and 16 stay visible in these editions; every
    // other position up to 29 is hidden.
    for (int p = 1; p <= 29; ++p) {
      const bool bleibt = p == 1 || p == 3 || p == 6 || p == 7 || p == 11 || p == 14 || p == 15 || p == 16;
      EXPECT_EQ(f->ToolbarPosition(p)->isVisible(), bleibt) << p;
    }
    // No new-composition dialog at start, and closing never asks.
    f->DokumentBeimStartÖffnen({});
    EXPECT_EQ(modaleDialoge, 0);
    EXPECT_EQ(AnzahlFenster(*f), 0);
    const std::string pfad = Datei(std::string(fall.edition.name) + ".kvl");
    f->OpenFile(pfad);
    ASSERT_EQ(AnzahlFenster(*f), 1);
    const int slot = f->FindActivDocument();
    // SetDirty on the window does not mark the table entry in these editions; the flag is then
    // forced with SetDirtyFlag to show that closing still asks nothing.
    f->DokumentFenster(slot)->SetDirty();
    EXPECT_FALSE(f->tabelle().Dokument(slot)->status.dirty);
    f->tabelle().SetDirtyFlag(slot);
    f->close();
    EXPECT_TRUE(person.meldungen.empty());
    EXPECT_FALSE(f->isVisible());
  }
}

TEST_F(FensterTest, StartBietetNeueKompositionAn) {
  auto f = Hauptfenster();
  // Queued first, because DokumentBeimStartÖffnen with no file opens the new-composition dialog.
  NeuDialogOK();
  f->DokumentBeimStartÖffnen({});
  ASSERT_EQ(AnzahlFenster(*f), 1);
  EXPECT_EQ(f->FindActivDocument(), 1);
  EXPECT_EQ(Titel(*f).toStdString(), "Unbenannt:1[*]");
  const auto& d = *f->tabelle().Dokument(1);
  // The dialog's defaults give 8 lines on paper 210 wide, and the new composition starts clean.
  EXPECT_EQ(d.komposition.anzLinien, 8);
  EXPECT_EQ(d.komposition.PapierBreite, 210);
  EXPECT_FALSE(d.status.dirty);

  // Cancelled at start: no window, slot 1 is free for the next File New.
  auto g = Hauptfenster();
  NeuDialogAbbrechen();
  g->DokumentBeimStartÖffnen({});
  EXPECT_EQ(AnzahlFenster(*g), 0);
  // A cancelled start dialog frees its slot again.
  EXPECT_FALSE(g->tabelle().AnyPadsLeft());
  NeuDialogOK([](forms::frmDateiNeu& neu) {
    neu.cbSeiteFormat->setCurrentIndex(3);
    neu.txtAnzahlLinien->setText("20");
    neu.chkZeilenNumerieren->setChecked(true);
  });
  Editor(*g).mnuFileNew_Click();
  EXPECT_EQ(g->FindActivDocument(), 1);
  const auto& neu = g->tabelle().Dokument(1)->komposition;
  EXPECT_EQ(neu.PapierBreite, 210);
  EXPECT_EQ(neu.PapierHöhe, 148);
  EXPECT_EQ(neu.linien[0].posY, 7);
  EXPECT_EQ(neu.linien[19].nummer, "20");

  // With -Embedding nothing is offered.
  auto h = Hauptfenster();
  app::Startdaten embedding;
  embedding.embedding = true;
  // The embedding flag skips the start dialog altogether.
  h->DokumentBeimStartÖffnen(embedding);
  EXPECT_EQ(AnzahlFenster(*h), 0);
  // modaleDialoge counts the whole test: one dialog for f and two for g, none for h.
  EXPECT_EQ(modaleDialoge, 3);
}

TEST_F(FensterTest, NeuDialogPrüftDieEingaben) {
  auto f = Hauptfenster();
  auto& dialog = Editor(*f).DateiNeuDialog();
  // buttonPressed is preset to 7 so that a failed check can be seen leaving it untouched.
  dialog.txtTaktbreite->setText("22");
  dialog.buttonPressed = 7;
  dialog.cmdOK_Click();
  ASSERT_EQ(person.meldungen.size(), 1u);
  // The limits are 1 to 21 for the bar width and 20 to 240 for the tempo; each failure shows one
  // message and keeps the dialog open.
  EXPECT_EQ(person.meldungen[0].text, "Wert ist zu gross. Es sind nur Werte von 1 bis 21 zugelassen.");
  EXPECT_EQ(dialog.buttonPressed, 7);
  dialog.txtTaktbreite->setText("21");
  dialog.txtTempo->setText("241");
  dialog.cmdOK_Click();
  EXPECT_EQ(person.meldungen.back().text, "Wert ist zu gross. Es sind nur Werte von 20 bis 240 zugelassen.");
  dialog.txtTempo->setText("240");
  // With format index 1 and 50 bars the allowed bar width shrinks to 1 to 4, so this limit depends
  // on the other fields.
  dialog.cbSeiteFormat->setCurrentIndex(1);
  dialog.txtAnzahlTakte->setText("50");
  dialog.txtTaktbreite->setText("5");
  dialog.cmdOK_Click();
  EXPECT_EQ(person.meldungen.back().text, "Wert ist zu gross. Es sind nur Werte von 1 bis 4 zugelassen.");
  dialog.txtTaktbreite->setText("4");
  dialog.cmdOK_Click();
  // A passing check sets buttonPressed to 1 and adds no message, so the count stays at three.
  EXPECT_EQ(dialog.buttonPressed, 1);
  EXPECT_EQ(person.meldungen.size(), 3u);

  // Shown again after a use that ended on the template button: the focus is on the first box,
  // so Enter is OK and not the template's file dialog.
  dialog.show();
  // The focus is left on the template button before hiding, to check that showing the dialog again
  // moves it back.
  dialog.cmdVorlage->setFocus();
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.focusWidget(), dialog.cbSeiteFormat);
  dialog.hide();

  // A template cancelled in its file dialog leaves no window and no taken slot.
  dialoge.push_back([](QDialog& d) {
    dynamic_cast<forms::frmDateiNeu&>(d).cmdVorlage_Click();
    return static_cast<int>(QDialog::Accepted);
  });
  person.dateiAntworten.push_back("");
  // FileNew(-1) returns false and gives its slot back.
  EXPECT_FALSE(Editor(*f).FileNew(-1));
  EXPECT_FALSE(f->tabelle().AnyPadsLeft());

  // From a template: untitled, clean, with the template's lines.
  const std::string vorlage = Datei("vorlage.kvl", 5);
  dialoge.push_back([](QDialog& d) {
    dynamic_cast<forms::frmDateiNeu&>(d).cmdVorlage_Click();
    return static_cast<int>(QDialog::Accepted);
  });
  person.dateiAntworten.push_back(vorlage);
  EXPECT_TRUE(Editor(*f).FileNew(-1));
  const int slot = f->FindActivDocument();
  EXPECT_EQ(f->tabelle().Dokument(slot)->titel, "Unbenannt:" + std::to_string(slot));
  EXPECT_EQ(f->tabelle().Dokument(slot)->komposition.anzLinien, 5);
  EXPECT_FALSE(f->tabelle().Dokument(slot)->status.dirty);
  // Opening a template also records its folder as the kvl directory.
  EXPECT_EQ(app::verzeichnisse.kvl, ordner.string() + "/");
}

TEST_F(FensterTest, ÖffnenEinmalUndFehlerhaft) {
  auto f = Hauptfenster();
  const std::string pfad = Datei("a.kvl");
  f->OpenFile(pfad);
  ASSERT_EQ(AnzahlFenster(*f), 1);
  // The window title is the full path followed by "[*]".
  EXPECT_EQ(Titel(*f).toStdString(), pfad + "[*]");
  EXPECT_EQ(f->tabelle().Dokument(f->FindActivDocument())->komposition.anzLinien, 3);
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  EXPECT_EQ(AnzahlFenster(*f), 2);
  f->OpenFile(pfad);  // already open: activated, not opened again
  EXPECT_EQ(AnzahlFenster(*f), 2);
  EXPECT_EQ(Titel(*f).toStdString(), pfad + "[*]");

  // A missing file shows one "cannot be opened" message and opens nothing.
  f->OpenFile((ordner / "fehlt.kvl").string());
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Datei '" + (ordner / "fehlt.kvl").string() + "' kann nicht geöffnet werden.");
  // A file whose content cannot be read opens no window, yet leaves a third slot in the table,
  // marked free.
  std::ofstream(ordner / "kaputt.kvl") << "kein Inhalt\r\n";
  f->OpenFile((ordner / "kaputt.kvl").string());
  EXPECT_EQ(AnzahlFenster(*f), 2);
  EXPECT_EQ(f->tabelle().AnzahlSlots(), 3);
  EXPECT_TRUE(f->tabelle().Dokument(3)->status.frei);
}

TEST_F(FensterTest, SchliessenMitJederAntwort) {
  auto f = Hauptfenster();
  const std::string pfad = Datei("b.kvl");
  f->OpenFile(pfad);
  const int slot = f->FindActivDocument();
  frmMain& haupt = *f;
  auto ändern = [&] {
    haupt.tabelle().Dokument(slot)->komposition.linien[0].nummer = "geändert";
    haupt.DokumentFenster(slot)->SetDirty();
  };
  // The window's modified mark follows the table's dirty flag set through SetDirtyFlag; it is off
  // before that call and on after it.
  EXPECT_FALSE(f->mdiArea->currentSubWindow()->widget()->isWindowModified());
  f->tabelle().SetDirtyFlag(slot);  // as the editing commands do
  EXPECT_TRUE(f->mdiArea->currentSubWindow()->widget()->isWindowModified());
  ändern();

  // Cancel on the close prompt keeps the window; the prompt names the file by its full path.
  person.antworten = {base::Antwort::Abbrechen};
  f->mnuFileClose_Click();
  EXPECT_EQ(AnzahlFenster(*f), 1);
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Möchten Sie die Änderungen in Datei '" + pfad + "' speichern ?");

  // Closing the main window with Cancel keeps everything, and writes no settings.
  person.antworten = {base::Antwort::Abbrechen};
  // close() returns false, and the Zoom setting keeps its marker, so no settings were written.
  EXPECT_FALSE(f->close());
  EXPECT_EQ(AnzahlFenster(*f), 1);
  EXPECT_EQ(base::MyGetSetting("Settings", "Zoom", "nicht geschrieben"), "nicht geschrieben");

  // Yes saves under the caption, then closes.
  person.antworten = {base::Antwort::Ja};
  f->mnuFileClose_Click();
  // The closed sub-window only disappears from the list after pending events run.
  QApplication::processEvents();
  EXPECT_EQ(AnzahlFenster(*f), 0);
  EXPECT_TRUE(f->tabelle().Dokument(slot)->status.frei);
  dokument::Dokument gelesen;
  // Reading the file back proves the change was saved.
  ASSERT_EQ(files::KompositionLesenAusDatei(gelesen, pfad, false), files::LeseErgebnis::Gelesen);
  EXPECT_EQ(gelesen.komposition.linien[0].nummer, "geändert");

  // No closes without saving.
  f->OpenFile(pfad);
  ändern();
  // This second change is the one No throws away; the file still holds "geändert".
  haupt.tabelle().Dokument(f->FindActivDocument())->komposition.linien[0].nummer = "verworfen";
  person.antworten = {base::Antwort::Nein};
  f->mnuFileClose_Click();
  QApplication::processEvents();
  EXPECT_EQ(AnzahlFenster(*f), 0);
  // gelesen is reset to an empty document before it is read again.
  ASSERT_EQ(files::KompositionLesenAusDatei(gelesen = {}, pfad, false), files::LeseErgebnis::Gelesen);
  EXPECT_EQ(gelesen.komposition.linien[0].nummer, "geändert");

  // Yes on an untitled composition asks for a name; cancelling that keeps the window and its
  // work, as Cancel does, when closing it and when quitting.
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  f->DokumentFenster(f->FindActivDocument())->SetDirty();
  person.antworten = {base::Antwort::Ja};
  // Yes asks for a file name, and the empty answer cancels it, so the window stays open and dirty.
  person.dateiAntworten = {""};
  f->mnuFileClose_Click();
  QApplication::processEvents();
  EXPECT_EQ(AnzahlFenster(*f), 1);
  EXPECT_TRUE(f->tabelle().Dokument(f->FindActivDocument())->status.dirty);
  person.antworten = {base::Antwort::Ja};
  person.dateiAntworten = {""};
  // Quitting with the same answers also keeps the window and writes no settings.
  EXPECT_FALSE(f->close());
  EXPECT_EQ(AnzahlFenster(*f), 1);
  EXPECT_EQ(base::MyGetSetting("Settings", "Zoom", "nicht geschrieben"), "nicht geschrieben");
  // No closes the untitled window without saving.
  person.antworten = {base::Antwort::Nein};
  f->mnuFileClose_Click();
  QApplication::processEvents();
  EXPECT_EQ(AnzahlFenster(*f), 0);

  // Closing the main window with No closes it and writes the settings.
  f->OpenFile(pfad);
  f->DokumentFenster(f->FindActivDocument())->SetDirty();
  person.antworten = {base::Antwort::Nein};
  EXPECT_TRUE(f->close());
  // A completed close stores the zoom, the window state and the saved marker "T".
  EXPECT_EQ(base::MyGetSetting("Settings", "Zoom", ""), "100%");
  EXPECT_EQ(base::MyGetSetting("Settings", "Maximized", ""), "No");
  EXPECT_EQ(base::MyGetSetting("Optionen", "saved", ""), "T");
}

TEST_F(FensterTest, SpeichernUnterUndSpeichernOhneNamen) {
  auto f = Hauptfenster();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  const int slot = f->FindActivDocument();
  // Save As cancelled: nothing written, the list unchanged.
  person.dateiAntworten = {""};
  Editor(*f).mnuFileSaveAs_Click();
  // An invisible first entry means the recent-files list is still empty.
  EXPECT_FALSE(f->mru.sichtbar[0]);
  // Save of an untitled composition asks for a name, under a French interface too.
  f->mnuExtrasSprache_Click(texts::Französisch);
  const std::string pfad = (ordner / "neu.kvl").string();
  person.dateiAntworten = {pfad};
  Editor(*f).mnuFileSave_Click();
  EXPECT_TRUE(fs::exists(pfad));
  EXPECT_EQ(f->tabelle().Dokument(slot)->titel, pfad);
  EXPECT_EQ(Titel(*f).toStdString(), pfad + "[*]");
  EXPECT_FALSE(f->mru.sichtbar[0]);  // Save leaves the recent files alone
  const std::string anders = (ordner / "anders.kvl").string();
  person.dateiAntworten = {anders};
  Editor(*f).mnuFileSaveAs_Click();
  EXPECT_TRUE(fs::exists(anders));
  // Save As puts the new name at the top of the recent list.
  EXPECT_EQ(f->mru.captions[0], "&1 " + anders);
}

TEST_F(FensterTest, ZuletztGeöffneteDateienImMenü) {
  auto f = Hauptfenster();
  std::vector<std::string> pfade;
  for (int i = 1; i <= 5; ++i) {
    pfade.push_back(Datei(std::to_string(i) + ".kvl"));
    // Each Open consumes the next queued file answer.
    person.dateiAntworten.push_back(pfade.back());
    f->mnuFileOpen_Click();
  }
  EXPECT_EQ(AnzahlFenster(*f), 5);
  EXPECT_EQ(f->mru.captions[0], "&1 " + pfade[4]);
  EXPECT_EQ(f->mru.captions[3], "&4 " + pfade[1]);
  // Only four paths are kept; the fifth entry is the separator, and it is visible.
  EXPECT_EQ(f->mru.captions[4], "-");
  auto* menü = f->findChild<QAction*>("mnuFileMRU4");
  ASSERT_NE(menü, nullptr);
  EXPECT_TRUE(menü->isSeparator());
  EXPECT_TRUE(menü->isVisible());
  // The menu entries show the captions held in mru.
  EXPECT_EQ(f->findChild<QAction*>("mnuFileMRU0")->text().toStdString(), "&1 " + pfade[4]);
  EXPECT_EQ(app::verzeichnisse.kvl, ordner.string() + "/");

  // Opening from the list keeps the order; a file that cannot be opened stays on it.
  for (auto* fenster : f->mdiArea->subWindowList()) fenster->close();
  QApplication::processEvents();
  // Entry 2 is already on the list, so opening it leaves it in third place.
  f->mnuFileMRU_Click(2);
  EXPECT_EQ(Titel(*f).toStdString(), pfade[2] + "[*]");
  EXPECT_EQ(f->mru.captions[2], "&3 " + pfade[2]);
  // The file behind entry 1 is removed. Opening it gives one message, and the entry stays in
  // second place.
  fs::remove(pfade[3]);
  f->mnuFileMRU_Click(1);
  EXPECT_EQ(f->mru.captions[1], "&2 " + pfade[3]);
  EXPECT_EQ(person.meldungen.size(), 1u);
}

TEST_F(FensterTest, EinLangerPfadImMenüIstGekürztÖffnetAberDenGanzen) {
  auto f = Hauptfenster();
  // A file name of 240 letters makes the full path far too long for a menu entry.
  const std::string pfad = Datei(std::string(240, 'L') + ".kvl");
  person.dateiAntworten = {pfad};
  f->mnuFileOpen_Click();
  ASSERT_EQ(f->mru.captions[0], "&1 " + pfad);
  const QString text = f->findChild<QAction*>("mnuFileMRU0")->text();
  // The menu shows a shortened text that keeps the "&1 /" start and the file name's end and stays
  // under 120 characters, while mru.captions holds the full path.
  EXPECT_TRUE(text.startsWith(QStringLiteral("&1 /"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("L.kvl"))) << text.toStdString();
  EXPECT_LT(text.size(), 120);

  for (auto* fenster : f->mdiArea->subWindowList()) fenster->close();
  QApplication::processEvents();
  // The shortened entry still opens the file by its full path.
  f->mnuFileMRU_Click(0);
  EXPECT_EQ(Titel(*f).toStdString(), pfad + "[*]");
}

TEST_F(FensterTest, FreierSlotWirdWiederverwendet) {
  auto f = Hauptfenster();
  for (int i = 0; i < 3; ++i) {
    NeuDialogOK();
    Editor(*f).mnuFileNew_Click();
  }
  ASSERT_EQ(AnzahlFenster(*f), 3);
  // The middle window holds slot 2.
  f->mdiArea->setActiveSubWindow(f->mdiArea->subWindowList()[1]);
  EXPECT_EQ(f->FindActivDocument(), 2);
  f->mnuFileClose_Click();
  QApplication::processEvents();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  // The next File New takes the freed slot 2, and the table keeps three slots.
  EXPECT_EQ(f->FindActivDocument(), 2);
  EXPECT_EQ(Titel(*f).toStdString(), "Unbenannt:2[*]");
  EXPECT_EQ(f->tabelle().AnzahlSlots(), 3);
}

TEST_F(FensterTest, ZoomBoxUndAnpassung) {
  auto f = Hauptfenster();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  forms::frmDocument* dok = f->DokumentFenster(f->FindActivDocument());
  ASSERT_NE(dok, nullptr);
  EXPECT_DOUBLE_EQ(dok->ansicht.zoomFaktor, 1);
  EXPECT_TRUE(dok->HScroll1->isVisible());

  // Typed "1000" is clamped to "400%". The box, cbZoomFaktor, the window's view and the table
  // entry all take factor 4.
  f->cbZoom->setEditText("1000");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(f->cbZoom->lineEdit(), &enter);
  EXPECT_EQ(f->cbZoom->currentText().toStdString(), "400%");
  EXPECT_EQ(f->cbZoomFaktor, "400%");
  EXPECT_DOUBLE_EQ(dok->ansicht.zoomFaktor, 4);
  EXPECT_DOUBLE_EQ(f->tabelle().Dokument(dok->slot())->ansicht.zoomFaktor, 4);
  // cbZoom_KeyDown confirms the typed text directly, and "10" is raised to the lowest value,
  // "25%".
  f->cbZoom->setEditText("10");
  f->cbZoom_KeyDown();
  EXPECT_EQ(f->cbZoomFaktor, "25%");

  // Unconfirmed typing is undone when the box loses the focus.
  f->cbZoom->setEditText("77");
  f->cbZoom_LostFocus();
  EXPECT_EQ(f->cbZoom->currentText().toStdString(), "25%");

  // Whole page: no scroll bars, the box shows the percentage, the choice stays the mode.
  f->mnuViewZoom_Click(7);
  EXPECT_EQ(f->cbZoomFaktor, "Ganze Seite");
  EXPECT_FALSE(dok->HScroll1->isVisible());
  EXPECT_FALSE(dok->VScroll1->isVisible());
  // The percentage is truncated by the int cast; for example, 0.734 becomes "73%".
  const std::string prozent = std::to_string(static_cast<int>(dok->ansicht.zoomFaktor * 100)) + "%";
  EXPECT_EQ(f->cbZoom->currentText().toStdString(), prozent);
  EXPECT_EQ(f->zoomAnzeige, prozent);
  const double vorher = dok->ansicht.zoomFaktor;
  // Halving the window makes the whole-page fit smaller, so the mode is applied again on every
  // resize.
  f->mdiArea->currentSubWindow()->resize(f->mdiArea->currentSubWindow()->size() / 2);
  EXPECT_LT(dok->ansicht.zoomFaktor, vorher);

  // Entry 6 fits the page width: only the vertical scroll bar remains.
  f->mnuViewZoom_Click(6);
  EXPECT_TRUE(dok->VScroll1->isVisible());
  EXPECT_FALSE(dok->HScroll1->isVisible());

  // Scrolling moves the page; writing the same position back does not.
  f->mnuViewZoom_Click(1);
  // Entry 1 is 200%, as the stored setting at the end shows. Moving the bar halfway sets
  // ansicht.oben.
  dok->VScroll1->setValue(dok->VScroll1->maximum() / 2);
  const double oben = dok->ansicht.oben;
  EXPECT_LT(oben, 2);
  // Writing the unchanged position back to the bars leaves oben exactly as it was.
  dok->ScrollBarsPositionieren();
  EXPECT_DOUBLE_EQ(dok->ansicht.oben, oben);
  // The mouse wheel scrolls through the scroll bar.
  const int wert = dok->VScroll1->value();
  // A delta of -120 is one wheel notch downwards.
  QWheelEvent rad(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
  QApplication::sendEvent(dok, &rad);  // a real wheel event reaches it from the picture area
  EXPECT_GT(dok->VScroll1->value(), wert);
  EXPECT_LT(dok->ansicht.oben, oben);
  // The backing image has the viewport's size: the white sheet on the grey workspace.
  EXPECT_EQ(dok->picDocument->bild.size(), dok->picDocument->size());
  EXPECT_EQ(dok->picDocument->bild.pixelColor(10, 10), QColor(Qt::white));
  // At entry 5 the sheet no longer fills the view, so the bottom-right pixel shows the grey
  // workspace.
  f->mnuViewZoom_Click(5);
  const QImage& bild = dok->picDocument->bild;
  EXPECT_EQ(bild.pixelColor(bild.width() - 1, bild.height() - 1), QColor(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(bild.pixelColor(20, 20), QColor(Qt::white));
  f->mnuViewZoom_Click(1);

  // The zoom choice is stored at the end.
  f->close();
  EXPECT_EQ(base::MyGetSetting("Settings", "Zoom", ""), "200%");
}

TEST_F(FensterTest, FenstergrösseAusDenEinstellungen) {
  base::MySaveSetting("Settings", "Maximized", "No");
  frmMain f(app::kEditor);
  f.MDIForm_Load();
  EXPECT_FALSE(f.maximiertStarten);
  const int dpi = f.logicalDpiX();
  // The default size is 10000 by 8000 twips, converted at dpi/1440; for example, at 96 dpi the
  // width is 10000 × 96 / 1440 = 666.7, rounded to 667.
  EXPECT_EQ(f.width(), static_cast<int>(std::lround(10000.0 * dpi / 1440)));
  EXPECT_EQ(f.height(), static_cast<int>(std::lround(8000.0 * dpi / 1440)));
  f.resize(720, 480);
  f.close();
  // The size is stored back in twips with integer division: at 96 dpi, 720 × 1440 / 96 = 10800.
  EXPECT_EQ(base::MyGetSetting("Settings", "Width", ""), std::to_string(720 * 1440 / dpi));
  EXPECT_EQ(base::MyGetSetting("Settings", "Height", ""), std::to_string(480 * 1440 / dpi));
  EXPECT_EQ(base::MyGetSetting("Settings", "FigurenToolbar", ""), "0");
  frmMain g(app::kEditor);
  // Maximized=Yes is written before MDIForm_Load, which reads it.
  base::MySaveSetting("Settings", "Maximized", "Yes");
  g.MDIForm_Load();
  EXPECT_TRUE(g.maximiertStarten);
}

TEST_F(FensterTest, SeiteEinrichten) {
  auto f = Hauptfenster();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  const int slot = f->FindActivDocument();
  auto& k = f->tabelle().Dokument(slot)->komposition;
  k.PapierBreite = 100;
  k.PapierHöhe = 150;
  // The dialog recognises 100 x 150 as format index 2 in portrait. Choosing landscape swaps the
  // two fields before OK.
  dialoge.push_back([](QDialog& d) {
    auto& s = dynamic_cast<forms::frmSeiteEinrichten&>(d);
    EXPECT_EQ(s.cbSeiteFormat->currentIndex(), 2);
    EXPECT_TRUE(s.optSeiteFormat[0]->isChecked());
    EXPECT_EQ(s.txtSeiteHöhe->text(), "150");
    EXPECT_FALSE(s.imgSeiteQuer->isVisibleTo(&s));
    s.optSeiteFormat[1]->click();
    EXPECT_EQ(s.txtSeiteHöhe->text(), "100");
    EXPECT_EQ(s.txtSeiteBreite->text(), "150");
    s.cmdOK->click();
    return s.result();
  });
  f->mnuFileSeiteEinrichten_Click();
  // OK writes the swapped size into the composition and marks it dirty.
  EXPECT_EQ(k.PapierBreite, 150);
  EXPECT_EQ(k.PapierHöhe, 100);
  EXPECT_TRUE(f->tabelle().Dokument(slot)->status.dirty);

  // A4 for the landscape orientation; then a text that is not a number gives 297 x 210.
  dialoge.push_back([](QDialog& d) {
    auto& s = dynamic_cast<forms::frmSeiteEinrichten&>(d);
    EXPECT_TRUE(s.optSeiteFormat[1]->isChecked());
    // Format index 0 is applied through cbSeiteFormat_Click and fills the fields for landscape.
    s.cbSeiteFormat->setCurrentIndex(0);
    s.cbSeiteFormat_Click();
    EXPECT_EQ(s.txtSeiteHöhe->text(), "210");
    EXPECT_EQ(s.txtSeiteBreite->text(), "297");
    s.txtSeiteBreite->setText("abc");
    s.cmdOK->click();
    return s.result();
  });
  f->mnuFileSeiteEinrichten_Click();
  EXPECT_EQ(k.PapierBreite, 297);
  EXPECT_EQ(k.PapierHöhe, 210);

  // Cancel changes nothing.
  dialoge.push_back([](QDialog& d) {
    auto& s = dynamic_cast<forms::frmSeiteEinrichten&>(d);
    s.txtSeiteBreite->setText("50");
    s.cmdAbbrechen->click();
    return s.result();
  });
  f->mnuFileSeiteEinrichten_Click();
  EXPECT_EQ(k.PapierBreite, 297);
}

TEST_F(FensterTest, ExportNachDateiendung) {
  auto f = Hauptfenster();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  const int slot = f->FindActivDocument();
  const std::string bmp = (ordner / "seite.bmp").string();
  // ExportFile picks the format from the file ending. At 100% the page is saved as a BMP with a
  // white corner and no message.
  Editor(*f).ExportFile(slot, bmp);
  EXPECT_TRUE(person.meldungen.empty());
  QImage bei100(QString::fromStdString(bmp));
  ASSERT_FALSE(bei100.isNull());
  EXPECT_EQ(bei100.pixelColor(5, 5), QColor(Qt::white));

  f->cbZoom->setEditText("200");
  f->cbZoom_KeyDown();
  // An existing file brings up the overwrite question; No keeps the old picture at its 100% size.
  person.antworten = {base::Antwort::Nein};
  Editor(*f).ExportFile(slot, bmp);
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Datei existiert bereits. Soll diese überschrieben werden ?");
  EXPECT_EQ(QImage(QString::fromStdString(bmp)).size(), bei100.size());
  person.antworten = {base::Antwort::Ja};
  Editor(*f).ExportFile(slot, bmp);
  const QImage bei200(QString::fromStdString(bmp));
  // At 200% each side is about twice as long, within one pixel for rounding.
  EXPECT_NEAR(bei200.width(), 2 * bei100.width(), 1);
  EXPECT_NEAR(bei200.height(), 2 * bei100.height(), 1);

  // The endings are compared exactly: upper case exports nothing.
  Editor(*f).ExportFile(slot, (ordner / "GROSS.BMP").string());
  EXPECT_FALSE(fs::exists(ordner / "GROSS.BMP"));
  // Each of these endings writes its file.
  for (const char* name : {"seite.png", "seite.svg", "seite.pdf"}) {
    Editor(*f).ExportFile(slot, (ordner / name).string());
    EXPECT_TRUE(fs::exists(ordner / name)) << name;
  }
  // A MIDI file: the choice before writing is "new file".
  dialoge.push_back([](QDialog& d) {
    auto& mischen = dynamic_cast<forms::frmMidiMischen&>(d);
    // The new-file button is found by its object name.
    mischen.findChild<QPushButton*>("cmdNeu")->click();
    return mischen.result();
  });
  person.dateiAntworten = {(ordner / "lied.mid").string()};
  // Export asks for a file name, writes the MIDI file, and records its folder as the MIDI
  // directory.
  Editor(*f).mnuFileExport_Click();
  EXPECT_TRUE(fs::exists(ordner / "lied.mid"));
  EXPECT_EQ(app::verzeichnisse.midi, ordner.string() + "/");
}

TEST_F(FensterTest, DruckenInEinePdfDatei) {
  auto f = Hauptfenster();
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  // Landscape paper makes the print dialog's printer start in landscape.
  f->tabelle().Dokument(f->FindActivDocument())->komposition.PapierBreite = 297;
  f->tabelle().Dokument(f->FindActivDocument())->komposition.PapierHöhe = 210;
  const std::string pdf = (ordner / "druck.pdf").string();
  dialoge.push_back([pdf](QDialog& d) {
    auto& dialog = dynamic_cast<QPrintDialog&>(d);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Tambourenkomposition drucken");
    EXPECT_EQ(dialog.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    // Setting an output file name sends the print to a PDF.
    dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
    return static_cast<int>(QDialog::Accepted);
  });
  f->mnuFilePrint_Click();
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(person.meldungen.empty());
  // Cancelled: nothing printed.
  fs::remove(pdf);
  // No handler is queued this time, so the print dialog is not accepted.
  f->mnuFilePrint_Click();
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(FensterTest, StatistikUndSystemInformationen) {
  // DauerText takes milliseconds and cuts the seconds to tenths: 125990 is 2 minutes 5.99 seconds
  // and shows as 5.9.
  EXPECT_EQ(forms::DauerText(61250), "1 Minuten 1.2 Sekunden");
  EXPECT_EQ(forms::DauerText(0), "0 Minuten 0.0 Sekunden");
  texts::sprache = texts::Französisch;
  EXPECT_EQ(forms::DauerText(125990), "2 Minutes 5.9 Secondes");
  texts::sprache = texts::Deutsch;

  auto f = Hauptfenster();
  f->mnuFileStatistik_Click();  // no document: nothing
  EXPECT_EQ(modaleDialoge, 0);
  // The file holds two lines of four notes each, so the statistics pass has something to count.
  f->OpenFile(Datei("statistik.kvl", 2, 210, 297, 20, [](dokument::Dokument& d) {
    for (int l : {0, 1}) d.komposition.linien[l].anzNoten = 4;
  }));
  const model::Komposition& k = f->tabelle().Dokument(f->FindActivDocument())->komposition;
  // The labels must show the counts that the statistics pass stored in the composition.
  dialoge.push_back([&k](QDialog& d) {
    // The counts of the pass just made.
    auto& s = dynamic_cast<forms::frmStatistik&>(d);
    EXPECT_GT(k.statTime, 0);
    EXPECT_EQ(s.lblAnzSchläge->text(), QString::number(k.statAnzSchläge));
    EXPECT_EQ(s.lblAnzGrosseNoten->text(), QString::number(k.statAnzGrossenoten));
    EXPECT_EQ(s.lblDauer->text().toStdString(), forms::DauerText(k.statTime));
    return static_cast<int>(QDialog::Accepted);
  });
  f->mnuFileStatistik_Click();
  EXPECT_EQ(modaleDialoge, 1);

  // With no printer every capability reports 0 with its "none" text.
  const std::string ohneDrucker = forms::LogAllDeviceCaps({});
  EXPECT_EQ(ohneDrucker.substr(0, 35), "DRIVERVERSION=0\r\nTECHNOLOGY=0 (PLOT");
  EXPECT_NE(ohneDrucker.find("CURVECAPS=0 (Curves not supported)\r\n"), std::string::npos);
  EXPECT_NE(ohneDrucker.find("RASTERCAPS=0 (None)\r\n"), std::string::npos);
  EXPECT_NE(ohneDrucker.find("SCALINGFACTORY=0\r\n"), std::string::npos);
  // 5 is 1 | 4, so the names of both set bits are joined with a comma and the raw value follows in
  // parentheses.
  EXPECT_EQ(forms::BitCaps(5, 0, "none", {{1, "circles"}, {2, "pie"}, {4, "chord arcs"}}), "circles,chord arcs (5)");
  // A technology value not in the table is reported as Unknown.
  EXPECT_EQ(forms::LogDeviceCaps(9, "TECHNOLOGY", 2), "TECHNOLOGY=9 (Unknown)\r\n");
}

TEST_F(FensterTest, HilfeStatusleisteUndEinfügeModus) {
  auto f = Hauptfenster();
  // With no help file, a help request shows an information message titled Korvalin.
  f->mnuHelpContents_Click();
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text,
            "Hilfeinhalt konnte nicht angezeigt werden. Dieser Anwendung ist keine Hilfedatei zugeordnet.");
  EXPECT_EQ(person.meldungen[0].symbol, base::Symbol::Information);
  EXPECT_EQ(person.meldungen[0].titel, "Korvalin");

  f->SetStatusText("Linie 1");
  EXPECT_EQ(f->lblStatus->text(), "Linie 1");
  EXPECT_TRUE(f->lblEinfügen->text().isEmpty());
  // Insert mode shows "EINFG" in its status field.
  f->EinfügeModusSetzen(true);
  EXPECT_EQ(f->lblEinfügen->text(), "EINFG");
  // After toggling, the status bar's visibility matches the menu entry's check mark.
  f->mnuViewStatusBar_Click();
  EXPECT_EQ(f->statusBar()->isVisible(), f->Aktion("mnuViewStatusBar")->isChecked());

  // Optional picture of the window for a person to look at.
  if (const QString foto = qEnvironmentVariable("KORVALIN_TEST_FOTO"); !foto.isEmpty()) {
    NeuDialogOK([](forms::frmDateiNeu& neu) { neu.chkZeilenNumerieren->setChecked(true); });
    Editor(*f).mnuFileNew_Click();
    f->mnuViewZoom_Click(7);
    f->grab().save(foto);
    files::SaveFileAs(*f->tabelle().Dokument(f->FindActivDocument()), (foto + ".kvl").toStdString());
  }
}

TEST_F(FensterTest, GetippterZoomWirktUndVerlassenZeigtDenGeltenden) {
  auto f = Hauptfenster();
  f->OpenFile(Datei("zoom.kvl"));
  forms::frmDocument* dok = f->DokumentFenster(f->FindActivDocument());
  ASSERT_NE(dok, nullptr);
  struct Fall {
    const char* getippt;
    const char* angezeigt;
    double faktor;
  };
  // Typing without "%" is accepted, and text that is not a number gives the lowest value, 25%.
  for (const Fall& fall : {Fall{"85%", "85%", 0.85}, Fall{"50", "50%", 0.5}, Fall{"1000", "400%", 4},
                           Fall{"abc", "25%", 0.25}, Fall{"150%", "150%", 1.5}}) {
    f->cbZoom->setEditText(fall.getippt);
    // Keys reach the box itself, the focus proxy of its line edit, as they do from the keyboard.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter goes to the combo box, not its line edit, and still confirms.
    QApplication::sendEvent(f->cbZoom, &enter);
    EXPECT_EQ(f->cbZoom->currentText().toStdString(), fall.angezeigt) << fall.getippt;
    EXPECT_EQ(f->cbZoomFaktor, fall.angezeigt) << fall.getippt;
    EXPECT_DOUBLE_EQ(dok->ansicht.zoomFaktor, fall.faktor) << fall.getippt;
  }
  // Enter with Ctrl is not the confirmation.
  f->cbZoom->setEditText("60");
  // Ctrl+Return is not taken as a confirmation, so the zoom stays at 150%.
  QKeyEvent mitCtrl(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
  QApplication::sendEvent(f->cbZoom, &mitCtrl);
  EXPECT_EQ(f->cbZoomFaktor, "150%");
  // Leaving the box without Enter shows the zoom in force again; opening its list does not.
  f->cbZoom->setEditText("77");
  // A focus loss caused by the popup list keeps the typed text; a loss by Tab restores the zoom in
  // force.
  QFocusEvent zurListe(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(f->cbZoom, &zurListe);
  EXPECT_EQ(f->cbZoom->currentText().toStdString(), "77");
  QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f->cbZoom, &weg);
  EXPECT_EQ(f->cbZoom->currentText().toStdString(), "150%");
  EXPECT_DOUBLE_EQ(dok->ansicht.zoomFaktor, 1.5);
}

TEST_F(FensterTest, NeueUndÜberlappendeFensterSindGanzSichtbarUndBrauchbar) {
  std::vector<std::string> pfade;
  for (int i = 0; i < 9; ++i) pfade.push_back(Datei("platz" + std::to_string(i) + ".kvl"));
  for (int anzahl : {2, 4, 9}) {
    auto f = Hauptfenster();
    const QRect fläche(QPoint(0, 0), f->mdiArea->viewport()->size());
    // Each window must be visible, lie wholly inside the viewport, be at least half its width and
    // height, and have a picture area at least a third of its height.
    auto brauchbar = [&](QMdiSubWindow* fenster, const std::string& wo) {
      EXPECT_TRUE(fenster->isVisible()) << wo;
      EXPECT_TRUE(fläche.contains(fenster->geometry())) << wo;
      EXPECT_GE(fenster->height(), fläche.height() / 2) << wo;
      EXPECT_GE(fenster->width(), fläche.width() / 2) << wo;
      auto* dok = static_cast<forms::frmDocument*>(fenster->widget());
      EXPECT_GE(dok->picDocument->height(), fläche.height() / 3) << wo;
    };
    std::set<std::pair<int, int>> ecken;
    for (int i = 0; i < anzahl; ++i) {
      f->OpenFile(pfade[i]);
      QMdiSubWindow* neu = f->mdiArea->currentSubWindow();
      ASSERT_NE(neu, nullptr);
      EXPECT_EQ(neu->widget()->windowTitle().toStdString(), pfade[i] + "[*]");
      brauchbar(neu, "neu " + std::to_string(i));
      ecken.insert({neu->x(), neu->y()});
    }
    // The first four new windows step aside from each other; later ones start again at the top.
    EXPECT_EQ(ecken.size(), static_cast<std::size_t>(std::min(anzahl, 4))) << anzahl;

    f->mdiArea->setActiveSubWindow(f->mdiArea->subWindowList().front());
    QMdiSubWindow* aktiv = f->mdiArea->currentSubWindow();
    // Cascading with the first window active.
    f->mnuWindowCascade_Click();
    ecken.clear();
    for (QMdiSubWindow* fenster : f->mdiArea->subWindowList()) {
      brauchbar(fenster, "überlappend " + std::to_string(anzahl));
      ecken.insert({fenster->x(), fenster->y()});
    }
    // After cascading every window has its own corner.
    EXPECT_EQ(ecken.size(), static_cast<std::size_t>(anzahl));
    // The active window stays active and in front.
    EXPECT_EQ(f->mdiArea->currentSubWindow(), aktiv);
    EXPECT_EQ(f->mdiArea->subWindowList(QMdiArea::StackingOrder).back(), aktiv);
  }
  // Many windows wrap inside the area and keep their size.
  const QSize fläche(1000, 700);
  for (int i = 0; i < 40; ++i) {
    // For a 1000 x 700 area every position keeps a size of 600 x 420, which is 60 percent of each
    // side, and stays inside the area.
    const QRect platz = forms::StaffelPlatz(fläche, i, 40, 28);
    EXPECT_TRUE(QRect(QPoint(0, 0), fläche).contains(platz)) << i;
    EXPECT_EQ(platz.size(), QSize(600, 420)) << i;
  }
  // An area too small for steps keeps every window at its top left.
  EXPECT_EQ(forms::StaffelPlatz(QSize(100, 50), 3, 4, 28), QRect(0, 0, 60, 30));
}

TEST_F(FensterTest, SpeichernUnterFragtVorDemErsetzenEinerKomposition) {
  auto f = Hauptfenster();
  // The size of the existing file is kept to detect whether it was replaced.
  const std::string opfer = Datei("opfer.kvl");
  const auto vorher = fs::file_size(opfer);
  NeuDialogOK([](forms::frmDateiNeu& neu) { neu.txtAnzahlLinien->setText("7"); });
  Editor(*f).mnuFileNew_Click();
  const int slot = f->FindActivDocument();
  // The replace question is text 217 of the text table.
  const std::string frage = texts::GetText(217);
  const std::string anders = (ordner / "anders.kvl").string();
  struct Fall {
    std::function<void()> befehl;
    base::Antwort antwort;
    std::vector<std::string> dateien;  // the names the dialog gives, one per showing
    bool ersetzt;
    std::string gespeichertAls;  // empty: nothing saved
  };
  const Fall fälle[] = {
      // Save As and Save of an untitled composition: Cancel keeps the file, nothing is saved.
      {[&] { Editor(*f).mnuFileSaveAs_Click(); }, base::Antwort::Abbrechen, {opfer}, false, ""},
      {[&] { Editor(*f).mnuFileSave_Click(); }, base::Antwort::Abbrechen, {opfer}, false, ""},
      // No goes back to the dialog for another name.
      {[&] { Editor(*f).mnuFileSave_Click(); }, base::Antwort::Nein, {opfer, anders}, false, anders},
  };
  for (const Fall& fall : fälle) {
    auto& d = *f->tabelle().Dokument(slot);
    d.titel = app::UnbenanntTitel(slot);
    // The second name is removed before each case so that only a No can create it.
    fs::remove(anders);
    person.meldungen.clear();
    person.antworten = {fall.antwort};
    person.dateiAntworten.assign(fall.dateien.begin(), fall.dateien.end());
    fall.befehl();
    ASSERT_EQ(person.meldungen.size(), 1u);
    EXPECT_EQ(person.meldungen[0].text, frage);
    EXPECT_EQ(person.meldungen[0].knöpfe, base::Knöpfe::JaNeinAbbrechen);
    // Every queued file answer is used up; with No the name dialog is shown a second time.
    EXPECT_TRUE(person.dateiAntworten.empty());
    // In none of these cases is the existing file touched.
    EXPECT_EQ(fs::file_size(opfer), vorher);
    EXPECT_EQ(fs::exists(anders), !fall.gespeichertAls.empty());
    EXPECT_EQ(d.titel, fall.gespeichertAls.empty() ? app::UnbenanntTitel(slot) : fall.gespeichertAls);
  }
  // Yes replaces it; a name that is free is not asked about.
  f->tabelle().Dokument(slot)->titel = app::UnbenanntTitel(slot);
  person.meldungen.clear();
  person.antworten = {base::Antwort::Ja};
  person.dateiAntworten = {opfer};
  Editor(*f).mnuFileSaveAs_Click();
  EXPECT_EQ(person.meldungen.size(), 1u);
  EXPECT_NE(fs::file_size(opfer), vorher);
  const std::string frei = (ordner / "frei.kvl").string();
  person.dateiAntworten = {frei};
  Editor(*f).mnuFileSaveAs_Click();
  EXPECT_EQ(person.meldungen.size(), 1u);
  EXPECT_TRUE(fs::exists(frei));
}

TEST_F(FensterTest, StatistikZähltInJederEdition) {
  const std::string pfad = Datei("zählen.kvl", 2, 210, 297, 20, [](dokument::Dokument& d) {
    for (int l : {0, 1}) d.komposition.linien[l].anzNoten = 4;
  });
  std::vector<std::string> ergebnisse;
  // The statistics pass runs in every edition, including those that cannot edit.
  for (const app::Edition* edition : {&app::kEditor, &app::kSpieler, &app::kBetrachter}) {
    auto f = Hauptfenster(*edition);
    f->OpenFile(pfad);
    std::string angezeigt;
    dialoge.push_back([&angezeigt](QDialog& d) {
      auto& s = dynamic_cast<forms::frmStatistik&>(d);
      angezeigt =
          (s.lblAnzSchläge->text() + "/" + s.lblAnzGrosseNoten->text() + "/" + s.lblDauer->text()).toStdString();
      return static_cast<int>(QDialog::Accepted);
    });
    f->mnuFileStatistik_Click();
    const model::Komposition& k = f->tabelle().Dokument(f->FindActivDocument())->komposition;
    EXPECT_GT(k.statAnzSchläge, 0) << edition->name;
    EXPECT_GT(k.statTime, 0) << edition->name;
    ergebnisse.push_back(angezeigt);
  }
  // All three editions display the same statistics.
  EXPECT_EQ(ergebnisse[1], ergebnisse[0]);
  EXPECT_EQ(ergebnisse[2], ergebnisse[0]);
}

TEST_F(FensterTest, TastenkürzelDerMenüsGehörenNurIhnen) {
  // A key that two actions of the window claim does nothing at all; the document windows' own
  // menus must leave the menu entries' keys alone, Ctrl+W of File Close above all.
  auto f = Hauptfenster();
  f->OpenFile(Datei("a.kvl"));
  f->OpenFile(Datei("b.kvl"));
  // Every action under the main window, the document windows' own actions included.
  const QList<QAction*> alle = f->findChildren<QAction*>();
  for (QMenu* menü : f->menuBar()->findChildren<QMenu*>())
    for (QAction* eintrag : menü->actions())
      for (const QKeySequence& taste : eintrag->shortcuts())
        for (QAction* andere : alle) {
          // No other action may claim a key that a menu entry uses.
          if (andere == eintrag) continue;
          EXPECT_FALSE(andere->shortcuts().contains(taste))
              << taste.toString().toStdString() << ": " << eintrag->text().toStdString() << " / "
              << andere->text().toStdString();
        }
}

TEST_F(FensterTest, ÜblicheTastenkürzelEinfügeTasteUndStatusleiste) {
  auto f = Hauptfenster();
  struct Kürzel {
    const char* aktion;
    const char* taste;
  };
  // The usual keys, plus Ctrl+A and Ctrl+S for the two MIDI playback entries.
  for (const Kürzel& k :
       {Kürzel{"mnuFileNew", "Ctrl+N"}, Kürzel{"mnuFileOpen", "Ctrl+O"}, Kürzel{"mnuFileClose", "Ctrl+W"},
        Kürzel{"mnuFileExit", "Ctrl+Q"}, Kürzel{"mnuHelpContents", "F1"}, Kürzel{"mnuFilePrint", "Ctrl+P"},
        Kürzel{"mnuMidiAllesAbspielen", "Ctrl+A"}, Kürzel{"mnuMidiSelektionAbspielen", "Ctrl+S"}})
    EXPECT_EQ(f->Aktion(k.aktion)->shortcut(), QKeySequence(QString::fromLatin1(k.taste))) << k.aktion;

  // The status bar follows a language switch and is empty when the last document has closed.
  f->OpenFile(Datei("status.kvl"));
  person.statusTexte.clear();
  f->mnuExtrasSprache_Click(texts::Französisch);
  ASSERT_FALSE(person.statusTexte.empty());
  // rfind with position 0 tests whether the status text starts with text 444.
  EXPECT_EQ(person.statusTexte.back().rfind(texts::GetText(444), 0), 0u) << person.statusTexte.back();
  f->mnuExtrasSprache_Click(texts::Deutsch);
  f->SetStatusText("Zeile: 1");
  f->mnuFileClose_Click();
  QApplication::processEvents();
  // Closing the last document clears the status text that was set before.
  EXPECT_TRUE(f->lblStatus->text().isEmpty());

  // Insert toggles the insert mode in the editor only; the player and viewer cannot edit.
  for (const app::Edition* edition : {&app::kEditor, &app::kSpieler, &app::kBetrachter}) {
    auto g = Hauptfenster(*edition);
    g->EinfügeModusSetzen(false);
    // The window is made active so that the focus and the key event reach it on the offscreen
    // platform.
    QApplication::setActiveWindow(g.get());
    g->cbZoom->setFocus();
    // Falls back to the window itself when no widget has the focus.
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : g.get();
    ASSERT_EQ(ziel->window(), g.get());
    QKeyEvent einfg(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(ziel, &einfg);
    // The insert mark appears only in editions that can edit.
    EXPECT_EQ(g->lblEinfügen->text().isEmpty(), !edition->kannBearbeiten) << edition->name;
    g->EinfügeModusSetzen(false);
  }
}

}  // namespace
