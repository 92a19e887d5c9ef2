// The cursor in the document window on Qt's offscreen platform: the key translation, keys and
// mouse on the page, the blinking bar, scrolling to the cursor, and the inverted picture, which
// must always equal the page drawn afresh in the same state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <string>
#include <vector>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/tastatur.h"
#include "edit/cursor.h"
#include "edit/tasten.h"
#include "fenster_umgebung.h"
#include "layout/notenlayout.h"
#include "support/log_mitschnitt.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

namespace {

TEST(TastaturTest, QtTastenWerdenZuTastencodesUndShiftBits) {
  const struct {
    int taste;
    Qt::KeyboardModifiers modifikatoren;
    quint32 nummer;
    bool nummerGilt;
    int code;
  } fälle[] = {
      {Qt::Key_Left, Qt::NoModifier, 113, true, edit::kTasteLeft},
      {Qt::Key_Right, Qt::ShiftModifier, 0, false, edit::kTasteRight},
      {Qt::Key_Up, Qt::NoModifier, 0, false, edit::kTasteUp},
      {Qt::Key_Down, Qt::NoModifier, 0, false, edit::kTasteDown},
      {Qt::Key_Home, Qt::NoModifier, 0, false, edit::kTasteHome},
      {Qt::Key_End, Qt::NoModifier, 0, false, edit::kTasteEnd},
      {Qt::Key_Escape, Qt::NoModifier, 0, false, edit::kTasteEscape},
      {Qt::Key_Backspace, Qt::NoModifier, 0, false, edit::kTasteBackspace},
      {Qt::Key_Insert, Qt::NoModifier, 0, false, edit::kTasteInsert},
      {Qt::Key_Delete, Qt::ShiftModifier, 0, false, edit::kTasteDelete},
      {Qt::Key_Period, Qt::NoModifier, 0, false, edit::kTastePunkt},
      {Qt::Key_8, Qt::NoModifier, 0, false, 56},
      {Qt::Key_B, Qt::ShiftModifier, 0, false, 66},
      {Qt::Key_F5, Qt::NoModifier, 0, false, 116},
      // Shift and a digit key: "!" on one layout, "+" on another; the key's number decides.
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, true, 49},
      {Qt::Key_Plus, Qt::ShiftModifier, 10, true, 49},
      {Qt::Key_Equal, Qt::ShiftModifier, 19, true, 48},
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, false, 0},
      // The keypad's digits are not the digits of the key table; its arrows are arrows.
      {Qt::Key_4, Qt::KeypadModifier, 83, true, 100},
      {Qt::Key_Left, Qt::KeypadModifier, 83, true, edit::kTasteLeft},
      {Qt::Key_Enter, Qt::KeypadModifier, 104, true, edit::kTasteEnter},
      {Qt::Key_Dead_Circumflex, Qt::NoModifier, 0, false, 0},
  };
  for (const auto& f : fälle)
    EXPECT_EQ(forms::KeyCodeVon(f.taste, f.modifikatoren, f.nummer, f.nummerGilt), f.code) << std::hex << f.taste;
  EXPECT_EQ(forms::ShiftBitsVon(Qt::NoModifier), 0);
  EXPECT_EQ(forms::ShiftBitsVon(Qt::ShiftModifier | Qt::KeypadModifier), edit::kShift);
  EXPECT_EQ(forms::ShiftBitsVon(Qt::ControlModifier | Qt::AltModifier), edit::kCtrl | edit::kAlt);
  EXPECT_EQ(forms::ShiftBitsVon(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), 7);
}

class CursorFensterTest : public testsupport::FensterUmgebung {
 protected:
  // A main window showing a composition of four lines 40 mm apart; lines 0 and 1 hold eight
  // quarter notes.
  forms::frmDocument& Öffnen(const app::Edition& edition = app::kEditor, QSize grösse = {1000, 700}) {
    pfad = Datei("cursor.kvl", 4, 297, 210, 40, [](dokument::Dokument& d) {
      for (int l : {0, 1}) d.komposition.linien[l].anzNoten = 8;
    });
    fenster = Hauptfenster(edition, grösse);
    fenster->OpenFile(pfad);
    forms::frmDocument* dok = fenster->DokumentFenster(fenster->FindActivDocument());
    EXPECT_NE(dok, nullptr);
    return *dok;
  }

