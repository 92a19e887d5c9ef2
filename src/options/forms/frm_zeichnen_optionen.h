#pragma once
// The question which of the two drawing forms of the options dialog wins when both were
// edited. Created at its first showing and afterwards only hidden.

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

namespace forms {

class frmZeichnenOptionen : public QDialog {
 public:
  explicit frmZeichnenOptionen(QWidget* eltern = nullptr);

  // 0 "Zeichnen", 1 "Zeichnen erweitert", 2 "Abbrechen".
  int16_t action = 2;

  void cmdZeichnen_Click();
  void cmdZeichnenErweitert_Click();
  void cmdAbbrechen_Click();
  void SetStrings();

  QLabel* lblFrage;
  QPushButton* cmdZeichnen;
  QPushButton* cmdZeichnenErweitert;
  QPushButton* cmdAbbrechen;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void reject() override;
};

}  // namespace forms
