// The editor's page in the window on Qt's offscreen platform: the text dialog, the text commands
// of the menus, the two pointer modes, the pop-up menus of the object cursor and the drop of a
// drag onto the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_text_objekt_aendern.h"
#include "app/forms/seiten_maus_teil.h"
#include "app/forms/zwischenablage_teil.h"
#include "edit/cursor.h"
#include "edit/textobjekte.h"
#include "edit/ziehen.h"
#include "fenster_umgebung.h"

namespace {

class SeitenMausTest : public testsupport::FensterUmgebung {
 protected:
  SeitenMausTest() { edit::DragDatenLeeren(); }
  ~SeitenMausTest() override { edit::DragDatenLeeren(); }

  // The editor's main window with a composition of two lines of four notes and one text object.
  forms::frmDocument& Öffnen() {
    const std::string pfad = Datei("seite.kvl", 2, 297, 210, 40, [](dokument::Dokument& d) {
      for (int l : {0, 1}) d.komposition.linien[l].anzNoten = 4;
      d.komposition.noten[0][1].betont = 1;
      d.komposition.TextObjekteAnzahlSetzen(1);
      d.komposition.textObjekte[1].text = "Marsch";
      d.komposition.textObjekte[1].posX = 150;
      d.komposition.textObjekte[1].posY = 150;
    });
    fenster = Hauptfenster(app::kEditor, {1000, 700}, [](forms::frmMain& f) {
      f.TeilHinzufügen(std::make_unique<forms::ZwischenablageTeil>());
      f.TeilHinzufügen(std::make_unique<forms::SeitenMausTeil>());
    });
    fenster->OpenFile(pfad);
    forms::frmDocument* w = fenster->DokumentFenster(fenster->FindActivDocument());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  forms::SeitenMausTeil& Teil() { return *fenster->TeilVon<forms::SeitenMausTeil>(); }

  static QPointF Pixel(forms::frmDocument& w, double x, double y) {
    const double mm = w.PixelProMm();
    return {(x * w.ansicht.zoomFaktor + w.ansicht.links) * mm, (y * w.ansicht.zoomFaktor + w.ansicht.oben) * mm};
  }
  static void Drücken(forms::frmDocument& w, QPointF p, Qt::MouseButton knopf) {
    QMouseEvent ereignis(QEvent::MouseButtonPress, p, w.picDocument->mapToGlobal(p), knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w.picDocument, &ereignis);
  }
  // A drag of this program's pages entering the page and dropped at p.
  static void Fallen(forms::frmDocument& w, QPointF p) {
    QMimeData daten;
    daten.setData(QStringLiteral("application/x-korvalin-seite"), QByteArray());
    QDragEnterEvent betreten(p.toPoint(), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.picDocument, &betreten);
    QDropEvent fallen(p, Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.picDocument, &fallen);
  }
  // A text dialog step: the text typed, then OK or Abbrechen.
  std::function<int(QDialog&)> TextSchritt(const QString& text, bool ok) {
    return [text, ok](QDialog& dialog) {
      auto& t = dynamic_cast<forms::frmTextObjektÄndern&>(dialog);
      t.txtText->setText(text);
      ok ? t.cmdOK_Click() : t.cmdAbbrechen_Click();
      return ok ? static_cast<int>(QDialog::Accepted) : static_cast<int>(QDialog::Rejected);
    };
  }

  std::unique_ptr<forms::frmMain> fenster;
};

TEST_F(SeitenMausTest, DerTextdialogNimmtTextUndSchrift) {
  forms::frmTextObjektÄndern dialog;
  model::TextObjekt t;
  t.text = "Tagwacht";
  t.fontName = "Arial";
  t.fontSize = 12;
  t.fontItalic = true;
  dialog.Füllen(t);
  EXPECT_EQ(dialog.txtText->text(), "Tagwacht");
  model::TextObjekt zurück;
  dialog.Lesen(zurück);
  EXPECT_EQ(zurück, t);

  // The desktop's font dialog: cancelled changes nothing, a choice is taken; either way the
  // focus goes back to the text, where Enter confirms the dialog.
  dialog.show();
  dialog.cmdSchriftart->setFocus();
  dialog.schriftWählen = [](const QFont&, QWidget*) { return std::optional<QFont>(); };
  dialog.cmdSchriftart_Click();
  EXPECT_EQ(dialog.focusWidget(), dialog.txtText);
  dialog.Lesen(zurück);
  EXPECT_EQ(zurück, t);
  dialog.cmdSchriftart->setFocus();
  dialog.schriftWählen = [](const QFont& vorher, QWidget*) {
    QFont f = vorher;
    f.setPointSize(18);
    f.setBold(true);
    f.setItalic(false);
    return std::optional<QFont>(f);
  };
  dialog.cmdSchriftart_Click();
  EXPECT_EQ(dialog.focusWidget(), dialog.txtText);
  dialog.Lesen(zurück);
  EXPECT_EQ(zurück.fontName, "Arial");
  EXPECT_EQ(zurück.fontSize, 18);
  EXPECT_TRUE(zurück.fontBold);
  EXPECT_FALSE(zurück.fontItalic);
}

TEST_F(SeitenMausTest, TextEinfügenÄndernUndLöschenÜberDieMenüs) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  dialoge.push_back(TextSchritt("Tagwacht", true));
  fenster->Aktion("mnuEinfügenText")->trigger();
  ASSERT_EQ(d.komposition.anzTextObjekte, 2);
  EXPECT_EQ(d.komposition.textObjekte[2].text, "Tagwacht");
  EXPECT_TRUE(d.status.dirty);

