#pragma once
// The document window: the page view of one composition with its two scroll bars, the blinking
// cursor bar and the selection. It owns no data: its composition lives in a slot of the main
// window's document table; keys and mouse go to the editing procedures, and the window observes
// its document to show what they changed.

#include <QImage>
#include <QWidget>

#include "dokument/dokument.h"
#include "edit/cursor.h"
#include "layout/seite.h"

class QScrollBar;
class QTimer;

namespace render {
class Zeichenfläche;
}

namespace forms {

class frmMain;
class frmDocument;

// What a program adds to the mouse on a page beyond placing the cursor and selecting (the
// editor: dragging, the object cursor, pop-up menus). The player and the viewer have none.
class SeitenMaus {
 public:
  virtual ~SeitenMaus() = default;
  // A press at a page point (mm); true when taken (a drag ran, a menu opened, nothing to do).
  virtual bool Drücken(frmDocument& fenster, int Button, int Shift, QPointF seite) = 0;
  // The page's drag enter, move, leave and drop events; true when handled.
  virtual bool Ziehen(frmDocument& fenster, QEvent& ereignis) = 0;
};

// The picture area: shows the backing image of the viewport.
class SeitenBild : public QWidget {
 public:
  explicit SeitenBild(QWidget* eltern);
  QImage bild;

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
};

class frmDocument : public QWidget, public dokument::Beobachter {
 public:
  frmDocument(frmMain& haupt, int slot, QWidget* eltern = nullptr);
  ~frmDocument() override;

  int slot() const { return slot_; }
  dokument::Dokument& dok();

  // Applies the main window's zoom choice (Form_Resize calls it).
  void zoom();
  // Redraws the viewport's backing image: workspace, sheet, page contents, selection and the
  // cursor bar while it shows.
  void ZeichneSeite() override { ZeichneSeite(true); }
  // The strip of one line after an edit, without the selection and the cursor bar, which the
  // editing code draws next; the whole page when the strip cannot stand alone.
  void ZeichneLinie(int linie) override;
  void ZeichneSeite(bool mitAuswahl);
  // Brings the cursor into view; ends with ScrollBarsPositionieren.
  void ScrollToCursor(bool immerZeichnen);
  void ScrollBarsPositionieren() override;
  // Sets the page size, then recomputes the zoom.
  void SeiteÜbernehmen(float breite, float höhe);
  // Marks the composition changed (nothing in the player and viewer).
  void SetDirty();
  // Caption (path or "Unbenannt:n") and the changed mark.
  void TitelAktualisieren();
  void GeändertAnzeigen() override { TitelAktualisieren(); }
  void UndoAnzeigen() override;
  void StatusAnzeigen(const std::string& text) override;

  // Window millimetres and pixels of this window.
  double PixelProMm() const;
  // The page point under a pixel of the picture area.
  QPointF PixelZuSeite(QPointF pixel) const;

  // Keys of the window and all its controls (Form_KeyDown), as key code and Shift bits.
  void MyKeyDown(int KeyCode, int Shift);
  // The blink timer's tick (500 ms).
  void Timer1_Timer();

  // Invert-mode drawing on the page view's backing image.
  void CursorBalkenInvertieren(const model::CursorPosition& c) override;
  void StreifenInvertieren(double x1, double x2, double y, double hoehe) override;
  void TimerStoppen() override;
  void TimerStarten() override;

  layout::SeitenAnsicht& ansicht;  // the document's view
  SeitenBild* picDocument;
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QWidget* picScrollbarEcke;
  QTimer* Timer1;

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void wheelEvent(QWheelEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void BalkenAnwenden();
  void HScroll1_Change(int wert);
  void VScroll1_Change(int wert);
  bool Minimiert() const;
  // Handles a key of the window's controls once; false for keys left to them (Tab).
  bool Form_KeyDown(QKeyEvent& ereignis);
  bool Maus(QObject* objekt, QEvent* ereignis);
  // Draws with the surface on the backing image, as the page is drawn.
  template <typename Zeichnen>
  void AufBild(Zeichnen zeichnen);

  frmMain& haupt_;
  int slot_;
  dokument::Dokument* dokument_;  // the document this window observes
};

// Invert-mode drawing on any page surface: the cursor bar and a selection strip (page mm).
void CursorBalkenZeichnen(render::Zeichenfläche& f, const model::CursorPosition& c);
void SelektionsStreifenZeichnen(render::Zeichenfläche& f, double x1, double x2, double y, double hoehe);

}  // namespace forms
