// The options dialog on Qt's offscreen platform: its tabs and texts, the apply rules and the
// question between the two drawing forms, the checks of its boxes, Standard and Zurücksetzen,
// the editions, and the Options command of the main window with persistence.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <filesystem>
#include <functional>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/haken.h"
#include "base/einstellungen.h"
#include "files/kompositionsdatei.h"
#include "options/forms/frm_options.h"
#include "options/forms/frm_zeichnen_optionen.h"
#include "options/optionen.h"
#include "support/test_oberflaeche.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

// LeakSanitizer reads this function's string as its default suppression list, so leaks whose stack
// passes through the fontconfig library are not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

#include "app/fenster_umgebung.h"

namespace {

namespace fs = std::filesystem;
using forms::frmOptions;
using options::Optionen;

// Converts Qt strings to std::string, so gtest compares and prints them plainly.
std::string S(const QString& s) { return s.toStdString(); }

// The test support's default options, the baseline for the comparisons below.
Optionen Standard() { return testsupport::StandardOptionen(); }

// The working copy without the copyright line, which every showing computes.
Optionen OhneZeile(Optionen o) {
  o.copyrightText.clear();
  return o;
}

// The texts of all list rows, in order.
std::vector<std::string> Einträge(const QListWidget* liste) {
  std::vector<std::string> texte;
  for (int i = 0; i < liste->count(); ++i) texte.push_back(S(liste->item(i)->text()));
  return texte;
}

// A click in a list box: selection and the click event.
void Wähle(QComboBox* liste, int index) {
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // signal is raised by hand to reach the dialog's handler.
  liste->setCurrentIndex(index);
  Q_EMIT liste->activated(index);
}

// Sends the key press straight to the given widget, whatever holds the focus.
void Taste(QWidget* ziel, int taste, Qt::KeyboardModifiers mod) {
  QKeyEvent ereignis(QEvent::KeyPress, taste, mod);
  QApplication::sendEvent(ziel, &ereignis);
}

// Builds option dialogs, queues answers for the question dialog, and reads or writes the value
// column of the drawing grid.
class OptionenDialogTest : public testsupport::FensterUmgebung {
 protected:
  // The dialog after its first showing with the working copy o.
  std::unique_ptr<frmOptions> Dialog(const Optionen& o = Standard(), const app::Edition& edition = app::kEditor) {
    auto d = std::make_unique<frmOptions>(edition);
    // Nested dialogs that OK may raise go through forms::ModalZeigen. The tests answer them by
    // queuing steps in dialoge and count them in modaleDialoge.
    d->modalZeigen = forms::ModalZeigen;
    d->Opt = o;
    d->Anzeigen();
    return d;
  }

  // The answer of the question dialog: 0 "Zeichnen", 1 "Zeichnen erweitert", 2 "Abbrechen".
  void Antwort(int action) {
    // The queued step checks the question's title, presses the chosen button and returns the
    // question's result.
    dialoge.push_back([action](QDialog& q) {
      auto& frage = dynamic_cast<forms::frmZeichnenOptionen&>(q);
      EXPECT_EQ(S(frage.windowTitle()), "Optionen übernehmen");
      if (action == 0) frage.cmdZeichnen_Click();
      if (action == 1) frage.cmdZeichnenErweitert_Click();
      if (action == 2) frage.cmdAbbrechen_Click();
      return frage.result();
    });
  }