  // The page pixel of a page point in the window's picture area.
  static QPointF Pixel(forms::frmDocument& w, double x, double y) {
    const double mm = w.PixelProMm();
    return {(x * w.ansicht.zoomFaktor + w.ansicht.links) * mm, (y * w.ansicht.zoomFaktor + w.ansicht.oben) * mm};
  }
  // Halfway between note i - 1 and note i of a line (before note 0: left of it).
  static QPointF VorNote(forms::frmDocument& w, int linie, int i) {
    auto& d = w.dok();
    const double rand = d.komposition.linien[linie].randAbstand;
    const double x = rand + layout::NotenPosX(d, i, linie) - 1;
    return Pixel(w, x, d.komposition.linien[linie].posY);
  }

  static void Taste(QWidget* ziel, int taste, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier) {
    QKeyEvent ereignis(QEvent::KeyPress, taste, modifikatoren);
    QApplication::sendEvent(ziel, &ereignis);
  }
  static void Maus(forms::frmDocument& w, QEvent::Type art, QPointF p, Qt::MouseButton knopf = Qt::LeftButton) {
    const Qt::MouseButtons gedrückt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf);
    QMouseEvent ereignis(art, p, w.picDocument->mapToGlobal(p), art == QEvent::MouseMove ? Qt::NoButton : knopf,
                         gedrückt, Qt::NoModifier);
    QApplication::sendEvent(w.picDocument, &ereignis);
  }

  // What cursor bar and selection left on the backing image equals the page drawn afresh.
  static void BildStimmt(forms::frmDocument& w) {
    const QImage bild = w.picDocument->bild.copy();
    w.ZeichneSeite();
    EXPECT_TRUE(bild == w.picDocument->bild);
  }

  std::unique_ptr<forms::frmMain> fenster;
  std::string pfad;
};

TEST_F(CursorFensterTest, NachDemÖffnenStehtDerCursorAmAnfangUndBlinkt) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(d.Cursor.note, 0);
  EXPECT_TRUE(d.Cursor.sichtbar);
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(w.Timer1->interval(), 500);
  EXPECT_EQ(person.statusTexte.back(), "Zeile: 1 (Nummer: \"1\")   Takt: 1   Note: 1   Taktart: 4/4   Tempo: 120");
  // The bar is on the picture: without it the page looks different.
  const QImage mitBalken = w.picDocument->bild.copy();
  w.Timer1_Timer();
  EXPECT_FALSE(d.Cursor.sichtbar);
  EXPECT_FALSE(mitBalken == w.picDocument->bild);
  BildStimmt(w);
  w.Timer1_Timer();
  EXPECT_TRUE(mitBalken == w.picDocument->bild);
}

