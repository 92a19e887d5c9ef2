// Lines and bars in the main window: the line dialog and the property panel check what they
// collect, the picture buttons change the current bar, the range dialogs, and the switch
// between the two property views.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/forms/eigenschaften_panel.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_linie_einfuegen.h"
#include "app/forms/linien_teil.h"
#include "app/forms/noten_toolbar.h"
#include "base/einstellungen.h"
#include "edit/cursor.h"
#include "edit/undo.h"
#include "fenster_umgebung.h"
#include "files/kompositionsdatei.h"
#include "texts/texte.h"

namespace {

using forms::KnopfGruppe;

// Fixture that keeps the main window and its lines part between Öffnen and the test body; every
// test calls Öffnen first except the hundred-line one, which builds its own window, so fenster and
// teil are null until then.
class LinienFensterTest : public testsupport::FensterUmgebung {
 protected:
  // The editor with the lines part, showing three lines of four 4/4 bars, 16 quarters in line 0.
  dokument::Dokument& Öffnen(const std::string& noten = "1") {
    // Written before the window is built, because the window shown on opening is the one for the
    // stored view: "1" shows the picture buttons, "2" the property panel, as the view test shows.
    base::MySaveSetting("Settings", "NotenToolbar", noten);
    const std::string pfad =
        Datei("linien.kvl", 3, 297, 210, 30, [](dokument::Dokument& d) { d.komposition.linien[0].anzNoten = 16; });
    // The lines part is added inside the window's setup call, before any file opens, so TeilVon
    // below finds it.
    fenster = Hauptfenster(app::kEditor, {1000, 700},
                           [](forms::frmMain& f) { f.TeilHinzufügen(std::make_unique<forms::LinienTeil>()); });
    teil = fenster->TeilVon<forms::LinienTeil>();
    fenster->OpenFile(pfad);
    // The reference points into the window's document table, so it is valid only while fenster
    // lives and the document stays open.
    return *fenster->tabelle().Dokument(fenster->FindActivDocument());
  }

