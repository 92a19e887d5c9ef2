#pragma once
// The Ruf dialog: the number of strokes of a Ruf (none, 5-er to 33-er) and whether a small note
// comes before it. Made for one use by its opening command.

#include <cstdint>

#include "app/forms/ok_dialog.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;

namespace forms {

// The entries of the stroke list: 0 no Ruf, entry i >= 1 a Ruf of 2i + 3 strokes.
inline constexpr int kRufEinträge = 16;
// The entry that shows a Ruf of `rollen` small notes: 0 for none, 1 for 4 (the 5-er Ruf) up to
// 15 for 32; -1 for a number no entry has.
int RufEintrag(int rollen);

class frmRufWählen : public OkDialog {
 public:
  explicit frmRufWählen(QWidget* eltern = nullptr);

  // Small notes of the current Ruf and whether the note has a small note; set before Form_Load.
  int16_t rollen = 0;
  bool kleineNote = false;

  // Texts, the list with the entry for rollen, the check box.
  void Form_Load();
  void SetStrings();

  QComboBox* cbAnzahlSchläge;
  QCheckBox* chkKleineNote;

 protected:
  // No entry chosen: a beep, the focus to the list.
  bool Prüfen() override;
  // Escape does nothing here.
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  QLabel* lblAnzahlSchläge;
};

}  // namespace forms
