#pragma once
// The editor's keys: note values, deleting, the note properties. The player and the viewer do
// not link them; the editor's window passes this table to MyKeyDown.

#include <span>

#include "edit/tasten.h"

namespace edit {

std::span<const Tastenbefehl> EditorTastentabelle();

}  // namespace edit