  // A left click on a picture button, as the mouse gives it.
  static void Klick(forms::BildKnopf& k, QPoint los = {5, 5}) {
    // The press always lands at (5, 5) inside the button and only the release point varies, so a
    // release outside makes a press without a click. The global positions come from mapToGlobal so
    // both points agree with the local ones.
    QMouseEvent drücken(QEvent::MouseButtonPress, QPointF(5, 5), k.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&k, &drücken);
    QMouseEvent lassen(QEvent::MouseButtonRelease, QPointF(los), k.mapToGlobal(QPointF(los)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&k, &lassen);
  }
  // Dereferences the toolbar's button in the bar group, so an index without a button in that group
  // is undefined.
  forms::BildKnopf& Takt(int i) { return *teil->toolbar().Knopf(KnopfGruppe::Takt, i); }

  std::unique_ptr<forms::frmMain> fenster;
  // Points into the window that fenster owns; it must not be used after fenster is reset.
  forms::LinienTeil* teil = nullptr;
};

TEST_F(LinienFensterTest, DerLiniendialogPrüftInSeinerReihenfolgeUndÄndertDieLinie) {
  dokument::Dokument& d = Öffnen();
  const model::Komposition start = d.komposition;
  // The queued answer runs inside the modal dialog that the menu action opens, and returns the
  // dialog's result as its exec value.
  dialoge.push_back([this](QDialog& dlg) {
    auto& l = dynamic_cast<forms::frmLinieEinfügen&>(dlg);
    EXPECT_FALSE(l.einfügen);
    EXPECT_EQ(l.windowTitle(), "Linie ändern");
    EXPECT_EQ(l.txtAnzahlTakte->text(), "4");  // filled from the current line
    EXPECT_FALSE(l.cbMidiInstrument->isEditable());
    // A bad bar count and a bad tempo: only the bar count is reported.
    l.txtAnzahlTakte->setText("51");
    l.txtTempo->setText("300");
    // The first check to fail wins: 51 is over the bar limit, so the tempo of 300 is never
    // reported and there is only one message.
    l.cmdOK_Click();
    EXPECT_FALSE(l.okWasPressed);
    EXPECT_EQ(person.MeldungsTexte(),
              std::vector<std::string>{"Wert ist zu gross. Es sind nur Werte von 1 bis 50 zugelassen."});
    l.txtAnzahlTakte->setText("6");
    l.txtTempo->setText("96");
    l.txtZeilenAbstand->setText("0");  // a spacing of 0 passes
    l.txtRandAbstand->setText("0");    // a margin of 0 does not
    l.cmdOK_Click();
    EXPECT_FALSE(l.okWasPressed);
    // The second message comes from the margin of 0 alone, because the spacing of 0 passed.
    EXPECT_EQ(person.meldungen.size(), 2u);
    l.txtRandAbstand->setText("15");
    l.txtZeilenAbstand->setText("30");
    l.cmdOK_Click();
    EXPECT_TRUE(l.okWasPressed);
    return l.result();
  });
  fenster->Aktion("mnuEditLinie")->trigger();
  EXPECT_EQ(modaleDialoge, 1);
  EXPECT_EQ(d.komposition.linien[0].anzTakte, 6);
  EXPECT_EQ(d.komposition.linien[0].tempo, 96);
  EXPECT_EQ(d.komposition.linien[0].randAbstand, 15);
  EXPECT_TRUE(d.status.dirty);
  // The panel shows the changed line.
  EXPECT_EQ(teil->panel().txtAnzahlTakte->text(), "6");
  edit::Undo(d);
  EXPECT_EQ(d.komposition.linien[0], start.linien[0]);
}

TEST_F(LinienFensterTest, EinfügenAusDemMenüBehältDieLetztenWerteDesDialogs) {
  dokument::Dokument& d = Öffnen();
  // The second round leaves the bar field untouched, so the "5" it finds must come from the first
  // round's dialog.
  for (const char* takte : {"5", ""}) {
    dialoge.push_back([takte](QDialog& dlg) {
      auto& l = dynamic_cast<forms::frmLinieEinfügen&>(dlg);
      EXPECT_EQ(l.windowTitle(), "Linie einfügen");
      if (*takte)
        l.txtAnzahlTakte->setText(QString::fromLatin1(takte));
      else
        EXPECT_EQ(l.txtAnzahlTakte->text(), "5");  // the values of its last use
      l.cmdOK_Click();
      return l.result();
    });
    fenster->Aktion("mnuEinfügenLinie")->trigger();
  }
  ASSERT_EQ(d.komposition.anzLinien, 5);
  EXPECT_EQ(d.komposition.linien[1].anzTakte, 5);
  EXPECT_EQ(d.komposition.linien[1].anzNoten, 0);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Linie einfügen");
}

TEST_F(LinienFensterTest, DasPanelPrüftSeineFelderVorDemÜbernehmen) {
  dokument::Dokument& d = Öffnen("2");
  forms::EigenschaftenPanel& p = teil->panel();
  EXPECT_TRUE(teil->Picture1()->isVisibleTo(fenster.get()));
  EXPECT_FALSE(p.cbMidiInstrument->isEditable());
  const model::Komposition start = d.komposition;
  struct Fall {
    QLineEdit* feld;
    const char* text;
    std::string meldung;
  };
  for (const Fall& f : {Fall{p.txtAnzahlTakte, "60", "Wert ist zu gross. Es sind nur Werte von 1 bis 50 zugelassen."},
                        Fall{p.txtTempo, "abc", "Zeichenkette enthält ungültige Zeichen."},
                        Fall{p.txtZähler, "", "Leereingabe nicht zulässig."}}) {
    // Each case refreshes the panel first, so the bad text from the case before is gone and only
    // one field is wrong at a time.
    teil->Auffrischen();
    f.feld->setText(QString::fromLatin1(f.text));
    person.meldungen.clear();
    p.cmdLinieÜbernehmen->click();
    EXPECT_EQ(d.komposition, start) << f.text;
    ASSERT_EQ(person.meldungen.size(), 1u) << f.text;
    EXPECT_EQ(person.meldungen[0].text, f.meldung);
  }
  teil->Auffrischen();
  p.txtZeilenAbstand->setText("45");
  p.cmdLinieÜbernehmen->click();
  EXPECT_EQ(d.komposition.linien[0].posY, 45);
  EXPECT_EQ(d.komposition.linien[1].posY, start.linien[1].posY + 15);

  // The bar tab: an own tempo outside 20..240 is refused, a good one is stored.
  p.tbsEigenschaften->setCurrentIndex(forms::EigenschaftenPanel::kTakt);
  p.chkAnderesTempoAlsLinie->setChecked(true);
  // 10 lies under the lower bound of 20, so one message and the bar keeps no own tempo.
  p.txtTaktTempo->setText("10");
  person.meldungen.clear();
  p.cmdTaktÜbernehmen->click();
  EXPECT_EQ(person.meldungen.size(), 1u);
  EXPECT_FALSE(d.komposition.linien[0].takte[0].tempoBool);
  p.txtTaktTempo->setText("80");
  p.chkTaktScondo->setChecked(true);
  p.cmdTaktÜbernehmen->click();
  EXPECT_TRUE(d.komposition.linien[0].takte[0].tempoBool);
  EXPECT_EQ(d.komposition.linien[0].takte[0].tempo, 80);
  // Scondo gives the bar ending value 2, the same value the Scondo picture button sets.
  EXPECT_EQ(d.komposition.linien[0].takte[0].ausgang, 2);

  // Deleting every line leaves the line tab with "Einfügen" alone.
  p.tbsEigenschaften->setCurrentIndex(forms::EigenschaftenPanel::kLinie);
  // Three clicks delete the three lines, since the cursor stays on a line while any remain.
  for (int i = 0; i < 3; ++i) p.cmdLinieLöschen->click();
  EXPECT_EQ(d.komposition.anzLinien, 0);
  EXPECT_TRUE(fenster->lblStatus->text().isEmpty());
  EXPECT_FALSE(p.cmdLinieLöschen->isEnabled());
  EXPECT_FALSE(p.cmdLinieÜbernehmen->isEnabled());
  EXPECT_TRUE(p.cmdLinieEinfügen->isEnabled());
}

TEST_F(LinienFensterTest, ÜbernehmenBehältDasInstrumentDerLinie) {
  dokument::Dokument& d = Öffnen("2");
  forms::EigenschaftenPanel& p = teil->panel();
  ASSERT_GE(p.cbMidiInstrument->count(), 2);
  // Set on the model directly; only the cursor move that follows makes the panel read it into the
  // combo box.
  d.komposition.linien[1].instrument = 1;
  edit::CursorDown(d);
  EXPECT_EQ(p.cbMidiInstrument->currentIndex(), 1);
  p.txtTempo->setText("100");
  p.cmdLinieÜbernehmen->click();
  EXPECT_EQ(d.komposition.linien[1].tempo, 100);
  EXPECT_EQ(d.komposition.linien[1].instrument, 1);
  edit::CursorUp(d);
  EXPECT_EQ(p.cbMidiInstrument->currentIndex(), 0);
}

TEST_F(LinienFensterTest, DieTaktknöpfeÄndernDenAktuellenTaktUndZeigenIhn) {
  dokument::Dokument& d = Öffnen();
  EXPECT_TRUE(teil->picToolbarNoteDock()->isVisibleTo(fenster.get()));
  edit::CursorRight(d);  // bar 0
  const auto& takt = d.komposition.linien[0].takte[0];
  // A release outside the button does nothing.
  Klick(Takt(9), {-20, -20});
  EXPECT_EQ(takt.ausgang, 0);
  EXPECT_FALSE(Takt(9).gedrückt());
  EXPECT_FALSE(Takt(9).siehtGedrücktAus());

  Klick(Takt(9));
  EXPECT_EQ(takt.ausgang, 1);
  EXPECT_TRUE(Takt(9).gedrückt());
  // Buttons 9 and 10 exclude each other: pressing one unpresses the other, and clicking a pressed
  // one clears the ending to 0.
  Klick(Takt(10));  // Scondo replaces Primo
  EXPECT_EQ(takt.ausgang, 2);
  EXPECT_FALSE(Takt(9).gedrückt());
  EXPECT_TRUE(Takt(10).gedrückt());
  Klick(Takt(10));  // and goes
  EXPECT_EQ(takt.ausgang, 0);
  EXPECT_FALSE(Takt(10).gedrückt());

  // A new composition shows its time signature in the first bar: the click takes it away.
  EXPECT_TRUE(Takt(0).gedrückt());
  Klick(Takt(4));
  Klick(Takt(8));
  Klick(Takt(0));
  EXPECT_EQ(takt.beginn, 1);
  EXPECT_EQ(takt.ende, 2);
  EXPECT_FALSE(takt.taAnzeigen);
  EXPECT_FALSE(Takt(0).gedrückt());
  EXPECT_TRUE(Takt(4).gedrückt());
  EXPECT_FALSE(Takt(3).gedrückt());
  EXPECT_TRUE(Takt(8).gedrückt());
  // Six steps: the three ending clicks on 9, 10, 10 and the clicks on 4, 8 and 0; the release
  // outside counted none.
  EXPECT_EQ(d.undo.UndoAnzahl, 6);

  // Another bar shows its own state.
  for (int i = 0; i < 4; ++i) edit::CursorRight(d);
  EXPECT_TRUE(Takt(3).gedrückt());
  EXPECT_TRUE(Takt(6).gedrückt());
  Klick(Takt(0));
  // Bar 1 showed no time signature, so button 0 turns the display on there, the opposite of its
  // effect on bar 0.
  EXPECT_TRUE(d.komposition.linien[0].takte[1].taAnzeigen);
}

TEST_F(LinienFensterTest, DieNotenknöpfeRufenDieNotenbefehleAuf) {
  dokument::Dokument& d = Öffnen();
  forms::NotenToolbar& t = teil->toolbar();
  edit::CursorHome(d, 0);
  // Selects notes 0 to 2; note 1 is set to 16 first so the button must overwrite a differing
  // value, while note 3 outside the selection keeps its 4.
  for (int i = 0; i < 3; ++i) edit::CursorShiftRight(d);
  d.komposition.noten[0][1].nenner = 16;
  Klick(*t.Knopf(KnopfGruppe::GrosseNote, 8));  // "Achtel"
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.komposition.noten[0][i].nenner, 8) << i;
  EXPECT_EQ(d.komposition.noten[0][3].nenner, 4);
  EXPECT_TRUE(t.Gedrückt(KnopfGruppe::GrosseNote, 8));
  EXPECT_FALSE(t.Gedrückt(KnopfGruppe::GrosseNote, 7));

