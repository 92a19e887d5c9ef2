#include "app/forms/frm_midi_mischen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "texts/texte.h"

namespace forms {

namespace {
QString T(int nr) { return QString::fromStdString(texts::GetText(nr)); }
}  // namespace

frmMidiMischen::frmMidiMischen(bool dateiExistiert, const options::Optionen& optionen, QWidget* eltern)
    : QDialog(eltern) {
  setObjectName(QStringLiteral("frmMidiMischen"));
  setWindowTitle(T(817));
  auto* frage = new QLabel(T(878), this);
  frage->setObjectName(QStringLiteral("Label1"));
  frage->setWordWrap(true);
  frage->setEnabled(dateiExistiert);
  auto* instrumentText = new QLabel(T(797), this);
  instrumentText->setObjectName(QStringLiteral("Label2"));
  auto* instrumente = new QComboBox(this);
  instrumente->setObjectName(QStringLiteral("cbMidiInstrument"));
  instrumente->addItem(T(939));
  for (int i = 0; i < optionen.midi_anzinstrumente && i < options::kAnzahlInstrumente; ++i)
    instrumente->addItem(QString::fromStdString(optionen.instrumente[i].name));
  auto* neu = new QPushButton(T(827), this);
  neu->setObjectName(QStringLiteral("cmdNeu"));
  neu->setDefault(true);
  auto* mischen = new QPushButton(T(826), this);
  mischen->setObjectName(QStringLiteral("cmdMischen"));
  mischen->setEnabled(dateiExistiert);
  auto* abbrechen = new QPushButton(T(723), this);
  abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  connect(neu, &QPushButton::clicked, this, [this] {
    action = midi::MidiMischenAktion::NeuSchreiben;
    accept();
  });
  connect(mischen, &QPushButton::clicked, this, [this] {
    action = midi::MidiMischenAktion::Mischen;
    accept();
  });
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
