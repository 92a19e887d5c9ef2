/*
 * Builds a table of one-byte glyph codes for the parts of a note, once and on first use, and hands
 * the codes out through range-checked accessors. Baue fills the file-local table, and Tabelle runs
 * InitFontArray on first use, so no accessor reads an unfilled entry. Every accessor returns an
 * empty string for input outside its table, so callers can concatenate results without checking
 * them. PrivatCodes turns the assembled bytes into UTF-8 text.
 */
#include "render/font_array.h"

#include <array>

#include "base/log.h"

namespace render {

namespace {

// One entry per position s = -2..2 (index s + 2); an empty string where the table has none.
using ProPosition = std::array<std::string, 5>;

struct FontArray {
  bool gebaut = false;
  std::array<std::array<ProPosition, 11>, 3> kopf;  // [hk][kopf_art + 1]
  ProPosition hals, hals4, schlepp, double_, double4, ruf4, ruf8, punkt;
  std::array<std::string, 3> abstand1, abstand2;  // [hk]
  std::array<std::string, 4> fahne, fahne4;       // [anzahl], 1..3
  std::array<std::string, 7> vorschlag;           // [vorschlaege], 1..6
  std::string pause4, pause8, pause16, pause32, fermate, akzent;
};

// The one table that every accessor reads; gebaut stays false until Baue has filled all of it.
FontArray tabelle;

std::string Code(int c) { return std::string(1, static_cast<char>(c)); }

// Codes for s = -2, -1, 1, 2; s 0 gets both inner codes (two heads, two dots).
ProPosition Gruppe(int m2, int m1, int p1, int p2) {
  // With codes 1, 2, 3, 4 this gives {"\1", "\2", "\2\3", "\3", "\4"}, so the s = 0 entry at index
  // 2 holds two characters.
  return {Code(m2), Code(m1), Code(m1) + Code(p1), Code(p1), Code(p2)};
}

// Tables whose s-0 entry is the empty character 0 rather than both inner codes.
ProPosition Einzeln(int m2, int m1, int p1, int p2) { return {Code(m2), Code(m1), Code(0), Code(p1), Code(p2)}; }

void Baue() {
  FontArray& t = tabelle;
  for (int hk = 0; hk < 3; ++hk) {
    static constexpr int basis[3] = {73, 69, 65};
    static constexpr int alternativ[3] = {73, 150, 146};  // whole notes have no alternative head
    // kopf_art 0 sits at index 1 and kopf_art -1 at index 0, because KopfCodes indexes with
    // kopfArt + 1.
    t.kopf[hk][1] = Gruppe(basis[hk], basis[hk] + 1, basis[hk] + 2, basis[hk] + 3);
    t.kopf[hk][0] = Gruppe(alternativ[hk], alternativ[hk] + 1, alternativ[hk] + 2, alternativ[hk] + 3);
    for (int a = 1; a <= 9; ++a) {
      // Each kopf_art 1..9 takes four consecutive codes: a = 1 starts at 215 and a = 9 at 247, so
      // the last code is 250, still below 256.
      const int m = 211 + 4 * a;
      t.kopf[hk][a + 1] = Gruppe(m, m + 1, m + 2, m + 3);
    }
  }
  // The stem has no entries at s = ±2, so HalsCodes returns "" there.
  t.hals = {"", Code(83), Code(83), Code(84), ""};
  t.hals4 = Einzeln(88, 89, 90, 91);
  t.schlepp = Einzeln(77, 78, 79, 80);
  t.double_ = {"", Code(121), Code(0), Code(122), ""};
  t.double4 = Einzeln(119, 120, 122, 123);
  t.ruf4 = Einzeln(177, 179, 181, 197);
  t.ruf8 = Einzeln(176, 178, 180, 182);
  const std::string abstand = Code(170);
  // Every dot entry starts with the spacer code, so one dot always takes at least two characters.
  t.punkt = {abstand + Code(196), abstand + Code(159), abstand + Code(159) + Code(160), abstand + Code(160),
             abstand + Code(161)};
  t.abstand1 = {Code(174), Code(172), Code(172)};
  t.abstand2 = {Code(175), Code(173), Code(173)};
  // Index 0 of both flag tables stays empty, and FahnenCodes rejects anzahl 0 before it indexes.
  for (int k = 1; k <= 3; ++k) {
    t.fahne[k] = Code(84 + k);
    t.fahne4[k] = Code(91 + k);
  }
  for (int v = 1; v <= 6; ++v) t.vorschlag[v] = Code(161 + v);
  t.pause4 = Code(184);
  t.pause8 = Code(185);
  t.pause16 = Code(186);
  t.pause32 = Code(187);
  t.fermate = Code(188);
  t.akzent = Code(96);
  // Set only after every entry is filled, so Tabelle does not treat a half-built table as built.
  t.gebaut = true;
}

const FontArray& Tabelle() {
  if (!tabelle.gebaut) InitFontArray();
  return tabelle;
}

// A position outside -2..2, such as s = 3, gives "" instead of reading past the array.
std::string Bei(const ProPosition& p, int s) { return s >= -2 && s <= 2 ? p[s + 2] : std::string(); }

bool HkGültig(int hk) { return hk >= 0 && hk <= 2; }

}  // namespace

void InitFontArray() {
  base::LogAufruf("InitFontArray");
  if (!tabelle.gebaut) Baue();
}

std::string KopfCodes(int hk, int kopfArt, int s) {
  // kopfArt -1..9 maps to indices 0..10 of the head tables.
  if (!HkGültig(hk) || kopfArt < -1 || kopfArt > 9) return {};
  return Bei(Tabelle().kopf[hk][kopfArt + 1], s);
}

std::string HalsCodes(int anzahlTonhöhen, int s) {
  return Bei(anzahlTonhöhen == 4 ? Tabelle().hals4 : Tabelle().hals, s);
}

std::string SchleppCodes(int s) { return Bei(Tabelle().schlepp, s); }

std::string DoubléCodes(int anzahlTonhöhen, int s) {
  return Bei(anzahlTonhöhen == 4 ? Tabelle().double4 : Tabelle().double_, s);
}

std::string RufCodes(int nenner, int s) {
  // The test is only an upper bound, so zero and negative denominators also get the ruf4 set.
  if (nenner <= 4) return Bei(Tabelle().ruf4, s);
  if (nenner <= 8) return Bei(Tabelle().ruf8, s);
  return {};
}

std::string PunktCodes(int s) { return Bei(Tabelle().punkt, s); }

std::string ErsterAbstandCode(int hk) { return HkGültig(hk) ? Tabelle().abstand1[hk] : std::string(); }

std::string ZweiterAbstandCode(int hk) { return HkGültig(hk) ? Tabelle().abstand2[hk] : std::string(); }

std::string AbstandPaarCodes(int hk) { return ErsterAbstandCode(hk) + ZweiterAbstandCode(hk); }

std::string FahnenCodes(int anzahl, int anzahlTonhöhen) {
  if (anzahl < 1 || anzahl > 3) return {};
  return anzahlTonhöhen == 4 ? Tabelle().fahne4[anzahl] : Tabelle().fahne[anzahl];
}

std::string VorschlagCodes(int vorschlaege) {
  return vorschlaege >= 1 && vorschlaege <= 6 ? Tabelle().vorschlag[vorschlaege] : std::string();
}

std::string PausenCodes(int nenner) {
  switch (nenner) {
    case 4:
      return Tabelle().pause4;
    case 8:
      return Tabelle().pause8;
    case 16:
      return Tabelle().pause16;
    case 32:
      return Tabelle().pause32;
    default:
      return {};
  }
}

std::string FermateCodes() { return Tabelle().fermate; }

std::string AkzentCodes() { return Tabelle().akzent; }

std::string PrivatCodes(const std::string& codes) {
  std::string text;
  // Each input byte becomes exactly three output bytes.
  text.reserve(codes.size() * 3);
  for (unsigned char c : codes) {
    // Because c is at most 255, zeichen lies in U+F000..U+F0FF. For example, c = 0x41 gives
    // U+F041, which is encoded as EF 81 81.
    const unsigned zeichen = 0xF000u + c;  // always three UTF-8 bytes
    text += static_cast<char>(0xE0u | (zeichen >> 12));
    text += static_cast<char>(0x80u | ((zeichen >> 6) & 0x3Fu));
    text += static_cast<char>(0x80u | (zeichen & 0x3Fu));
  }
  return text;
}

}  // namespace render
