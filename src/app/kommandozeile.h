#pragma once
// Work on compositions from the command line, without a window: "korvalin --help".

#include "app/edition.h"

namespace app {

// Runs the "--..." options of argv; returns the process exit status (0 ok, 2 bad input).
int KommandozeileAusführen(int argc, char** argv, const Edition& edition);

}  // namespace app
