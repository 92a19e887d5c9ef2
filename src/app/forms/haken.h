#pragma once
// Call points of the main and document windows that other subsystems fill (cursor, tool bars,
// MIDI, figure library, statistics, fonts). An empty slot does nothing.

#include <functional>
#include <string>
#include <vector>

#include "dokument/dokument.h"

class QDialog;

namespace forms {

class frmMain;
class frmDocument;

struct FensterHaken {
  // Start-up: checks and installs the notation font; false ends the program.
  std::function<bool(frmMain&)> CheckKorvalinFont;
  // The MIDI output devices from number -1 (the mapper) on; empty: no device.
  std::function<std::vector<std::string>()> MidiGeräte;
  // Reads the figure library (editor only).
  std::function<void(frmMain&)> FigurInit;
  // Refreshes the property panel for the active document.
  std::function<void(frmMain&)> tbsEigenschaften_Click;
  // A document window became active (undo entry, property panel).
  std::function<void(frmDocument&)> Form_Activate;
  // The cursor to the start of a line (the main window fills it with edit::CursorHome).
  std::function<void(dokument::Dokument&, int linie)> CursorHome;
  // The statistics pass (QueueTrack with range 0 and target 3): fills statAnzSchläge,
  // statAnzGrossenoten and statTime of the composition.
  std::function<void(dokument::Dokument&)> StatistikZählen;
  // MIDI file export (".mid").
  std::function<void(dokument::Dokument&, const std::string& filename)> MidiExport;
};

FensterHaken& fensterHaken();

// Shows a dialog modally and returns its result. Tests replace the way it is shown.
int ModalZeigen(QDialog& dialog);
std::function<int(QDialog&)>& modalAnzeige();

}  // namespace forms
