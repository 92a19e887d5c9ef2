#pragma once
// The property panel (Picture1): the tab strip tbsEigenschaften with the pages "Linie", "Takt"
// and "Note". The line and bar pages show the plain values of edit/linien_takte.h and collect
// them checked; the note page is an empty page that the note-properties part fills
// (NotenSeiteSetzen). The panel runs no command itself: its owner connects the buttons.

#include <QWidget>
#include <functional>
#include <optional>

#include "edit/linien_takte.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forms {

class EigenschaftenPanel : public QWidget {
 public:
  enum Seite { kLinie = 0, kTakt = 1, kNote = 2 };

  explicit EigenschaftenPanel(QWidget* eltern = nullptr);

  // The line tab from a line's values (LinienEigenschaftenSetzen); the instrument list is
  // filled from the current options and keeps its place.
  void LinienEigenschaftenSetzen(const edit::LinienWerte& w);
  // The line tab's values, checked as the line dialog checks them; nullopt after a failed check,
  // which has told the user and put the focus on its box.
  std::optional<edit::LinienWerte> LinienWerteLesen();
  void InstrumenteFüllen();

  // The bar tab from a bar's values (TaktEigenschaftenSetzen).
  void TaktEigenschaftenSetzen(const edit::TaktWerte& w);
  // The bar tab's values; the boxes of ticked own values are checked (time signature 1..16,
  // tempo 20..240, width 1..240).
  std::optional<edit::TaktWerte> TaktWerteLesen();

  // Puts the note page's contents in (the panel owns it from then on); a page set before goes.
  void NotenSeiteSetzen(QWidget* inhalt);
  QWidget* NotenSeite() const { return notenSeite_; }
  // The note page's buttons follow the document too; the note-properties part sets this.
  std::function<void(bool hatLinien, bool nachLetzterNote)> notenSeiteAuffrischen;

  // Shows the chosen tab and enables its buttons for the active document (tbsEigenschaften_Click).
  void tbsEigenschaften_Click(bool dokumentAktiv, bool hatLinien, bool nachLetzterNote);
  // Ctrl+Tab / Ctrl+Shift+Tab: the next / previous tab, round.
  void tbsEigenschaften_KeyDown(bool zurück);
  void SetStrings();

  QTabWidget* tbsEigenschaften;
  QWidget* picEigenschaften[3];

  // Line tab.
  QComboBox* cbMidiInstrument;
  QLineEdit *txtAnzahlTakte, *txtZähler, *txtNenner, *txtTaktBreite, *txtZeilenAbstand, *txtRandAbstand, *txtTempo,
      *txtNummer;
  QRadioButton* optOrtNummer[3];
  QPushButton *cmdLinieÜbernehmen, *cmdLinieEinfügen, *cmdLinieLöschen;

  // Bar tab.
  QCheckBox *chkAndereTaktartAlsLinie, *chkTaktTaktartAnzeigen, *chkAnderesTempoAlsLinie, *chkAndereBreiteAlsLinie;
  QLineEdit *txtTaktZähler, *txtTaktNenner, *txtTaktTempo, *txtTaktTaktbreite;
  QRadioButton* optTaktBeginn[3];
  QRadioButton* optTaktEnde[3];
  QCheckBox *chkTaktPrimo, *chkTaktScondo;
  QPushButton* cmdTaktÜbernehmen;

  // The button Enter presses on the line and bar tabs.
  QPushButton* standardLinie = nullptr;
  QPushButton* standardTakt = nullptr;

 private:
  void LinieAnlegen();
  void TaktAnlegen();
  void FreigabeTakt();

  QWidget* notenSeite_ = nullptr;
  QLabel *lblInstrument, *lblAnzahlTakte, *lblTaktart, *lblTaktBreite, *lblZeilenAbstand, *lblRandAbstand, *lblTempo,
      *lblNummer, *lblTaktTaktart, *lblTaktTempo, *lblTaktTaktbreite;
  QGroupBox *fraBeschriftung, *fraTaktBeginn, *fraTaktEnde, *fraAusgang;
};

}  // namespace forms
