#pragma once
// The page of the property panel's tab "Note": lists and check boxes for the properties of the
// current notes, "Übernehmen" and "Einfügen". It shows what edit::NotenEigenschaftenSetzen
// gives and hands its contents to edit::NoteÄndern / NoteEinfügenAusTab; the panel that holds
// it calls Auffrischen after every cursor move and edit.

#include <QWidget>
#include <functional>

#include "edit/noten_tab.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace dokument {
struct Dokument;
}

namespace forms {

class NotenTabSeite : public QWidget {
 public:
  explicit NotenTabSeite(QWidget* eltern = nullptr);

  // The active document (nullptr: none) and what gives it the focus back after "Übernehmen".
  std::function<dokument::Dokument*()> aktivesDokument;
  std::function<void()> fokusZurück;

  // Shows the current notes of d (nullptr: no document); the buttons follow d's lines.
  void Auffrischen(dokument::Dokument* d);
  // The controls from a tab state / the tab state of the controls.
  void Anzeigen(const edit::NotenTab& tab);
  edit::NotenTab Tab() const;
  // The side list with the pitch names of an instrument (1, 2 or 4 entries).
  void InitCBSeite(const options::Instrument& instrument);
  // The fixed lists' entries and the labels in the current language.
  void SetComboboxTexte();
  void SetStrings();

  void cmdNoteÜbernehmen_Click();
  void cmdNoteEinfügen_Click();

  QComboBox *cbNoteArt, *cbNoteNotenwert, *cbNotePunkte, *cbNoteSeite, *cbNoteRufVorschläge, *cbNoteWertKleineNote,
      *cbNoteDynamik, *cbNoteDynamikKlein;
  QCheckBox *chkNoteVorschlägeGebunden, *chkNoteAuftakt, *chkNoteBetont, *chkNoteFermate, *chkNotePause,
      *chkNoteAufVorherigerLinie;
  QPushButton *cmdNoteÜbernehmen, *cmdNoteEinfügen;

 private:
  void Geändert();
  QLabel *lblArt, *lblNotenwert, *lblPunkte, *lblSeite, *lblRufVorschläge, *lblWertKleineNote, *lblDynamik,
      *lblDynamikKlein;
  int anzSeiten_ = 2;
};

}  // namespace forms
