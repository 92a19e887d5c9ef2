#pragma once
// Exact note values as fractions of a whole note, and the floating values used for spacing and
// MIDI timing.

#include <cstdint>
#include <string>

#include "model/komposition.h"

namespace model {

// A fraction of a whole note. Not kept in a canonical sign form: the sign may sit on either
// field. Zero is 0 over any denominator. Compare values with NWertCmp, not field by field.
struct NWert {
  int32_t zaehler = 0;
  int32_t nenner = 1;
};

// The fraction with these two fields, not reduced.
NWert NWertSet(int32_t zaehler, int32_t nenner);

// Reduces in place; a zero numerator or denominator leaves the fraction unchanged, and the
// signs stay on the fields where they were (2/-4 becomes 1/-2).
void Normalize(NWert& nw);

// Greatest common divisor of two positive numbers. For a 0 or negative argument: the divisor
// of the magnitudes, Ggt(a, 0) = |a|, Ggt(0, 0) = 0 (never loops). Ggt(INT32_MIN, INT32_MIN)
// would be 2^31 and wraps to INT32_MIN.
int32_t Ggt(int32_t a, int32_t b);

// Sum and difference over the product of the denominators, reduced. Intermediate products are
// exact; a result whose fields still exceed 32 bits after reduction wraps (cannot occur for
// values built from notes).
NWert NWertAdd(NWert nw1, NWert nw2);
NWert NWertSub(NWert nw1, NWert nw2);

// -1, 0 or 1 as nw1 is smaller than, equal to or greater than nw2.
int16_t NWertCmp(NWert nw1, NWert nw2);

bool Negativ(NWert nw);
bool Positiv(NWert nw);  // zero counts as positive

double NWertAsDouble(NWert nw);
std::string NWertAsString(NWert nw);  // "3/16"

// Exact value of a note: dots and division included, rests like notes, small notes take no time.
NWert NWertFromNote(const Note& n);

// The same value in single precision, computed the way spacing and playback expect.
float Notenwert(const Note& n);

// Duration in milliseconds at `tempo` quarter notes per minute; tempo 0 counts as 60. `ta` is
// not used.
float NotenDauerMS(const Note& n, const Taktart& ta, int16_t tempo);

}  // namespace model