  // Writes through the grid's model into column 1, the values column; false means the dialog
  // refused the text.
  static bool Zelle(frmOptions& d, int zeile, const QString& text) {
    auto* modell = d.dbGridOptionen->model();
    return modell->setData(modell->index(zeile, 1), text);
  }
  // Reads the displayed value of a row from column 1.
  static QString ZellText(frmOptions& d, int zeile) {
    auto* modell = d.dbGridOptionen->model();
    return modell->data(modell->index(zeile, 1)).toString();
  }
};

TEST_F(OptionenDialogTest, TabsTexteUndWerteDerArbeitskopie) {
  auto d = Dialog();
  EXPECT_EQ(S(d->windowTitle()), "Optionen");
  const char* tabs[] = {"Zeichnen", "Zeichnen erweitert", "Speichern", "Copyright-Info",
                        "Midi (1)", "Midi (2)",           "Midi (3)"};
  // Seven tabs in a fixed order.
  ASSERT_EQ(d->tbsOptions->count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(S(d->tbsOptions->tabText(i)), tabs[i]);
  EXPECT_EQ(S(d->cmdZurücksetzen->text()), "Zurücksetzen");
  EXPECT_EQ(S(d->cmdApply->text()), "Übernehmen");
  // Übernehmen stays disabled while nothing has changed, and OK is the default button.
  EXPECT_FALSE(d->cmdApply->isEnabled());
  EXPECT_TRUE(d->cmdOK->isDefault());
  EXPECT_EQ(S(d->chkSpeichernZeichnungsOptionen->text()), "Optionen in .KVL-Datei abspeichern");
  // The MIDI-in-file box starts disabled.
  EXPECT_FALSE(d->chkMidiInDateiSpeichern->isEnabled());

  // The defaults in the simple form.
  EXPECT_EQ(S(d->txtZeichnenNotengrösse->text()), "7.9");
  EXPECT_EQ(S(d->txtZeichnenKopfdurchmesser->text()), "0.9");
  EXPECT_EQ(S(d->txtZeichnenVKleinGross->text()), "0.6");
  // The grid: titles, values and the description of the current row.
  EXPECT_EQ(d->gridZeilen[23].titel, "Schlepphöhe");
  // Row 0 of the grid shows 8.45.
  EXPECT_EQ(S(ZellText(*d, 0)), "8.45");
  EXPECT_EQ(d->gridZeilen[28].titel, "Bogenhöhe");
  // Moving the grid's current cell to row 23 fills the title and description fields.
  d->dbGridOptionen->setCurrentIndex(d->dbGridOptionen->model()->index(23, 1));
  EXPECT_EQ(S(d->txtOptionenTitel->text()), "Schlepphöhe");
  EXPECT_EQ(S(d->txtOptionenBeschreibung->text()), "Die Höhe des Striches von Schlepps und Doublés (in mm)");
  // Column 0, the titles, is read-only; column 1 can be edited.
  EXPECT_FALSE(d->dbGridOptionen->model()->flags(d->dbGridOptionen->model()->index(5, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(d->dbGridOptionen->model()->flags(d->dbGridOptionen->model()->index(28, 1)) & Qt::ItemIsEditable);

  // The MIDI pages: the first instrument and the first dynamic are selected.
  EXPECT_EQ(d->lbMidiInstrumente->count(), 11);
  EXPECT_EQ(S(d->txtMidiInstrument->text()), "Trommel");
  EXPECT_TRUE(d->txtMidiInstrument->isReadOnly());
  // Entry 9 reads "10": channel entries show their index plus one, while the stored channel is the
  // index (see the channel click below).
  EXPECT_EQ(d->cbMidiChannel->currentIndex(), 9);
  EXPECT_EQ(S(d->cbMidiChannel->currentText()), "10");
  EXPECT_EQ(S(d->cbMidiAnzahlSeiten->currentText()), "2");
  EXPECT_EQ(Einträge(d->lbMidiTonhöhen), (std::vector<std::string>{"rechts", "links"}));
  EXPECT_EQ(S(d->txtMidiTonhöhe->text()), "38");
  EXPECT_EQ(S(d->cbMidiTonhöheOrt->currentText()), "über dem Strich");
  EXPECT_EQ(Einträge(d->lbMidiDynamik), (std::vector<std::string>{"pp", "p", "mp", "mf", "f", "ff"}));
  EXPECT_EQ(S(d->txtMidiLautstärke->text()), "10");
  EXPECT_EQ(S(d->txtMidiBetonung->text()), "180");
  EXPECT_EQ(S(d->txtMidiErsteNote->text()), "50");
  EXPECT_EQ(S(d->txtMidiVorlaufZeit->text()), "1");
  EXPECT_EQ(S(d->cbMidiCrescArt->currentText()), "Linear");
  EXPECT_EQ(S(d->cbCopyrightOrt->currentText()), "Oben links");
  EXPECT_EQ(S(d->txtCopyrightBeispiel->toPlainText()), d->Opt.copyrightText);
  EXPECT_TRUE(d->Opt.copyrightText.starts_with("Copyright (c) 20"));
  // Showing is no edit.
  EXPECT_FALSE(d->hasChanged || d->zeichnenGeändert || d->zeichnenErwGeändert);
  EXPECT_TRUE(person.meldungen.empty());

  // The next showing takes the language of that moment.
  texts::sprache = texts::Französisch;
  // Anzeigen reads the texts again, so the title, the tabs, the list entries and the grid titles
  // come out in French.
  d->Anzeigen();
  EXPECT_EQ(S(d->windowTitle()), "Options");
  EXPECT_EQ(S(d->tbsOptions->tabText(0)), "Dessin");
  EXPECT_EQ(S(d->cbCopyrightOrt->currentText()), "En haut à gauche");
  EXPECT_EQ(d->gridZeilen[23].titel, "Hauteur fla");
}

TEST_F(OptionenDialogTest, EinfacheFormWirdBeiOKAbgeleitet) {
  auto d = Dialog();
  // The comma in "10,9" is read as a decimal point.
  d->txtZeichnenNotengrösse->setText("10,9");
  d->txtZeichnenKopfdurchmesser->setText("0.9");
  EXPECT_TRUE(d->zeichnenGeändert && d->hasChanged);
  // With only the simple form changed, OK derives the values without asking. stillänge =
  // Notengrösse − Kopfdurchmesser, so 10.9 − 0.9 = 10, and here takthöhe comes out as 10 / 7.
  d->cmdOK_Click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_TRUE(d->okWasPressed);
  EXPECT_FLOAT_EQ(d->Opt.stillänge, 10);
  EXPECT_FLOAT_EQ(d->Opt.takthöhe, 10.f / 7);
  EXPECT_FLOAT_EQ(d->Opt.kopfhöhe2, 0.675f);
  EXPECT_FALSE(d->zeichnenGeändert);
  // No question dialog was shown.
  EXPECT_EQ(modaleDialoge, 0);

  // A box that holds no number is refused: the dialog stays open and nothing is derived.
  auto e = Dialog();
  // A non-number in the simple form makes OK show message 204 and set abgebrochen. The change mark
  // stays, Opt stays at the defaults, and the first tab comes to the front.
  e->txtZeichnenVKleinGross->setText("gross");
  e->cmdOK_Click();
  EXPECT_NE(e->result(), QDialog::Accepted);
  EXPECT_TRUE(e->abgebrochen);
  EXPECT_TRUE(e->zeichnenGeändert);
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{texts::GetText(204)});
  EXPECT_EQ(OhneZeile(e->Opt), Standard());
  EXPECT_EQ(e->tbsOptions->currentIndex(), 0);
}

TEST_F(OptionenDialogTest, BeideFormenGeändertFragtWelcheGilt) {
  struct Fall {
    int antwort;
    float kopfhöhe;  // 0.5 from the simple form, 2 from the grid
    float stillänge;
  };
  // The simple form says 0.5 and grid row 12 says 2. Answer 0 keeps the simple form: kopfhöhe 0.5
  // and stillänge 7.9 − 0.5 = 7.4. Answer 1 keeps the grid: kopfhöhe 2, and stillänge stays at its
  // default of 7.
  for (const Fall& f : {Fall{0, 0.5f, 7.4f}, Fall{1, 2, 7}}) {
    auto d = Dialog();
    d->txtZeichnenKopfdurchmesser->setText("0,5");
    ASSERT_TRUE(Zelle(*d, 12, "2"));  // "Kopfhöhe 1"
    Antwort(f.antwort);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted) << f.antwort;
    EXPECT_FLOAT_EQ(d->Opt.kopfhöhe, f.kopfhöhe) << f.antwort;
    EXPECT_FLOAT_EQ(d->Opt.stillänge, f.stillänge) << f.antwort;
  }
  // One question per case.
  EXPECT_EQ(modaleDialoge, 2);

  // "Abbrechen" keeps the dialog open with both marks; the next OK asks again.
  auto d = Dialog();
  d->txtZeichnenKopfdurchmesser->setText("0,5");
  ASSERT_TRUE(Zelle(*d, 12, "2"));
  Antwort(2);
  d->cmdOK_Click();
  EXPECT_NE(d->result(), QDialog::Accepted);
  EXPECT_TRUE(d->abgebrochen && d->zeichnenGeändert && d->zeichnenErwGeändert);
  // Nothing is applied while both marks remain, so kopfhöhe is still 0.9.
  EXPECT_FLOAT_EQ(d->Opt.kopfhöhe, 0.9f);
  // Closing the question with its close box counts as "Abbrechen" too.
  dialoge.push_back([](QDialog& q) {
    q.reject();
    return static_cast<int>(QDialog::Rejected);
  });
  // The close box leaves the dialog open, just as Abbrechen does.
  d->cmdOK_Click();
  EXPECT_TRUE(d->abgebrochen);
  Antwort(1);
  d->cmdOK_Click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(d->Opt.kopfhöhe, 2);
  // Five questions in all: two from the loop, then Abbrechen, the close box and the final answer.
  EXPECT_EQ(modaleDialoge, 5);
}

TEST_F(OptionenDialogTest, GridZellenWerdenGeprüft) {
  auto d = Dialog();
  struct Fall {
    const char* text;
    int meldung;
  };
  // Row 3 accepts 0 to 999. Too large gives message 200, negative 201, empty 203 and malformed
  // 204, each formatted with the range.
  for (const Fall& f : {Fall{"1000", 200}, Fall{"-1", 201}, Fall{"", 203}, Fall{"1.2.3", 204}}) {
    person.meldungen.clear();
    EXPECT_FALSE(Zelle(*d, 3, f.text)) << f.text;
    ASSERT_EQ(person.meldungen.size(), 1u) << f.text;
    EXPECT_EQ(person.meldungen[0].text, texts::TextMitArgumenten(f.meldung, {0, 999})) << f.text;
    // A refused cell keeps its old 0.35.
    EXPECT_EQ(S(ZellText(*d, 3)), "0.35");
  }
  EXPECT_EQ(person.meldungen[0].text, "Zeichenkette enthält ungültige Zeichen.");
  // Refused input sets no change mark.
  EXPECT_FALSE(d->zeichnenErwGeändert || d->hasChanged);

  // The last row can be edited; OK writes the grid, nothing else changes.
  EXPECT_TRUE(Zelle(*d, 28, "2,5"));
  // "2,5" is accepted and shown as "2.5".
  EXPECT_EQ(S(ZellText(*d, 28)), "2.5");
  EXPECT_TRUE(d->zeichnenErwGeändert && d->hasChanged);
  d->cmdOK_Click();
  Optionen erwartet = Standard();
  erwartet.bogen_höhe = 2.5f;
  // After OK only bogen_höhe differs from the defaults.
  EXPECT_EQ(OhneZeile(d->Opt), erwartet);
}

TEST_F(OptionenDialogTest, OffeneGridZelleWirdBeiOKOhneBereichsprüfungGenommen) {
  auto d = Dialog();
  d->show();
  d->tbsOptions->setCurrentIndex(1);
  // Row 0 is set the normal way to 9; row 28 is left open in its editor holding 1500.
  ASSERT_TRUE(Zelle(*d, 0, "9"));
  const QModelIndex zelle = d->dbGridOptionen->model()->index(28, 1);
  d->dbGridOptionen->setCurrentIndex(zelle);
  d->dbGridOptionen->edit(zelle);
  auto* editor = qobject_cast<QLineEdit*>(d->dbGridOptionen->indexWidget(zelle));
  ASSERT_NE(editor, nullptr);
  editor->setText("1500");
  // OK takes the open editor's 1500 as it stands, and no message appears.
  d->cmdOK_Click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(d->Opt.ausganghöhe, 9);
  EXPECT_FLOAT_EQ(d->Opt.bogen_höhe, 1500);
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(OptionenDialogTest, CtrlTabWechseltDieTabsImKreis) {
  auto d = Dialog();
  // Only the current page is enabled.
  d->tbsOptions->setCurrentIndex(6);
  EXPECT_TRUE(d->picOptions[6]->isEnabled());
  EXPECT_FALSE(d->picOptions[0]->isEnabled());
  // Ctrl+Tab from the last tab wraps to the first, even when sent to a field inside the page.
  Taste(d->txtMidiBetonung, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(d->tbsOptions->currentIndex(), 0);
  EXPECT_TRUE(d->picOptions[0]->isEnabled());
  EXPECT_FALSE(d->picOptions[6]->isEnabled());
  // Ctrl+Shift+Backtab from the first tab wraps to the last. Ctrl+Alt+Tab still steps forward.
  Taste(d->txtZeichnenNotengrösse, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(d->tbsOptions->currentIndex(), 6);
  Taste(d->cmdOK, Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(d->tbsOptions->currentIndex(), 0);
  // On the tab widget itself Ctrl+Tab moves exactly one tab.
  Taste(d->tbsOptions, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(d->tbsOptions->currentIndex(), 1);
}

TEST_F(OptionenDialogTest, EditionenVerbergenIhreSeiten) {
  struct Fall {
    const app::Edition& edition;
    std::vector<int> verborgen;
  };
  // kSpieler hides page 2 (Speichern). kBetrachter hides page 2 and the three MIDI pages 4–6.
  // kEditor hides none, and every edition keeps seven tabs.
  for (const Fall& f : {Fall{app::kEditor, {}}, Fall{app::kSpieler, {2}}, Fall{app::kBetrachter, {2, 4, 5, 6}}}) {
    auto d = Dialog(Standard(), f.edition);
    EXPECT_EQ(d->tbsOptions->count(), 7);
    for (int i = 0; i < 7; ++i) {
      const bool verborgen = std::find(f.verborgen.begin(), f.verborgen.end(), i) != f.verborgen.end();
      EXPECT_EQ(d->picOptions[i]->isHidden(), verborgen) << f.edition.name << " " << i;
      // Selecting the tab shows an empty page.
      d->tbsOptions->setCurrentIndex(i);
      EXPECT_EQ(d->picOptions[i]->isHidden(), verborgen) << f.edition.name << " " << i;
    }
  }
}

TEST_F(OptionenDialogTest, InstrumenteUndTonhöhen) {
  auto d = Dialog();
  // "4" for the default drum lists the new slots with their default texts; "2" again the two.
  Wähle(d->cbMidiAnzahlSeiten, 2);
  // Entry 2 of the count list is "4". The default drum's two texts move to slots 1 and 2, and
  // slots 0 and 3 get default texts.
  EXPECT_EQ(Einträge(d->lbMidiTonhöhen), (std::vector<std::string>{"Seite1", "rechts", "links", "Seite4"}));
  EXPECT_EQ(d->Opt.instrumente[0].anzahltonhöhen, 4);
  // Changing the count selects the first row and marks a change.
  EXPECT_EQ(d->lbMidiTonhöhen->currentRow(), 0);
  EXPECT_TRUE(d->hasChanged);
  // Back at two, the texts of the unused slots stay in Opt.
  Wähle(d->cbMidiAnzahlSeiten, 1);
  EXPECT_EQ(Einträge(d->lbMidiTonhöhen), (std::vector<std::string>{"rechts", "links"}));
  EXPECT_EQ(d->Opt.instrumente[0].textprotonhöhe[0], "Seite1");

  // Note number, head kind and place go to the slot remembered when the control got the focus.
  d->hasChanged = false;
  // Row 1 of the two-pitch list.
  d->lbMidiTonhöhen->setCurrentRow(1);  // "links", slot 1
  EXPECT_EQ(S(d->txtMidiTonhöheText->text()), "links");
  // FokusErhalten records instrument 0 and slot 1. FokusVerlassen writes the field there and
  // returns whether the value was taken.
  d->FokusErhalten(d->txtMidiTonhöhe);
  EXPECT_EQ(d->tonhöheInstrument, 0);
  EXPECT_EQ(d->tonhöheSlot, 1);
  d->txtMidiTonhöhe->setText("40");
  EXPECT_TRUE(d->FokusVerlassen(d->txtMidiTonhöhe));
  d->FokusErhalten(d->cbMidiTonhöheArt);
  d->cbMidiTonhöheArt->setCurrentIndex(2);
  EXPECT_TRUE(d->FokusVerlassen(d->cbMidiTonhöheArt));
  d->FokusErhalten(d->cbMidiTonhöheOrt);
  d->cbMidiTonhöheOrt->setCurrentIndex(4);
  EXPECT_TRUE(d->FokusVerlassen(d->cbMidiTonhöheOrt));
  // The three values land at index 3 of tonhöhe, artprotonhöhe and ortprotonhöhe, while index 1
  // keeps its 38. None of these edits sets the change mark.
  EXPECT_EQ(d->Opt.instrumente[0].tonhöhe[3], 40);
  EXPECT_EQ(d->Opt.instrumente[0].artprotonhöhe[3], 2);
  EXPECT_EQ(d->Opt.instrumente[0].ortprotonhöhe[3], 4);
  EXPECT_EQ(d->Opt.instrumente[0].tonhöhe[1], 38);
  EXPECT_FALSE(d->hasChanged);
  // A note number out of range is refused and keeps the old value.
  d->txtMidiTonhöhe->setText("128");
  // 128 lies outside 0–127, so it is refused with message 200 and the old 40 stays.
  EXPECT_FALSE(d->FokusVerlassen(d->txtMidiTonhöhe));
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{texts::TextMitArgumenten(200, {0, 127})});
  EXPECT_EQ(d->Opt.instrumente[0].tonhöhe[3], 40);
  // A new text lists the pitches again and selects the first.
  d->FokusErhalten(d->txtMidiTonhöheText);
  // Renaming the text lists the pitches again and selects row 0; unlike the values above, this
  // edit marks a change.
  d->txtMidiTonhöheText->setText("Rand");
  EXPECT_TRUE(d->FokusVerlassen(d->txtMidiTonhöheText));
  EXPECT_EQ(Einträge(d->lbMidiTonhöhen), (std::vector<std::string>{"rechts", "Rand"}));
  EXPECT_EQ(d->lbMidiTonhöhen->currentRow(), 0);
  EXPECT_TRUE(d->hasChanged);

  // Another instrument: its values; a channel click.
  d->lbMidiInstrumente->setCurrentRow(3);
  // Instrument row 3 brings its own name and four pitch texts.
  EXPECT_EQ(S(d->txtMidiInstrument->text()), "Bongo/Tom");
  EXPECT_EQ(Einträge(d->lbMidiTonhöhen),
            (std::vector<std::string>{"Bongo hoch", "Bongo tief", "Tom hoch", "Tom tief"}));
  // For this instrument GetTonhöhenIndex(3) gives −2.
  EXPECT_EQ(d->GetTonhöhenIndex(3), -2);
  // Channel entry 2 stores channel 2.
  Wähle(d->cbMidiChannel, 2);
  EXPECT_EQ(d->Opt.instrumente[3].channel, 2);
}

TEST_F(OptionenDialogTest, NurDieProgrammnummerIstKeineÄnderung) {
  auto d = Dialog();
  // 200 exceeds 0–127, so it is refused and nr stays 0.
  d->txtMidiInstrumentnr->setText("200");
  EXPECT_FALSE(d->FokusVerlassen(d->txtMidiInstrumentnr));
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{texts::TextMitArgumenten(200, {0, 127})});
  EXPECT_EQ(d->Opt.instrumente[0].nr, 0);
  d->txtMidiInstrumentnr->setText("5");
  EXPECT_TRUE(d->FokusVerlassen(d->txtMidiInstrumentnr));
  d->cmdOK_Click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(d->Opt.instrumente[0].nr, 5);
  // After OK with only the program number changed, hasChanged is still false.
  EXPECT_FALSE(d->hasChanged);
}

TEST_F(OptionenDialogTest, OKMitDerTasteNimmtDenWertDesFokussiertenFeldes) {
  auto d = Dialog();
  d->show();
  // The dialog is made the active window so that setFocus turns the field into QApplication's
  // focus widget, as the assert checks.
  QApplication::setActiveWindow(d.get());
  d->tbsOptions->setCurrentIndex(4);
  d->txtMidiInstrumentnr->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), d->txtMidiInstrumentnr);
  d->txtMidiInstrumentnr->setText("7");
  // Return presses the default button without moving the focus.
  Taste(d->txtMidiInstrumentnr, Qt::Key_Return, Qt::NoModifier);
  // Return triggers the default OK while the field keeps the focus, and OK still takes its 7.
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(d->Opt.instrumente[0].nr, 7);

  // A value that fails when the focus leaves it for OK is checked again by OK.
  auto c = Dialog();
  c->show();
  QApplication::setActiveWindow(c.get());
  c->tbsOptions->setCurrentIndex(4);
  c->txtMidiInstrumentnr->setFocus();
  c->txtMidiInstrumentnr->setText("200");
  // Moving the focus to OK runs the field's leave check. 200 is refused with one message, and the
  // focus returns to the field.
  c->cmdOK->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), c->txtMidiInstrumentnr);
  // OK checks the focused field again: a second message appears and the dialog stays open.
  c->cmdOK_Click();
  EXPECT_NE(c->result(), QDialog::Accepted);
  EXPECT_EQ(person.meldungen.size(), 2u);
  c->txtMidiInstrumentnr->setText("12");
  c->cmdOK_Click();
  EXPECT_EQ(c->result(), QDialog::Accepted);
  EXPECT_EQ(c->Opt.instrumente[0].nr, 12);

  // A value that fails keeps the dialog open.
  auto e = Dialog();
  e->show();
  QApplication::setActiveWindow(e.get());
  e->tbsOptions->setCurrentIndex(5);
  e->txtMidiVorlaufZeit->setFocus();
  // "abc" in the lead-in time fails on OK with message 204.
  e->txtMidiVorlaufZeit->setText("abc");
  e->cmdOK_Click();
  EXPECT_FALSE(e->okWasPressed);
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(person.meldungen.back().text, texts::GetText(204));
  e->cmdCancel_Click();
  EXPECT_FALSE(e->isVisible());
}

TEST_F(OptionenDialogTest, MidiFelderPrüfenBeiJederÄnderung) {
  auto d = Dialog();
  struct Fall {
    QLineEdit* feld;
    const char* text;
    int meldung;  // 0: accepted
    float Optionen::*wert;
    float erwartet;  // the option afterwards
  };
  // The cases run in order on one dialog, and a refused value leaves the previous one. ErsteNote
  // accepts 1–100, LetzteNote accepts 1–100 and starts at 70, and Betonung accepts 1–500. An empty
  // field gives 203 with no range.
  const Fall fälle[] = {
      {d->txtMidiErsteNote, "75", 0, &Optionen::midi_rollenerstenote, 75},
      {d->txtMidiErsteNote, "", 203, &Optionen::midi_rollenerstenote, 75},
      {d->txtMidiErsteNote, "101", 200, &Optionen::midi_rollenerstenote, 75},
      {d->txtMidiLetzteNote, "0", 201, &Optionen::midi_rollenletztenote, 70},
      {d->txtMidiLetzteNote, "33,5", 0, &Optionen::midi_rollenletztenote, 33.5f},
      {d->txtMidiBetonung, "500", 0, &Optionen::midi_dynamikbetont, 500},
      {d->txtMidiBetonung, "501", 200, &Optionen::midi_dynamikbetont, 500},
  };
  for (const Fall& f : fälle) {
    person.meldungen.clear();
    d->hasChanged = false;
    // The check runs on every text change; no focus move is needed.
    f.feld->setText(QString::fromUtf8(f.text));
    EXPECT_EQ(d->Opt.*f.wert, f.erwartet) << S(f.feld->objectName()) << " " << f.text;
    // Only a value that is taken marks a change.
    EXPECT_EQ(d->hasChanged, f.meldung == 0) << f.text;
    if (f.meldung == 0) {
      EXPECT_TRUE(person.meldungen.empty()) << f.text;
    } else {
      const int16_t max = f.feld == d->txtMidiBetonung ? 500 : 100;
      EXPECT_EQ(person.MeldungsTexte(),
                std::vector<std::string>{f.meldung == 203 ? texts::GetText(203)
                                                          : texts::TextMitArgumenten(f.meldung, {1, max})})
          << f.text;
    }
  }
  // The volume belongs to the selected dynamic.
  d->lbMidiDynamik->setCurrentRow(3);
  // Row 3, "mf", shows volume 40. The edit is stored at index 3 only, and index 2 keeps its 30.
  EXPECT_EQ(S(d->txtMidiLautstärke->text()), "40");
  d->txtMidiLautstärke->setText("45");
  EXPECT_EQ(d->Opt.midi_dynamiklautstärke[3], 45);
  EXPECT_EQ(d->Opt.midi_dynamiklautstärke[2], 30);
  // The lead-in time is taken when the focus leaves it, without counting as a change.
  d->hasChanged = false;
  // The comma in "2,5" is read as a decimal point.
  d->txtMidiVorlaufZeit->setText("2,5");
  EXPECT_TRUE(d->FokusVerlassen(d->txtMidiVorlaufZeit));
  EXPECT_EQ(d->Opt.midi_vorlaufzeit, 2.5f);
  EXPECT_FALSE(d->hasChanged);
}

TEST_F(OptionenDialogTest, CopyrightZeileUndSchrift) {
  auto d = Dialog();
  // The user name is stored and appended to the computed line after ", ", and the sample box shows
  // the result.
  d->txtCopyrightBenutzer->setText("Anna Beispiel");
  EXPECT_EQ(d->Opt.copyrightBenutzer, "Anna Beispiel");
  EXPECT_TRUE(d->Opt.copyrightText.ends_with(", Anna Beispiel"));
  EXPECT_EQ(S(d->txtCopyrightBeispiel->toPlainText()), d->Opt.copyrightText);
  // Kind 1 puts "Alle Rechte vorbehalten" before the user name; kind 4 gives an empty line.
  Wähle(d->cbCopyrightArt, 1);
  EXPECT_EQ(d->Opt.copyrightText, "Alle Rechte vorbehalten, Anna Beispiel");
  Wähle(d->cbCopyrightArt, 4);
  EXPECT_EQ(d->Opt.copyright_art, 4);
  EXPECT_EQ(d->Opt.copyrightText, "");
  Wähle(d->cbCopyrightOrt, 5);
  EXPECT_EQ(d->Opt.copyright_ort, 5);

  struct Fall {
    double grösse;
    int16_t gespeichert;
    bool meldung;
  };
  // Chosen size and stored result: 6 is raised to 8 with message 869, 10.5 becomes 10, and 11.5
  // becomes 12.
  for (const Fall& f : {Fall{6, 8, true}, Fall{10.5, 10, false}, Fall{11.5, 12, false}}) {
    person.meldungen.clear();
    QFont vorgabe;
    // schriftWählen replaces the font dialog. It records the proposed font and returns an italic
    // serif font at the case's size.
    d->schriftWählen = [&](const QFont& v) {
      vorgabe = v;
      QFont f2(QStringLiteral("Liberation Serif"));
      f2.setPointSizeF(f.grösse);
      f2.setItalic(true);
      return std::optional<QFont>(f2);
    };
    d->cmdCopyrightSchriftart_Click();
    EXPECT_EQ(d->Opt.copyright_fontsize, f.gespeichert) << f.grösse;
    EXPECT_EQ(person.meldungen.size(), f.meldung ? 1u : 0u) << f.grösse;
    if (f.meldung) {
      EXPECT_EQ(person.meldungen[0].text, texts::GetText(869));
    }
  }
  // Name and italic come from the chosen font while bold stays off, and the sample box shows the
  // last font at 12 points.
  EXPECT_EQ(d->Opt.copyright_fontname, "Liberation Serif");
  EXPECT_TRUE(d->Opt.copyright_fontitalic);
  EXPECT_FALSE(d->Opt.copyright_fontbold);
  EXPECT_TRUE(d->txtCopyrightBeispiel->font().italic());
  EXPECT_EQ(d->txtCopyrightBeispiel->font().pointSize(), 12);

  // Cancelling the font dialog changes no option, yet counts as a change.
  d->hasChanged = false;
  const Optionen vorher = d->Opt;
  d->schriftWählen = [](const QFont&) { return std::optional<QFont>(); };
  d->cmdCopyrightSchriftart_Click();
  EXPECT_EQ(d->Opt, vorher);
  EXPECT_TRUE(d->hasChanged);
}

TEST_F(OptionenDialogTest, KontrollkästchenSetzenIhreFlags) {
  auto d = Dialog();
  // Page 2 holds the four save boxes.
  d->tbsOptions->setCurrentIndex(2);
  const std::pair<QCheckBox*, bool Optionen::*> kästchen[] = {
      {d->chkSpeichernBakKVL, &Optionen::speichern_backupkvl},
      {d->chkSpeichernBakMID, &Optionen::speichern_backupmid},
      {d->chkSpeichernZeichnungsOptionen, &Optionen::speichern_SaveZeichnenOptionenInKVL},
      {d->chkSpeichernFigurLibrary, &Optionen::speichern_SaveFigurLibInKVL}};
  for (auto [kasten, feld] : kästchen) {
    d->hasChanged = false;
    // Each click flips the bound flag, and the first click marks a change.
    kasten->click();
    EXPECT_TRUE(d->Opt.*feld) << S(kasten->objectName());
    EXPECT_TRUE(d->hasChanged);
    kasten->click();
    EXPECT_FALSE(d->Opt.*feld);
  }
}

TEST_F(OptionenDialogTest, StandardUndZurücksetzen) {
  // The test's own options, which differ from the defaults in four fields, serve as the working
  // copy.
  Optionen eigene = Standard();
  eigene.kopfhöhe2 = 0.5f;
  eigene.speichern_backupkvl = true;
  eigene.instrumente[0].channel = 3;
  eigene.copyrightBenutzer = "Hans";
  auto d = Dialog(eigene);
  EXPECT_TRUE(d->chkSpeichernBakKVL->isChecked());
  d->txtZeichnenNotengrösse->setText("12");
  // Both forms are edited before Standard.
  ASSERT_TRUE(Zelle(*d, 14, "0,6"));

  // Standard: the defaults, shown on every tab; OK keeps them exactly (nothing is derived).
  d->cmdStandard_Click();
  // Standard puts back every default except the computed line.
  EXPECT_EQ(OhneZeile(d->Opt), Standard());
  EXPECT_TRUE(d->hasChanged);
  EXPECT_EQ(S(d->txtZeichnenNotengrösse->text()), "7.9");
  // Row 14 is back at 0.75, and the other tabs show their defaults too.
  EXPECT_EQ(S(ZellText(*d, 14)), "0.75");
  EXPECT_FALSE(d->chkSpeichernBakKVL->isChecked());
  EXPECT_EQ(d->cbMidiChannel->currentIndex(), 9);
  EXPECT_EQ(S(d->txtCopyrightBenutzer->text()), "");
  d->cmdOK_Click();
  // No question was asked although both forms had been edited, and kopfhöhe2 keeps 0.75 instead of
  // a derived value.
  EXPECT_EQ(modaleDialoge, 0);
  EXPECT_EQ(d->Opt.kopfhöhe2, 0.75f);
  EXPECT_EQ(OhneZeile(d->Opt), Standard());

  // Zurücksetzen: the options of the first showing, also at the second showing.
  d->Opt = Standard();
  // A second showing with a different Opt, kopfhöhe 2.
  d->Opt.kopfhöhe = 2;
  d->Anzeigen();
  EXPECT_EQ(S(d->txtZeichnenKopfdurchmesser->text()), "2");
  d->txtZeichnenNotengrösse->setText("12");
  d->tbsOptions->setCurrentIndex(2);
  d->chkSpeichernBakMID->click();
  d->cmdZurücksetzen_Click();
  // Zurücksetzen returns to optionenBeimLaden, the options of the first showing: kopfhöhe2 0.5,
  // the backup box on and channel entry 3. All three marks are cleared.
  EXPECT_EQ(OhneZeile(d->Opt), OhneZeile(d->optionenBeimLaden));
  EXPECT_EQ(d->Opt.kopfhöhe2, 0.5f);
  EXPECT_TRUE(d->chkSpeichernBakKVL->isChecked());
  EXPECT_FALSE(d->chkSpeichernBakMID->isChecked());
  EXPECT_EQ(d->cbMidiChannel->currentIndex(), 3);
  EXPECT_FALSE(d->hasChanged || d->zeichnenGeändert || d->zeichnenErwGeändert);
  d->cmdOK_Click();
  EXPECT_EQ(d->Opt.kopfhöhe2, 0.5f);
  // The user name from the first showing survives OK.
  EXPECT_EQ(d->Opt.copyrightBenutzer, "Hans");
}

// ---- the Options command of the main window ----

class OptionenBefehlTest : public OptionenDialogTest {
 protected:
  // The dialog step: ändern, then OK (or Abbrechen).
  void DialogSchritt(std::function<void(frmOptions&)> ändern, bool ok = true) {
    // The queued step may change the dialog, then presses OK or Cancel and returns the result; an
    // empty function skips the change.
    dialoge.push_back([ändern, ok](QDialog& q) {
      auto& d = dynamic_cast<frmOptions&>(q);
      if (ändern) ändern(d);
      if (ok)
        d.cmdOK_Click();
      else
        d.cmdCancel_Click();
      return d.result();
    });
  }
};

TEST_F(OptionenBefehlTest, OhneDokumentGiltEsFürAlle) {
  auto f = Hauptfenster();
  // Cancelled, so the global options stay at the defaults.
  DialogSchritt([](frmOptions& d) { d.txtZeichnenKopfdurchmesser->setText("1"); }, false);
  f->Aktion("mnuExtrasOptionen")->trigger();
  EXPECT_EQ(options::aktuelleOptionen, Standard());

  DialogSchritt([](frmOptions& d) {
    // The dialog is the same one: its first showing is remembered.
    EXPECT_EQ(d.optionenBeimLaden, Standard());
    d.txtZeichnenKopfdurchmesser->setText("1");
  });
  f->Aktion("mnuExtrasOptionen")->trigger();
  // Both triggers showed the dialog, and 1 gives stillänge 7.9 − 1 = 6.9.
  EXPECT_EQ(modaleDialoge, 2);
  EXPECT_FLOAT_EQ(options::aktuelleOptionen.kopfhöhe, 1);
  EXPECT_FLOAT_EQ(options::aktuelleOptionen.stillänge, 6.9f);
  // The main window keeps a single options dialog as its child.
  EXPECT_EQ(f->findChildren<frmOptions*>().size(), 1);
}

TEST_F(OptionenBefehlTest, AktivesDokumentUndDieAnderen) {
  auto f = Hauptfenster();
  // The three files open as slots 1 to 3, in opening order.
  const std::string a = Datei("a.kvl"), b = Datei("b.kvl"), c = Datei("c.kvl");
  f->OpenFile(a);
  f->OpenFile(b);
  f->OpenFile(c);
  ASSERT_EQ(f->mdiArea->subWindowList().size(), 3);
  const int slotA = 1, slotB = 2, slotC = 3;
  // b keeps its options in its file.
  f->tabelle().Dokument(slotB)->optionen.speichern_SaveZeichnenOptionenInKVL = true;
  f->mdiArea->setActiveSubWindow(f->mdiArea->subWindowList()[0]);
  ASSERT_EQ(f->FindActivDocument(), slotA);
  // A copy of the page image, to compare after the change.
  const QImage vorher = f->DokumentFenster(slotA)->picDocument->bild.copy();

  DialogSchritt([](frmOptions& d) { d.txtZeichnenNotengrösse->setText("12"); });
  f->Aktion("mnuExtrasOptionen")->trigger();
  // 12 − 0.9 = 11.1.
  EXPECT_FLOAT_EQ(options::aktuelleOptionen.stillänge, 11.1f);
  EXPECT_EQ(f->tabelle().Dokument(slotA)->optionen, options::aktuelleOptionen);
  // A window whose file holds its options takes the working copy as well; one that does not keeps its own.
  EXPECT_EQ(f->tabelle().Dokument(slotB)->optionen, options::aktuelleOptionen);
  // c keeps its stillänge of 7.
  EXPECT_FLOAT_EQ(f->tabelle().Dokument(slotC)->optionen.stillänge, 7);
  // Applying options to a document whose file does not keep them leaves it clean.
  EXPECT_FALSE(f->tabelle().Dokument(slotA)->status.dirty);
  // The page shows the new measures at once.
  EXPECT_NE(f->DokumentFenster(slotA)->picDocument->bild, vorher);

  // With the options kept in the file a change makes the composition dirty, no change does not.
  DialogSchritt([](frmOptions& d) {
    // Turning on the save-options box changes what A's file holds, so A becomes dirty.
    d.tbsOptions->setCurrentIndex(2);
    d.chkSpeichernZeichnungsOptionen->click();
  });
  f->Aktion("mnuExtrasOptionen")->trigger();
  EXPECT_TRUE(f->tabelle().Dokument(slotA)->status.dirty);
  f->tabelle().Dokument(slotA)->status.dirty = false;
  // An empty step: OK without any change.
  DialogSchritt({});
  f->Aktion("mnuExtrasOptionen")->trigger();
  EXPECT_FALSE(f->tabelle().Dokument(slotA)->status.dirty);
  // Cancel changes nothing.
  const auto vorherA = f->tabelle().Dokument(slotA)->optionen;
  // Cancel after typing 20.
  DialogSchritt([](frmOptions& d) { d.txtZeichnenNotengrösse->setText("20"); }, false);
  f->Aktion("mnuExtrasOptionen")->trigger();
  EXPECT_EQ(f->tabelle().Dokument(slotA)->optionen, vorherA);
  EXPECT_EQ(options::aktuelleOptionen, vorherA);
}

TEST_F(OptionenBefehlTest, OptionenÜberlebenNeustartUndStehenInDerDatei) {
  auto f = Hauptfenster();
  const std::string pfad = Datei("k.kvl");
  f->OpenFile(pfad);
  DialogSchritt([](frmOptions& d) {
    d.txtZeichnenKopfdurchmesser->setText("1,2");
    d.tbsOptions->setCurrentIndex(2);
    d.chkSpeichernZeichnungsOptionen->click();
    d.txtCopyrightBenutzer->setText("Anna Beispiel");
    d.txtMidiBetonung->setText("150");
  });
  f->Aktion("mnuExtrasOptionen")->trigger();
  const Optionen gewählt = options::aktuelleOptionen;
  EXPECT_FLOAT_EQ(gewählt.kopfhöhe, 1.2f);
  // Saving writes the options into k.kvl, because the save-options box was turned on.
  Editor(*f).mnuFileSave_Click();
  f->close();

  // The next start reads the store.
  Optionen neu = Standard();
  // Cleared so that BenutzerNameLesen has to take the user name from the store.
  options::benutzerName.clear();
  options::ReadOptionen(neu);
  options::BenutzerNameLesen(neu);
  EXPECT_FLOAT_EQ(neu.kopfhöhe, 1.2f);
  EXPECT_FLOAT_EQ(neu.midi_dynamikbetont, 150);
  EXPECT_TRUE(neu.speichern_SaveZeichnenOptionenInKVL);
  EXPECT_EQ(neu.copyrightBenutzer, "Anna Beispiel");
  EXPECT_EQ(neu.copyrightText, gewählt.copyrightText);

  // The saved composition carries them too.
  dokument::Dokument gelesen;
  // The reading document gets figure and option defaults before the file is loaded.
  options::FigurStandard(gelesen.optionen);
  options::InitOptionen(gelesen.optionen);
  // Any result except NichtGelesen is accepted.
  ASSERT_NE(files::KompositionLesenAusDatei(gelesen, pfad, false), files::LeseErgebnis::NichtGelesen);
  EXPECT_FLOAT_EQ(gelesen.optionen.kopfhöhe, 1.2f);
  EXPECT_FLOAT_EQ(gelesen.optionen.midi_dynamikbetont, 150);
}

}  // namespace
