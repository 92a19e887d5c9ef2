/*
 * Holds the per-language hooks that Fülle calls for each column of the text table.
 */
#include "texts/texte_tabelle.h"

namespace texts::detail {

void FülleDeutsch(Spalte& de) { (void)de; }
void FülleFranzösisch(Spalte& fr) { (void)fr; }

}  // namespace texts::detail
