#pragma once
// The splash and about window: product, version, maker; at start-up it closes itself.

#include <QDialog>

#include "app/edition.h"

class QLabel;
class QPushButton;

namespace forms {

class frmSplash : public QDialog {
 public:
  // automatisch: shown during start-up (no buttons, closes after 1500 ms).
  frmSplash(const app::Edition& edition, bool automatisch, QWidget* eltern = nullptr);

  bool auto_;
  void cmdSysInfo_Click();

  QLabel* lblProdukt;
  QLabel* lblVersion;
  QLabel* lblWarten;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
};

// "Version 2.6" (the revision only when it is not 0).
std::string VersionsText();

}  // namespace forms
