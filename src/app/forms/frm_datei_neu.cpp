#include "app/forms/frm_datei_neu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/neu.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {

QString T(int n) { return QString::fromStdString(texts::GetText(n)); }

class FokusMarkierer : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::FocusIn)
      if (auto* feld = qobject_cast<QLineEdit*>(objekt)) QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    return false;
  }
};

QLineEdit* Feld(QWidget* eltern, const char* name, const char* wert) {
  auto* feld = new QLineEdit(QString::fromLatin1(wert), eltern);
  feld->setObjectName(QString::fromUtf8(name));
  TextBeiFokusMarkieren(feld);
  return feld;
}

}  // namespace

void TextBeiFokusMarkieren(QLineEdit* feld) { feld->installEventFilter(new FokusMarkierer(feld)); }

frmDateiNeu::frmDateiNeu(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("frmDateiNeu"));
  setModal(true);
  base::LogAufruf("Form_Load");
  cbSeiteFormat = new QComboBox(this);
  cbSeiteFormat->setObjectName(QStringLiteral("cbSeiteFormat"));
  txtAnzahlLinien = Feld(this, "txtAnzahlLinien", "8");
  txtAnzahlTakte = Feld(this, "txtAnzahlTakte", "8");
  txtTaktbreite = Feld(this, "txtTaktbreite", "20");
  txtZähler = Feld(this, "txtZähler", "2");
  txtNenner = Feld(this, "txtNenner", "4");
  txtTempo = Feld(this, "txtTempo", "120");
  chkWiederholt = new QCheckBox(this);
  chkWiederholt->setObjectName(QStringLiteral("chkWiederholt"));
  chkPrimoScondo = new QCheckBox(this);
  chkPrimoScondo->setObjectName(QStringLiteral("chkPrimoScondo"));
  chkZeilenNumerieren = new QCheckBox(this);
  chkZeilenNumerieren->setObjectName(QStringLiteral("chkZeilenNumerieren"));
  cmdVorlage = new QPushButton(this);
  cmdVorlage->setObjectName(QStringLiteral("cmdVorlage"));
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdAbbrechen = new QPushButton(this);
  cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  lblFormat = new QLabel(this);
  lblLinien = new QLabel(this);
  lblTakte = new QLabel(this);
  lblTaktbreite = new QLabel(this);
  lblTaktart = new QLabel(this);
  lblTempo = new QLabel(this);

  auto* gitter = new QGridLayout;
  int zeile = 0;
  gitter->addWidget(lblFormat, zeile, 0);
  gitter->addWidget(cbSeiteFormat, zeile++, 1, 1, 3);
  for (auto [label, feld] : {std::pair{lblLinien, txtAnzahlLinien}, std::pair{lblTakte, txtAnzahlTakte},
                             std::pair{lblTaktbreite, txtTaktbreite}}) {
    gitter->addWidget(label, zeile, 0);
    gitter->addWidget(feld, zeile++, 1);
  }
  gitter->addWidget(lblTaktart, zeile, 0);
  gitter->addWidget(txtZähler, zeile, 1);
  gitter->addWidget(new QLabel(QStringLiteral("/"), this), zeile, 2);
  gitter->addWidget(txtNenner, zeile++, 3);
  gitter->addWidget(lblTempo, zeile, 0);
  gitter->addWidget(txtTempo, zeile++, 1);
  gitter->addWidget(chkWiederholt, zeile++, 0, 1, 4);
  gitter->addWidget(chkPrimoScondo, zeile++, 0, 1, 4);
  gitter->addWidget(chkZeilenNumerieren, zeile++, 0, 1, 4);
  auto* knöpfe = new QHBoxLayout;
  knöpfe->addWidget(cmdVorlage);
  knöpfe->addStretch();
  knöpfe->addWidget(cmdOK);
  knöpfe->addWidget(cmdAbbrechen);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(gitter);
  haupt->addLayout(knöpfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdAbbrechen_Click(); });
  connect(cmdVorlage, &QPushButton::clicked, this, [this] { cmdVorlage_Click(); });
  SetStrings();
  cbSeiteFormat->setCurrentIndex(0);
}

void frmDateiNeu::SetStrings() {
  setWindowTitle(T(828));
  const int index = cbSeiteFormat->currentIndex();
  cbSeiteFormat->clear();
  for (int n : {716, 717, 719, 720}) cbSeiteFormat->addItem(T(n));
  cbSeiteFormat->setCurrentIndex(index < 0 ? 0 : index);
  lblFormat->setText(T(881));
  lblLinien->setText(T(732));
  lblTakte->setText(T(734));
  lblTaktbreite->setText(T(899));
  lblTaktart->setText(T(896));
  lblTempo->setText(T(903));
  chkWiederholt->setText(T(926));
  chkPrimoScondo->setText(T(857));
  chkZeilenNumerieren->setText(T(932));
  cmdVorlage->setText(T(748));
  cmdOK->setText(T(847));
  cmdAbbrechen->setText(T(723));
}

void frmDateiNeu::showEvent(QShowEvent* ereignis) {
  base::LogAufruf("Form_Activate");
  SetStrings();
  QDialog::showEvent(ereignis);
}

int frmDateiNeu::Format() const { return std::max(0, cbSeiteFormat->currentIndex()); }

int frmDateiNeu::Wert(const QLineEdit* feld) const {
  return base::RundeZu<int>(base::TextZuZahl(feld->text().toStdString()).value_or(0));
}

void frmDateiNeu::cmdOK_Click() {
  base::LogAufruf("cmdOK_Click");
  auto prüfe = [](QLineEdit* feld, int min, int max) {
    if (texts::CheckIntValue(feld->text().toStdString(), static_cast<int16_t>(min), static_cast<int16_t>(max)))
      return true;
    feld->setFocus();
    return false;
  };
  if (!prüfe(txtAnzahlLinien, 1, 20) || !prüfe(txtAnzahlTakte, 2, 50) ||
      !prüfe(txtTaktbreite, 1, app::MaxTaktbreite(Format(), Wert(txtAnzahlTakte))) || !prüfe(txtZähler, 1, 16) ||
      !prüfe(txtNenner, 1, 16) || !prüfe(txtTempo, 20, 240))
    return;
  buttonPressed = 1;
  QDialog::accept();
}

void frmDateiNeu::cmdAbbrechen_Click() {
  base::LogAufruf("cmdAbbrechen_Click");
  buttonPressed = 0;
  QDialog::reject();
}

void frmDateiNeu::cmdVorlage_Click() {
  base::LogAufruf("cmdVorlage_Click");
  buttonPressed = 2;
  QDialog::accept();
}

void frmDateiNeu::reject() { cmdAbbrechen_Click(); }

}  // namespace forms
