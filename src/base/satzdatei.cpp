#include "base/satzdatei.h"

#include "base/cp1252.h"
#include "base/zahlen.h"

namespace base {

std::string SatzSchreiber::TextFeld(std::string_view utf8) {
  std::string s = Utf8ZuCp1252(utf8);
  for (char& c : s)
    if (c == '"') c = '\'';
  return '"' + s + '"';
}

void SatzSchreiber::Kennung(std::string_view text) {
  inhalt_ += TextFeld(text);
  inhalt_ += "\r\n";
}

void SatzSchreiber::Anfang(std::string_view tag) {
  inhalt_ += TextFeld(tag);
  inhalt_ += ',';
}

void SatzSchreiber::Satz(std::string_view tag, int sub, int wert) {
  Anfang(tag);
  inhalt_ += std::to_string(sub) + ',' + std::to_string(wert) + "\r\n";
}

void SatzSchreiber::Satz(std::string_view tag, int sub, float wert) {
  Anfang(tag);
  inhalt_ += std::to_string(sub) + ',' + ZahlText(wert) + "\r\n";
}

void SatzSchreiber::Satz(std::string_view tag, int sub, bool wert) {
  Anfang(tag);
  inhalt_ += std::to_string(sub) + ',' + (wert ? "#TRUE#" : "#FALSE#") + "\r\n";
}

void SatzSchreiber::Satz(std::string_view tag, int sub, std::string_view wert) {
  Anfang(tag);
  inhalt_ += std::to_string(sub) + ',' + TextFeld(wert) + "\r\n";
}

void SatzSchreiber::Satz(std::string_view tag, std::string_view sub, std::string_view wert) {
  Anfang(tag);
  inhalt_ += TextFeld(sub) + ',' + TextFeld(wert) + "\r\n";
}

}  // namespace base
