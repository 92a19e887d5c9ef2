#pragma once
// The numbered text table in German and French, and the current interface language.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

inline constexpr int kAnzahlTexte = 1030;  // numbers 0 to 1029
enum Sprache : int { Deutsch = 0, Französisch = 1 };

// Program-wide interface language, 0 German, 1 French.
extern int sprache;

// Fills both columns of the table (idempotent). The table also fills itself on first use, so
// headless callers need not call this first.
void InitTexte();
// Text n in the current language; empty for numbers without an entry or out of range.
const std::string& GetText(int n);
// Text n in the given language (empty for an unknown language).
const std::string& GetText(int n, int inSprache);

// The help file's name, set by SetTexte.
extern std::string hilfeDatei;

// The program-wide part of SetTexte: refills the table and sets the help file name. The main
// window then puts MenüTexte() on its menus.
void SetTexte();

// SetStrings for one Tag: a Tag that is a number naming an entry gives that text (possibly
// empty); anything else gives nullopt, meaning the control keeps its design text.
std::optional<std::string> TextFürTag(std::string_view tag);

// A main-window menu entry (by object name) and the number of its caption.
struct MenüText {
  const char* name;
  int nr;
};
// Caption number of the about entry per edition.
inline constexpr int kInfoKorvalin = 378, kInfoLusmerot = 379, kInfoVestipol = 380;
// Every menu entry whose caption comes from the table. Entries not listed keep their design text.
std::vector<MenüText> MenüTexte(int infoTextNr = kInfoKorvalin);

}  // namespace texts