TEST_F(CursorFensterTest, PfeiltastenBewegenUndWählenAus) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  Taste(w.picDocument, Qt::Key_Right);
  Taste(w.picDocument, Qt::Key_Right);
  EXPECT_EQ(d.Cursor.note, 2);
  BildStimmt(w);
  for (int i = 0; i < 3; ++i) {
    Taste(w.picDocument, Qt::Key_Right, Qt::ShiftModifier);
    BildStimmt(w);
  }
  EXPECT_TRUE(d.SelektionAktiv);
  EXPECT_EQ(edit::SelektierteNoten(d).von, 2);
  EXPECT_EQ(edit::SelektierteNoten(d).bis, 5);
  Taste(w.picDocument, Qt::Key_Left, Qt::ShiftModifier);
  BildStimmt(w);
  Taste(w.picDocument, Qt::Key_Escape);
  EXPECT_FALSE(d.SelektionAktiv);
  BildStimmt(w);
  Taste(w.picDocument, Qt::Key_Down);
  EXPECT_EQ(d.Cursor.linie, 1);
  Taste(w.picDocument, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(d.Cursor.note, 8);
  Taste(w.picDocument, Qt::Key_Right);
  EXPECT_EQ(d.Cursor.linie, 2);
  EXPECT_EQ(d.Cursor.note, 0);
  BildStimmt(w);
  EXPECT_EQ(person.statusTexte.back(), "Zeile: 3 (Nummer: \"3\")   Takt: 1   Note: 1   Taktart: 4/4   Tempo: 120");
  // Keys reach the cursor through the scroll bars too; Alt+Left beeps.
  Taste(w.VScroll1, Qt::Key_Up);
  EXPECT_EQ(d.Cursor.linie, 1);
  Taste(w.picDocument, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(person.pieps, 1);
}

// An edit redraws only its line's strip; marks of close neighbours reaching into the strip,
// marks moved by hand far from their line, a scrolled page and another zoom must still give the
// page as it is drawn afresh.
TEST_F(CursorFensterTest, EineÄnderungZeichnetNurIhrenStreifenUndDochDieGanzeSeite) {
  pfad = Datei("eng.kvl", 4, 210, 297, 40, [](dokument::Dokument& d) {
    for (int l = 0; l < 4; ++l) {
      d.komposition.linien[l].posY = 30 + 9.0f * l;
      d.komposition.linien[l].anzNoten = 8;
      for (int i = 0; i < 8; ++i) {
        d.komposition.noten[l][i].betont = 1;
        d.komposition.noten[l][i].Dynamik = "ff";
        d.komposition.noten[l][i].rollen = 4;
      }
    }
    // The marks of line 1's second note moved by hand far up, over line 0 and beyond the strip.
    for (model::PosElement& e : d.komposition.noten[1][1].posElemente) {
      e.verschoben = true;
      e.dy = -22;
    }
  });
  fenster = Hauptfenster(app::kEditor, {900, 700});
  fenster->OpenFile(pfad);
  forms::frmDocument& w = *fenster->DokumentFenster(fenster->FindActivDocument());
  for (const char* zoom : {"100%", "250%"}) {
    fenster->SetZoomFaktor(zoom);
    Taste(w.picDocument, Qt::Key_Down);
    for (int taste : {Qt::Key_8, Qt::Key_Right, Qt::Key_6, Qt::Key_Right, Qt::Key_1, Qt::Key_Backspace}) {
      Taste(w.picDocument, taste);
      BildStimmt(w);
    }
  }
  EXPECT_EQ(w.dok().Cursor.linie, 2);
}

TEST_F(CursorFensterTest, JedeTasteErreichtMyKeyDownEinmal) {
  forms::frmDocument& w = Öffnen();
  std::vector<std::string> aufrufe;
  {
    testsupport::LogMitschnitt log("cursor_fenster");
    Taste(w.picDocument, Qt::Key_8);
    Taste(w.picDocument, Qt::Key_Right);
    Taste(w.VScroll1, Qt::Key_Left, Qt::ShiftModifier);
    Taste(w.picDocument, Qt::Key_Tab);
    for (const std::string& eintrag : log.Einträge())
      if (eintrag.starts_with("MyKeyDown(")) aufrufe.push_back(eintrag);
  }
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"MyKeyDown(56, 0)", "MyKeyDown(39, 0)", "MyKeyDown(37, 1)"}));
}

TEST_F(CursorFensterTest, MausDrückenZiehenLoslassen) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  // From note 2 to note 5 of line 1, passing over line 0: notes 2 to 4 of line 1.
  Maus(w, QEvent::MouseButtonPress, VorNote(w, 1, 2));
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_TRUE(d.MausSelektion);
  BildStimmt(w);
  Maus(w, QEvent::MouseMove, VorNote(w, 1, 4));
  BildStimmt(w);
  Maus(w, QEvent::MouseMove, VorNote(w, 0, 6));
  BildStimmt(w);
  Maus(w, QEvent::MouseButtonRelease, VorNote(w, 1, 5));
  EXPECT_FALSE(d.MausSelektion);
  EXPECT_TRUE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.linie, 1);
  EXPECT_EQ(edit::SelektierteNoten(d).von, 2);
  EXPECT_EQ(edit::SelektierteNoten(d).bis, 5);
  BildStimmt(w);
  // A click elsewhere ends it: the cursor blinks at the click.
  Maus(w, QEvent::MouseButtonPress, VorNote(w, 0, 3));
  Maus(w, QEvent::MouseButtonRelease, VorNote(w, 0, 3));
  EXPECT_FALSE(d.SelektionAktiv);
  EXPECT_EQ(d.Cursor.linie, 0);
  EXPECT_EQ(d.Cursor.note, 3);
  EXPECT_TRUE(d.Cursor.sichtbar);
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(person.statusTexte.back(), "Zeile: 1 (Nummer: \"1\")   Takt: 1   Note: 4   Taktart: 4/4   Tempo: 120");
  BildStimmt(w);
}

