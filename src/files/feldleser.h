#pragma once
// The lexical form of composition files: comma-separated fields, read one after another
// regardless of line ends. Quoted fields are texts, #TRUE#/#FALSE# booleans, decimal numbers
// numbers; any other unquoted text is kept as text. Bytes are Windows-1252 and stay so here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class FeldArt : std::uint8_t { Leer, Zahl, Text, Wahrheit };

struct Feld {
  FeldArt art = FeldArt::Leer;
  double zahl = 0;
  bool ganzzahlig = false;  // zahl came from plain decimal digits (exact)
  bool wahr = false;
  std::string_view roh;  // the field's bytes as in the file, without quotes or surrounding blanks
};

class FeldLeser {
 public:
  explicit FeldLeser(std::string_view daten) : daten_(daten) {}

  // Reads the next field; false when none is left (only blanks and line ends remain).
  bool Lies(Feld& feld);
  // True when no further field follows.
  bool AmEnde();

  // The position in the data, and whether it is at the start of a record (the previous field
  // ended with a line end). A caller that read a record itself continues after it with Weiter.
  std::size_t Position() const { return pos_; }
  bool AmSatzanfang() const { return !nachKomma_; }
  void Weiter(std::size_t pos) {
    pos_ = pos;
    nachKomma_ = false;
  }

 private:
  std::string_view daten_;
  std::size_t pos_ = 0;
  bool nachKomma_ = false;  // the previous field ended with a comma: a line end now is an empty field
};

// Parses an unquoted field as a number in the file's form (sign, digits, "." and an exponent).
bool ZahlLesen(std::string_view text, double& wert);

}  // namespace files
