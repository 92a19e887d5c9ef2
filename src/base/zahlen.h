#pragma once
// Number conversions used throughout: rounding rules and the default text form of numbers.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

// Nearest integer, ties to even (the rule for every value converted to an integer).
inline double RundeGerade(double v) { return std::nearbyint(v); }

// Converts with ties-to-even rounding and saturates at the target's range.
template <std::integral T>
T RundeZu(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// Integer part (truncation toward zero), saturated.
template <std::integral T>
T Ganzzahlteil(double v) {
  return RundeZu<T>(std::trunc(v));
}

// Default text form: integers in decimal; single precision with up to 7 significant digits,
// double with up to 15; "." as decimal separator, no exponent for ordinary magnitudes.
std::string ZahlText(float v);
std::string ZahlText(double v);
template <typename T>
requires(std::is_integral_v<T> && !std::same_as<T, bool>) std::string ZahlText(T v) { return std::to_string(v); }

// Parses a whole text as a number (blanks around it allowed, "." or "," as decimal
// separator). Empty optional when the text is not numeric.
std::optional<double> TextZuZahl(std::string_view text);

}  // namespace base
