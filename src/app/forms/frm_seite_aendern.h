#pragma once
// The side dialog: the pitch (and the second pitch, and the small note's pitch) of a note on
// the line's instrument, and its head kind, with a sample note drawn as the page would draw it.
// Made for one use by its opening command.

#include <QImage>
#include <cstdint>

#include "app/forms/ok_dialog.h"
#include "model/komposition.h"
#include "options/optionen.h"

class QComboBox;
class QLabel;

namespace render {
class Zeichenfläche;
}

namespace forms {

// The sample: the staff line (with four pitches its four neighbours too) a third down the
// surface, and the note at x 10 mm in 2/4 with a bar of 20 mm.
void ZeichneBeispielAuf(render::Zeichenfläche& f, model::Note& beispiel, const options::Optionen& optionen,
                        int anzTonhöhen);

class frmSeiteÄndern : public OkDialog {
 public:
  explicit frmSeiteÄndern(QWidget* eltern = nullptr);

  // Set before the show; afterwards seite, seite1, seite_klein and kopf_art hold the choice.
  int16_t instrument = 0;
  int16_t seite = -1;
  int16_t seite1 = 0;
  int16_t seite_klein = 0;
  int16_t nenner_klein = 0;
  int16_t kopf_art = 0;
  // The document's options: the instrument's pitches and names, the drawing measures.
  options::Optionen optionen;

  // Texts, the lists by the instrument's pitch count at the members' values, the sample.
  void Form_Activate();
  void SetStrings();
  void ZeichneBeispiel();
  void cbKopfart_Click();

  QComboBox* cbSeite1;
  QComboBox* cbSeite2;
  QComboBox* cbSeiteKleineNote;
  QComboBox* cbKopfart;
  QLabel* lblSeite;
  QLabel* lblSeite1;
  QLabel* lblSeite2;
  QLabel* lblSeiteKleineNote;
  QLabel* lblKopfart;
  QLabel* picBeispiel;

  // The sample figure's one note.
  const model::Note& Beispiel() const { return beispiel_; }
  const QImage& BeispielBild() const { return bild_; }

 protected:
  void showEvent(QShowEvent* ereignis) override;

 private:
  int AnzTonhöhen() const;
  model::Note beispiel_;
  QImage bild_;
};

}  // namespace forms
