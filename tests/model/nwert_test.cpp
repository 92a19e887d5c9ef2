/*
 * Tests for the NWert fraction arithmetic and for note values. They cover addition and subtraction
 * with reduction, Normalize, Ggt, comparison and sign tests, the text and double forms, and the
 * exact and float durations computed from a Note. Cases are tables of Bruch pairs that W turns
 * into NWert values. Several cases use negative denominators or values near the 32-bit limits,
 * where the arithmetic must neither overflow nor run for long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "model/nwert.h"

namespace {

using model::NWert;

struct Bruch {
  int32_t z, n;
};

NWert W(Bruch b) { return NWert{b.z, b.n}; }

// A macro rather than a function, so a failure reports the caller's line; the do/while wrapper
// makes it a single statement.
#define EXPECT_BRUCH(ist, z_, n_) \
  do {                            \
    NWert w_ = (ist);             \
    EXPECT_EQ(w_.zaehler, (z_));  \
    EXPECT_EQ(w_.nenner, (n_));   \
  } while (0)

TEST(NWert, AddierenUndSubtrahierenReduziertAberNichtDieNull) {
  struct Fall {
    Bruch a, b;
    bool addieren;
    Bruch ergebnis;
  };
  // For example, 1/4 - 1/4 gives 0 over 4·4 = 16, and zero is left unreduced. Also, 1/-4 + 1/2
  // gives (1·2 + 1·-4) / (-4·2) = -2/-8, which reduces to -1/-4 with both signs kept.
  const Fall fälle[] = {
      {{1, 4}, {1, 8}, true, {3, 8}},
      {{1, 4}, {1, 4}, false, {0, 16}},  // zero keeps the unreduced denominator
      {{1, 8}, {1, 8}, true, {1, 4}},
      {{3, 8}, {1, 2}, false, {-1, 8}},
      {{1, 12}, {1, 12}, true, {1, 6}},
      {{1, -4}, {1, 2}, true, {-1, -4}},  // signs stay where the arithmetic put them
      // 46341^2 exceeds 32 bits before reduction.
      {{1, 46341}, {1, 46341}, true, {2, 46341}},
  };
  for (const Fall& f : fälle) {
    NWert r = f.addieren ? model::NWertAdd(W(f.a), W(f.b)) : model::NWertSub(W(f.a), W(f.b));
    EXPECT_EQ(r.zaehler, f.ergebnis.z) << f.a.z << "/" << f.a.n << (f.addieren ? " + " : " - ") << f.b.z << "/"
                                       << f.b.n;
    EXPECT_EQ(r.nenner, f.ergebnis.n) << f.a.z << "/" << f.a.n << (f.addieren ? " + " : " - ") << f.b.z << "/" << f.b.n;
  }
}

TEST(NWert, NormalizeBehältVorzeichenUndLässtNullStehen) {
  struct Fall {
    Bruch vor, nach;
  };
  // Normalize divides both fields by their Ggt without moving signs. 0/4 and 5/0 stay as they are,
  // and INT32_MIN over itself must come out as -1/-1.
  const Fall fälle[] = {
      {{2, -4}, {1, -2}},
      {{-6, 16}, {-3, 8}},
      {{-6, -16}, {-3, -8}},
      {{6, 16}, {3, 8}},
      {{0, 4}, {0, 4}},
      {{5, 0}, {5, 0}},
      {{7, 7}, {1, 1}},
      {{3, 8}, {3, 8}},
      {{INT32_MIN, INT32_MIN}, {-1, -1}},
      {{INT32_MIN, 2}, {INT32_MIN / 2, 1}},
  };
  for (const Fall& f : fälle) {
    NWert w = W(f.vor);
    model::Normalize(w);
    EXPECT_EQ(w.zaehler, f.nach.z) << f.vor.z << "/" << f.vor.n;
    EXPECT_EQ(w.nenner, f.nach.n) << f.vor.z << "/" << f.vor.n;
  }
  // NWertSet stores the fraction as given, without reducing 2/4.
  EXPECT_BRUCH(model::NWertSet(2, 4), 2, 4);
}

TEST(NWert, GgtEndetAuchBeiNullUndNegativ) {
  struct Fall {
    int32_t a, b, ggt;
  };
  // Ggt gives a non-negative result for negative inputs, returns the other value when one input is
  // 0, and returns 0 for 0 and 0.
  const Fall fälle[] = {
      {12, 18, 6},       {18, 12, 6}, {7, 7, 7}, {1, 1, 1},    {32, 12, 4},
      {1, INT32_MAX, 1},  // would take 2^31 subtractions one by one
      {0, 5, 5},         {5, 0, 5},   {0, 0, 0}, {-12, 18, 6}, {-12, -18, 6},
  };
  for (const Fall& f : fälle) EXPECT_EQ(model::Ggt(f.a, f.b), f.ggt) << f.a << ", " << f.b;
}

TEST(NWert, VergleichUndVorzeichen) {
  struct Fall {
    Bruch a, b;
    int erwartet;
  };
  // Comparison is by value, whichever field carries the sign. So 1/-4 equals -1/4, -1/-4 is larger
  // than 1/-4, and zero over -4 equals 0/1.
  const Fall fälle[] = {
      {{3, 8}, {6, 16}, 0},  {{0, 1}, {0, 4}, 0},   {{-1, 4}, {0, 1}, -1},  {{-1, 4}, {-1, 8}, -1},
      {{1, -4}, {1, 4}, -1}, {{1, -4}, {-1, 4}, 0}, {{1, 4}, {1, -8}, 1},   {{1, -4}, {-1, -4}, -1},
      {{0, 1}, {-1, 4}, 1},  {{1, 2}, {1, 4}, 1},   {{-1, 2}, {-1, 4}, -1}, {{0, -4}, {0, 1}, 0},
  };
  for (const Fall& f : fälle)
    EXPECT_EQ(model::NWertCmp(W(f.a), W(f.b)), f.erwartet) << f.a.z << "/" << f.a.n << " vs " << f.b.z << "/" << f.b.n;

  // Every pair agrees with the order of the values, whichever field holds the sign.
  std::vector<NWert> werte;
  // Builds 24 values: six fractions, each with the sign on the numerator, the denominator, both or
  // neither. All 576 pairs are checked against a double comparison.
  for (Bruch b : {Bruch{0, 1}, Bruch{1, 4}, Bruch{3, 8}, Bruch{5, 12}, Bruch{7, 32}, Bruch{2, 1}})
    for (int32_t sz : {1, -1})
      for (int32_t sn : {1, -1}) werte.push_back(NWert{b.z * sz, b.n * sn});
  for (NWert a : werte)
    for (NWert b : werte) {
      double da = model::NWertAsDouble(a), db = model::NWertAsDouble(b);
      int erwartet = da < db ? -1 : (da > db ? 1 : 0);
      EXPECT_EQ(model::NWertCmp(a, b), erwartet) << model::NWertAsString(a) << " vs " << model::NWertAsString(b);
    }
}

// Zero counts as positive, even as 0/-4. In these cases a value is negative exactly when one of
// its two fields is below 0.
TEST(NWert, PositivUndNegativ) {
  struct Fall {
    Bruch w;
    bool positiv, negativ;
  };
  const Fall fälle[] = {
      {{0, 1}, true, false},  {{0, -4}, true, false},  {{1, -4}, false, true},
      {{-1, 4}, false, true}, {{-1, -4}, true, false}, {{3, 8}, true, false},
  };
  for (const Fall& f : fälle) {
    EXPECT_EQ(model::Positiv(W(f.w)), f.positiv) << f.w.z << "/" << f.w.n;
    EXPECT_EQ(model::Negativ(W(f.w)), f.negativ) << f.w.z << "/" << f.w.n;
  }
}

TEST(NWert, TextUndDouble) {
  // The text shows both fields as stored, including a sign in the denominator.
  EXPECT_EQ(model::NWertAsString(NWert{3, 16}), "3/16");
  EXPECT_EQ(model::NWertAsString(NWert{1, -2}), "1/-2");
  EXPECT_EQ(model::NWertAsDouble(NWert{3, 16}), 0.1875);
  EXPECT_EQ(model::NWertAsDouble(NWert{1, -4}), -0.25);
}

// The defaults leave teilung at 0, so z and n only matter when a test also passes a teilung.
model::Note NoteMit(int16_t nenner, int16_t punkte, int16_t teilung = 0, int16_t z = 0, int16_t n = 0) {
  model::Note note;
  note.nenner = nenner;
  note.punkte = punkte;
  note.teilung = teilung;
  note.teilung_z = z;
  note.teilung_n = n;
  return note;
}

TEST(NotenWert, BeispieleDerExaktenUndGleitendenWerte) {
  // 1/8 with two dots is 1/8 + 1/16 + 1/32 = 7/32, and 1/8 split 3:2 is 1/8 · 2/3 = 1/12.
  EXPECT_BRUCH(model::NWertFromNote(NoteMit(8, 2)), 7, 32);
  EXPECT_BRUCH(model::NWertFromNote(NoteMit(8, 0, 1, 3, 2)), 1, 12);
  EXPECT_BRUCH(model::NWertFromNote(NoteMit(4, 1)), 3, 8);
  EXPECT_FLOAT_EQ(model::Notenwert(NoteMit(4, 1)), 0.375f);
  EXPECT_FLOAT_EQ(model::Notenwert(NoteMit(4, 2)), 0.4375f);
  EXPECT_FLOAT_EQ(model::Notenwert(NoteMit(8, 0, 3, 3, 2)), 1.0f / 12);

  // Rests, small notes, Ruf and grace notes take no time of their own; teilung 0 ignores z/n.
  model::Note geschmückt = NoteMit(16, 1, 0, 3, 2);
  geschmückt.pause = 1;
  geschmückt.nenner_klein = 8;
  geschmückt.rollen = 4;
  geschmückt.vorschlaege = 2;
  // Only nenner and punkte count here: a dotted 1/16 is 3/32.
  EXPECT_BRUCH(model::NWertFromNote(geschmückt), 3, 32);
  EXPECT_FLOAT_EQ(model::Notenwert(geschmückt), 3.0f / 32);

  // Out-of-range values from a file: exact although the denominator exceeds 32 bits unreduced.
  EXPECT_BRUCH(model::NWertFromNote(NoteMit(32767, 2, 1, 32767, 1)), 1, 4 * 32767 * 4681);
}

TEST(NotenWert, ExaktUndGleitendStimmenÜberein) {
  struct Teilung {
    int16_t teilung, z, n;
  };
  const Teilung teilungen[] = {{0, 0, 0}, {0, 3, 2}, {1, 3, 2}, {2, 3, 2}, {3, 3, 2}, {1, 5, 4},
                               {1, 6, 4}, {1, 7, 4}, {1, 7, 8}, {1, 2, 3}, {1, 9, 8}, {4, 11, 8}};
  // For every denominator, dot count and split in the table, the exact value must be fully reduced
  // and agree with the float value within a relative 1e-6.
  for (int16_t nenner : {1, 2, 4, 8, 16, 32})
    for (int16_t punkte : {0, 1, 2})
      for (const Teilung& t : teilungen) {
        model::Note note = NoteMit(nenner, punkte, t.teilung, t.z, t.n);
        NWert exakt = model::NWertFromNote(note);
        EXPECT_EQ(std::gcd(exakt.zaehler, exakt.nenner), 1);
        float gleitend = model::Notenwert(note);
        EXPECT_NEAR(model::NWertAsDouble(exakt), gleitend, 1e-6 * gleitend)
            << "1/" << nenner << " punkte " << punkte << " teilung " << t.teilung << " " << t.z << ":" << t.n;
      }
}

TEST(NotenWert, DauerInMillisekunden) {
  struct Fall {
    model::Note note;
    int16_t tempo;
    float ms;
  };
  // With a default Taktart, a quarter at tempo 60 lasts 1000 ms and durations scale with 60/tempo.
  // So 1/4 at 120 is 500 ms, and 1/1 at 240 is 4·250 = 1000 ms. Tempo 0 gives the same 1000 ms for
  // a quarter as tempo 60.
  const Fall fälle[] = {
      {NoteMit(4, 0), 0, 1000},  {NoteMit(4, 0), 60, 1000}, {NoteMit(4, 0), 120, 500},
      {NoteMit(4, 1), 120, 750}, {NoteMit(8, 0), 60, 500},  {NoteMit(1, 0), 240, 1000},
  };
  for (const Fall& f : fälle)
    EXPECT_FLOAT_EQ(model::NotenDauerMS(f.note, model::Taktart{}, f.tempo), f.ms)
        << "1/" << f.note.nenner << " tempo " << f.tempo;
}

}  // namespace
