/*
 * Checks DauerText: seconds are cut, not rounded, to a tenth, so 59999 ms gives 59.9.
 */
#include "midi/statistik.h"

#include <gtest/gtest.h>

#include "texts/texte.h"

namespace {

TEST(Statistik, DauerText) {
  struct Fall {
    double ms;
    const char* deutsch;
  };
  for (const Fall& f : {Fall{61250, "1 Minuten 1.2 Sekunden"}, Fall{0, "0 Minuten 0.0 Sekunden"},
                        Fall{59999, "0 Minuten 59.9 Sekunden"}, Fall{3600000, "60 Minuten 0.0 Sekunden"},
                        Fall{1099.9, "0 Minuten 1.0 Sekunden"}}) {
    EXPECT_EQ(midi::DauerText(f.ms), f.deutsch) << f.ms;
  }
  // Switching the global language changes the units; it is reset afterwards for later tests.
  texts::sprache = texts::Französisch;
  EXPECT_EQ(midi::DauerText(61250), "1 Minutes 1.2 Secondes");
  texts::sprache = texts::Deutsch;
}

}  // namespace
