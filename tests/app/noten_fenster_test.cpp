// The note dialogs and the note tab on Qt's offscreen platform: the Ruf, side and division
// dialogs with their lists and results, hairpins and triplets from the main window's menus as
// the saved file and the exported MIDI file hold them, and the note tab's two-way link.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/forms/eigenschaften_panel.h"
#include "app/forms/frm_ruf_waehlen.h"
#include "app/forms/frm_seite_aendern.h"
#include "app/forms/frm_teilung.h"
#include "app/forms/linien_teil.h"
#include "app/forms/noten_tab_seite.h"
#include "app/forms/noten_teil.h"
#include "app/forms/noten_toolbar.h"
#include "edit/cursor.h"
#include "edit/undo.h"
#include "fenster_umgebung.h"
#include "midi/midi_export.h"
#include "midi/smf_parser.h"
#include "render/aufzeichnung.h"

namespace {

using model::Note;

// Fixture for the note dialogs and the note tab. It opens a generated composition in an editor
// main window with the note part added, queues dialog steps, and can save a composition and read
// it back.
class NotenFensterTest : public testsupport::FensterUmgebung {
 protected:
  // A main window with the note commands showing a composition whose first line holds these
  // note values; its document.
  dokument::Dokument& Öffnen(const std::vector<int>& werte) {
    pfad = Datei("noten.kvl", 1, 297, 210, 40, [&](dokument::Dokument& d) {
      d.komposition.linien[0].anzNoten = static_cast<int16_t>(werte.size());
      for (size_t i = 0; i < werte.size(); ++i) d.komposition.noten[0][i].nenner = static_cast<int16_t>(werte[i]);
    });
    // The note part is added while the window is built; its pointer is kept in teil for the tab
    // tests.
    fenster = Hauptfenster(app::kEditor, {1000, 700}, [this](forms::frmMain& f) {
      teil = &f.TeilHinzufügen(std::make_unique<forms::NotenTeil>());
    });
    fenster->OpenFile(pfad);
    // Returns the active document after OpenFile, as the window's table holds it.
    return *fenster->tabelle().Dokument(fenster->FindActivDocument());
  }
  // The notes von..bis-1 of line 0 selected.
  static void Wählen(dokument::Dokument& d, int von, int bis) {
    // Plain right moves put the cursor on note von, then shift-right moves extend the selection by
    // bis − von notes; von must not exceed bis.
    edit::CursorHome(d, 0);
    for (int i = 0; i < von; ++i) edit::CursorRight(d);
    for (int i = von; i < bis; ++i) edit::CursorShiftRight(d);
  }
  // The next modal dialog as class D: `schritt` fills it, then OK.
  template <typename D>
  void MitOK(std::function<void(D&)> schritt) {
    // Each step goes onto the fixture's dialoge queue. The dynamic_cast of a reference throws
    // std::bad_cast if the next modal dialog is of another class, which fails the test.
    dialoge.push_back([schritt](QDialog& dialog) {
      auto& d = dynamic_cast<D&>(dialog);
      schritt(d);
      // cmdOK_Click runs the dialog's own check, so the returned result tells whether OK was
      // accepted.
      d.cmdOK_Click();
      return d.result();
    });
  }
  // The composition as saved and read back.
  model::Komposition Gespeichert(dokument::Dokument& d) {
    const std::string neu = (ordner / "gespeichert.kvl").string();
    // Saves under a new name in the test folder and reads the file into a separate document that
    // has the current global options. The checks therefore see only what the file format keeps.
    EXPECT_TRUE(files::SaveFileAs(d, neu));
    dokument::Dokument gelesen;
    gelesen.optionen = options::aktuelleOptionen;
    EXPECT_EQ(files::KompositionLesenAusDatei(gelesen, neu, false), files::LeseErgebnis::Gelesen);
    return gelesen.komposition;
  }

