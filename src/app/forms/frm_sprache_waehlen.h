#pragma once
// The first-start language choice. (moc cannot read non-ASCII class names, so no Q_OBJECT.)

#include <QDialog>

class QRadioButton;

namespace forms {

class frmSpracheWählen : public QDialog {
 public:
  explicit frmSpracheWählen(QWidget* eltern = nullptr);
  // 0 German, 1 French.
  int GewählteSprache() const;

  QRadioButton* rbDeutsch;
  QRadioButton* rbFrancais;
};

}  // namespace forms
