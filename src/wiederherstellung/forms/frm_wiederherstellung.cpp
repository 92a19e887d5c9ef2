/*
 * Builds the restore dialog: one checkable list line per copy, all ticked at first, and three
 * buttons. Restore and Discard accept the dialog, and Later rejects it. Each button records its
 * choice in wahl before closing. Gewählt reads the ticks back in list order, which is the order of
 * the copies passed in, so callers can index both with the same i.
 */
#include "wiederherstellung/forms/frm_wiederherstellung.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dokument_tabelle.h"
#include "app/forms/dialog_geruest.h"
#include "texts/meldungen.h"

namespace forms {

std::string KopieBeschriftung(const wiederherstellung::Kopie& kopie) {
  // A copy without a path is labelled with the untitled title of its slot.
  const std::string name = kopie.pfad.empty() ? app::UnbenanntTitel(kopie.slot) : kopie.pfad;
  // zeit counts seconds since the epoch. It is shown in local time as "dd.MM.yyyy HH:mm".
  const QString zeit =
      QDateTime::fromSecsSinceEpoch(kopie.zeit).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  // The name becomes %1 of text 965 and the time becomes %2.
  return texts::TextMitArgumenten(965, {name, zeit.toStdString()});
}

frmWiederherstellung::frmWiederherstellung(const std::vector<wiederherstellung::Kopie>& kopien, QWidget* eltern)
    : QDialog(eltern) {
  setObjectName(QStringLiteral("frmWiederherstellung"));
  setWindowTitle(T(960));
  auto* erklärung = Neu<QLabel>(this, "lblErklärung", T(961));
  erklärung->setWordWrap(true);
  lstKopien = Neu<QListWidget>(this, "lstKopien");
  for (const auto& kopie : kopien) {
    // Items are appended in the order of kopien. Gewählt depends on this order.
    auto* eintrag = new QListWidgetItem(Q(KopieBeschriftung(kopie)), lstKopien);
    // The item must be user-checkable for its tick box to be shown and changed.
    eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
    eintrag->setCheckState(Qt::Checked);
  }
  cmdWiederherstellen = Neu<QPushButton>(this, "cmdWiederherstellen", T(962));
  // The default button, so Enter restores.
  cmdWiederherstellen->setDefault(true);
  cmdVerwerfen = Neu<QPushButton>(this, "cmdVerwerfen", T(963));
  cmdSpäter = Neu<QPushButton>(this, "cmdSpäter", T(964));
  connect(cmdWiederherstellen, &QPushButton::clicked, this, [this] {
    wahl = Wahl::Wiederherstellen;
    accept();
  });
  connect(cmdVerwerfen, &QPushButton::clicked, this, [this] {
    wahl = Wahl::Verwerfen;
    accept();
  });
  connect(cmdSpäter, &QPushButton::clicked, this, [this] {
    wahl = Wahl::Später;
    // Reject, like closing the window, leaves every copy for a later start.
    reject();
  });
  // A choice needs at least one ticked composition.
  auto knöpfe = [this] {
    bool eine = false;
    // True as soon as any line is ticked.
    for (bool gewählt : Gewählt()) eine = eine || gewählt;
    cmdWiederherstellen->setEnabled(eine);
    cmdVerwerfen->setEnabled(eine);
  };
  // Runs on every tick change. Later stays enabled, so the dialog can always be left.
  connect(lstKopien, &QListWidget::itemChanged, this, knöpfe);

  auto* zeile = new QHBoxLayout;
  zeile->addStretch(1);
  zeile->addWidget(cmdWiederherstellen);
  zeile->addWidget(cmdVerwerfen);
  zeile->addWidget(cmdSpäter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(erklärung);
  layout->addWidget(lstKopien, 1);
  layout->addLayout(zeile);
  resize(560, 300);
}

std::vector<bool> frmWiederherstellung::Gewählt() const {
  std::vector<bool> gewählt;
  // Entry i belongs to the i-th copy given to the constructor.
  for (int i = 0; i < lstKopien->count(); ++i) gewählt.push_back(lstKopien->item(i)->checkState() == Qt::Checked);
  return gewählt;
}

}  // namespace forms