  std::unique_ptr<forms::frmMain> fenster;
  // Owned by the window and valid while fenster lives.
  forms::NotenTeil* teil = nullptr;
  std::string pfad;
};

TEST_F(NotenFensterTest, RufDialogListeUndVorauswahl) {
  forms::frmRufWählen dialog;
  dialog.Form_Load();
  ASSERT_EQ(dialog.cbAnzahlSchläge->count(), forms::kRufEinträge);
  EXPECT_EQ(dialog.cbAnzahlSchläge->itemText(0), "ohne Ruf/Vorschläge");
  EXPECT_EQ(dialog.cbAnzahlSchläge->itemText(1), "5er Ruf");
  EXPECT_EQ(dialog.cbAnzahlSchläge->itemText(7), "17er Ruf");
  EXPECT_EQ(dialog.cbAnzahlSchläge->itemText(8), "19er-Ruf");
  EXPECT_EQ(dialog.cbAnzahlSchläge->itemText(15), "33er-Ruf");
  EXPECT_EQ(dialog.windowTitle(), "Anzahl Schläge ändern");
  // Entry i is a Ruf of 2i + 3 strokes, 2i + 2 small notes; other counts select nothing.
  const std::pair<int, int> vorauswahl[] = {{0, 0},  {4, 1},  {6, 2},   {16, 7},  {18, 8}, {32, 15},
                                            {2, -1}, {5, -1}, {33, -1}, {34, -1}, {-4, -1}};
  // Each pair is a rollen value and the entry it should preselect. rollen 2i + 2 selects entry i
  // (4 → 1, 32 → 15), and 0 selects entry 0. Odd or out-of-range values (5, 33, 34, −4) leave no
  // selection (−1), and so does 2, because entry 0 stands for no Ruf.
  for (const auto& [rollen, eintrag] : vorauswahl) {
    forms::frmRufWählen d;
    d.rollen = static_cast<int16_t>(rollen);
    // kleineNote is set only for rollen 6, so the check shows the box follows the field rather
    // than staying fixed.
    d.kleineNote = rollen == 6;
    d.Form_Load();
    EXPECT_EQ(d.cbAnzahlSchläge->currentIndex(), eintrag) << rollen;
    EXPECT_EQ(d.chkKleineNote->isChecked(), rollen == 6);
  }
}

TEST_F(NotenFensterTest, RufDialogOhneEintragPiepst) {
  forms::frmRufWählen dialog;
  // rollen 5 matches no entry, so the list opens with nothing selected.
  dialog.rollen = 5;
  dialog.Form_Load();
  dialog.show();
  // OK without a selection beeps once and leaves the dialog open with okWasPressed false.
  dialog.cmdOK->click();
  EXPECT_EQ(person.pieps, 1);
  EXPECT_FALSE(dialog.okWasPressed);
  EXPECT_TRUE(dialog.isVisible());
  // Escape does nothing in this dialog.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
  EXPECT_TRUE(dialog.isVisible());
  // Choosing any valid entry lets OK accept and hide the dialog.
  dialog.cbAnzahlSchläge->setCurrentIndex(3);
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.okWasPressed);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NotenFensterTest, RufDialogSetztDenRuf) {
  dokument::Dokument& d = Öffnen({4, 4});
  // rollen 6 preselects entry 2. vorschlaege 2 is set to show that setting a Ruf clears it.
  d.komposition.noten[0][0].rollen = 6;
  d.komposition.noten[0][0].vorschlaege = 2;
  MitOK<forms::frmRufWählen>([](forms::frmRufWählen& r) {
    EXPECT_EQ(r.cbAnzahlSchläge->currentIndex(), 2);
    EXPECT_FALSE(r.chkKleineNote->isChecked());
    r.cbAnzahlSchläge->setCurrentIndex(9);  // 21er-Ruf
    r.chkKleineNote->setChecked(true);
  });
  EXPECT_TRUE(forms::ShowFrmRufWählen(fenster.get(), d));
  const Note& n = d.komposition.noten[0][0];
  // Entry 9 gives 2 × 9 + 2 = 20, the checked box gives nenner_klein 4, and vorschlaege drops to
  // 0. The edit is one undo step, labelled as a note change.
  EXPECT_EQ(n.rollen, 20);
  EXPECT_EQ(n.nenner_klein, 4);
  EXPECT_EQ(n.vorschlaege, 0);
  EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: Note(n) ändern");

  MitOK<forms::frmRufWählen>([](forms::frmRufWählen& r) {
    // The reopened dialog reads the note back: entry 9, with the box checked because nenner_klein
    // is set.
    EXPECT_EQ(r.cbAnzahlSchläge->currentIndex(), 9);
    EXPECT_TRUE(r.chkKleineNote->isChecked());
    r.cbAnzahlSchläge->setCurrentIndex(0);
  });
  EXPECT_TRUE(forms::ShowFrmRufWählen(fenster.get(), d));
  // Entry 0 clears both rollen and nenner_klein.
  EXPECT_EQ(n.rollen, 0);
  EXPECT_EQ(n.nenner_klein, 0);

  // Cancelled: nothing changes.
  const int schritte = d.undo.UndoAnzahl;
  // No step is queued for this call; it returns false and adds no undo step.
  EXPECT_FALSE(forms::ShowFrmRufWählen(fenster.get(), d));
  EXPECT_EQ(d.undo.UndoAnzahl, schritte);
}

