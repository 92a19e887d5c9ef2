#include "model/nwert.h"

#include <limits>
#include <utility>

#include "base/log.h"
#include "base/zahlen.h"

namespace model {

namespace {

// Wide enough for a sum of two products of 32-bit fields.
__extension__ typedef __int128 Breit;

template <typename T>
T Betrag(T v) {
  return v < 0 ? -v : v;
}

// Subtraction form of Euclid on positive numbers; a run of subtractions of the same b is taken
// in one step (a mod b), which gives the same result without looping up to 2^31 times.
// Non-positive arguments are replaced by their magnitudes so the loop always ends.
template <typename T>
T GgtKern(T a, T b) {
  a = Betrag(a);
  b = Betrag(b);
  if (a == 0) return b;
  if (b == 0) return a;
  for (;;) {
    if (a < b) std::swap(a, b);
    T rest = a % b;
    if (rest == 0) return b;
    a = rest;
  }
}

template <typename T>
bool Passt32(T v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Narrows a wide fraction to 32-bit fields. Values that do not fit are reduced first (signs
// kept, as Normalize does); a zero keeps denominator 1; what still does not fit wraps.
template <typename T>
NWert Schmal(T z, T n) {
  if (z == 0 && !Passt32(n)) n = 1;
  if (!(Passt32(z) && Passt32(n))) {
    T g = GgtKern(n, z);
    z /= g;
    n /= g;
  }
  return NWert{static_cast<int32_t>(z), static_cast<int32_t>(n)};
}

}  // namespace

NWert NWertSet(int32_t zaehler, int32_t nenner) {
  base::LogAufruf("NWertSet", zaehler, nenner);
  return NWert{zaehler, nenner};
}

int32_t Ggt(int32_t a, int32_t b) {
  base::LogAufruf("Ggt", a, b);
  return static_cast<int32_t>(GgtKern<int64_t>(a, b));
}

void Normalize(NWert& nw) {
  base::LogAufruf("Normalize", "nw");
  if (nw.nenner == 0 || nw.zaehler == 0) return;
  int64_t a = Betrag<int64_t>(nw.nenner);
  int64_t b = Betrag<int64_t>(nw.zaehler);
  base::LogAufruf("Ggt", a, b);
  int64_t g = GgtKern(a, b);
  if (g == 0) return;
  // The quotients are exact, so integer division equals the rounded floating quotient.
  nw.nenner = static_cast<int32_t>(nw.nenner / g);
  nw.zaehler = static_cast<int32_t>(nw.zaehler / g);
}

NWert NWertAdd(NWert nw1, NWert nw2) {
  base::LogAufruf("NWertAdd", "nw1", "nw2");
  Breit n = Breit{nw1.nenner} * nw2.nenner;
  Breit z = Breit{nw1.zaehler} * nw2.nenner + Breit{nw2.zaehler} * nw1.nenner;
  NWert r = Schmal(z, n);
  Normalize(r);
  return r;
}

NWert NWertSub(NWert nw1, NWert nw2) {
  base::LogAufruf("NWertSub", "nw1", "nw2");
  Breit n = Breit{nw1.nenner} * nw2.nenner;
  Breit z = Breit{nw1.zaehler} * nw2.nenner - Breit{nw2.zaehler} * nw1.nenner;
  NWert r = Schmal(z, n);
  Normalize(r);
  return r;
}

bool Negativ(NWert nw) {
  base::LogAufruf("Negativ", "nw");
  return (nw.zaehler < 0 && nw.nenner > 0) || (nw.zaehler > 0 && nw.nenner < 0);
}

bool Positiv(NWert nw) {
  base::LogAufruf("Positiv", "nw");
  if (nw.zaehler == 0) return true;
  return !Negativ(nw);
}

int16_t NWertCmp(NWert nw1, NWert nw2) {
  base::LogAufruf("NWertCmp", "nw1", "nw2");
  bool negativ1 = Negativ(nw1);
  if (negativ1 && Positiv(nw2)) return -1;
  bool negativ2 = Negativ(nw2);
  if (!negativ1 && negativ2) return 1;
  // 64-bit products of 32-bit magnitudes are exact.
  int64_t p = Betrag<int64_t>(nw2.nenner) * Betrag<int64_t>(nw1.zaehler);
  int64_t q = Betrag<int64_t>(nw1.nenner) * Betrag<int64_t>(nw2.zaehler);
  if (p == q) return 0;
  if (!negativ1) return p > q ? 1 : -1;
  return p > q ? -1 : 1;
}

double NWertAsDouble(NWert nw) {
  base::LogAufruf("NWertAsDouble", "nw");
  return static_cast<double>(nw.zaehler) / static_cast<double>(nw.nenner);
}

std::string NWertAsString(NWert nw) {
  base::LogAufruf("NWertAsString", "nw");
  return base::ZahlText(nw.zaehler) + "/" + base::ZahlText(nw.nenner);
}

NWert NWertFromNote(const Note& n) {
  base::LogAufruf("NWertFromNote", "n");
  int64_t z = 1;
  int64_t nenner = n.nenner;
  if (n.punkte == 1) {
    z = 3;
    nenner = 2 * nenner;
  } else if (n.punkte == 2) {
    z = 7;
    nenner = 4 * nenner;
  }
  if (n.teilung > 0) {
    // Up to 4 x 32767 x 32767 for values out of a file: beyond 32 bits before reduction.
    nenner *= n.teilung_z;
    z *= n.teilung_n;
  }
  NWert r = Schmal(z, nenner);
  Normalize(r);
  return r;
}

float Notenwert(const Note& n) {
  base::LogAufruf("Notenwert", "n");
  float w = 1.0f / static_cast<float>(n.nenner);
  if (n.punkte == 1) {
    w = w + w / 2;
  } else if (n.punkte == 2) {
    w = w + w / 2 + w / 4;
  }
  if (n.teilung > 0) {
    w = w * static_cast<float>(n.teilung_n);
    w = w / static_cast<float>(n.teilung_z);
  }
  return w;
}

float NotenDauerMS(const Note& n, const Taktart& /*ta*/, int16_t tempo) {
  base::LogAufruf("NotenDauerMS", "n", "ta", tempo);
  if (tempo == 0) tempo = 60;
  float d = Notenwert(n);
  d = d * 1000.0f;
  d = d * 4.0f;
  d = d * 60.0f;
  return d / static_cast<float>(tempo);
}

}  // namespace model