  // "5-er Ruf" gives the notes a Ruf; clicked again while pressed it takes it away.
  Klick(*t.Knopf(KnopfGruppe::GrosseNote, 22));
  EXPECT_EQ(d.komposition.noten[0][0].rollen, 4);
  Klick(*t.Knopf(KnopfGruppe::GrosseNote, 22));
  EXPECT_EQ(d.komposition.noten[0][0].rollen, 0);
  EXPECT_FALSE(t.Gedrückt(KnopfGruppe::GrosseNote, 22));

  // Without a document window a click changes only the look.
  fenster->mdiArea->closeAllSubWindows();
  ASSERT_EQ(fenster->FindActivDocument(), 0);
  Klick(Takt(9));
  EXPECT_TRUE(Takt(9).gedrückt());
  Klick(Takt(2));
  EXPECT_FALSE(Takt(2).gedrückt());
  EXPECT_EQ(modaleDialoge, 0);
}

TEST_F(LinienFensterTest, DerTempodialogÜberEinerAuswahlMitVerschiedenenTemposIstLeer) {
  dokument::Dokument& d = Öffnen();
  auto& takte = d.komposition.linien[0].takte;
  takte[1].tempoBool = true, takte[1].tempo = 100;
  takte[2].tempoBool = true, takte[2].tempo = 120;
  edit::CursorHome(d, 0);
  for (int i = 0; i < 4; ++i) edit::CursorRight(d);
  // From the start of bar 1, eight steps select its four notes and bar 2's four.
  for (int i = 0; i < 8; ++i) edit::CursorShiftRight(d);  // bars 1 and 2
  dialoge.push_back([](QDialog& dlg) {
    auto& t = dynamic_cast<forms::frmTempoÄndern&>(dlg);
    EXPECT_EQ(t.windowTitle(), "Tempo ändern");
    EXPECT_TRUE(t.txtSchlägeProMinute->text().isEmpty());
    EXPECT_EQ(t.cbNotenwert->count(), 6);
    // The two bars disagree on the tempo, so the dialog shows no value and no note value chosen.
    EXPECT_EQ(t.cbNotenwert->currentIndex(), -1);
    t.txtSchlägeProMinute->setText("19");
    t.cmdOK_Click();
    // 19 lies below the lower bound of 20, so the dialog stays open for the second try.
    EXPECT_FALSE(t.okWasPressed);
    t.txtSchlägeProMinute->setText("90");
    t.cmdOK_Click();
    return t.result();
  });
  Klick(Takt(2));
  EXPECT_EQ(modaleDialoge, 1);
  EXPECT_EQ(takte[1].tempo, 90);
  EXPECT_EQ(takte[2].tempo, 90);
  EXPECT_FALSE(takte[3].tempoBool);
  EXPECT_TRUE(Takt(2).gedrückt());

  // The line's own time signature clears the bars' own one; cancelling changes nothing.
  takte[1].taBool = true, takte[1].zaehler = 3;
  dialoge.push_back([](QDialog& dlg) {
    auto& t = dynamic_cast<forms::frmTaktartÄndern&>(dlg);
    EXPECT_EQ(t.txtZähler->text(), "3");
    t.txtZähler->setText("4");
    t.txtNenner->setText("4");
    t.cmdOK_Click();
    return t.result();
  });
  Klick(Takt(1));
  // 4/4 equals the line's own signature, so the bar drops its own one instead of storing a copy.
  EXPECT_FALSE(takte[1].taBool);
  EXPECT_FALSE(Takt(1).gedrückt());
  const int schritte = d.undo.UndoAnzahl;
  // No answer is queued for this dialog, so the undo count must stay at schritte.
  Klick(Takt(11));  // cancelled: no scripted step
  EXPECT_EQ(d.undo.UndoAnzahl, schritte);
}

TEST_F(LinienFensterTest, DieAnsichtenSchliessenEinanderAusUndWerdenGemerkt) {
  Öffnen("1");
  QAction* bilder = fenster->Aktion("mnuViewToolbarNoten1");
  QAction* listen = fenster->Aktion("mnuViewToolbarNoten2");
  listen->trigger();
  EXPECT_TRUE(listen->isChecked());
  EXPECT_FALSE(bilder->isChecked());
  EXPECT_TRUE(teil->Picture1()->isVisibleTo(fenster.get()));
  EXPECT_FALSE(teil->picToolbarNoteDock()->isVisibleTo(fenster.get()));
  EXPECT_EQ(base::MyGetSetting("Settings", "NotenToolbar", ""), "2");
  // Triggering the view that is already ticked hides both views and stores "0".
  listen->trigger();  // the ticked one again: neither view
  EXPECT_FALSE(listen->isChecked());
  EXPECT_FALSE(teil->Picture1()->isVisibleTo(fenster.get()));
  EXPECT_EQ(base::MyGetSetting("Settings", "NotenToolbar", ""), "0");
}

TEST_F(LinienFensterTest, NachDemSprachwechselSprechenPanelUndKnöpfeFranzösisch) {
  Öffnen("2");
  fenster->mnuExtrasSprache_Click(texts::Französisch);
  EXPECT_EQ(teil->panel().tbsEigenschaften->tabText(0), "Ligne");
  EXPECT_EQ(teil->panel().cmdLinieEinfügen->text(), "Insérer");
  EXPECT_EQ(teil->toolbar().Knopf(KnopfGruppe::GrosseNote, 0)->toolTip(), "Coup");
}

TEST_F(LinienFensterTest, DieKnöpfeBrechenInMehrZeilenUmWennDieLeisteSchmalerWird) {
  Öffnen("1");
  forms::NotenToolbar& t = teil->toolbar();
  EXPECT_EQ(t.Knopf(KnopfGruppe::GrosseNote, 0)->toolTip(), "Schlag");
  EXPECT_EQ(t.Knopf(KnopfGruppe::KleineNote, 0)->toolTip(), "kleine Note auf vorangehender Linie");
  EXPECT_EQ(t.Knopf(KnopfGruppe::Takt, 11)->toolTip(), "Taktbreite ändern");
  const int breit = t.HöheFür(3000);
  // The width is reduced by 400 units at 1440 per inch of the bar's horizontal dpi, so the
  // narrower bar needs at least the height of the wide one.
  const int schmaler = t.HöheFür(3000 - 400 * t.logicalDpiX() / 1440);
  const int schmal = t.HöheFür(400);
  EXPECT_LT(breit, schmal);
  EXPECT_LE(breit, schmaler);
  // After a resize the bar sets its own height to the one HöheFür gives for that width.
  t.resize(400, t.height());
  EXPECT_EQ(t.height(), schmal);
  // Every button lies inside the bar.
  for (int i = 0; i < forms::NotenToolbar::kAnzahl[0]; ++i) {
    const QRect r = t.Knopf(KnopfGruppe::GrosseNote, i)->geometry();
    EXPECT_LE(r.bottom(), t.height()) << i;
  }
}

TEST_F(LinienFensterTest, WasDerNutzerMitLinienUndTaktenMachtStehtInDerGespeichertenDatei) {
  dokument::Dokument& d = Öffnen("2");
  forms::EigenschaftenPanel& p = teil->panel();
  // A new line after line 0 with six bars, then its spacing and its first bars.
  p.txtAnzahlTakte->setText("6");
  p.txtZeilenAbstand->setText("35");
  p.txtNummer->setText("2a");
  p.optOrtNummer[1]->setChecked(true);
  p.cmdLinieEinfügen->click();
  ASSERT_EQ(d.komposition.anzLinien, 4);
  ASSERT_EQ(d.Cursor.linie, 0);
  edit::CursorDown(d);
  ASSERT_EQ(d.Cursor.linie, 1);
  p.txtZeilenAbstand->setText("40");
  p.cmdLinieÜbernehmen->click();
  // Each click acts on the bar under the cursor, which is bar 0 of the new line after the move
  // down.
  Klick(Takt(4));  // repeat at the start of bar 0
  Klick(Takt(7));  // and at its end
  Klick(Takt(9));  // first ending
  dialoge.push_back([](QDialog& dlg) {
    auto& t = dynamic_cast<forms::frmTaktartÄndern&>(dlg);
    t.txtZähler->setText("3");
    t.txtNenner->setText("8");
    t.cmdOK_Click();
    return t.result();
  });
  Klick(Takt(1));
  // A line deleted and the deletion taken back.
  edit::CursorDown(d);
  p.cmdLinieLöschen->click();
  ASSERT_EQ(d.komposition.anzLinien, 3);
  fenster->Aktion("mnuEditUndo")->trigger();
  ASSERT_EQ(d.komposition.anzLinien, 4);

  const std::string pfad = (ordner / "gespeichert.kvl").string();
  ASSERT_TRUE(files::SaveFileAs(d, pfad));
  dokument::Dokument gelesen;
  // The file is read into a fresh document, so every value below comes from the file and not from
  // the editor.
  ASSERT_EQ(files::KompositionLesenAusDatei(gelesen, pfad, false), files::LeseErgebnis::Gelesen);
  const auto& k = gelesen.komposition;
  ASSERT_EQ(k.anzLinien, 4);
  const model::Linie& l = k.linien[1];
  EXPECT_EQ(l.anzTakte, 6);
  EXPECT_EQ(l.posY, k.linien[0].posY + 40);
  EXPECT_EQ(k.linien[2].posY, l.posY + 30);  // the later lines moved with it
  EXPECT_EQ(l.nummer, "2a");
  EXPECT_EQ(l.nummerY, l.posY - 4);
  EXPECT_EQ(l.anzNoten, 0);
  EXPECT_EQ(l.takte[0].beginn, 1);
  EXPECT_EQ(l.takte[0].ende, 1);
  EXPECT_EQ(l.takte[0].ausgang, 1);
  EXPECT_TRUE(l.takte[0].taBool);
  EXPECT_EQ(l.takte[0].zaehler, 3);
  EXPECT_EQ(l.takte[0].nenner, 8);
  EXPECT_EQ(k.linien[0].anzNoten, 16);
}

TEST_F(LinienFensterTest, EineDateiMitHundertLinienÖffnetSichUndNimmtKeineWeitereAuf) {
  // The file starts with one line and the loop adds lines up to kMaxLinienEdit, which the check
  // below expects to be 100.
  const std::string pfad = Datei("hundert.kvl", 1, 297, 210, 20, [](dokument::Dokument& d) {
    d.Cursor.linie = 0;
    for (int i = 1; i < edit::kMaxLinienEdit; ++i) edit::LinieHinzufügen(d, edit::LinienWerte{});
  });
  fenster = Hauptfenster(app::kEditor, {1000, 700},
                         [](forms::frmMain& f) { f.TeilHinzufügen(std::make_unique<forms::LinienTeil>()); });
  fenster->OpenFile(pfad);
  ASSERT_NE(fenster->FindActivDocument(), 0);
  dokument::Dokument& d = *fenster->tabelle().Dokument(fenster->FindActivDocument());
  EXPECT_EQ(d.komposition.anzLinien, 100);
  fenster->TeilVon<forms::LinienTeil>()->panel().cmdLinieEinfügen->click();
  // At the limit the insertion is refused with a single message and the count stays at 100.
  EXPECT_EQ(d.komposition.anzLinien, 100);
  EXPECT_EQ(person.meldungen.size(), 1u);
}

}  // namespace
