#pragma once
// The bar of picture buttons for note and bar properties (picToolbarNote): three groups of
// buttons that show the properties of the current notes and bar pressed or released and change
// them when clicked. The bar knows only looks, flags and layout; what a click does is the
// owner's (the geklickt callback).

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace forms {

enum class KnopfGruppe { GrosseNote = 0, KleineNote = 1, Takt = 2 };

// One picture button: its picture drawn from the notation font and a few lines at whatever
// scale the screen has, raised when released and sunken when pressed.
class BildKnopf : public QWidget {
 public:
  BildKnopf(KnopfGruppe gruppe, int index, QWidget* eltern);

  KnopfGruppe gruppe() const { return gruppe_; }
  int index() const { return index_; }
  // The flag, and the look shown now (which follows the mouse while the button is held).
  bool gedrückt() const { return gedrückt_; }
  bool siehtGedrücktAus() const { return ansicht_; }
  void Setzen(bool gedrückt);

  // Runs on release of the left button inside the button.
  std::function<void(BildKnopf&)> geklickt;

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void mouseMoveEvent(QMouseEvent* ereignis) override;
  void mouseReleaseEvent(QMouseEvent* ereignis) override;

 private:
  KnopfGruppe gruppe_;
  int index_;
  bool gedrückt_ = false;
  bool ansicht_ = false;
  bool gehalten_ = false;
};

class NotenToolbar : public QWidget {
 public:
  static constexpr int kAnzahl[3] = {41, 15, 12};

  explicit NotenToolbar(QWidget* eltern = nullptr);

  // A click on a button (after its release inside it).
  std::function<void(KnopfGruppe, int index)> geklickt;

  BildKnopf* Knopf(KnopfGruppe g, int index) const;
  bool Gedrückt(KnopfGruppe g, int index) const;

  // Press index and release the rest of von..bis, when index lies in it.
  void SetButtonGruppe(KnopfGruppe g, int index, int von, int bis);
  void LöscheButtonGruppe(KnopfGruppe g, int von, int bis);
  void Button(KnopfGruppe g, int index, bool gedrückt);
  // Inverts the button when index = p.
  void ToogleButton(KnopfGruppe g, int index, int p);

  void SetButtonGruppeGrosseNote(int index, int von, int bis) {
    SetButtonGruppe(KnopfGruppe::GrosseNote, index, von, bis);
  }
  void SetButtonGruppeKleineNote(int index, int von, int bis) {
    SetButtonGruppe(KnopfGruppe::KleineNote, index, von, bis);
  }
  void SetButtonGruppeTakt(int index, int von, int bis) { SetButtonGruppe(KnopfGruppe::Takt, index, von, bis); }
  void LöscheButtonGruppeGrosseNote(int von, int bis) { LöscheButtonGruppe(KnopfGruppe::GrosseNote, von, bis); }
  void LöscheButtonGruppeKleineNote(int von, int bis) { LöscheButtonGruppe(KnopfGruppe::KleineNote, von, bis); }
  void LöscheButtonGruppeTakt(int von, int bis) { LöscheButtonGruppe(KnopfGruppe::Takt, von, bis); }
  void ButtonGrosseNote(int index, bool gedrückt) { Button(KnopfGruppe::GrosseNote, index, gedrückt); }
  void ButtonKleineNote(int index, bool gedrückt) { Button(KnopfGruppe::KleineNote, index, gedrückt); }
  void ButtonTakt(int index, bool gedrückt) { Button(KnopfGruppe::Takt, index, gedrückt); }
  void ToogleButtonGrosseNote(int index, int p) { ToogleButton(KnopfGruppe::GrosseNote, index, p); }
  void ToogleButtonKleineNote(int index, int p) { ToogleButton(KnopfGruppe::KleineNote, index, p); }
  void ToogleButtonTakt(int index, int p) { ToogleButton(KnopfGruppe::Takt, index, p); }

  // The refresh from the current notes and bar; gleich false (the notes differ) releases the
  // group.
  void SetzenArt(int art, bool gleich);
  void SetzenSeite(int seite, bool gleich);
  void SetzenNotenWert(int nenner, bool gleich);
  void SetzenPunkte(int punkte, bool gleich);
  void SetzenRufVorschläge(int vorschlaege, int rollen, bool gleich);
  void SetzenVorschlägeGebunden(bool gebunden, bool gleich);
  void SetzenPause(bool pause, bool gleich);
  void SetzenFermate(bool fermate, bool gleich);
  void SetzenAuftakt(bool auftakt, bool gleich);
  void SetzenBetont(bool betont, bool gleich);
  void SetzenDynamik(const std::string& dynamik, bool gleich);
  void SetzenWertKleineNote(int nenner_klein, int punkte_klein, int schlepp_klein, bool gleich);
  void SetzenDynamikKlein(const std::string& dynamik, bool gleich);
  void SetzenVorigeLinie(bool vorigeLinie, bool gleich);
  void SetzenTakt(bool taAnzeigen, bool taBool, bool tempoBool, int ausgang, int beginn, int ende, bool breiteBool,
                  int breite);

  // Every button released (start-up).
  void AllesLösen();
  // Labels and tool tips in the current language, then the layout.
  void InitTexte();
  // Lays the buttons out in rows for the bar's width; the bar takes the rows' height.
  void ArrangeNotenToolbar();
  // The height the rows need at a width (pixels).
  int HöheFür(int breite) const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int breite) const override { return HöheFür(breite); }

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  // Places the buttons for width `breite` (pixels); returns the height. Without `setzen` only
  // measures.
  int Anordnen(int breite, bool setzen) const;
  int Pixel(int twips) const;

  std::array<std::vector<BildKnopf*>, 3> knöpfe_;
  std::array<QLabel*, 3> labels_{};
};

}  // namespace forms
