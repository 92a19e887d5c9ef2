#pragma once
// The figure tool window: the figure library as a tree of folders and figures, a preview of the
// selected figure, inserting a figure into a document (double-click: at the cursor of the active
// one; dragged: at the drop point of a page), making figures from notes dragged onto the tree or
// from the selected notes, and new folders, renaming, deleting and saving. A tool window owned by the
// main window; the editor alone has it (FigurenTeil).

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/forms/frm_main.h"
#include "files/figurbibliothek.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

// The preview: an empty staff line at a third of the height, and the figure on it.
class FigurVorschau final : public QWidget {
 public:
  explicit FigurVorschau(QWidget* eltern);
  void Zeigen(const figuren::Figur* figur);

 protected:
  void paintEvent(QPaintEvent* ereignis) override;

 private:
  std::vector<model::Note> noten_;
  bool mitFigur_ = false;
};

class frmToolsFiguren final : public QWidget {
  Q_OBJECT
 public:
  frmToolsFiguren(frmMain& haupt, figuren::Bibliothek& bibliothek);

  // The tree anew from the library: the root expanded, nothing selected.
  void BaumAufbauen();
  // Top, left, width and height from the settings (1/1440 inch); written back at the end.
  void Form_Load();
  void GeometrieSpeichern();
  // The caption and the root's text in the current language.
  void SetStrings();
  // False until the program ends: closing the window only hides it.
  bool terminateApplication = false;

  // The library entry of an item, and the item of an entry; -1 / nullptr for none.
  int EintragVon(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemVon(int id) const;
  int AusgewählterEintrag() const;
  void Auswählen(int id);

  // Pop-up commands on the selected entry.
  void mnuPopupFigurenEinfügen_Click();
  void mnuPopupFigurenLöschen_Click();
  void mnuPopupFigurenUmbenennen_Click();
  void mnuPopupFigurenSpeichern_Click();
  // The pop-up menu at a point of the tree (viewport coordinates).
  void PopupZeigen(const QPoint& punkt);
  // Enables its entries for the entry (-1: empty space of the tree).
  void PopupVorbereiten(int id);

  // The notes of a figure entry; empty for a folder.
  std::vector<model::Note> FigurNoten(int id) const;
  // The key a figure entry has in the drag record ("FigurLib" & slot); empty for a folder.
  std::string FigurKey(int id) const;
  // The figure entry's notes into the shared drag record, to be dropped on a page or on this
  // tree; false (the record unchanged) for a folder or a figure without notes.
  bool FigurToDragData(int id);
  // Notes brought to an entry (DragDataToFigur): on a folder they become the new figure
  // "Figur" & slot, on another figure they replace its notes after question 928. No notes (a
  // text object or a mark) changes nothing; more than 60 are refused with a message. The id of
  // the dragged figure, when the notes come from this tree, keeps a figure from being dropped
  // on itself.
  bool NotenAblegen(int ziel, const std::vector<model::Note>& noten, int gezogeneFigur = -1);
  // The tree's side of a drag of the program's pages or of this tree, at a point of its
  // viewport, as its Qt drag events call them. DragOver: whether the drag may drop there (notes
  // over an entry other than the dragged figure); the entry under the pointer is marked as the
  // drop target. DragDrop: the drag record's notes to the entry there (NotenAblegen); the
  // record is cleared, whatever the drop makes.
  bool tvFiguren_DragOver(const QPoint& punkt);
  void tvFiguren_DragDrop(const QPoint& punkt);
  // The entry marked as the drop target; -1 for none.
  int DropZiel() const { return dropZiel_; }
  // Double-click: the figure's notes at the cursor of the active document; nothing for a
  // folder or without a document.
  void tvFiguren_DblClick(QTreeWidgetItem* item);
  // The selected notes of the active document onto the selected entry.
  void NeueFigurAusSelektion();

  QTreeWidget* tvFiguren;
  FigurVorschau* picFigur;
  // The pop-up entry that makes a figure of the selected notes (set by FigurenTeil).
  QAction* mnuPopupFigurenAusSelektion = nullptr;

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  // The tree's mouse (a figure dragged out) and drag events.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // Runs the drag of the figure put in the drag record.
  void FigurZiehen();
  void DropZielSetzen(int id);
  QTreeWidgetItem* ItemAnlegen(int id, QTreeWidgetItem* eltern);
  void ItemUmbenannt(QTreeWidgetItem* item);
  dokument::Dokument* AktivesDokument() const;

  frmMain& haupt_;
  figuren::Bibliothek& bib_;
  bool bauen_ = false;  // the tree is being built: its changes are not the person's
  // The left button went down on a figure (tasteGedrueckt) and no drag has started since
  // (ziehenOffen); the figure and the point of that press.
  bool tasteGedrueckt_ = false, ziehenOffen_ = false;
  int druckFigur_ = -1;
  QPoint druckPunkt_;
  int dropZiel_ = -1;
};

// The editor's part that owns the library and the window: reads the library at start-up, shows
// the window by its menu entry, and writes the library at the end when it has changed.
class FigurenTeil final : public Programmteil {
 public:
  // The window goes first: it shows the library this part owns.
  ~FigurenTeil() override { delete fenster_.data(); }
  void Anmelden(frmMain& fenster) override;
  void Geladen(frmMain& fenster) override;
  void HauptfensterEntladen(frmMain& fenster) override;

  void mnuAnsichtFiguren_Click();
  frmToolsFiguren* fenster() const { return fenster_; }
  figuren::Bibliothek& bibliothek() { return bib_; }
  // The library's folder; empty: Korvalin in the user's data folder.
  std::string ordner;

 private:
  frmMain* f_ = nullptr;
  QPointer<frmToolsFiguren> fenster_;  // a child of the main window
  figuren::Bibliothek bib_;
};

}  // namespace forms
