#pragma once
// Start-up settings check (application names, takeover of an older version's settings, the
// interface language) and the core of the language commands.

#include <array>
#include <functional>

namespace texts {

// Application names of older versions, oldest first.
inline constexpr std::array<const char*, 2> aeltereAnwendungen{"Korvalin", "Korvalin 2.4"};

// Sets base::leseAnwendung and base::schreibAnwendung to this version's name. On this version's
// first run, takes the language of the newest older version that has one and asks text 488
// whether to read that version's settings from now on. Without any stored language, asks the
// person through base::oberfläche().SpracheWählen(). Stores "D" or "F".
void CheckSettings();

// The language commands (German 0, French 1). Does nothing and returns false when the language
// is already current. Otherwise sets sprache, runs SetTexte, calls fensterTexte (the window
// parts: check marks, lists, tool bar texts), stores "D" or "F" and returns true; the caller
// then relabels the main window. Writes the command's own trace entry
// (mnuExtrasSpracheD_Click or mnuExtrasSpracheF_Click), so its handler must not.
bool SpracheUmschalten(int neueSprache, const std::function<void()>& fensterTexte = {});

}  // namespace texts
