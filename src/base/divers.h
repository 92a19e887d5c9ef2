#pragma once
// Small string and command-line helpers.

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The program's version: 2.6.0.
struct Version {
  int major = 2, minor = 6, revision = 0;
};
inline constexpr Version programmVersion{};
// "2.6", or "2.6.1" when the revision is not 0.
std::string VersionText(Version v = programmVersion);

// Clamps value into [min, max].
template <typename T>
T ValueTest(T value, T min, T max) {
  if (value >= min && value <= max) return value;
  return value < min ? min : max;
}

// 1-based position of the last occurrence of find in text (overlaps count); 0 when absent.
int16_t LastPos(std::string_view text, std::string_view find);

// True when option occurs anywhere in the command line, without regard to case.
bool CheckArgument(std::string_view kommandozeile, std::string_view option);

// Empty when the command line begins with "-", otherwise the command line unchanged.
std::string GetArgumentFileName(std::string_view kommandozeile);

// The per-user data folder for the shell folder 26 (the XDG data folder here); empty on
// failure. With create the folder is made when missing.
std::string GetFolderPath(int32_t folder, bool create, bool verify);

}  // namespace base
