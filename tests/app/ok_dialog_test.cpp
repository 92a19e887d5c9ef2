// The dialogs' OK-was-pressed scaffold: OK only after the check passes, Abbrechen, Escape and
// the close box clear the flag.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms/ok_dialog.h"
#include "fenster_umgebung.h"

namespace {

// A dialog whose check passes only when gültig is set.
class Probedialog : public forms::OkDialog {
 public:
  Probedialog() { (new QVBoxLayout(this))->addLayout(KnopfZeile()); }
  bool gültig = false;
  int prüfungen = 0;

 protected:
  bool Prüfen() override {
    ++prüfungen;
    return gültig;
  }
};

void Taste(QWidget& ziel, Qt::Key taste) {
  QKeyEvent ereignis(QEvent::KeyPress, taste, Qt::NoModifier);
  QApplication::sendEvent(&ziel, &ereignis);
}

class OkDialogTest : public testsupport::FensterUmgebung {};

TEST_F(OkDialogTest, KnöpfeHabenNamenTexteUndStandardknopf) {
  Probedialog d;
  EXPECT_EQ(d.cmdOK->objectName(), "cmdOK");
  EXPECT_EQ(d.cmdOK->text(), "OK");
  EXPECT_TRUE(d.cmdOK->isDefault());
  EXPECT_EQ(d.cmdAbbrechen->objectName(), "cmdAbbrechen");
  EXPECT_EQ(d.cmdAbbrechen->text(), "Abbrechen");
  EXPECT_FALSE(d.cmdAbbrechen->isDefault());
}

TEST_F(OkDialogTest, FehlgeschlagenePrüfungLässtDenDialogOffen) {
  Probedialog d;
  d.show();
  d.cmdOK->click();
  EXPECT_EQ(d.prüfungen, 1);
  EXPECT_FALSE(d.okWasPressed);
  EXPECT_TRUE(d.isVisible());

  // Enter presses the default button, which checks again.
  d.gültig = true;
  Taste(d, Qt::Key_Return);
  EXPECT_EQ(d.prüfungen, 2);
  EXPECT_TRUE(d.okWasPressed);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(OkDialogTest, AbbrechenEscapeUndSchliessenLöschenDasFlag) {
  Probedialog d;
  d.gültig = true;
  d.show();
  d.okWasPressed = true;
  d.cmdAbbrechen->click();
  EXPECT_FALSE(d.okWasPressed);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);

  d.show();
  d.okWasPressed = true;
  Taste(d, Qt::Key_Escape);
  EXPECT_FALSE(d.okWasPressed);
  EXPECT_FALSE(d.isVisible());

  d.show();
  d.okWasPressed = true;
  d.close();
  EXPECT_FALSE(d.okWasPressed);
  EXPECT_FALSE(d.isVisible());
  // Neither of them ran the check.
  EXPECT_EQ(d.prüfungen, 0);
}

}  // namespace
