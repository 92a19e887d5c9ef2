#pragma once
// Writing the comma-separated records of composition files: strings in double quotes,
// integers in decimal, reals with up to seven significant digits, booleans as #TRUE#/#FALSE#,
// CR LF line ends, Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

class SatzSchreiber {
 public:
  // The identification line: one string field.
  void Kennung(std::string_view text);

  void Satz(std::string_view tag, int sub, int wert);
  void Satz(std::string_view tag, int sub, float wert);
  void Satz(std::string_view tag, int sub, bool wert);
  void Satz(std::string_view tag, int sub, std::string_view wert);
  void Satz(std::string_view tag, int sub, const char* wert) { Satz(tag, sub, std::string_view(wert)); }
  void Satz(std::string_view tag, int sub, const std::string& wert) { Satz(tag, sub, std::string_view(wert)); }
  // The "C" record, whose second field is a text.
  void Satz(std::string_view tag, std::string_view sub, std::string_view wert);

  // The finished bytes (Windows-1252, CR LF).
  const std::string& Inhalt() const { return inhalt_; }

  // A double quote cannot stand inside a quoted field: it is written as a single quote.
  static std::string TextFeld(std::string_view utf8);

 private:
  void Anfang(std::string_view tag);
  std::string inhalt_;
};

}  // namespace base
