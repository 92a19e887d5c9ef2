/*
 * Splits the file's bytes into fields. Lies first skips blanks (and line ends too, unless the
 * previous field ended with a comma), then reads a quoted text up to its closing quote or an
 * unquoted field up to a comma or line end. It sorts the field into its kind and then consumes the
 * delimiter. A byte-class table drives the blank, line-end and delimiter tests. ZahlLesen checks
 * the form of unquoted numbers before std::from_chars converts them.
 */
#include "files/feldleser.h"

#include <array>
#include <charconv>
#include <cstring>

namespace files {

namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Character classes, indexed by byte: 1 blank, 2 line end, 4 ends an unquoted field.
constexpr std::array<std::uint8_t, 256> kKlassen = [] {
  std::array<std::uint8_t, 256> k{};
  k[' '] = k['\t'] = 1;
  k['\r'] = k['\n'] = 2 | 4;
  k[','] = 4;
  return k;
}();
bool Blank(char c) { return kKlassen[static_cast<unsigned char>(c)] & 1; }
bool Zwischenraum(char c) { return kKlassen[static_cast<unsigned char>(c)] & 3; }
bool Trenner(char c) { return kKlassen[static_cast<unsigned char>(c)] & 4; }

}  // namespace

bool ZahlLesen(std::string_view t, double& wert) {
  if (t.empty()) return false;
  std::size_t i = 0;
  bool minus = false;
  if (t[0] == '-' || t[0] == '+') {
    minus = t[0] == '-';
    ++i;
  }
  // Fast path: plain integers, the bulk of every file.
  std::size_t anfang = i;
  std::int64_t ganz = 0;
  while (i < t.size() && IstZiffer(t[i]) && i - anfang < 15) ganz = ganz * 10 + (t[i++] - '0');
  if (i == t.size() && i > anfang) {
    wert = static_cast<double>(minus ? -ganz : ganz);
    return true;
  }
  // General form: digits with at most one ".", then an optional exponent. No "inf", "nan", hex.
  i = anfang;
  bool ziffern = false;
  while (i < t.size() && IstZiffer(t[i])) ++i, ziffern = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IstZiffer(t[i])) ++i, ziffern = true;
  }
  if (!ziffern) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t k = j;
    while (k < t.size() && IstZiffer(t[k])) ++k;
    if (k == j) return false;
    i = k;
  }
  if (i != t.size()) return false;
  double v = 0;
  // std::from_chars rejects a leading '+', so parsing starts after the sign, which is applied
  // afterwards.
  auto [ende, fehler] = std::from_chars(t.data() + anfang, t.data() + t.size(), v);
  // Beyond double's range (either way) counts as no number.
  if (fehler != std::errc() || ende != t.data() + t.size()) return false;
  wert = minus ? -v : v;
  return true;
}

bool FeldLeser::AmEnde() {
  const char* p = daten_.data() + pos_;
  const char* const e = daten_.data() + daten_.size();
  // After a comma only blanks are skipped, so a line end that follows stays in place and Lies
  // reads it as an empty field.
  if (nachKomma_)
    while (p < e && Blank(*p)) ++p;
  else
    while (p < e && Zwischenraum(*p)) ++p;
  pos_ = static_cast<std::size_t>(p - daten_.data());
  return p == e;
}

bool FeldLeser::Lies(Feld& feld) {
  if (AmEnde()) return false;
  const char* p = daten_.data() + pos_;
  const char* const e = daten_.data() + daten_.size();
  feld.ganzzahlig = false;
  if (*p == '"') {
    // The search stops at the first quote after the opening one, so a text cannot contain a quote.
    const char* zu = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(e - p - 1)));
    if (!zu) zu = e;  // unterminated: the text runs to the end
    feld.art = FeldArt::Text;
    feld.roh = std::string_view(p + 1, static_cast<std::size_t>(zu - p - 1));
    p = zu < e ? zu + 1 : e;
    // Anything between the closing quote and the delimiter is ignored.
    while (p < e && !Trenner(*p)) ++p;
  } else {
    const char* const anfang = p;
    // Fast path: a plain integer ending at the delimiter, the bulk of every file.
    const bool minus = *p == '-';
    const char* z = p + (minus ? 1 : 0);
    const char* q = z;
    std::int64_t wert = 0;
    while (q < e && q - z < 15 && IstZiffer(*q)) wert = wert * 10 + (*q++ - '0');
    // Taken only when the digits end exactly at a delimiter or the data end; "12 ," or "1.5" go
    // the general way, where "12 " is trimmed and parsed by ZahlLesen.
    if (q > z && (q == e || Trenner(*q))) {
      feld.art = FeldArt::Zahl;
      feld.zahl = static_cast<double>(minus ? -wert : wert);
      feld.ganzzahlig = true;
      feld.roh = std::string_view(anfang, static_cast<std::size_t>(q - anfang));
      p = q;
    } else {
      while (p < e && !Trenner(*p)) ++p;
      const char* ende = p;
      while (ende > anfang && Blank(ende[-1])) --ende;
      feld.roh = std::string_view(anfang, static_cast<std::size_t>(ende - anfang));
      if (feld.roh.empty()) {
        feld.art = FeldArt::Leer;
      } else if (feld.roh == "#TRUE#" || feld.roh == "#FALSE#") {
        feld.art = FeldArt::Wahrheit;
        feld.wahr = feld.roh == "#TRUE#";
      } else if (ZahlLesen(feld.roh, feld.zahl)) {
        feld.art = FeldArt::Zahl;
      } else {
        feld.art = FeldArt::Text;
      }
    }
  }
  nachKomma_ = false;
  // The delimiter is consumed here: a comma sets nachKomma_, while CR LF, a lone CR or LF end the
  // record.
  if (p < e) {
    if (*p == ',') {
      nachKomma_ = true;
      ++p;
    } else if (*p == '\r') {
      ++p;
      if (p < e && *p == '\n') ++p;
    } else if (*p == '\n') {
      ++p;
    }
  }
  pos_ = static_cast<std::size_t>(p - daten_.data());
  return true;
}

}  // namespace files
