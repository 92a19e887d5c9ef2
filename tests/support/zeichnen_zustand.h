#pragma once
// The program-wide state of the drawing library for the length of a test (see
// programm_zustand.h): the drawing state (measures, font sizes, screen or print) as a fresh
// program has it.

#include "render/primitive.h"
#include "support/programm_zustand.h"

namespace testsupport {

class ZeichnenZustand {
  Gesichert<render::Zeichenzustand> zeichenzustand_{render::zustand(), {}};
};

}  // namespace testsupport