  // The pop-up menu of the object cursor on the text object just drawn.
  Teil().MousePointerAllerDokumente(true);
  EXPECT_EQ(w.picDocument->cursor().shape(), Qt::ArrowCursor);
  const model::TextObjekt& t = d.komposition.textObjekte[1];
  ASSERT_GT(t.breite, 0);
  Drücken(w, Pixel(w, t.posX + t.breite / 2, t.posY + t.hoehe / 2), Qt::RightButton);
  EXPECT_EQ(Teil().popup().textObjekt, 1);
  dialoge.push_back(TextSchritt("Marsch Nr. 2", true));
  fenster->Aktion("mnuPopupObjekteBearbeiten")->trigger();
  EXPECT_EQ(t.text, "Marsch Nr. 2");
  dialoge.push_back(TextSchritt("verworfen", false));
  fenster->Aktion("mnuPopupObjekteBearbeiten")->trigger();
  EXPECT_EQ(t.text, "Marsch Nr. 2");
  fenster->Aktion("mnuPopupObjekteLöschen")->trigger();
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 1));
  EXPECT_EQ(d.undo.UndoAnzahl, 3);

  // Empty page space: "Text einfügen..." puts the object at the right click.
  Drücken(w, Pixel(w, 200, 20), Qt::RightButton);
  dialoge.push_back(TextSchritt("Hier", true));
  fenster->Aktion("mnuPopupOhneObjektTextEinfügen")->trigger();
  ASSERT_EQ(d.komposition.anzTextObjekte, 3);
  EXPECT_NEAR(d.komposition.textObjekte[3].posX, 200, 0.5);
  EXPECT_NEAR(d.komposition.textObjekte[3].posY, 20, 0.5);

  for (int i = 0; i < 4; ++i) fenster->Aktion("mnuEditUndo")->trigger();
  EXPECT_EQ(d.komposition.textObjekte[1].text, "Marsch");
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 2));
  EXPECT_FALSE(edit::TextObjektVorhanden(d.komposition, 3));

  // A window opened now takes the arrow too; the note cursor comes back to all of them.
  fenster->OpenFile(Datei("zweites.kvl"));
  forms::frmDocument* zweites = fenster->DokumentFenster(fenster->FindActivDocument());
  ASSERT_NE(zweites, &w);
  EXPECT_EQ(zweites->picDocument->cursor().shape(), Qt::ArrowCursor);
  Teil().MousePointerAllerDokumente(false);
  EXPECT_EQ(w.picDocument->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(zweites->picDocument->cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(fenster->ToolbarPosition(28)->isChecked());
  EXPECT_FALSE(fenster->ToolbarPosition(29)->isChecked());
}

// "Standardposition" is offered only for a mark that was moved.
TEST_F(SeitenMausTest, StandardpositionNurFürVerschobeneMarken) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  Teil().MousePointerAllerDokumente(true);
  const model::PosElement& akzent = d.komposition.noten[0][1].posElemente[8];
  ASSERT_GT(akzent.breite, 0);
  const QPointF p = Pixel(w, akzent.x + akzent.breite / 2, akzent.y + akzent.hoehe / 2);
  Drücken(w, p, Qt::RightButton);
  EXPECT_EQ(Teil().popup().notePlusEins, 2);
  EXPECT_EQ(Teil().popup().element, 8);
  EXPECT_FALSE(fenster->Aktion("mnuPopupNotenObjekteStandardPosition")->isEnabled());

  edit::NotenObjektToDragData(d, 0, 1, 8, akzent.x, akzent.y);
  Fallen(w, Pixel(w, akzent.x + 5, akzent.y));
  EXPECT_TRUE(akzent.verschoben);
  EXPECT_NEAR(akzent.dx, 5, 0.01);
  EXPECT_FALSE(edit::dragDaten().gueltig);
  Drücken(w, Pixel(w, akzent.x + akzent.breite / 2, akzent.y + akzent.hoehe / 2), Qt::RightButton);
  ASSERT_TRUE(fenster->Aktion("mnuPopupNotenObjekteStandardPosition")->isEnabled());
  fenster->Aktion("mnuPopupNotenObjekteStandardPosition")->trigger();
  EXPECT_FALSE(akzent.verschoben);
  EXPECT_EQ(akzent.dx, 0);
}