TEST_F(CursorFensterTest, DerCursorZiehtDieSeiteInsBild) {
  forms::frmDocument& w = Öffnen(app::kEditor, {700, 450});
  auto& d = w.dok();
  ASSERT_TRUE(w.VScroll1->isVisible());
  EXPECT_EQ(w.VScroll1->value(), 0);
  for (int i = 0; i < 3; ++i) Taste(w.picDocument, Qt::Key_Down);
  EXPECT_EQ(d.Cursor.linie, 3);
  // The cursor's line is in the window and the scroll bar shows where the page stands.
  const double mm = w.PixelProMm();
  const double y = (d.Cursor.y * w.ansicht.zoomFaktor + w.ansicht.oben) * mm;
  EXPECT_GT(y, 0);
  EXPECT_LT(y + d.Cursor.hoehe * w.ansicht.zoomFaktor * mm, w.HScroll1->y());
  const int unten = w.VScroll1->value();
  EXPECT_GT(unten, 0);
  BildStimmt(w);
  // Setting the scroll bar's own value again does not move the page.
  const double oben = w.ansicht.oben;
  w.VScroll1->setValue(w.VScroll1->value());
  EXPECT_EQ(w.ansicht.oben, oben);
  for (int i = 0; i < 3; ++i) Taste(w.picDocument, Qt::Key_Up);
  EXPECT_LT(w.VScroll1->value(), unten);
  EXPECT_GE((d.Cursor.y * w.ansicht.zoomFaktor + w.ansicht.oben) * mm, 0);
  BildStimmt(w);
}

TEST_F(CursorFensterTest, ImSpielerNurDieCursortasten) {
  for (const app::Edition* edition : {&app::kSpieler, &app::kBetrachter}) {
    forms::frmDocument& w = Öffnen(*edition);
    auto& d = w.dok();
    Taste(w.picDocument, Qt::Key_Right);
    Taste(w.picDocument, Qt::Key_Right, Qt::ShiftModifier);
    for (int taste : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_8, Qt::Key_B}) Taste(w.picDocument, taste);
    EXPECT_EQ(d.Cursor.note, 2) << edition->name;
    EXPECT_TRUE(d.SelektionAktiv) << edition->name;
    EXPECT_EQ(d.komposition.linien[0].anzNoten, 8) << edition->name;
    Taste(w.picDocument, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(person.pieps, 1) << edition->name;
    person.pieps = 0;
    // A click selects as in the editor.
    Maus(w, QEvent::MouseButtonPress, VorNote(w, 1, 1));
    Maus(w, QEvent::MouseButtonRelease, VorNote(w, 1, 3));
    EXPECT_EQ(edit::SelektierteNoten(d).von, 1) << edition->name;
    EXPECT_EQ(edit::SelektierteNoten(d).bis, 3) << edition->name;
    BildStimmt(w);
    fenster.reset();
  }
}

TEST_F(CursorFensterTest, EinNeuesFensterDesselbenPlatzesBleibtAngemeldet) {
  forms::frmDocument& alt = Öffnen();
  const int slot = alt.slot();
  dokument::Dokument& d = alt.dok();
  // Closed and opened again before the old window is deleted: the slot's document gets the
  // new window, and deleting the old one leaves it there.
  fenster->mdiArea->currentSubWindow()->close();
  fenster->OpenFile(pfad);
  forms::frmDocument* neu = fenster->DokumentFenster(fenster->FindActivDocument());
  ASSERT_NE(neu, nullptr);
  ASSERT_EQ(neu->slot(), slot);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d.beobachter.Leer());
  Taste(neu->picDocument, Qt::Key_Right);
  EXPECT_EQ(d.Cursor.note, 1);
  BildStimmt(*neu);
}

}  // namespace
