#pragma once
// The command "Kopieren als Trommelfont (HTML)": the cursor's line as HTML in the drum font on
// the clipboard.

#include <string>

#include "dokument/dokument.h"

namespace htmlcopy {

inline constexpr const char* kStartKontext = "<HTML><BODY><FONT FACE=2006Trommelfont SIZE=36 COLOR=BLACK>";
inline constexpr const char* kEndKontext = "</FONT></BODY></HTML>";

// The fragment of line `linie`, drawn first on a page of its own: the beam counts the
// translation reads are then those of the line itself, whatever the window has drawn. The
// document is left as it was.
std::string LinieGezeichnetAlsTrommelFont(const dokument::Dokument& d, int linie);

// The whole clipboard text of the cursor's line (header, contexts, the joined fragment); empty
// when the document has no line.
std::string TrommelfontHtmlFormat(const dokument::Dokument& d);

// Puts the HTML of the cursor's line on the clipboard (the part from StartHTML to EndHTML of
// the clipboard text); a document without lines only beeps.
void ClipboardCopyTrommelFont(const dokument::Dokument& d);

}  // namespace htmlcopy
