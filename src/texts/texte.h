#pragma once
// The numbered text table in German and French, and the current interface language.

#include <string>

namespace texts {

inline constexpr int kAnzahlTexte = 1030;  // numbers 0 to 1029
enum Sprache : int { Deutsch = 0, Französisch = 1 };

// Program-wide interface language, 0 German, 1 French.
extern int sprache;

// Fills both columns of the table (idempotent).
void InitTexte();
// Text n in the current language; empty for numbers without an entry or out of range.
const std::string& GetText(int n);
// Text n in the given language.
const std::string& GetText(int n, int inSprache);

// The help file's name, set by SetTexte.
extern std::string hilfeDatei;

}  // namespace texts
