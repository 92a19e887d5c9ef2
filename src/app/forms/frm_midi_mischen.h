#pragma once
// The choice before a MIDI export: write a new file, mix a track into it, or cancel.

#include <QDialog>

#include "midi/midi_export.h"
#include "options/optionen.h"

namespace forms {

class frmMidiMischen : public QDialog {
 public:
  frmMidiMischen(bool dateiExistiert, const options::Optionen& optionen, QWidget* eltern = nullptr);
  midi::MidiMischenAktion action = midi::MidiMischenAktion::Abbrechen;
};

}  // namespace forms
