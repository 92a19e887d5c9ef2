#pragma once
// A line of a composition as HTML text in the outside drum font "2006Trommelfont": each note,
// bar line and time signature becomes one or a few characters of the font, whose bold and
// italic styles hold further glyphs. The translation reads the layout fields and the beam counts
// that drawing leaves in the notes, so the line must have been laid out and drawn just before.

#include <string>

#include "dokument/dokument.h"

namespace htmlcopy {

// Fills the character tables of the font; later calls change nothing.
void InitTrommelfontReferenz();

// The HTML fragment of line `linie` of d as last drawn; empty for a document without a slot
// number or a line that does not exist.
std::string LineAlsTrommelFont(const dokument::Dokument& d, int linie);

// Joins neighbouring runs of one style: every "</b><b>", then every "</i><i>" is removed.
std::string StileVerbinden(std::string html);

}  // namespace htmlcopy
