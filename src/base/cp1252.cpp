/*
 * Converts text between UTF-8 and Windows code page 1252. A 32-entry table covers only the bytes
 * 0x80..0x9F; all other bytes equal their code points. The five unassigned bytes map to their own
 * C1 code points in both directions, so text survives a round trip through either conversion.
 */
#include "base/cp1252.h"

#include <array>
#include <cstdint>

namespace base {

namespace {
// Unicode code points of the bytes 0x80..0x9F; 0 marks an unassigned code.
constexpr std::array<char32_t, 32> kOben = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void Utf8Anhängen(std::string& s, char32_t c) {
  // Encodes one code point in 1 to 4 bytes: below 0x80 one byte, below 0x800 two, below 0x10000
  // three, else four.
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The five unassigned codes stand for themselves as C1 control characters (as Windows maps
// them), so that they survive reading and writing again.
bool Unbelegt(unsigned b) { return b >= 0x80 && b < 0xA0 && kOben[b - 0x80] == 0; }

char NachCp1252(char32_t c) {
  // ASCII, 0xA0..0xFF and the five unassigned C1 codes become their own byte; any other code point
  // is looked up in the table, and one not found there becomes '?'.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || Unbelegt(c)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kOben.size(); ++i)
    if (kOben[i] != 0 && kOben[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}
}  // namespace

std::string Utf8ZuCp1252(std::string_view u) {
  std::string aus;
  aus.reserve(u.size());
  std::size_t i = 0;
  while (i < u.size()) {
    auto b = static_cast<unsigned char>(u[i]);
    // The byte length is read from the lead byte's high bits; a continuation byte or an invalid
    // lead gives 0.
    int länge = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool gültig = länge > 0 && i + länge <= u.size();
    char32_t c = länge == 1 ? b : länge == 2 ? (b & 0x1F) : länge == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; gültig && k < länge; ++k) {
      auto f = static_cast<unsigned char>(u[i + k]);
      if ((f & 0xC0) != 0x80) gültig = false;
      // Example: "é" is C3 A9. The lead 0xC3 >> 5 is 6, so the length is 2 and c starts at 0x03;
      // then (0x03 << 6) | 0x29 gives 0xE9, written as the single byte 0xE9.
      c = (c << 6) | (f & 0x3F);
    }
    if (!gültig) {
      // A truncated or broken sequence keeps only its lead byte; the bytes after it are examined
      // again as new starts.
      aus += static_cast<char>(b);  // not UTF-8: keep the byte
      ++i;
      continue;
    }
    aus += NachCp1252(c);
    i += länge;
  }
  return aus;
}

std::string Cp1252ZuUtf8(std::string_view s) {
  std::string aus;
  // Each input byte becomes 1 to 3 output bytes, so only a guess of an eighth extra is reserved.
  aus.reserve(s.size() + s.size() / 8);
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    char32_t c = b;
    // Bytes outside 0x80..0x9F, and the unassigned ones, keep their value as the code point; for
    // example, 0xE9 becomes C3 A9.
    if (b >= 0x80 && b < 0xA0 && !Unbelegt(b)) c = kOben[b - 0x80];
    Utf8Anhängen(aus, c);
  }
  return aus;
}

}  // namespace base
