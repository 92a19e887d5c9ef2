#pragma once
// The division dialog: normal division or one of eleven ratios, with or without a bow over the
// bracket. Made for one use by its opening command.

#include <cstdint>

#include "app/forms/ok_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace forms {

// Entry k >= 1 of the list: z notes in the time of n, from kTeilungsPaare[k - 1].
struct Teilungspaar {
  int16_t z, n;
};
inline constexpr Teilungspaar kTeilungsPaare[] = {{2, 3}, {3, 2}, {4, 6}, {5, 4}, {5, 6}, {6, 4},
                                                  {6, 9}, {7, 6}, {7, 8}, {9, 6}, {9, 8}};

class frmTeilung : public OkDialog {
 public:
  explicit frmTeilung(QWidget* eltern = nullptr);

  // The division shown (set before Form_Load) and, after OK, chosen: teilung 0 normal (ratio
  // 1/1), else 3 with the entry's ratio.
  int16_t teilung_z = 1;
  int16_t teilung_n = 1;
  int16_t teilung = 0;

  // Texts and the list at the entry of the members' ratio (normal division when none fits).
  void Form_Load();
  void SetStrings();

  QComboBox* cbTeilung;
  QCheckBox* chkBogenAnzeigen;

 protected:
  bool Prüfen() override;

 private:
  QLabel* lblTeilung;
};

}  // namespace forms
