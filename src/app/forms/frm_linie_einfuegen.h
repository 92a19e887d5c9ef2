#pragma once
// The line dialog (insert or change a line) and the three small dialogs for a range of bars:
// time signature, bar width and tempo. Each is filled by its command, shown modally and read
// back after OK; the checks of OK stop at the first box that fails.

#include <algorithm>
#include <string>

#include "app/forms/dialog_geruest.h"
#include "app/forms/ok_dialog.h"
#include "edit/linien_takte.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace forms {

class frmLinieEinfügen : public OkDialog {
 public:
  explicit frmLinieEinfügen(QWidget* eltern = nullptr);

  // True when a line is inserted, false when the current line is changed (the caption).
  bool einfügen = true;

  // The boxes from a line's values / the values of the boxes (numbers as whole numbers).
  void Füllen(const edit::LinienWerte& w);
  edit::LinienWerte Werte() const;
  // The instruments of the current options; the selection stays where it can.
  void InstrumenteFüllen();
  void SetStrings();

  QLineEdit* txtAnzahlTakte;
  QLineEdit* txtZähler;
  QLineEdit* txtNenner;
  QLineEdit* txtZeilenAbstand;
  QLineEdit* txtTaktBreite;
  QLineEdit* txtTempo;
  QLineEdit* txtRandAbstand;
  QLineEdit* txtNummer;
  // A list to choose from: a typed name would name no instrument.
  QComboBox* cbMidiInstrument;
  QRadioButton* optOrtNummer[3];

 protected:
  bool Prüfen() override;
  void showEvent(QShowEvent* ereignis) override;

 private:
  QLabel *lblAnzahlTakte, *lblTaktart, *lblZeilenAbstand, *lblTaktBreite, *lblTempo, *lblRandAbstand, *lblInstrument,
      *lblNummer;
  QGroupBox* fraBeschriftung;
};

// Time signature of a range of bars: numerator "/" denominator, each 1..16.
class frmTaktartÄndern : public OkDialog {
 public:
  explicit frmTaktartÄndern(QWidget* eltern = nullptr);
  void SetStrings();
  QLineEdit* txtZähler;
  QLineEdit* txtNenner;

 protected:
  bool Prüfen() override;
  void showEvent(QShowEvent* ereignis) override;

 private:
  QLabel* lblTaktart;
};

// Bar width of a range of bars, 1..240 mm.
class frmTaktbreiteÄndern : public OkDialog {
 public:
  explicit frmTaktbreiteÄndern(QWidget* eltern = nullptr);
  void SetStrings();
  QLineEdit* txtBreite;

 protected:
  bool Prüfen() override;
  void showEvent(QShowEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  QLabel* lblBreite;
};

// Tempo of a range of bars, 20..240 beats per minute; the note-value list is offered but only
// the number counts.
class frmTempoÄndern : public OkDialog {
 public:
  explicit frmTempoÄndern(QWidget* eltern = nullptr);
  void SetStrings();
  QLineEdit* txtSchlägeProMinute;
  QComboBox* cbNotenwert;

 protected:
  bool Prüfen() override;
  void showEvent(QShowEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  QLabel *lblSchläge, *lblNotenwert;
};

// The line values of the boxes a form shares with the line dialog (the dialog, the panel's
// line tab); include the boxes' Qt headers where it is used.
template <typename Form>
edit::LinienWerte LinienWerteAusFeldern(const Form& f) {
  edit::LinienWerte w;
  w.anzTakte = GanzeZahl(f.txtAnzahlTakte);
  w.zähler = GanzeZahl(f.txtZähler);
  w.nenner = GanzeZahl(f.txtNenner);
  w.taktBreite = GanzeZahl(f.txtTaktBreite);
  w.zeilenAbstand = static_cast<float>(GanzeZahl(f.txtZeilenAbstand));
  w.randAbstand = static_cast<float>(GanzeZahl(f.txtRandAbstand));
  w.tempo = static_cast<float>(GanzeZahl(f.txtTempo));
  w.nummer = f.txtNummer->text().toStdString();
  w.ortNummer = f.optOrtNummer[1]->isChecked() ? 1 : f.optOrtNummer[2]->isChecked() ? 2 : 0;
  w.instrument = std::max(0, f.cbMidiInstrument->currentIndex());
  return w;
}
// The real value of a text box (0 when it holds none).
double Zahl(const QLineEdit* feld);

}  // namespace forms
