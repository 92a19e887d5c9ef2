#pragma once
// The audio export from the editor, with a progress dialog whose cancel button stops it.

#include <string>

#include "dokument/dokument.h"
#include "midi/wav_export.h"

class QWidget;

namespace forms {

// Renders the composition into `datei` while a window-modal progress dialog over `eltern` shows
// how far it has got. Cancelling leaves an existing file as it was; an error is shown as a
// message.
midi::AudioErgebnis AudioExportieren(QWidget* eltern, dokument::Dokument& d, const std::string& datei,
                                     midi::AudioFormat format);

}  // namespace forms
