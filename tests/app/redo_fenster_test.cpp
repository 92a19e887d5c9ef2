// Redo in the editor's main window: the menu entry and tool bar button follow the active
// document's undone steps, and both keys of the desktop run it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include "app/forms/frm_document.h"
#include "edit/bearbeitung.h"
#include "fenster_umgebung.h"

namespace {

class RedoFensterTest : public testsupport::FensterUmgebung {};

TEST_F(RedoFensterTest, WiederherstellenFolgtDemRückgängigDesAktivenDokuments) {
  auto f = Hauptfenster();
  f->OpenFile(Datei("a.kvl"));
  QAction* redo = f->Aktion("mnuEditRedo");
  QAction* knopf = f->ToolbarPosition(13);
  EXPECT_TRUE(redo->isVisible());
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_FALSE(knopf->isEnabled());
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));

  const int slot = f->FindActivDocument();
  auto& d = *f->tabelle().Dokument(slot);
  const std::string vorher = d.komposition.linien[0].nummer;
  edit::Bearbeiten(d, {edit::Umfang::Linie, 0, 0, 1026}, [](model::Komposition& k) {
    k.linien[0].nummer = "neu";
    return true;
  });
  f->Aktion("mnuEditUndo")->trigger();
  EXPECT_EQ(d.komposition.linien[0].nummer, vorher);
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_TRUE(knopf->isEnabled());
  EXPECT_EQ(redo->text().toStdString(), "&Wiederherstellen: Linie ändern");
  EXPECT_EQ(knopf->toolTip(), redo->text());

  d.status.dirty = false;
  knopf->trigger();  // the tool bar button runs the menu entry
  EXPECT_EQ(d.komposition.linien[0].nummer, "neu");
  EXPECT_TRUE(d.status.dirty);
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(redo->text().toStdString(), "&Wiederherstellen");
  EXPECT_EQ(f->Aktion("mnuEditUndo")->text().toStdString(), "&Rückgängig: Linie ändern");

  // With the last document closed neither command has anything to act on.
  f->Aktion("mnuEditUndo")->trigger();
  ASSERT_TRUE(redo->isEnabled());
  person.antworten = {base::Antwort::Nein};
  f->mnuFileClose_Click();
  QApplication::processEvents();
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_FALSE(f->Aktion("mnuEditUndo")->isEnabled());
}

}  // namespace
