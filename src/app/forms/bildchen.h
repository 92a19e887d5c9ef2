#pragma once
// The pictures of the tool bar buttons.

#include <QIcon>
#include <string>

class QStyle;

namespace forms {

// The button of key ("New", "Cut", "MidiAusgabeAlles", ...): a standard icon where the style
// has one, otherwise a small drawing.
QIcon Bildchen(const std::string& key, QStyle* stil);

}  // namespace forms
