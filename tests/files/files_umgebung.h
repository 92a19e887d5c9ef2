#pragma once
// Common set-up of the files tests: a scripted person, an in-memory settings store, German,
// default options, and hooks that record the layout, cursor and page calls of the reader; every
// program-wide global is given back after each test (support/programm_zustand.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dokument/dokument.h"
#include "files/haken.h"
#include "options/optionen.h"
#include "support/programm_zustand.h"

namespace filestest {

class Umgebung : public ::testing::Test, protected testsupport::OptionenZustand {
 protected:
  Umgebung() {
    dokument::Init(d);
    d.optionen = options::aktuelleOptionen;
    files::Haken& h = files::haken();
    h.NotenNeuBerechnen = [this](dokument::Dokument&, int linie) {
      aufrufe.push_back("NotenNeuBerechnen " + std::to_string(linie));
    };
    h.CursorHome = [this](dokument::Dokument&, int linie) { aufrufe.push_back("CursorHome " + std::to_string(linie)); };
    h.SeiteÜbernehmen = [this](dokument::Dokument&, float b, float hö) {
      aufrufe.push_back("SeiteÜbernehmen " + std::to_string(static_cast<int>(b)) + "x" +
                        std::to_string(static_cast<int>(hö)));
    };
  }

 private:
  testsupport::Gesichert<files::Haken> haken_{files::haken(), {}};

 protected:
  dokument::Dokument d;
  std::vector<std::string> aufrufe;  // hook calls in order
};

}  // namespace filestest
