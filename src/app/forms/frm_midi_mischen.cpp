/*
 * Builds the dialog that asks what a MIDI export should do: a question, a list of instruments and
 * three buttons, laid out as a question, an instrument row and a button row. The New and Mix
 * buttons store their choice in action and accept the dialog. Cancel rejects it and leaves action
 * at its default. When dateiExistiert is false, the question and the Mix button are disabled, so
 * New and Cancel are the only choices.
 */
#include "app/forms/frm_midi_mischen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms/dialog_geruest.h"

namespace forms {

frmMidiMischen::frmMidiMischen(bool dateiExistiert, const options::Optionen& optionen, QWidget* eltern)
    : QDialog(eltern) {
  setObjectName(QStringLiteral("frmMidiMischen"));
  setWindowTitle(T(817));
  auto* frage = Neu<QLabel>(this, "Label1", T(878));
  frage->setWordWrap(true);
  frage->setEnabled(dateiExistiert);
  auto* instrumentText = Neu<QLabel>(this, "Label2", T(797));
  auto* instrumente = Neu<QComboBox>(this, "cbMidiInstrument");
  instrumente->addItem(T(939));
  // The list starts with one fixed entry. Instruments are added up to the smaller of the
  // configured count and kAnzahlInstrumente, so a configured count above that constant adds only
  // as many entries as the constant allows.
  for (int i = 0; i < optionen.midi_anzinstrumente && i < options::kAnzahlInstrumente; ++i)
    instrumente->addItem(Q(optionen.instrumente[i].name));
  auto* neu = Neu<QPushButton>(this, "cmdNeu", T(827));
  // Enter chooses a new file.
  neu->setDefault(true);
  auto* mischen = Neu<QPushButton>(this, "cmdMischen", T(826));
  mischen->setEnabled(dateiExistiert);
  auto* abbrechen = Neu<QPushButton>(this, "cmdAbbrechen", T(723));
  connect(neu, &QPushButton::clicked, this, [this] {
    action = midi::MidiMischenAktion::NeuSchreiben;
    accept();
  });
  connect(mischen, &QPushButton::clicked, this, [this] {
    action = midi::MidiMischenAktion::Mischen;
    accept();
  });
  // Cancel goes straight to reject, so action keeps the value it had.
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  auto* zeile = new QHBoxLayout;
  zeile->addWidget(instrumentText);
  zeile->addWidget(instrumente, 1);
  auto* knöpfe = new QHBoxLayout;
  knöpfe->addStretch(1);
  knöpfe->addWidget(neu);
  knöpfe->addWidget(mischen);
  knöpfe->addWidget(abbrechen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frage);
  layout->addLayout(zeile);
  layout->addLayout(knöpfe);
}

}  // namespace forms
