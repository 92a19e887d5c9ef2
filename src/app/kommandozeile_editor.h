#pragma once
// The editor's command-line commands: --convert, --export and --stats.

#include <vector>

#include "app/kommandozeile.h"

namespace app {

std::vector<KommandozeilenBefehl> EditorBefehle();

}  // namespace app