class SeitenDialogTest : public NotenFensterTest {
 protected:
  // Every case uses instrument 3 with five pitch texts; Tonhöhen then sets how many of them the
  // instrument has.
  void SetUp() override {
    options::Instrument& i = dialog.optionen.instrumente[3];
    i.textprotonhöhe = {"oben2", "rechts", "mitte", "links", "unten2"};
    dialog.instrument = 3;
  }
  void Tonhöhen(int anzahl) { dialog.optionen.instrumente[3].anzahltonhöhen = static_cast<int16_t>(anzahl); }
  static std::vector<std::string> Einträge(const QComboBox* liste) {
    std::vector<std::string> e;
    for (int i = 0; i < liste->count(); ++i) e.push_back(liste->itemText(i).toStdString());
    return e;
  }
  // In these tests, redrawing the sample is what carries a list choice into seite and seite1, as
  // the checks after each Wahl show.
  void Wahl(QComboBox* liste, int index) {
    liste->setCurrentIndex(index);
    dialog.ZeichneBeispiel();
  }
  forms::frmSeiteÄndern dialog;
};

TEST_F(SeitenDialogTest, ZweiTonhöhen) {
  Tonhöhen(2);
  dialog.seite = 1;
  dialog.seite_klein = 2;
  dialog.nenner_klein = 8;
  dialog.kopf_art = 3;
  dialog.Form_Activate();
  EXPECT_EQ(dialog.windowTitle(), "Seite ändern");
  // With two pitches the first list offers texts 1 and 3 of the five plus both together, and the
  // second list with its label stays hidden.
  EXPECT_EQ(Einträge(dialog.cbSeite1), (std::vector<std::string>{"rechts", "links", "rechts/links"}));
  EXPECT_EQ(dialog.cbSeite1->currentIndex(), 1);
  EXPECT_TRUE(dialog.cbSeite2->isHidden());
  EXPECT_TRUE(dialog.cbSeiteKleineNote->isHidden());
  EXPECT_FALSE(dialog.lblSeite->isHidden());
  EXPECT_TRUE(dialog.lblSeite1->isHidden());
  // There are ten head kinds, and kopf_art 3 preselects entry 3.
  ASSERT_EQ(dialog.cbKopfart->count(), 10);
  EXPECT_EQ(dialog.cbKopfart->itemText(0), "Normal");
  EXPECT_EQ(dialog.cbKopfart->itemText(9), "Viereck 45° (voll)");
  EXPECT_EQ(dialog.cbKopfart->currentIndex(), 3);
  // Without its list the small note's side is automatic.
  EXPECT_EQ(dialog.seite_klein, 0);

  Wahl(dialog.cbSeite1, 2);
  EXPECT_EQ(dialog.seite, 0);
  EXPECT_EQ(dialog.seite1, 0);
  dialog.cbKopfart->setCurrentIndex(7);
  dialog.cbKopfart_Click();
  EXPECT_EQ(dialog.kopf_art, 7);
  // The sample note takes the chosen head kind and keeps the small note's nenner 8.
  EXPECT_EQ(dialog.Beispiel().kopf_art, 7);
  EXPECT_EQ(dialog.Beispiel().nenner_klein, 8);
}

