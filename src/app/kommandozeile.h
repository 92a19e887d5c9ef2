#pragma once
// Work on compositions from the command line, without a window or a display:
// "korvalin --help", "korvalin --convert IN OUT", "korvalin --export IN OUT [--zoom P]"
// (OUT.mid: the MIDI file), "korvalin --stats IN".

#include "app/edition.h"

namespace app {

// Runs the "--..." options of argv; returns the process exit status: 0 done, 1 the output could
// not be written, 2 bad arguments or an input that cannot be read.
int KommandozeileAusführen(int argc, char** argv, const Edition& edition);

}  // namespace app
