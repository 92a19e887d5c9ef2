#pragma once
// The editor's work on the page with the mouse and with text objects: the two pointer modes
// ("CursorNote", "CursorObjekt"), dragging the selection, note marks and text objects, the
// page's pop-up menus, and inserting, editing and deleting text objects with the text dialog.
// Only the editor links it.

#include <QPointF>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "model/cursor.h"

class QAction;
class QActionGroup;

namespace forms {

class frmTextObjektÄndern;

class SeitenMausTeil final : public Programmteil, public SeitenMaus {
 public:
  void Anmelden(frmMain& fenster) override;
  void FensterAktiviert(frmMain& fenster, frmDocument& dok) override;

  bool Drücken(frmDocument& fenster, int Button, int Shift, QPointF seite) override;
  bool Ziehen(frmDocument& fenster, QEvent& ereignis) override;

  // The pointer of every page: true the arrow (object cursor), false the I-beam (note cursor).
  void MousePointerAllerDokumente(bool objektCursor);
  bool ObjektCursor() const { return objektCursor_; }

  // The text commands on a document.
  void TextObjektEinfügen(int slot, double x, double y);
  void TextObjektÄndern(int slot, int textobjekt);
  frmTextObjektÄndern& TextDialog();

  // The pop-up context of the last right click.
  struct Popup {
    int slot = 0;
    int textObjekt = 0;
    int element = 0, linie = 0, notePlusEins = 0;
    double x = 0, y = 0;
  };
  const Popup& popup() const { return popup_; }

 private:
  dokument::Dokument* Dokument(int slot) const;
  void Öffnen(const char* menü);
  // Runs a drag of the page that shows a box of the given page rectangle (mm) under the pointer.
  void ZiehenStarten(frmDocument& fenster, QRectF kasten, QPointF seite);

  frmMain* f_ = nullptr;
  frmTextObjektÄndern* textDialog_ = nullptr;
  QActionGroup* zeigerGruppe_ = nullptr;
  bool objektCursor_ = false;
  Popup popup_;
  // Where the cursor stood when a drag of notes entered a page, to go back if it leaves.
  frmDocument* überFenster_ = nullptr;
  model::CursorPosition cursorVorher_;
};

}  // namespace forms
