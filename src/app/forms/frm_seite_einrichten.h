#pragma once
// The page set-up dialog: format list, height and width, orientation. Created once and hidden
// between uses.

#include "app/forms/ok_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace forms {

class frmSeiteEinrichten : public OkDialog {
 public:
  explicit frmSeiteEinrichten(QWidget* eltern = nullptr);

  // Presets list, text boxes and orientation for a page of höhe x breite mm.
  void Vorbelegen(double höhe, double breite);
  void cbSeiteFormat_Click();
  void optSeiteFormat_Click(int index);
  void SetStrings();

  QComboBox* cbSeiteFormat;
  QLineEdit* txtSeiteHöhe;
  QLineEdit* txtSeiteBreite;
  QRadioButton* optSeiteFormat[2];
  QLabel* imgSeiteHoch;
  QLabel* imgSeiteQuer;

 protected:
  void showEvent(QShowEvent* ereignis) override;

 private:
  void FormatWerteSchreiben();
  QLabel *lblFormat, *lblHöhe, *lblBreite;
  QGroupBox* fraAusrichtung;
};

}  // namespace forms
