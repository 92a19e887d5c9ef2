/*
 * Shared dialog helpers. Q and T turn strings and numbered texts into QStrings, OkAbbrechenZeile
 * builds the OK/Cancel row, and number fields select their text on focus and are checked against a
 * range. OkDialog wires that row so OK runs Prüfen before accepting, and every way of cancelling,
 * including reject, clears okWasPressed, which callers read after the modal run.
 */
#include "app/forms/dialog_geruest.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/forms/ok_dialog.h"
#include "base/zahlen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {

class FokusMarkierer : public QObject {
 public:
  using QObject::QObject;
  // Returning false lets the field still handle the focus event itself. The selection is queued
  // with a zero timer so it is made only after that handling is done.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::FocusIn)
      if (auto* feld = qobject_cast<QLineEdit*>(objekt)) QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    return false;
  }
};

}  // namespace

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString T(int n) { return Q(texts::GetText(n)); }

OkAbbrechen OkAbbrechenZeile(QWidget* dialog, std::function<void()> ok, std::function<void()> abbrechen) {
  OkAbbrechen k;
  k.cmdOK = Neu<QPushButton>(dialog, "cmdOK");
  // As the default button, OK is pressed by Enter anywhere in the dialog.
  k.cmdOK->setDefault(true);
  k.cmdAbbrechen = Neu<QPushButton>(dialog, "cmdAbbrechen");
  OkAbbrechenBeschriften(k.cmdOK, k.cmdAbbrechen);
  // The dialog is the connection context, so these handlers are disconnected when it is destroyed.
  QObject::connect(k.cmdOK, &QPushButton::clicked, dialog, std::move(ok));
  QObject::connect(k.cmdAbbrechen, &QPushButton::clicked, dialog, std::move(abbrechen));
  // The layout has no parent yet; the caller adds it to the dialog, which then owns it.
  k.zeile = new QHBoxLayout;
  k.zeile->addStretch();
  k.zeile->addWidget(k.cmdOK);
  k.zeile->addWidget(k.cmdAbbrechen);
  return k;
}

void OkAbbrechenBeschriften(QPushButton* cmdOK, QPushButton* cmdAbbrechen) {
  cmdOK->setText(T(847));
  cmdAbbrechen->setText(T(723));
}

// The filter is parented to the field and is deleted with it.
void TextBeiFokusMarkieren(QLineEdit* feld) { feld->installEventFilter(new FokusMarkierer(feld)); }

QLineEdit* Zahlenfeld(QWidget* eltern, const char* name, const char* wert) {
  auto* feld = Neu<QLineEdit>(eltern, name, QString::fromLatin1(wert));
  TextBeiFokusMarkieren(feld);
  return feld;
}

int GanzeZahl(const QLineEdit* feld) {
  // Text that does not parse counts as 0; anything else is rounded to int.
  return base::RundeZu<int>(base::TextZuZahl(feld->text().toStdString()).value_or(0));
}

bool FeldPrüfen(QLineEdit* feld, int min, int max) {
  if (texts::CheckIntValue(feld->text().toStdString(), static_cast<int16_t>(min), static_cast<int16_t>(max)))
    return true;
  // On a failed check the field gets focus with its text selected, so the user can type over it.
  feld->setFocus(Qt::OtherFocusReason);
  feld->selectAll();
  return false;
}

QHBoxLayout* OkDialog::KnopfZeile() {
  const OkAbbrechen k = OkAbbrechenZeile(
      this, [this] { cmdOK_Click(); }, [this] { cmdAbbrechen_Click(); });
  cmdOK = k.cmdOK;
  cmdAbbrechen = k.cmdAbbrechen;
  return k.zeile;
}

void OkDialog::cmdOK_Click() {
  // A failed check leaves the dialog open and okWasPressed unchanged.
  if (!Prüfen()) return;
  okWasPressed = true;
  QDialog::accept();
}

void OkDialog::cmdAbbrechen_Click() {
  okWasPressed = false;
  QDialog::reject();
}

// Escape and the window's close button both come through reject, so they also clear okWasPressed.
void OkDialog::reject() { cmdAbbrechen_Click(); }

}  // namespace forms
