#pragma once
// The HTML clipboard layout: a header of byte offsets ("Version:1.0", "StartHTML:",
// "EndHTML:", "StartFragment:", "EndFragment:", each of ten digits and ended by CR LF) followed
// by the HTML, whose fragment is marked by comments. Offsets count bytes of the UTF-8 text.

#include <optional>
#include <string>

namespace htmlcopy {

// The whole clipboard text of `fragment` between the two contexts; the fragment markers are
// added to the contexts.
std::string HtmlFormatText(const std::string& fragment, const std::string& startKontext, const std::string& endKontext);

// The part of such a text from StartHTML to EndHTML, and the fragment from StartFragment to
// EndFragment; nothing when the header is missing or its offsets do not fit the text.
std::optional<std::string> HtmlAusFormat(const std::string& text);
std::optional<std::string> FragmentAusFormat(const std::string& text);

}  // namespace htmlcopy