TEST_F(SeitenDialogTest, VierTonhöhen) {
  Tonhöhen(4);
  dialog.seite = -1;
  dialog.seite1 = 2;
  dialog.Form_Activate();
  const std::vector<std::string> seiten = {"oben2", "rechts", "links", "unten2"};
  // With four pitches the middle text "mitte" is left out of both lists, and the second list
  // starts with "ohne".
  EXPECT_EQ(Einträge(dialog.cbSeite1), seiten);
  EXPECT_EQ(Einträge(dialog.cbSeite2), (std::vector<std::string>{"ohne", "oben2", "rechts", "links", "unten2"}));
  // seite −1 with seite1 2 shows as "rechts" in the first list and "unten2" in the second.
  EXPECT_EQ(dialog.cbSeite1->currentIndex(), 1);
  EXPECT_EQ(dialog.cbSeite2->currentIndex(), 4);
  EXPECT_FALSE(dialog.cbSeite2->isHidden());
  EXPECT_FALSE(dialog.lblSeite1->isHidden());
  EXPECT_TRUE(dialog.lblSeite->isHidden());
  // No small note: no list for its side.
  EXPECT_TRUE(dialog.cbSeiteKleineNote->isHidden());
  EXPECT_EQ(dialog.cbSeiteKleineNote->count(), 0);

  // Side 2 above side -1: exchanged, seite holds the smaller value.
  Wahl(dialog.cbSeite1, 3);
  Wahl(dialog.cbSeite2, 2);
  EXPECT_EQ(dialog.seite, -1);
  EXPECT_EQ(dialog.seite1, 2);
  // "ohne": no second pitch, no exchange; the first list still shows side 2.
  Wahl(dialog.cbSeite2, 0);
  EXPECT_EQ(dialog.seite, 2);
  EXPECT_EQ(dialog.seite1, 0);
  Wahl(dialog.cbSeite1, 0);
  EXPECT_EQ(dialog.seite, -2);

  forms::frmSeiteÄndern mitKlein;
  mitKlein.optionen = dialog.optionen;
  mitKlein.instrument = 3;
  // A small note (nenner_klein 4) brings its own list, with "automatisch" ahead of the four sides.
  // seite_klein 1 preselects entry 3 and stays 1.
  mitKlein.nenner_klein = 4;
  mitKlein.seite_klein = 1;
  mitKlein.Form_Activate();
  EXPECT_EQ(Einträge(mitKlein.cbSeiteKleineNote),
            (std::vector<std::string>{"automatisch", "oben2", "rechts", "links", "unten2"}));
  EXPECT_EQ(mitKlein.cbSeiteKleineNote->currentIndex(), 3);
  EXPECT_FALSE(mitKlein.cbSeiteKleineNote->isHidden());
  EXPECT_EQ(mitKlein.seite_klein, 1);
}

