#pragma once
// The three programs built from this tree. Each executable fixes its edition at compile time
// (a generated header of constexpr values); the libraries receive it as a value.

namespace app {

enum class EditionArt { Editor, Spieler, Betrachter };

struct Edition {
  EditionArt art;
  const char* name;     // program name and main window caption
  int infoMenüText;     // the about entry: 378 editor, 380 player, 379 viewer
  bool kannBearbeiten;  // editing, saving, export, figure library, drum-font copy
  bool hatMidi;         // MIDI output devices and playback

  constexpr bool IstEditor() const { return art == EditionArt::Editor; }
};

inline constexpr Edition kEditor{EditionArt::Editor, "Korvalin", 378, true, true};
inline constexpr Edition kSpieler{EditionArt::Spieler, "Vestipol", 380, false, true};
inline constexpr Edition kBetrachter{EditionArt::Betrachter, "Lusmerot", 379, false, false};

}  // namespace app
