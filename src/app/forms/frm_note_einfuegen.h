#pragma once
// The dialog of tapped note entry (frmNoteEinfügen): a tempo, a metronome that clicks on an
// output of its own, and while it runs every key pressed in the dialog is a tap that inserts a
// note into the document that was active when the metronome started. Modeless; the main window
// owns it.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "midi/metronom.h"
#include "midi/midi_ausgabe.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace forms {

class frmDocument;
class frmMain;

class frmNoteEinfügen final : public QDialog, public midi::MidiAusgabeEreignisse {
 public:
  // fabrik makes the dialog's own output, its events posted to the dialog.
  using AusgabeFabrik = std::function<std::unique_ptr<midi::MidiAusgabe>(QObject* ziel)>;
  frmNoteEinfügen(frmMain& haupt, const AusgabeFabrik& fabrik);
  ~frmNoteEinfügen() override;

  QLabel* Label1;
  QLineEdit* txtTempo;
  QPushButton* cmdMetronom;
  QLabel* lblMetronom;
  QLabel* lblErläuterung;
  QPushButton* cmdErweitern;
  QLabel* lblAusgabeNotenwerte;
  QListWidget* lbNotenwerte;
  QPushButton* cmdOK;
  QPushButton* cmdAbbrechen;

  void SetStrings();
  void cmdErweitern_Click();
  // Starts the metronome after checking the tempo, or stops it.
  void cmdMetronom_Click();
  void StartMetronom();
  // Stops the output, closes the device and closes the dialog.
  void cmdOK_Click();
  void cmdAbbrechen_Click();
  // The metronome state: 941 running (taps count), 940 stopped.
  int Tag() const { return tag_; }
  // A key pressed in the dialog while the metronome runs; true when it was taken as a tap
  // (modifier keys alone and auto-repeats are taken too, and do nothing).
  bool Form_KeyDown(const QKeyEvent& ereignis);

  void MessageSent(int32_t tag) override;
  void QueueEmpty() override;
  void Error(int32_t nummer, const std::string& text) override;

  midi::MidiAusgabe& ausgabe() { return *ausgabe_; }
  // Seconds of a monotonic clock; tests put their own.
  std::function<double()> uhr;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void reject() override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void AusgabeBeenden();
  // The remembered document window while it is still open.
  frmDocument* Dokumentfenster() const;
  void Schlag();

  frmMain& haupt_;
  std::unique_ptr<midi::MidiAusgabe> ausgabe_;
  midi::TippEingabe tippen_;
  QPointer<frmDocument> dokument_;
  int tag_ = 940;
  bool rechts_ = true;
  bool erweitert_ = false;
};

}  // namespace forms