// The sample's staff: one line, with four pitches five, a third down the picture.
TEST_F(SeitenDialogTest, BeispielLinien) {
  options::Optionen o = testsupport::StandardOptionen();
  for (int anzahl : {2, 4}) {
    // A 60 × 24 recording; f.Mm converts its coordinates to millimetres for the checks below.
    render::Aufzeichnung f(60, 24, 4);
    Note n;
    forms::ZeichneBeispielAuf(f, n, o, anzahl);
    std::vector<double> linien;
    // Only horizontal segments wider than 59 mm count as staff lines, so the note's own shorter
    // strokes are ignored.
    for (const render::Aufruf& a : f.aufrufe)
      if (a.art == render::Aufruf::Art::Linie && a.punkte.size() == 2 && a.punkte[0].y == a.punkte[1].y &&
          f.Mm(a.punkte[1].x - a.punkte[0].x) > 59)
        linien.push_back(f.Mm(a.punkte[0].y));
    // d1 is the distance between pitches: head height × stretch + 2 × head gap. Four pitches add
    // lines at ±d1 and ±2·d1 around the one at 8 mm.
    const double d1 = o.kopfhöhe * o.kopfdehnung + 2 * o.kopfabstand;
    std::vector<double> erwartet = {8};
    if (anzahl == 4) erwartet = {8, 8 - d1, 8 + d1, 8 - 2 * d1, 8 + 2 * d1};
    ASSERT_EQ(linien.size(), erwartet.size()) << anzahl;
    for (size_t i = 0; i < linien.size(); ++i) EXPECT_NEAR(linien[i], erwartet[i], 0.3) << anzahl << " " << i;
  }
  // The dialog shows it as a picture.
  Tonhöhen(2);
  dialog.optionen = o;
  dialog.optionen.instrumente[3].anzahltonhöhen = 2;
  dialog.Form_Activate();
  ASSERT_FALSE(dialog.BeispielBild().isNull());
  const QImage& bild = dialog.BeispielBild();
  // The main line at 8 mm of 24 lies a third down the picture. A pixel near the right edge at
  // height / 3 must therefore be dark, while the bottom-right corner stays white.
  EXPECT_EQ(QColor(bild.pixel(bild.width() - 2, bild.height() / 3)).lightness() < 128, true);
  EXPECT_EQ(QColor(bild.pixel(bild.width() - 2, bild.height() - 2)), QColor(Qt::white));
}

TEST_F(NotenFensterTest, SeitenDialogSetztDieSeiten) {
  dokument::Dokument& d = Öffnen({4, 4, 4});
  // Only the first two of three notes are selected, so the untouched third shows that the dialog
  // writes just the selection.
  Wählen(d, 0, 2);
  MitOK<forms::frmSeiteÄndern>([](forms::frmSeiteÄndern& s) {
    s.cbSeite1->setCurrentIndex(1);
    s.cbKopfart->setCurrentIndex(2);
    s.cbKopfart_Click();
  });
  EXPECT_TRUE(forms::ShowFrmSeiteÄndern(fenster.get(), d));
  for (int i : {0, 1}) {
    EXPECT_EQ(d.komposition.noten[0][i].seite, 1) << i;
    EXPECT_EQ(d.komposition.noten[0][i].kopf_art, 2) << i;
  }
  // The third note keeps its side −1 and head kind 0.
  EXPECT_EQ(d.komposition.noten[0][2].seite, -1);
  EXPECT_EQ(d.komposition.noten[0][2].kopf_art, 0);
}

TEST_F(NotenFensterTest, TeilungsDialog) {
  struct Fall {
    int teilung, z, n, eintrag;
  };
  // Each case gives teilung, numerator, denominator and the expected list entry. 3/2 is entry 2
  // and 9/8 is entry 11. 11/8 has no entry and teilung 0 means none, so both fall to entry 0.
  for (const Fall& f : {Fall{3, 3, 2, 2}, Fall{1, 9, 8, 11}, Fall{3, 11, 8, 0}, Fall{0, 3, 2, 0}}) {
    forms::frmTeilung dialog;
    dialog.teilung = static_cast<int16_t>(f.teilung);
    dialog.teilung_z = static_cast<int16_t>(f.z);
    dialog.teilung_n = static_cast<int16_t>(f.n);
    dialog.Form_Load();
    EXPECT_EQ(dialog.cbTeilung->currentIndex(), f.eintrag) << f.z << "/" << f.n;
    EXPECT_EQ(dialog.cbTeilung->count(), 12);
  }
  forms::frmTeilung dialog;
  dialog.teilung = 3;
  dialog.teilung_z = 3;
  dialog.teilung_n = 2;
  dialog.Form_Load();
  EXPECT_EQ(dialog.windowTitle(), "Teilung");
  EXPECT_EQ(dialog.cbTeilung->itemText(0), "normale Teilung");
  EXPECT_EQ(dialog.cbTeilung->itemText(7), "6/9");
  // With teilung 3 the bow box starts checked.
  EXPECT_TRUE(dialog.chkBogenAnzeigen->isChecked());
  dialog.cbTeilung->setCurrentIndex(0);
  // "normale Teilung" writes teilung 0 and resets the ratio to 1/1.
  dialog.cmdOK_Click();
  EXPECT_TRUE(dialog.okWasPressed);
  EXPECT_EQ(dialog.teilung, 0);
  EXPECT_EQ(dialog.teilung_z, 1);
  EXPECT_EQ(dialog.teilung_n, 1);
}

