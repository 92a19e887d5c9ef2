#pragma once
// The document window: the page view of one composition with its two scroll bars. It owns
// no data: its composition lives in a slot of the main window's document table.

#include <QImage>
#include <QWidget>

#include "dokument/dokument.h"
#include "layout/seite.h"

class QScrollBar;

namespace forms {

class frmMain;

// The picture area: shows the backing image of the viewport.
class SeitenBild : public QWidget {
 public:
  explicit SeitenBild(QWidget* eltern);
  QImage bild;

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
};

class frmDocument : public QWidget {
 public:
  frmDocument(frmMain& haupt, int slot, QWidget* eltern = nullptr);

  int slot() const { return slot_; }
  dokument::Dokument& dok();

  // Applies the main window's zoom choice (Form_Resize calls it).
  void zoom();
  // Redraws the viewport's backing image: workspace, sheet, page contents.
  void ZeichneSeite();
  // Brings the cursor into view; ends with ScrollBarsPositionieren.
  void ScrollToCursor(bool immerZeichnen);
  void ScrollBarsPositionieren();
  // Sets the page size, then recomputes the zoom.
  void SeiteÜbernehmen(float breite, float höhe);
  // Marks the composition changed (nothing in the player and viewer).
  void SetDirty();
  // Caption (path or "Unbenannt:n") and the changed mark.
  void TitelAktualisieren();

  // Window millimetres and pixels of this window.
  double PixelProMm() const;
  // The page point under a pixel of the picture area.
  QPointF PixelZuSeite(QPointF pixel) const;

  layout::SeitenAnsicht ansicht;
  SeitenBild* picDocument;
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QWidget* picScrollbarEcke;

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void wheelEvent(QWheelEvent* ereignis) override;

 private:
  void BalkenAnwenden();
  void HScroll1_Change(int wert);
  void VScroll1_Change(int wert);
  bool Minimiert() const;

  frmMain& haupt_;
  int slot_;
};

}  // namespace forms
