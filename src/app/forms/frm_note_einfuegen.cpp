/*
 * Runs tapped note entry. cmdMetronom switches tag_ between 941 (running) and 940 (stopped).
 * Starting checks the tempo, remembers the active document window, starts tippen_ with the tempo
 * and opens the dialog's own output with metronome events queued. While it runs, the event filter
 * on the dialog and its children sends every key press to Form_KeyDown. Space goes to tippen_,
 * Down goes to the document window, and any other key is a tap that Schlag turns into an inserted,
 * listed note. The output's callbacks update the beat display, stop at the end of the queue and
 * show errors, and OK and Cancel both stop the output and delete the dialog later.
 */
#include "app/forms/frm_note_einfuegen.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "app/dokument_tabelle.h"
#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/tastatur.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "edit/noten_tippen.h"
#include "edit/tasten.h"
#include "texts/meldungen.h"

namespace forms {

namespace {

// Only differences between readings matter to the tap timing, so the clock's epoch is irrelevant;
// this is the default for uhr.
double Sekunden() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Keys that on their own must not count as a tap; Form_KeyDown takes them and does nothing.
bool NurModifikator(int taste) {
  switch (taste) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The output is made by fabrik with this dialog as its target, before the body runs, so ausgabe_
// is never null afterwards.
frmNoteEinfügen::frmNoteEinfügen(frmMain& haupt, const AusgabeFabrik& fabrik)
    : QDialog(&haupt), uhr(Sekunden), haupt_(haupt), ausgabe_(fabrik(this)) {
  setObjectName(QStringLiteral("frmNoteEinfügen"));
  setModal(false);
  base::LogAufruf("Form_Load");
  // The dialog receives the output's events until the destructor clears this.
  ausgabe_->EreignisseSetzen(this);
  Label1 = Neu<QLabel>(this, "Label1");
  txtTempo = Neu<QLineEdit>(this, "txtTempo", QStringLiteral("120"));
  TextBeiFokusMarkieren(txtTempo);
  cmdMetronom = Neu<QPushButton>(this, "cmdMetronom");
  cmdMetronom->setAutoDefault(false);
  lblMetronom = Neu<QLabel>(this, "lblMetronom");
  lblMetronom->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Room for the beat display from the start, so the dialog keeps its size when it appears.
  lblMetronom->setMinimumHeight(lblMetronom->fontMetrics().height());
  lblErläuterung = Neu<QLabel>(this, "lblErläuterung");
  lblErläuterung->setWordWrap(true);
  cmdErweitern = Neu<QPushButton>(this, "cmdErweitern");
  cmdErweitern->setAutoDefault(false);
  lblAusgabeNotenwerte = Neu<QLabel>(this, "lblAusgabeNotenwerte");
  lbNotenwerte = Neu<QListWidget>(this, "lbNotenwerte");
  // The row comes with its OK and Cancel buttons already wired to the two handlers.
  const OkAbbrechen knöpfe = OkAbbrechenZeile(
      this, [this] { cmdOK_Click(); }, [this] { cmdAbbrechen_Click(); });
  cmdOK = knöpfe.cmdOK;
  cmdAbbrechen = knöpfe.cmdAbbrechen;

  auto* tempo = new QHBoxLayout;
  tempo->addWidget(Label1);
  tempo->addWidget(txtTempo);
  tempo->addWidget(cmdMetronom);
  tempo->addStretch();
  // The expand button goes to the left end of the OK/Cancel row.
  knöpfe.zeile->insertWidget(0, cmdErweitern);
  auto* haupt_layout = new QVBoxLayout(this);
  haupt_layout->addLayout(tempo);
  haupt_layout->addWidget(lblMetronom);
  haupt_layout->addWidget(lblErläuterung);
  haupt_layout->addLayout(knöpfe.zeile);
  haupt_layout->addWidget(lblAusgabeNotenwerte);
  haupt_layout->addWidget(lbNotenwerte);
  setMinimumWidth(420);

  connect(cmdMetronom, &QPushButton::clicked, this, [this] { cmdMetronom_Click(); });
  connect(cmdErweitern, &QPushButton::clicked, this, [this] { cmdErweitern_Click(); });
  // The dialog sees the keys before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
  // The note list stays hidden until the expand button shows it.
  lblAusgabeNotenwerte->hide();
  lbNotenwerte->hide();
  SetStrings();
}

// The device is closed first, then the dialog stops being the event receiver.
frmNoteEinfügen::~frmNoteEinfügen() {
  ausgabe_->Schliessen();
  ausgabe_->EreignisseSetzen(nullptr);
}

void frmNoteEinfügen::SetStrings() {
  setWindowTitle(T(832));
  Label1->setText(T(903));
  // tag_ doubles as the text number, so the button shows the start text at 940 and the stop text
  // at 941.
  cmdMetronom->setText(T(tag_));
  lblErläuterung->setText(T(946));
  cmdErweitern->setText(erweitert_ ? QStringLiteral("<<<") : QStringLiteral(">>>"));
  lblAusgabeNotenwerte->setText(T(942));
  OkAbbrechenBeschriften(cmdOK, cmdAbbrechen);
}

void frmNoteEinfügen::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  // Every showing starts collapsed, whatever state it was closed in.
  erweitert_ = false;
  lblAusgabeNotenwerte->hide();
  lbNotenwerte->hide();
  SetStrings();
  adjustSize();
  QDialog::showEvent(ereignis);
}

void frmNoteEinfügen::cmdErweitern_Click() {
  base::LogAufruf("cmdErweitern_Click");
  erweitert_ = !erweitert_;
  lblAusgabeNotenwerte->setVisible(erweitert_);
  lbNotenwerte->setVisible(erweitert_);
  cmdErweitern->setText(erweitert_ ? QStringLiteral("<<<") : QStringLiteral(">>>"));
  adjustSize();
}

void frmNoteEinfügen::cmdMetronom_Click() {
  base::LogAufruf("cmdMetronom_Click");
  // 941 means running, so this press stops the metronome; otherwise it starts it.
  if (tag_ == 941) {
    tag_ = 940;
    AusgabeBeenden();
  } else {
    // A tempo out of range would make no sense of the steps, and 0 would divide by zero.
    const std::string text = txtTempo->text().toStdString();
    if (!texts::CheckIntValue(text, midi::kMetronomTempoMin, midi::kMetronomTempoMax)) {
      txtTempo->setFocus();
      return;
    }
    // The text has already passed the range check, so the fallback of 120 applies only if the
    // conversion fails; the value is rounded to a whole tempo.
    const int tempo = base::RundeZu<int>(base::TextZuZahl(text).value_or(120));
    const int slot = haupt_.FindActivDocument();
    // FindActivDocument returns 0 for no window. dokument_ is a QPointer and becomes null on its
    // own if that window is destroyed later.
    dokument_ = slot == 0 ? nullptr : haupt_.DokumentFenster(slot);
    lbNotenwerte->clear();
    tippen_.Starten(tempo);
    tag_ = 941;
    StartMetronom();
  }
  cmdMetronom->setText(T(tag_));
}

void frmNoteEinfügen::StartMetronom() {
  base::LogAufruf("StartMetronom");
  // An output that is already open is left as it is.
  if (ausgabe_->IstOffen()) return;
  rechts_ = true;
  // The device chosen in the Midi menu (-1, the built-in synthesizer, when none is ticked).
  int gerät = -1;
  // When several menu entries are ticked, the last one wins. Entry i means device i - 1, so entry
  // 3 selects device 2 and entry 0 selects -1.
  for (int i = 0; i < 8; ++i) {
    const QAction* eintrag = haupt_.Aktion("mnuMidiAusgabegerät" + std::to_string(i));
    if (eintrag && eintrag->isChecked()) gerät = i - 1;
  }
  ausgabe_->GerätWählen(gerät);
  // Anything left in the queue is stopped before the metronome events for the current tempo are
  // queued and the device is opened.
  ausgabe_->Stoppen();
  midi::MetronomEinreihen(*ausgabe_, tippen_.Tempo());
  if (!ausgabe_->Öffnen()) {
    // The device has reported why; taps still insert notes.
    ausgabe_->Stoppen();
    return;
  }
  // Volume is set only on devices that report they support it, to 30000 on both sides.
  if (ausgabe_->KannLautstärkeLinksRechts() || ausgabe_->KannLautstärke()) ausgabe_->LautstärkeSetzen(30000, 30000);
  ausgabe_->Starten();
}

void frmNoteEinfügen::AusgabeBeenden() {
  ausgabe_->Stoppen();
  if (ausgabe_->IstOffen()) ausgabe_->Schliessen();
}

// OK and Cancel do the same thing: stop and close the output, mark the metronome stopped, hide,
// and delete the dialog once control returns to the event loop.
void frmNoteEinfügen::cmdOK_Click() {
  base::LogAufruf("cmdOK_Click");
  AusgabeBeenden();
  tag_ = 940;
  hide();
  deleteLater();
}

void frmNoteEinfügen::cmdAbbrechen_Click() {
  base::LogAufruf("cmdAbbrechen_Click");
  AusgabeBeenden();
  tag_ = 940;
  hide();
  deleteLater();
}

// Escape and other rejects go through Cancel, so the dialog is deleted and not just hidden.
void frmNoteEinfügen::reject() { cmdAbbrechen_Click(); }

// The close is accepted, and the Cancel path schedules the deletion.
void frmNoteEinfügen::closeEvent(QCloseEvent* ereignis) {
  ereignis->accept();
  cmdAbbrechen_Click();
}

frmDocument* frmNoteEinfügen::Dokumentfenster() const {
  frmDocument* fenster = dokument_.data();
  // Returns null when the window has been destroyed or when its document's status is marked frei.
  if (!fenster || fenster->dok().status.frei) return nullptr;
  return fenster;
}

bool frmNoteEinfügen::eventFilter(QObject* objekt, QEvent* ereignis) {
  // While the metronome runs every key is a tap: none reaches a button or the text box.
  if (tag_ == 941 && ereignis->type() == QEvent::KeyPress) return Form_KeyDown(*static_cast<QKeyEvent*>(ereignis));
  // Accepting ShortcutOverride stops application shortcuts from taking the key, so it arrives as a
  // KeyPress and counts as a tap.
  if (tag_ == 941 && ereignis->type() == QEvent::ShortcutOverride) {
    ereignis->accept();
    return true;
  }
  return QDialog::eventFilter(objekt, ereignis);
}

bool frmNoteEinfügen::Form_KeyDown(const QKeyEvent& ereignis) {
  if (tag_ != 941) return false;
  // Auto-repeats and lone modifiers are consumed, so holding a key adds a single tap.
  if (ereignis.isAutoRepeat() || NurModifikator(ereignis.key())) return true;
  const Tastendruck t = TasteVon(ereignis);
  base::LogAufruf("Form_KeyDown", t.KeyCode, t.Shift);
  // Space is recognised by its Qt key, while Down uses the code that TasteVon derives.
  if (ereignis.key() == Qt::Key_Space) {
    tippen_.Leertaste(uhr());
  } else if (t.KeyCode == edit::kTasteDown) {
    // Down is passed to the document window's own key handling, if that window is still open.
    if (frmDocument* fenster = Dokumentfenster()) fenster->MyKeyDown(t.KeyCode, t.Shift);
  } else {
    Schlag();
  }
  return true;
}

void frmNoteEinfügen::Schlag() {
  // The tap reaches tippen_ before the window check, so its timing advances even when nothing can
  // be inserted.
  const midi::GetippterWert wert = tippen_.Tippen(uhr());
  frmDocument* fenster = Dokumentfenster();
  // Without the document window that was active at the start nothing is inserted.
  if (!fenster) return;
  // A denominator of 0 inserts no note, but the text is still listed.
  if (wert.nenner != 0) edit::GetippteNoteEinfügen(fenster->dok(), wert.nenner, wert.punkte);
  lbNotenwerte->addItem(Q(wert.text));
  lbNotenwerte->scrollToBottom();
}

// Each sent message updates the fixed-width beat display from its tag and rechts_.
void frmNoteEinfügen::MessageSent(int32_t tag) { lblMetronom->setText(Q(midi::MetronomAnzeige(tag, rechts_))); }

void frmNoteEinfügen::QueueEmpty() {
  base::LogAufruf("MIDIOutput1_QueueEmpty");
  // The run ends after 501 beats; taps still count until the button is pressed.
  AusgabeBeenden();
}

// The output's error text is shown to the user as a message.
void frmNoteEinfügen::Error(int32_t nummer, const std::string& text) {
  base::LogAufruf("MIDIOutput1_Error", nummer, text);
  base::oberfläche().Meldung(text);
}

}  // namespace forms
