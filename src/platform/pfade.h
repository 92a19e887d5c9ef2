#pragma once
// Where the program keeps its files on this system.

#include <QString>

namespace platform {

// The trace log: next to the executable when that folder is writable, otherwise in the
// state folder ($XDG_STATE_HOME/Korvalin).
QString LogDateiPfad();

// The folder of data installed with the program (fonts, help): <prefix>/share/korvalin,
// or the build tree's resources when running uninstalled.
QString ProgrammDatenOrdner();

}  // namespace platform
