#pragma once
// Common set-up of the texts tests: a scripted person, an empty settings store, German, and this
// version's application names. Test suites are named "texts..." so that `ctest -R texts` finds them.

#include <gtest/gtest.h>

#include "base/einstellungen.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

namespace textstest {

class Umgebung : public ::testing::Test {
 protected:
  Umgebung() {
    base::SetzeEinstellungsSpeicher(&speicher);
    base::leseAnwendung = base::schreibAnwendung = "Korvalin 2.6";
    texts::sprache = texts::Deutsch;
    texts::hilfeDatei.clear();
  }
  ~Umgebung() override {
    base::SetzeEinstellungsSpeicher(nullptr);
    texts::sprache = texts::Deutsch;
  }

  testsupport::TestOberfläche person;
  base::SpeicherImArbeitsspeicher speicher;
};

}  // namespace textstest
