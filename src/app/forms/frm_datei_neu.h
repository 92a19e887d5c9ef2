#pragma once
// The dialog "Neue Tambourenkomposition". Hidden, not destroyed, after each use so that the
// values stay for the next File New.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {

class frmDateiNeu : public QDialog {
 public:
  explicit frmDateiNeu(QWidget* eltern = nullptr);

  // 0 cancelled, 1 OK, 2 template.
  int buttonPressed = 0;

  void cmdOK_Click();
  void cmdAbbrechen_Click();
  void cmdVorlage_Click();
  // Captions of the current language.
  void SetStrings();

  // The checked values (after OK).
  int Format() const;
  int Wert(const QLineEdit* feld) const;

  QComboBox* cbSeiteFormat;
  QLineEdit* txtAnzahlLinien;
  QLineEdit* txtAnzahlTakte;
  QLineEdit* txtTaktbreite;
  QLineEdit* txtZähler;
  QLineEdit* txtNenner;
  QLineEdit* txtTempo;
  QCheckBox* chkWiederholt;
  QCheckBox* chkPrimoScondo;
  QCheckBox* chkZeilenNumerieren;
  QPushButton* cmdVorlage;
  QPushButton* cmdOK;
  QPushButton* cmdAbbrechen;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void reject() override;

 private:
  QLabel *lblFormat, *lblLinien, *lblTakte, *lblTaktbreite, *lblTaktart, *lblTempo;
};

}  // namespace forms
