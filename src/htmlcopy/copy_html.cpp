/*
 * Builds and reads the clipboard's HTML layout. HtmlFormatText can compute every offset before
 * writing anything, because each offset is printed as ten zero-padded digits and the header
 * therefore has the fixed length kKopfLänge. The reading side (Offset and Abschnitt) looks for
 * each name only before the first '<' and takes exactly ten digits after it.
 */
#include "htmlcopy/copy_html.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "base/log.h"

namespace htmlcopy {

namespace {

constexpr std::string_view kStartFragment = "<!--StartFragment -->";
constexpr std::string_view kEndFragment = "<!--EndFragment -->";
// The header with every offset as ten digits: its length does not depend on the numbers.
constexpr size_t kKopfLänge = std::string_view("Version:1.0\r\n").size() + std::string_view("StartHTML:\r\n").size() +
                              std::string_view("EndHTML:\r\n").size() + std::string_view("StartFragment:\r\n").size() +
                              std::string_view("EndFragment:\r\n").size() + 4 * 10;

// Pads to ten digits, e.g. 105 becomes "0000000105".
std::string Zehnstellig(size_t zahl) {
  char puffer[24];
  std::snprintf(puffer, sizeof puffer, "%010zu", zahl);
  return puffer;
}

// The offset after `name` in the header (the text before the first tag), when it is there with
// ten digits.
std::optional<size_t> Offset(const std::string& text, std::string_view name) {
  // Without any '<' the find returns npos, and the whole text is searched.
  const std::string_view kopf = std::string_view(text).substr(0, text.find('<'));
  const size_t pos = kopf.find(name);
  // Ten characters must remain after the name before they are parsed.
  if (pos == std::string_view::npos || pos + name.size() + 10 > text.size()) return std::nullopt;
  const char* anfang = text.data() + pos + name.size();
  size_t wert = 0;
  // All ten characters must be digits; a sign or a space returns nothing.
  const auto [ende, fehler] = std::from_chars(anfang, anfang + 10, wert);
  if (fehler != std::errc() || ende != anfang + 10) return std::nullopt;
  return wert;
}

std::optional<std::string> Abschnitt(const std::string& text, std::string_view von, std::string_view bis) {
  const auto a = Offset(text, von), b = Offset(text, bis);
  // Reversed or out-of-range offsets give nothing, e.g. StartFragment 200 with EndFragment 150.
  // Equal offsets give an empty string.
  if (!a || !b || *a > *b || *b > text.size()) return std::nullopt;
  return text.substr(*a, *b - *a);
}

}  // namespace

// The header is 13 + 12 + 10 + 16 + 14 + 40 = 105 bytes, so StartHTML is 105. With empty contexts
// the start marker adds 21 bytes (StartFragment 126), a 10-byte fragment gives EndFragment 136,
// and the 19-byte end marker gives EndHTML 155.
std::string HtmlFormatText(const std::string& fragment, const std::string& startKontext,
                           const std::string& endKontext) {
  base::LogAufruf("HtmlFormatText");
  const std::string start = startKontext + std::string(kStartFragment);
  const std::string ende = std::string(kEndFragment) + endKontext;
  const size_t startHtml = kKopfLänge;
  const size_t startFragment = startHtml + start.size();
  const size_t endFragment = startFragment + fragment.size();
  const size_t endHtml = endFragment + ende.size();
  std::string text = "Version:1.0\r\nStartHTML:" + Zehnstellig(startHtml) + "\r\nEndHTML:" + Zehnstellig(endHtml) +
                     "\r\nStartFragment:" + Zehnstellig(startFragment) + "\r\nEndFragment:" + Zehnstellig(endFragment) +
                     "\r\n";
  text += start;
  text += fragment;
  text += ende;
  return text;
}

// The result includes both contexts, the fragment markers and the fragment itself.
std::optional<std::string> HtmlAusFormat(const std::string& text) { return Abschnitt(text, "StartHTML:", "EndHTML:"); }

std::optional<std::string> FragmentAusFormat(const std::string& text) {
  base::LogAufruf("FragmentAusFormat");
  return Abschnitt(text, "StartFragment:", "EndFragment:");
}

}  // namespace htmlcopy
