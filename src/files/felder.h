#pragma once
// The fields of the version 2.6 records by sub-number, shared by the reader and the writer so
// that both agree on every field's number and type.

#include <array>
#include <cstdint>
#include <string>

#include "model/komposition.h"

namespace files::felder {

enum class Typ : std::uint8_t {
  Ohne,   // no field of the record (special or unused sub-number)
  Ganz,   // integer
  Wahr,   // boolean
  Reell,  // real
  Text,   // string
};

template <typename R>
struct Feld {
  Typ typ = Typ::Ohne;
  std::int16_t R::*ganz = nullptr;
  bool R::*wahr = nullptr;
  float R::*reell = nullptr;
  std::string R::*text = nullptr;
};

template <typename R>
constexpr Feld<R> G(std::int16_t R::*m) {
  return {Typ::Ganz, m, nullptr, nullptr, nullptr};
}
template <typename R>
constexpr Feld<R> W(bool R::*m) {
  return {Typ::Wahr, nullptr, m, nullptr, nullptr};
}
template <typename R>
constexpr Feld<R> F(float R::*m) {
  return {Typ::Reell, nullptr, nullptr, m, nullptr};
}
template <typename R>
constexpr Feld<R> T(std::string R::*m) {
  return {Typ::Text, nullptr, nullptr, nullptr, m};
}

using model::Linie;
using model::Note;
using model::PosElement;
using model::Takt;
using model::TextObjekt;

// "L": 1 anzNoten and 15 (moved elements) are handled apart, 5 anzTakte is checked as a count.
inline constexpr int kLinienFelder = 15;
inline constexpr std::array<Feld<Linie>, kLinienFelder + 1> kLinie = {{
    {},
    {},
    T(&Linie::nummer),
    G(&Linie::zaehler),
    G(&Linie::nenner),
    G(&Linie::anzTakte),
    G(&Linie::taktBreite),
    G(&Linie::reserveL7),
    F(&Linie::nummerX),
    F(&Linie::randAbstand),
    F(&Linie::nummerY),
    F(&Linie::posY),
    F(&Linie::tempo),
    G(&Linie::instrument),
    G(&Linie::reserveL14),
    {},
}};

// "T"
inline constexpr int kTaktFelder = 11;
inline constexpr std::array<Feld<Takt>, kTaktFelder + 1> kTakt = {{
    {},
    G(&Takt::ausgang),
    G(&Takt::beginn),
    G(&Takt::ende),
    W(&Takt::taBool),
    G(&Takt::nenner),
    G(&Takt::zaehler),
    W(&Takt::tempoBool),
    F(&Takt::tempo),
    W(&Takt::taAnzeigen),
    W(&Takt::breiteBool),
    G(&Takt::breite),
}};

// "N": 28 (moved elements) is handled apart.
inline constexpr int kNotenFelder = 29;
inline constexpr int kNotenElementAnzahl = 28;
inline constexpr std::array<Feld<Note>, kNotenFelder + 1> kNote = {{
    {},
    G(&Note::Art),
    W(&Note::auftakt),
    G(&Note::betont),
    G(&Note::crescArt),
    W(&Note::crescBeginn),
    W(&Note::crescEnde),
    T(&Note::Dynamik),
    W(&Note::fermate),
    G(&Note::vorschlaege),
    G(&Note::nenner),
    G(&Note::nenner_klein),
    W(&Note::gebunden),
    G(&Note::pause),
    G(&Note::punkte),
    G(&Note::punkte_klein),
    G(&Note::rollen),
    G(&Note::schlepp_klein),
    G(&Note::seite),
    G(&Note::seite1),
    G(&Note::seite_klein),
    G(&Note::teilung),
    G(&Note::teilung_n),
    G(&Note::teilung_z),
    G(&Note::verbunden),
    W(&Note::vorigeLinie),
    T(&Note::dynamik_klein),
    W(&Note::teilungBogen),
    {},
    G(&Note::kopf_art),
}};

// "PL" and "PN": 1 is the element number.
inline constexpr int kElementFelder = 7;
inline constexpr std::array<Feld<PosElement>, kElementFelder + 1> kElement = {{
    {},
    {},
    F(&PosElement::dx),
    F(&PosElement::dy),
    F(&PosElement::hoehe),
    F(&PosElement::x),
    F(&PosElement::y),
    F(&PosElement::breite),
}};

// "O"
inline constexpr int kTextFelder = 9;
inline constexpr int kSchriftFeld = 3;
inline constexpr std::array<Feld<TextObjekt>, kTextFelder + 1> kText = {{
    {},
    W(&TextObjekt::fontBold),
    W(&TextObjekt::fontItalic),
    T(&TextObjekt::fontName),
    G(&TextObjekt::fontSize),
    F(&TextObjekt::hoehe),
    F(&TextObjekt::posX),
    T(&TextObjekt::text),
    F(&TextObjekt::posY),
    F(&TextObjekt::breite),
}};

}  // namespace files::felder
