/*
 * Builds composition-file records in a fixed buffer when tag and text are short ASCII, writing
 * digits and quotes by hand. Otherwise each field is converted to Windows-1252 and appended to the
 * content string. Every slow path first empties the buffer into the content, so records stay in
 * order. Platz makes room for a record's longest form, and Fertig notes how far the buffer is
 * filled.
 */
#include "base/satzdatei.h"

#include <charconv>
#include <cstring>

#include "base/cp1252.h"
#include "base/zahlen.h"

namespace base {

namespace {

constexpr std::size_t kKurz = 256;  // texts up to this length go through the buffer

// A text that needs no conversion: short and ASCII.
bool Kurz(std::string_view t) {
  if (t.size() > kKurz) return false;
  for (char c : t)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char* TextSchreiben(char* p, std::string_view ascii) {
  *p++ = '"';
  // A double quote inside the text becomes a single quote, as TextFeld does on the slow path.
  for (char c : ascii) *p++ = c == '"' ? '\'' : c;
  *p++ = '"';
  return p;
}

char* GrosseZahlSchreiben(char* p, int v) { return std::to_chars(p, p + 12, v).ptr; }

// The common small numbers directly; the rest through to_chars.
inline char* ZahlSchreiben(char* p, int v) {
  if (v >= 0 && v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v >= 10 && v < 100) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
  }
  if (v < 0 && v > -10) {
    p[0] = '-';
    // '0' - v gives the digit for -9 to -1: v = -3 writes "-3".
    p[1] = static_cast<char>('0' - v);
    return p + 2;
  }
  return GrosseZahlSchreiben(p, v);
}

char* ZeilenEnde(char* p) {
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

constexpr std::size_t kZahl = 12;  // the longest int in decimal, with its sign

}  // namespace

std::string SatzSchreiber::TextFeld(std::string_view utf8) {
  std::string s = Utf8ZuCp1252(utf8);
  for (char& c : s)
    if (c == '"') c = '\'';
  return '"' + s + '"';
}

void SatzSchreiber::Leeren() const {
  inhalt_.append(puffer_.data(), füllung_);
  füllung_ = 0;
}

char* SatzSchreiber::Platz(std::size_t höchstens) {
  // When the worst case does not fit, the buffer is flushed first. A record never exceeds the 8192
  // bytes, because tags and texts over 256 bytes take the slow path.
  if (füllung_ + höchstens > puffer_.size()) Leeren();
  return puffer_.data() + füllung_;
}

void SatzSchreiber::Anfang(std::string_view tag) {
  // Flushing before appending keeps the buffered records ahead of this one in the output.
  Leeren();
  inhalt_ += TextFeld(tag);
  inhalt_ += ',';
}

void SatzSchreiber::Kennung(std::string_view text) {
  Leeren();
  inhalt_ += TextFeld(text);
  inhalt_ += "\r\n";
}

void SatzSchreiber::Satz(std::string_view tag, int sub, int wert) {
  if (!Kurz(tag)) {
    Anfang(tag);
    inhalt_ += std::to_string(sub) + ',' + std::to_string(wert) + "\r\n";
    return;
  }
  // The worst case is the quoted tag (size + 2), two commas, CR LF, and two ints of up to twelve
  // characters each.
  char* p = Platz(tag.size() + 2 * kZahl + 6);
  p = TextSchreiben(p, tag);
  *p++ = ',';
  p = ZahlSchreiben(p, sub);
  *p++ = ',';
  p = ZahlSchreiben(p, wert);
  Fertig(ZeilenEnde(p));
}

void SatzSchreiber::Satz(std::string_view tag, int sub, float wert) {
  const std::string zahl = ZahlText(wert);
  if (!Kurz(tag)) {
    Anfang(tag);
    inhalt_ += std::to_string(sub) + ',' + zahl + "\r\n";
    return;
  }
  char* p = Platz(tag.size() + kZahl + zahl.size() + 6);
  p = TextSchreiben(p, tag);
  *p++ = ',';
  p = ZahlSchreiben(p, sub);
  *p++ = ',';
  std::memcpy(p, zahl.data(), zahl.size());
  Fertig(ZeilenEnde(p + zahl.size()));
}

void SatzSchreiber::Satz(std::string_view tag, int sub, bool wert) {
  if (!Kurz(tag)) {
    Anfang(tag);
    inhalt_ += std::to_string(sub) + ',' + (wert ? "#TRUE#" : "#FALSE#") + "\r\n";
    return;
  }
  char* p = Platz(tag.size() + kZahl + 13);
  p = TextSchreiben(p, tag);
  *p++ = ',';
  p = ZahlSchreiben(p, sub);
  // The comma, the literal and CR LF take 9 bytes for ",#TRUE#\r\n" and 10 for ",#FALSE#\r\n".
  // Platz reserved 13 bytes beyond the tag and the number.
  std::memcpy(p, wert ? ",#TRUE#\r\n" : ",#FALSE#\r\n", wert ? 9 : 10);
  Fertig(p + (wert ? 9 : 10));
}

void SatzSchreiber::Satz(std::string_view tag, int sub, std::string_view wert) {
  if (!Kurz(tag) || !Kurz(wert)) {
    Anfang(tag);
    inhalt_ += std::to_string(sub) + ',' + TextFeld(wert) + "\r\n";
    return;
  }
  char* p = Platz(tag.size() + wert.size() + kZahl + 8);
  p = TextSchreiben(p, tag);
  *p++ = ',';
  p = ZahlSchreiben(p, sub);
  *p++ = ',';
  p = TextSchreiben(p, wert);
  Fertig(ZeilenEnde(p));
}

void SatzSchreiber::Satz(std::string_view tag, std::string_view sub, std::string_view wert) {
  Anfang(tag);
  inhalt_ += TextFeld(sub) + ',' + TextFeld(wert) + "\r\n";
}

}  // namespace base
