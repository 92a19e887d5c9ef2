#pragma once
// The editor's part of the main window: new composition, saving, export, undo, and the question
// to save when a changed document closes. Only the editor links it.

#include <string>

#include "app/forms/frm_main.h"
#include "edit/undo.h"

namespace dokument {
struct Dokument;
}

namespace forms {

class frmDateiNeu;

class EditorTeil final : public Programmteil {
 public:
  void Anmelden(frmMain& fenster) override;
  void StartOhneDatei(frmMain& fenster) override;
  void FensterAktiviert(frmMain& fenster, frmDocument& dok) override;
  bool FensterSchliessen(frmMain& fenster, frmDocument& dok) override;
  void FensterGeschlossen(frmMain& fenster) override;
  void UndoAnzeigen(frmMain& fenster, frmDocument& dok) override;

  void mnuFileNew_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFileExport_Click();
  void mnuEditUndo_Click();
  void mnuEditRedo_Click();

  // New composition; slot -1 takes a new slot. False when nothing was created.
  bool FileNew(int slot);
  // The save dialog; empty when cancelled.
  std::string GetFileName(const std::string& standard);
  // Export by the name's ending: pictures, MIDI file, sound.
  void ExportFile(int slot, const std::string& filename);
  frmDateiNeu& DateiNeuDialog();

 private:
  bool Speichern(int slot, const std::string& name);
  // The Undo and Redo menu entries and tool bar buttons.
  static void UndoRedoZeigen(frmMain& fenster, const edit::UndoStand& undo, const edit::UndoStand& redo);
  void Bildexport(int slot, const std::string& filename, const char* format);
  void MidiExport(dokument::Dokument& d, const std::string& filename);

  frmMain* f_ = nullptr;
  frmDateiNeu* dateiNeu_ = nullptr;  // a child of the main window
};

}  // namespace forms
