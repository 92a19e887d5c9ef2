#pragma once
// The wording of every entry, one column per language (filled by texte_tabelle.cpp).

#include <array>
#include <string>

#include "texts/texte.h"

namespace texts::detail {

using Spalte = std::array<std::string, kAnzahlTexte>;
void FülleDeutsch(Spalte& de);
void FülleFranzösisch(Spalte& fr);

}  // namespace texts::detail
