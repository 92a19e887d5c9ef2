/*
 * Converts numbers to and from text without regard to the process locale. Formatiere writes with
 * std::to_chars at a fixed count of significant digits, and TextZuZahl checks a plain decimal form
 * by hand before std::from_chars reads it.
 */
#include "base/zahlen.h"

#include <charconv>
#include <limits>

namespace base {

namespace {
std::string Formatiere(double v, int stellen) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  // to_chars ignores the process locale (Qt sets it from the environment).
  char puffer[64];
  // The general format drops trailing zeros, so ZahlText(0.1f) at 7 digits gives "0.1" and not the
  // double's longer expansion. A failed conversion leaves the string empty.
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
  std::string s(puffer, fehler == std::errc() ? ende : puffer);
  // Negative zero would otherwise print with its sign.
  if (s == "-0") s = "0";
  return s;
}
}  // namespace

std::string ZahlText(float v) { return Formatiere(static_cast<double>(v), 7); }
std::string ZahlText(double v) { return Formatiere(v, 15); }

std::optional<double> TextZuZahl(std::string_view text) {
  std::size_t a = 0, e = text.size();
  while (a < e && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (e > a && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (a == e) return std::nullopt;
  std::string s(text.substr(a, e - a));
  // Only plain decimal notation: sign, digits, one separator, optional exponent.
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool ziffern = false, trenner = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      ziffern = true;
    } else if ((c == '.' || c == ',') && !trenner) {
      trenner = true;
      s[i] = '.';
    } else {
      break;
    }
  }
  if (!ziffern) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    if (k == j) return std::nullopt;
    i = k;
  }
  if (i != s.size()) return std::nullopt;
  // from_chars takes a leading '-' but not '+'.
  if (s[0] == '+') s.erase(0, 1);
  double v = 0;
  auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (fehler == std::errc::result_out_of_range) return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  if (fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace base