// A mark whose property is gone leaves no box behind to be found.
TEST_F(SeitenMausTest, EineNichtMehrGezeichneteMarkeIstNichtZuTreffen) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  const model::PosElement akzent = d.komposition.noten[0][1].posElemente[8];
  ASSERT_GT(akzent.breite, 0);
  d.komposition.noten[0][1].betont = 0;
  w.ZeichneSeite();
  const edit::NotenObjektTreffer t =
      edit::FindeNotenObjektXY(d, akzent.x + akzent.breite / 2, akzent.y + akzent.hoehe / 2);
  EXPECT_FALSE(t.notePlusEins > 0 && t.element == 8);
}

// Cut, copy and paste of the Edit menu act on the active document through the desktop's
// clipboard.
TEST_F(SeitenMausTest, AusschneidenKopierenEinfügenÜberDasMenü) {
  forms::frmDocument& w = Öffnen();
  auto& d = w.dok();
  d.komposition.noten[0][1].nenner = 8;
  edit::CursorHome(d, 0);
  edit::CursorRight(d);
  edit::CursorShiftRight(d);
  fenster->Aktion("mnuEditCopy")->trigger();
  EXPECT_TRUE(person.zwischenablageText.starts_with("Korvalin/Clipboard: 1,"));
  fenster->Aktion("mnuEditCut")->trigger();
  EXPECT_EQ(d.komposition.linien[0].anzNoten, 3);
  edit::CursorEnd(d, 1);
  fenster->Aktion("mnuEditPaste")->trigger();
  ASSERT_EQ(d.komposition.linien[1].anzNoten, 5);
  EXPECT_EQ(d.komposition.noten[1][4].nenner, 8);
  person.zwischenablageText = "Korvalin/Clipboard: 1,kaputt";
  person.pieps = 0;
  fenster->Aktion("mnuEditPaste")->trigger();
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(d.komposition.linien[1].anzNoten, 5);
}

// Only the editor's pages take drops; the player's do not.
TEST_F(SeitenMausTest, NurDerEditorNimmtGezogenes) {
  forms::frmDocument& w = Öffnen();
  EXPECT_TRUE(w.picDocument->acceptDrops());
  const std::string pfad = Datei("spieler.kvl");
  auto spieler = Hauptfenster(app::kSpieler);
  spieler->OpenFile(pfad);
  forms::frmDocument* s = spieler->DokumentFenster(spieler->FindActivDocument());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->picDocument->acceptDrops());
}

}  // namespace
