/*
 * Handles the mouse on document pages for the main window. It registers the popup and insert
 * commands and the two pointer buttons with frmMain, decides for each press whether it selects,
 * drags or opens a context menu, and runs Qt drag and drop of notes, note marks and text objects
 * through the edit layer. Anmelden must run first, because every other method reaches the window
 * through f_. A press records what it hit in popup_, and the menu commands registered in Anmelden
 * read it back later. The text-object dialog is created once and reused for both inserting and
 * changing.
 */
#include "app/forms/seiten_maus_teil.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "app/forms/frm_text_objekt_aendern.h"
#include "app/forms/haken.h"
#include "base/log.h"
#include "edit/cursor.h"
#include "edit/textobjekte.h"
#include "edit/ziehen.h"

namespace forms {

namespace {

// The drag carries only this format, with empty data, because the dragged content lives in edit's
// drag data. The format only lets Ziehen tell this program's drags from others.
const QString kMimeTyp =
    QString::fromUtf8(edit::kZiehenMimeTyp.data(), static_cast<qsizetype>(edit::kZiehenMimeTyp.size()));

// Positions of the two pointer buttons, as passed to ToolbarPosition.
constexpr int kCursorNote = 28, kCursorObjekt = 29;

}  // namespace

void SeitenMausTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  fenster.seitenMaus = this;
  // mitDokument wraps a command so it runs only while popup_.slot still names an open document
  // window; otherwise the click does nothing.
  auto mitDokument = [this](auto was) {
    return [this, was] {
      if (auto* d = Dokument(popup_.slot)) was(*d);
    };
  };
  // The menu command inserts at page position 0,0 of the active document, while the popup variant
  // inserts at the point of the right click.
  fenster.BefehlSetzen("mnuEinfügenText", [this] { TextObjektEinfügen(f_->FindActivDocument(), 0, 0); });
  fenster.BefehlSetzen("mnuPopupOhneObjektTextEinfügen",
                       [this] { TextObjektEinfügen(popup_.slot, popup_.x, popup_.y); });
  fenster.BefehlSetzen("mnuPopupObjekteBearbeiten", [this] { TextObjektÄndern(popup_.slot, popup_.textObjekt); });
  fenster.BefehlSetzen("mnuPopupObjekteLöschen",
                       mitDokument([this](dokument::Dokument& d) { edit::TextObjektLöschen(d, popup_.textObjekt); }));
  fenster.BefehlSetzen("mnuPopupNotenObjekteStandardPosition", mitDokument([this](dokument::Dokument& d) {
                         // notePlusEins counts notes from one, with zero meaning no note, hence
                         // the minus one.
                         edit::NotenObjektStandard(d, popup_.linie, popup_.notePlusEins - 1, popup_.element);
                         if (auto* w = f_->DokumentFenster(popup_.slot)) w->picDocument->setFocus();
                       }));

  // The two pointer buttons: one is down at a time, "CursorNote" at start.
  zeigerGruppe_ = new QActionGroup(&fenster);
  // Exclusive, so checking one button unchecks the other.
  zeigerGruppe_->setExclusive(true);
  for (int position : {kCursorNote, kCursorObjekt}) {
    QAction* knopf = fenster.ToolbarPosition(position);
    // A button missing from the toolbar is skipped.
    if (!knopf) continue;
    knopf->setCheckable(true);
    knopf->setEnabled(true);
    zeigerGruppe_->addAction(knopf);
    const bool objekt = position == kCursorObjekt;
    QObject::connect(knopf, &QAction::triggered, &fenster, [this, objekt] {
      base::LogAufruf("tbToolBar_ButtonClick", objekt ? "CursorObjekt" : "CursorNote");
      // A click switches the pointer of every document window, not only the active one.
      MousePointerAllerDokumente(objekt);
    });
  }
  if (QAction* note = fenster.ToolbarPosition(kCursorNote)) note->setChecked(true);
}

