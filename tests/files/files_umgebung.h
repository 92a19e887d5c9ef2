#pragma once
// Common set-up of the files tests: a scripted person, an in-memory settings store, German,
// default options, and hooks that record the layout, cursor and page calls of the reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/einstellungen.h"
#include "dokument/dokument.h"
#include "files/haken.h"
#include "options/optionen.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

namespace filestest {

class Umgebung : public ::testing::Test {
 protected:
  Umgebung() {
    base::SetzeEinstellungsSpeicher(&speicher);
    base::leseAnwendung = base::schreibAnwendung = "Korvalin 2.6";
    texts::sprache = texts::Deutsch;
    options::FigurStandard(options::aktuelleOptionen);
    options::InitOptionen(options::aktuelleOptionen);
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
  ~Umgebung() override {
    files::haken() = files::Haken{};
    base::SetzeEinstellungsSpeicher(nullptr);
    texts::sprache = texts::Deutsch;
  }

  testsupport::TestOberfläche person;
  base::SpeicherImArbeitsspeicher speicher;
  dokument::Dokument d;
  std::vector<std::string> aufrufe;  // hook calls in order
};

}  // namespace filestest
