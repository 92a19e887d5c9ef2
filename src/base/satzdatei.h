#pragma once
// Writing the comma-separated records of composition files: strings in double quotes,
// integers in decimal, reals with up to seven significant digits, booleans as #TRUE#/#FALSE#,
// CR LF line ends, Windows-1252.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
  const std::string& Inhalt() const {
    Leeren();
    return inhalt_;
  }
  // Room for about this many bytes, so that a large file is not moved while it grows.
  void Reservieren(std::size_t bytes) { inhalt_.reserve(bytes); }
  // Takes the finished bytes out, leaving the writer empty.
  std::string Nehmen() {
    Leeren();
    std::string fertig = std::move(inhalt_);
    inhalt_.clear();
    return fertig;
  }

  // A double quote cannot stand inside a quoted field: it is written as a single quote.
  static std::string TextFeld(std::string_view utf8);

 private:
  // Records are put together in a buffer that goes into inhalt_ when full: a file holds some
  // 200000 records, and appending each to the string on its own would cost more than the rest.
  char* Platz(std::size_t höchstens);  // room for a record of at most this length
  void Fertig(char* ende) { füllung_ = static_cast<std::size_t>(ende - puffer_.data()); }
  void Leeren() const;
  // The slow way for records with long or non-ASCII texts: each field appended to inhalt_.
  void Anfang(std::string_view tag);

  mutable std::string inhalt_;
  mutable std::array<char, 8192> puffer_{};
  mutable std::size_t füllung_ = 0;
};

}  // namespace base
