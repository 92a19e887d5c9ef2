#pragma once
// Notes as one line of text, the form notes take on the desktop's clipboard, so that they can be
// pasted into another document or another running copy of the editor:
//
//   "Korvalin/Clipboard:" N { "," 30 fields of a note }
//
// N is written with a leading space when not negative (" 3"). Per note, in order: keineNote,
// teilung, teilung_z, teilung_n, nenner, punkte, seite, seite1, seite_klein, Art, rollen,
// nenner_klein, punkte_klein, schlepp_klein, pause, vorschlaege, gebunden, betont, crescArt,
// crescBeginn, crescEnde, verbunden, auftakt, fermate, vorigeLinie, the length of Dynamik, Dynamik,
// the length of dynamik_klein, dynamik_klein, kopf_art. Booleans are "True"/"False"; a string is
// exactly as many characters as its length says, so it may contain commas. Position elements and
// layout fields are not carried.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/komposition.h"

namespace edit {

inline constexpr std::string_view kNotenTextPräfix = "Korvalin/Clipboard:";

// The program's note clipboard: the notes last copied, cut or pasted, at most kMaxNoten.
struct NotenZwischenablage {
  std::vector<model::Note> noten;
};

// The text of the notes (all of them; the caller keeps to kMaxNoten).
std::string NotenAlsText(std::span<const model::Note> noten);
std::string NotenAlsText(const NotenZwischenablage& ablage);

// Reads the text into ablage. Returns false and leaves ablage unchanged unless the text is
// complete and every note is one the editor could have made: the prefix, a count of 0 to
// kMaxNoten, exactly 30 well-formed fields per note and nothing after the last one but blanks or
// line ends, and each note passing files::NoteGültig, the check the figure library shares.
bool TextAlsNoten(std::string_view text, NotenZwischenablage& ablage);

}  // namespace edit