void SeitenMausTeil::FensterAktiviert(frmMain&, frmDocument& dok) {
  // A newly activated window takes the cursor of the current mode: an arrow for objects, an I-beam
  // for notes.
  dok.picDocument->setCursor(objektCursor_ ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void SeitenMausTeil::MousePointerAllerDokumente(bool objektCursor) {
  base::LogAufruf("MousePointerAllerDokumente", objektCursor ? "Arrow" : "IBeam");
  objektCursor_ = objektCursor;
  if (QAction* knopf = f_->ToolbarPosition(objektCursor ? kCursorObjekt : kCursorNote)) knopf->setChecked(true);
  // Slots run from 1 to AnzahlSlots; slots without a window are skipped.
  for (int slot = 1; slot <= f_->tabelle().AnzahlSlots(); ++slot)
    if (frmDocument* w = f_->DokumentFenster(slot))
      w->picDocument->setCursor(objektCursor ? Qt::ArrowCursor : Qt::IBeamCursor);
}

dokument::Dokument* SeitenMausTeil::Dokument(int slot) const {
  // Null for slot 0 or below, beyond the table, or without a window, so commands from an outdated
  // popup do nothing.
  if (slot <= 0 || slot > f_->tabelle().AnzahlSlots() || !f_->DokumentFenster(slot)) return nullptr;
  return f_->tabelle().Dokument(slot);
}

void SeitenMausTeil::Öffnen(const char* menü) {
  QAction* aktion = f_->Aktion(menü);
  // The menu opens at the mouse; an unknown name, or an action without a submenu, opens nothing.
  if (QMenu* m = aktion ? aktion->menu() : nullptr) m->popup(QCursor::pos());
}

// Returns whether the press was taken here. Button 1 starts drags and button 2 opens popups.
bool SeitenMausTeil::Drücken(frmDocument& fenster, int Button, int, QPointF seite) {
  dokument::Dokument& d = fenster.dok();
  const double x = seite.x(), y = seite.y();
  if (!objektCursor_) {
    // The note cursor: a left press inside the selection drags it; other presses select.
    if (Button != 1 || !d.SelektionAktiv || !edit::PunktInSelektion(d, x, y)) return false;
    edit::SelektionToDragData(d);
    // A selection without notes gives nothing to drag, so the press is left to selection.
    if (edit::dragDaten().noten.empty()) return false;
    ZiehenStarten(fenster, {}, seite);
    return true;
  }
  base::LogAufruf("picDocument_MouseDown", Button, 0, x, y);
  // The slot is stored before any hit test, so every popup command can find the document.
  popup_.slot = fenster.slot();
  // Note marks before text objects before empty space.
  const edit::NotenObjektTreffer marke = edit::FindeNotenObjektXY(d, x, y);
  // A notePlusEins above zero means a note mark was hit; its box from posElemente becomes the drag
  // picture.
  if (marke.notePlusEins > 0) {
    const model::PosElement& e = d.komposition.noten[marke.linie][marke.notePlusEins - 1].posElemente[marke.element];
    if (Button == 1) {
      edit::NotenObjektToDragData(d, marke.linie, marke.notePlusEins - 1, marke.element, x, y);
      ZiehenStarten(fenster, QRectF(e.x, e.y, e.breite, e.hoehe), seite);
    } else if (Button == 2) {
      popup_.element = marke.element;
      popup_.linie = marke.linie;
      popup_.notePlusEins = marke.notePlusEins;
      // Standard position is offered only for a mark that has been moved.
      f_->Aktion("mnuPopupNotenObjekteStandardPosition")->setEnabled(e.verschoben);
      Öffnen("mnuPopupNotenObjekte");
    }
    return true;
  }
  // A result of 0 means no hit, so index 0 of textObjekte can never be picked here.
  if (const int t = edit::FindeTextObjektXY(d, x, y)) {
    const model::TextObjekt& o = d.komposition.textObjekte[t];
    if (Button == 1) {
      edit::TextObjektToDragData(d, t, x, y);
      ZiehenStarten(fenster, QRectF(o.posX, o.posY, o.breite, o.hoehe), seite);
    } else if (Button == 2) {
      popup_.textObjekt = t;
      Öffnen("mnuPopupObjekte");
    }
    return true;
  }
  // Empty space: only button 2 acts, keeping the point for inserting; any press here is still
  // reported as handled.
  if (Button == 2) {
    popup_.x = x;
    popup_.y = y;
    Öffnen("mnuPopupOhneObjekt");
  }
  return true;
}

void SeitenMausTeil::ZiehenStarten(frmDocument& fenster, QRectF kasten, QPointF seite) {
  // faktor turns page millimetres into pixels at the current zoom. Example: 4 pixels per mm at
  // zoom 1.5 turns a 10 by 5 mm box into a 60 by 30 pixel picture, and the grab offset is scaled
  // the same way.
  const double faktor = fenster.PixelProMm() * fenster.ansicht.zoomFaktor;
  QPixmap bild;
  QPoint griff;
  if (kasten.width() > 0 && kasten.height() > 0) {
    // The dragged box itself, held where it was grabbed.
    bild = QPixmap(std::max(2, static_cast<int>(std::lround(kasten.width() * faktor))),
                   std::max(2, static_cast<int>(std::lround(kasten.height() * faktor))));
    griff = ((seite - kasten.topLeft()) * faktor).toPoint();
  } else {
    // A selection drag has no box, so it gets a small fixed picture held at its corner.
    bild = QPixmap(16, 24);
    griff = QPoint(0, 0);
  }
  bild.fill(QColor(0, 0, 255, 40));
  {
    QPainter maler(&bild);
    maler.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    maler.drawRect(bild.rect().adjusted(0, 0, -1, -1));
  }
  auto* daten = new QMimeData;
  daten->setData(kMimeTyp, QByteArray());
  auto* drag = new QDrag(fenster.picDocument);
  drag->setMimeData(daten);
  drag->setPixmap(bild);
  drag->setHotSpot(griff);
  // exec blocks until the drag ends, so the clearing below runs only after any drop.
  drag->exec(Qt::MoveAction);
  // Dropped, cancelled or let go outside any page: the drag is over.
  edit::DragDatenLeeren();
}

// Returns true once a drag event is handled, and false for any other event type.
bool SeitenMausTeil::Ziehen(frmDocument& fenster, QEvent& ereignis) {
  dokument::Dokument& d = fenster.dok();
  switch (ereignis.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto& e = static_cast<QDragMoveEvent&>(ereignis);
      if (!e.mimeData()->hasFormat(kMimeTyp)) {
        e.ignore();
        return true;
      }
      // On entering, the window and the document's cursor are saved so that DragLeave can put the
      // cursor back.
      if (ereignis.type() == QEvent::DragEnter) {
        überFenster_ = &fenster;
        cursorVorher_ = d.Cursor;
      }
      const QPointF p = fenster.PixelZuSeite(e.position());
      // The edit layer decides whether the point can take a drop; ignoring the event tells Qt that
      // no drop is possible here.
      if (edit::picDocument_DragOver(d, p.x(), p.y()))
        e.acceptProposedAction();
      else
        e.ignore();
      return true;
    }
    case QEvent::DragLeave:
      // Left or cancelled: the cursor shows no drop place any more.
      if (überFenster_ == &fenster) edit::DragVerlassen(d, cursorVorher_);
      überFenster_ = nullptr;
      return true;
    case QEvent::Drop: {
      auto& e = static_cast<QDropEvent&>(ereignis);
      // Cleared before the format check, so even a drop from another source ends the hover state.
      überFenster_ = nullptr;
      if (!e.mimeData()->hasFormat(kMimeTyp)) {
        e.ignore();
        return true;
      }
      const QPointF p = fenster.PixelZuSeite(e.position());
      edit::picDocument_DragDrop(d, p.x(), p.y());
      fenster.picDocument->setFocus();
      e.acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

frmTextObjektÄndern& SeitenMausTeil::TextDialog() {
  // Created on first use, with the main window as parent, and kept for later calls.
  if (!textDialog_) textDialog_ = new frmTextObjektÄndern(f_);
  return *textDialog_;
}

namespace {
edit::TextDialog DialogVon(frmTextObjektÄndern& dialog) {
  // Adapts the reused dialog to the callback edit expects: fill it from the object, show it
  // modally, and copy the values back only when OK was pressed; otherwise it returns false without
  // reading the dialog.
  return [&dialog](model::TextObjekt& t) {
    dialog.Füllen(t);
    // Cleared first, because the reused dialog would otherwise still report an earlier OK.
    dialog.okWasPressed = false;
    ModalZeigen(dialog);
    if (!dialog.okWasPressed) return false;
    dialog.Lesen(t);
    return true;
  };
}
}  // namespace

void SeitenMausTeil::TextObjektEinfügen(int slot, double x, double y) {
  auto* d = Dokument(slot);
  if (!d) return;
  edit::TextObjektEinfügen(*d, x, y, DialogVon(TextDialog()));
  // Focus returns to the page afterwards, provided its window still exists.
  if (auto* w = f_->DokumentFenster(slot)) w->picDocument->setFocus();
}

void SeitenMausTeil::TextObjektÄndern(int slot, int textobjekt) {
  auto* d = Dokument(slot);
  if (!d) return;
  edit::TextObjektÄndern(*d, textobjekt, DialogVon(TextDialog()));
  if (auto* w = f_->DokumentFenster(slot)) w->picDocument->setFocus();
}

}  // namespace forms
