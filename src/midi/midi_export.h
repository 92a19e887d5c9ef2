#pragma once
// MIDI file export: the composition as a new standard MIDI file, or as one more track mixed
// into an existing one.

#include <cstdint>
#include <functional>
#include <string>

#include "dokument/dokument.h"

namespace midi {

// The answer of the dialog frmMidiMischen (its `action`).
enum class MidiMischenAktion : int16_t { NeuSchreiben = 0, Mischen = 1, Abbrechen = 2 };

// Shows frmMidiMischen; "Mischen" and the question are enabled only when the file exists.
using MidiMischenDialog = std::function<MidiMischenAktion(bool dateiExistiert)>;

// The whole export to the file `datei`. A new file gets a first track with key signature,
// tempo (600000 µs per quarter) and 4/4 time, 600 ticks per quarter, so a tick is a
// millisecond; then, as in a mixed file, a track named after the instrument of line 0 with the
// events of a pass over the whole composition. The file is replaced only when it has been
// written completely; with the document's MIDI backup option the old file is kept as its
// backup copy. A file that cannot be written or read for mixing (damaged, not a standard MIDI
// file) gives text 216 and stays as it was. True when the file was written.
bool ExportToMidi(dokument::Dokument& d, const std::string& datei, const MidiMischenDialog& dialog);

}  // namespace midi