// A triplet and a crescendo made from the menus, as the saved file and the MIDI file hold them.
TEST_F(NotenFensterTest, TriolenUndCrescendoImMenü) {
  dokument::Dokument& d = Öffnen({8, 8, 8, 8, 8, 8});
  // Toolbar position 26 opens the division dialog and position 23 sets a crescendo over the
  // selection. Both commands must be enabled before they are used.
  ASSERT_TRUE(fenster->Aktion("mnuExtrasTeilung")->isEnabled());
  ASSERT_TRUE(fenster->ToolbarPosition(23)->isEnabled());

  // Notes 0–2 become a 3/2 group with a bow.
  Wählen(d, 0, 3);
  MitOK<forms::frmTeilung>([](forms::frmTeilung& t) {
    // The first note's division: none, without bow.
    EXPECT_EQ(t.cbTeilung->currentIndex(), 0);
    EXPECT_FALSE(t.chkBogenAnzeigen->isChecked());
    t.cbTeilung->setCurrentIndex(2);  // 3/2
    t.chkBogenAnzeigen->setChecked(true);
  });
  fenster->ToolbarPosition(26)->trigger();
  EXPECT_EQ(modaleDialoge, 1);
  // Notes 2–5 overlap the group's last note, so that note carries both marks.
  Wählen(d, 2, 6);
  fenster->ToolbarPosition(23)->trigger();
  Wählen(d, 0, 1);
  fenster->Aktion("mnuExtrasDecrescendo")->trigger();  // one note: a beep, nothing else
  EXPECT_EQ(person.pieps, 1);

  // The checks run on the saved and reloaded composition, so the marks must survive the file
  // format.
  const model::Komposition k = Gespeichert(d);
  const auto& z = k.noten[0];
  // The grouped notes carry 1, 3 and 2 in order and the others 0; all three share the ratio 3/2.
  const int teilung[] = {1, 3, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(z[i].teilung, teilung[i]) << i;
    if (i < 3) {
      EXPECT_EQ(z[i].teilung_z, 3) << i;
      EXPECT_EQ(z[i].teilung_n, 2) << i;
    }
  }
  EXPECT_TRUE(z[0].teilungBogen);
  EXPECT_EQ(z[2].crescArt, 1);
  EXPECT_TRUE(z[2].crescBeginn);
  EXPECT_TRUE(z[5].crescEnde);

  const std::string midi = (ordner / "triole.mid").string();
  // Writes a fresh MIDI file, with the callback answering NeuSchreiben to any merge question, and
  // parses it with the test's SMF reader.
  ASSERT_TRUE(midi::ExportToMidi(d, midi, [](bool) { return midi::MidiMischenAktion::NeuSchreiben; }));
  std::ifstream ein(midi, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  const miditest::Smf smf = miditest::SmfLesen(bytes);
  std::vector<miditest::Anschlag> an;
  // Only the last track's note-ons with velocity above 0 count, since a velocity of 0 acts as a
  // note-off.
  for (const miditest::Anschlag& a : miditest::Anschläge(smf.spuren.back()))
    if (a.velocity > 0) an.push_back(a);
  ASSERT_EQ(an.size(), 6u);
  // Tempo 120: the triplet's eighths take a third of a half second each, the others a quarter.
  const int64_t abstände[] = {167, 167, 167, 250, 250};
  // At 120 a quarter lasts 500 ms, an eighth 250 and a triplet eighth 500 / 3 ≈ 167. The tick gaps
  // must match these values within 1.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(an[i + 1].tick - an[i].tick, abstände[i], 1) << i;
  // Louder over the crescendo.
  EXPECT_LT(an[2].velocity, an[5].velocity);

  // Undo takes both edits back.
  edit::Undo(d);
  edit::Undo(d);
  // Two undos restore every note, so the refused decrescendo added no undo step.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d.komposition.noten[0][i].teilung, 0) << i;
    EXPECT_EQ(d.komposition.noten[0][i].crescBeginn, false) << i;
  }
}

