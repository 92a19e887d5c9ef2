#pragma once
// The question at start after a run that did not end cleanly: which compositions with unsaved
// changes to restore, to give up, or to leave for the next start.

#include <QDialog>
#include <vector>

#include "wiederherstellung/speicher.h"

class QListWidget;
class QPushButton;

namespace forms {

class frmWiederherstellung : public QDialog {
 public:
  enum class Wahl { Später, Wiederherstellen, Verwerfen };

  explicit frmWiederherstellung(const std::vector<wiederherstellung::Kopie>& kopien, QWidget* eltern = nullptr);

  // What the person chose; closing the dialog leaves every copy for later.
  Wahl wahl = Wahl::Später;
  // Per copy, in the order given: whether it is ticked (all are at first).
  std::vector<bool> Gewählt() const;

  QListWidget* lstKopien;
  QPushButton* cmdWiederherstellen;
  QPushButton* cmdVerwerfen;
  QPushButton* cmdSpäter;
};

// The line of a copy in the list: the document's path, or text 429 ":" slot, and when it was
// written (local time), through text 965.
std::string KopieBeschriftung(const wiederherstellung::Kopie& kopie);

}  // namespace forms
