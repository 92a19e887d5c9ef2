#pragma once
// Common set-up of the texts tests: a scripted person, an empty settings store, German, and this
// version's application names, with every program-wide global given back after each test
// (support/programm_zustand.h). Test suites are named "texts..." so that `ctest -R texts` finds them.

#include <gtest/gtest.h>

#include "support/programm_zustand.h"

namespace textstest {

class Umgebung : public ::testing::Test, protected testsupport::KernZustand {};

}  // namespace textstest
