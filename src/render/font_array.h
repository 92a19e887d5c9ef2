#pragma once
// The font array: character codes of the notation font "Korvalin_v4" for every part of a note.
// Codes are bytes 0..255 in a std::string; PrivatCodes turns them into the characters the font
// maps them to (U+F000 + code), so no code ever reaches Qt as a control or soft-hyphen character.

#include <string>

namespace render {

// Pitch positions (`seite`) run from -2 to 2; 0 stands for both inner positions at once.
// Head kinds (hk): 0 whole note, 1 half note, 2 all shorter values.

// Builds the tables once; the accessors below build them too when called first.
void InitFontArray();

// Head of kind hk, `kopf_art` -1..9, position s; "" outside the table.
std::string KopfCodes(int hk, int kopfArt, int s);
// Stem of a note shorter than a whole note; the 4-pitch set when anzahlTonhöhen is 4.
std::string HalsCodes(int anzahlTonhöhen, int s);
// Schlepp mark (`Art` 1).
std::string SchleppCodes(int s);
// Doublé mark (`Art` 2); the 4-pitch set when anzahlTonhöhen is 4.
std::string DoubléCodes(int anzahlTonhöhen, int s);
// Ruf mark for a note of value 1/nenner: the set for values 1, 2, 4 when nenner <= 4, the set for
// eighths when nenner <= 8, none ("") for shorter notes.
std::string RufCodes(int nenner, int s);
// One augmentation dot: a spacer and the dot (two dots for s 0).
std::string PunktCodes(int s);
// The spacer pair that brackets the ornaments of a head of kind hk.
std::string ErsterAbstandCode(int hk);
std::string ZweiterAbstandCode(int hk);
std::string AbstandPaarCodes(int hk);
// Flags of an unbeamed note (anzahl 1..3); the 4-pitch set when anzahlTonhöhen is 4.
std::string FahnenCodes(int anzahl, int anzahlTonhöhen);
// The pair of 32nd grace notes of kind `vorschlaege` 1..6.
std::string VorschlagCodes(int vorschlaege);
// Rest glyph for nenner 4, 8, 16, 32 ("" for others: whole and half rests are boxes).
std::string PausenCodes(int nenner);
std::string FermateCodes();
std::string AkzentCodes();

// The UTF-8 text that shows the codes in the notation font: every byte c becomes U+F000 + c.
std::string PrivatCodes(const std::string& codes);

}  // namespace render