// The note tab shows the current notes after every move and edit; "Übernehmen" applies it.
TEST_F(NotenFensterTest, NotenTab) {
  dokument::Dokument& d = Öffnen({4, 8, 4});
  d.komposition.noten[0][0].Dynamik = "mf";
  d.komposition.noten[0][1].Dynamik = "mf";
  d.komposition.noten[0][1].fermate = true;
  forms::NotenTabSeite seite;
  // Before it is linked, the page shows an indeterminate rest box and a disabled insert button.
  EXPECT_EQ(seite.chkNotePause->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(seite.cmdNoteEinfügen->isEnabled());
  // Linking fills the lists and shows the current notes.
  teil->NotenTabVerbinden(&seite);
  EXPECT_EQ(seite.cbNoteRufVorschläge->count(), 22);
  EXPECT_EQ(seite.cbNoteWertKleineNote->count(), 13);
  EXPECT_EQ(seite.cbNoteRufVorschläge->itemText(21), "33er-Ruf");
  EXPECT_EQ(seite.cmdNoteÜbernehmen->text(), "Übernehmen");
  EXPECT_TRUE(seite.cmdNoteÜbernehmen->isEnabled());

  Wählen(d, 0, 2);
  // A quarter and an eighth differ, so the value list shows nothing (−1). Both are "mf", entry 4.
  // Only one has a fermata, so that box is partly checked.
  EXPECT_EQ(seite.cbNoteNotenwert->currentIndex(), -1);
  EXPECT_EQ(seite.cbNoteDynamik->currentIndex(), 4);
  EXPECT_EQ(seite.chkNoteFermate->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(seite.cbNoteSeite->currentText(), seite.cbNoteSeite->itemText(0));

  seite.cbNoteArt->setCurrentIndex(2);
  seite.chkNoteBetont->click();
  // Übernehmen writes kind and accent to both notes, while each note keeps its own value and
  // fermata.
  seite.cmdNoteÜbernehmen->click();
  const auto& z = d.komposition.noten[0];
  EXPECT_EQ(z[0].Art, 2);
  EXPECT_EQ(z[1].Art, 2);
  EXPECT_EQ(z[0].betont, 1);
  EXPECT_EQ(z[1].nenner, 8);
  EXPECT_FALSE(z[0].fermate);
  EXPECT_TRUE(z[1].fermate);
  EXPECT_EQ(z[2].Art, 0);

  // A cursor move refreshes it.
  edit::CursorHome(d, 0);
  edit::CursorRight(d);
  edit::CursorRight(d);
  // Without shift the cursor sits on note 2 alone: a quarter at entry 2, kind 0, no fermata.
  EXPECT_EQ(seite.cbNoteNotenwert->currentIndex(), 2);
  EXPECT_EQ(seite.cbNoteArt->currentIndex(), 0);
  EXPECT_EQ(seite.chkNoteFermate->checkState(), Qt::Unchecked);
  edit::CursorRight(d);
  // One more step puts the cursor after the last note. There is no note to show, and insert
  // becomes the default button.
  EXPECT_EQ(seite.cbNoteArt->currentIndex(), -1);
  EXPECT_TRUE(seite.cmdNoteEinfügen->isDefault());

  // "Einfügen" after the last note appends a note built from the tab.
  seite.cbNoteNotenwert->setCurrentIndex(4);
  // Value entry 4 is nenner 16 and dynamic entry 1 is "pp". The note goes in at index 3, and the
  // cursor moves past it to 4.
  seite.cbNoteDynamik->setCurrentIndex(1);
  seite.cmdNoteEinfügen->click();
  EXPECT_EQ(d.komposition.linien[0].anzNoten, 4);
  EXPECT_EQ(z[3].nenner, 16);
  EXPECT_EQ(z[3].Dynamik, "pp");
  EXPECT_EQ(d.Cursor.note, 4);
  // Unlinks before the local page is destroyed, so the part holds no pointer to it.
  teil->NotenTabVerbinden(nullptr);
}

// With the lines' part, as the editor registers them: the note page sits in the panel, the
// picture buttons show the current notes after every move and open the two dialogs.
TEST_F(NotenFensterTest, KnöpfeUndPanelFolgenDenNoten) {
  // Three notes: a quarter, an eighth with "f", and an eighth without dynamics.
  pfad = Datei("knoepfe.kvl", 1, 297, 210, 40, [](dokument::Dokument& d) {
    d.komposition.linien[0].anzNoten = 3;
    const int werte[] = {4, 8, 8};
    for (int i = 0; i < 3; ++i) d.komposition.noten[0][i].nenner = static_cast<int16_t>(werte[i]);
    d.komposition.noten[0][1].Dynamik = "f";
  });
  forms::LinienTeil* linien = nullptr;
  fenster = Hauptfenster(app::kEditor, {1000, 700}, [&](forms::frmMain& f) {
    // The lines part owns the panel that holds the note page and the toolbar with the picture
    // buttons.
    linien = &f.TeilHinzufügen(std::make_unique<forms::LinienTeil>());
    teil = &f.TeilHinzufügen(std::make_unique<forms::NotenTeil>());
  });
  fenster->OpenFile(pfad);
  dokument::Dokument& d = *fenster->tabelle().Dokument(fenster->FindActivDocument());
  auto* seite = dynamic_cast<forms::NotenTabSeite*>(linien->panel().NotenSeite());
  ASSERT_NE(seite, nullptr);
  forms::NotenToolbar& t = linien->toolbar();
  using G = forms::KnopfGruppe;

  edit::CursorHome(d, 0);
  // Button numbers in group GrosseNote: 7 quarter, 8 eighth, 31 no dynamics, 36 "f".
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 7));   // Viertel
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 31));  // ohne Dynamik
  edit::CursorRight(d);
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 8));  // Achtel
  EXPECT_FALSE(t.Gedrückt(G::GrosseNote, 7));
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 36));  // f
  // The panel page shows "f" as dynamic entry 5.
  EXPECT_EQ(seite->cbNoteDynamik->currentIndex(), 5);
  // Two eighths of different dynamics: the value group shows "Achtel", the dynamics none.
  edit::CursorShiftRight(d);
  edit::CursorShiftRight(d);
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 8));
  // None of the dynamic buttons 31–37 is down for the mixed pair.
  for (int i = 31; i <= 37; ++i) EXPECT_FALSE(t.Gedrückt(G::GrosseNote, i)) << i;

  // "Achtel" on a mixed selection; then "17-er Ruf" and "Seite wählen" open their dialogs.
  Wählen(d, 0, 3);
  // Clicking "Achtel" sets nenner 8 on every selected note and keeps its button down.
  linien->KnopfGeklickt(G::GrosseNote, 8);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.komposition.noten[0][i].nenner, 8);
  EXPECT_TRUE(t.Gedrückt(G::GrosseNote, 8));
  const int vorher = modaleDialoge;
  // Buttons 28 and 40 each open a modal dialog; no step is queued for them, and the modal count
  // rises by two.
  linien->KnopfGeklickt(G::GrosseNote, 28);
  linien->KnopfGeklickt(G::GrosseNote, 40);
  EXPECT_EQ(modaleDialoge, vorher + 2);
}

}  // namespace
