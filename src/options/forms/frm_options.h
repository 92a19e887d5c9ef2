#pragma once
// The options dialog: seven tabs over one options record, the working copy. Created at its
// first showing and afterwards only hidden, so Form_Load runs once per run of the program.

#include <QDialog>
#include <QFont>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/edition.h"
#include "options/optionen.h"
#include "options/optionen_dialog_regeln.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;

namespace forms {

class frmZeichnenOptionen;
class OptionenGridModell;

class frmOptions : public QDialog {
 public:
  explicit frmOptions(const app::Edition& edition, QWidget* eltern = nullptr);

  // The working copy; the Options command fills it before showing and reads it after OK.
  options::Optionen Opt;
  bool okWasPressed = false;
  // Set by edits since the last showing; the Options command marks the document dirty by it.
  bool hasChanged = false;
  bool zeichnenGeändert = false;
  bool zeichnenErwGeändert = false;
  bool abgebrochen = false;
  options::Optionen optionenBeimLaden;
  struct GridZeile {
    std::string titel;
    float wert = 0;
  };
  std::array<GridZeile, options::kAnzahlGridZeilen> gridZeilen;
  std::array<std::string, options::kAnzahlGridZeilen> gridBeschreibungen;
  int16_t tonhöheInstrument = 0;
  int16_t tonhöheSlot = 0;

  // Form_Load at the first call, then Form_Activate: every showing calls this before the
  // dialog is shown (the Options command does).
  void Anzeigen();
  bool geladen() const { return geladen_; }

  void ZeichnenZurücksetzen();
  void ZeichnenErwZurücksetzen();
  void CopyrightBeispiel();
  int GetTonhöhenIndex(int instrument);

  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdStandard_Click();
  void cmdZurücksetzen_Click();
  void cmdCopyrightSchriftart_Click();
  void tbsOptions_Click(int tab);
  void NächsterTab(bool rückwärts);

  // Control events (also run by the dialog's own changes of the controls).
  void lbMidiInstrumente_Click();
  void cbMidiAnzahlSeiten_Click();
  void lbMidiTonhöhen_Click();
  void lbMidiDynamik_Click();
  // A control that checks or writes its value when the focus leaves it. False when the
  // check failed (the focus is back on the control).
  bool FokusVerlassen(QWidget* control);
  void FokusErhalten(QWidget* control);

  // Stores an edited grid cell (row, column 1) after the range check; false when refused.
  bool GridZelleÜbernehmen(int zeile, const QString& text, bool ohneBereichsprüfung = false);

  // How modal dialogs (the question dialog) are shown; exec() when empty.
  std::function<int(QDialog&)> modalZeigen;
  // The font dialog: the chosen font, or nullopt when cancelled; Qt's font dialog when empty.
  std::function<std::optional<QFont>(const QFont& vorgabe)> schriftWählen;
  frmZeichnenOptionen* ZeichnenOptionenDialog() const { return zeichnenOptionen_; }

  QTabWidget* tbsOptions;
  std::array<QWidget*, 7> picOptions;
  // Zeichnen
  QLineEdit* txtZeichnenNotengrösse;
  QLineEdit* txtZeichnenVKleinGross;
  QLineEdit* txtZeichnenKopfdurchmesser;
  // Zeichnen erweitert
  QTableView* dbGridOptionen;
  QLabel* txtOptionenTitel;
  QLabel* txtOptionenBeschreibung;
  // Speichern
  QCheckBox* chkSpeichernBakKVL;
  QCheckBox* chkSpeichernBakMID;
  QCheckBox* chkSpeichernZeichnungsOptionen;
  QCheckBox* chkSpeichernFigurLibrary;
  QCheckBox* chkSpeichernWiederherstellung;
  // Copyright-Info
  QLineEdit* txtCopyrightBenutzer;
  QComboBox* cbCopyrightArt;
  QComboBox* cbCopyrightOrt;
  QPushButton* cmdCopyrightSchriftart;
  QTextEdit* txtCopyrightBeispiel;
  // Midi (1)
  QListWidget* lbMidiInstrumente;
  QLineEdit* txtMidiInstrument;
  QComboBox* cbMidiChannel;
  QLineEdit* txtMidiInstrumentnr;
  QComboBox* cbMidiAnzahlSeiten;
  QListWidget* lbMidiTonhöhen;
  QLineEdit* txtMidiTonhöheText;
  QLineEdit* txtMidiTonhöhe;
  QComboBox* cbMidiTonhöheArt;
  QComboBox* cbMidiTonhöheOrt;
  // Midi (2)
  QLineEdit* txtMidiErsteNote;
  QLineEdit* txtMidiLetzteNote;
  QComboBox* cbMidiCrescArt;
  QCheckBox* chkMidiInDateiSpeichern;
  QLineEdit* txtMidiVorlaufZeit;
  // Midi (3)
  QListWidget* lbMidiDynamik;
  QLineEdit* txtMidiLautstärke;
  QLineEdit* txtMidiBetonung;
  // Buttons
  QPushButton* cmdZurücksetzen;
  QPushButton* cmdStandard;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void reject() override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Form_Initialize();
  void Form_Load();
  void Form_Activate();
  void SetStrings();
  void ListenFüllen();
  void InstrumenteAuflisten();
  // Every control of the tabs from the working copy (activation, Standard, Zurücksetzen).
  void SteuerelementeFüllen();
  void Beschriftung(QObject* control, int tag);
  bool NimmtWertBeimVerlassen(const QWidget* control) const;
  void KnopfLoslassen(QWidget* ziel);
  int Instrument() const;
  options::Instrument* AktuellesInstrument();
  // Stores an accepted value of a text box that is checked at every change.
  void ÄnderungPrüfen(QLineEdit* feld, int16_t min, int16_t max, float& ziel);
  void SetzeText(QLineEdit* feld, const std::string& text);

  const app::Edition& edition_;
  bool geladen_ = false;
  // The box that takes its value when the focus leaves it and has not yet done so (or whose
  // check failed); OK takes it first.
  QWidget* offenesFeld_ = nullptr;
  std::vector<std::pair<QObject*, int>> tags_;
  std::array<int, 7> tabTags_{929, 930, 52, 755, 814, 815, 816};
  frmZeichnenOptionen* zeichnenOptionen_ = nullptr;
  OptionenGridModell* gridModell_ = nullptr;
};

}  // namespace forms
