/*
 * Checks the byte codes that the render font-array helpers return for each notation element, and
 * how PrivatCodes turns those bytes into UTF-8 text. The table test calls InitFontArray first,
 * then compares each helper's result against the expected bytes. An empty expected string means
 * the helper yields nothing for that input. The last test checks that InitFontArray leaves a log
 * entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/font_array.h"
#include "support/log_mitschnitt.h"

namespace {

// Builds the expected strings from integer codes, so bytes above 127 need no escapes. Each int is
// narrowed to one char, so {170, 196} gives a two-byte string holding exactly those two byte
// values.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// One checked case: was labels the failure message, ist holds the value the helper returned and
// soll the value it must equal.
struct Fall {
  const char* was;
  std::string ist;
  std::string soll;
};

TEST(FontArray, Tabelle) {
  render::InitFontArray();
  // Several rows concatenate more than one call, such as the "outside" and "(undefined)" rows.
  // Because the expected result is empty, each call in such a row must return an empty string by
  // itself. "Abstand 0" puts '|' between the two spacer calls, so each half shows on its own side
  // in a failure message. Several rows check that position 0 yields the single byte 0, not an
  // empty string.
  const Fall fälle[] = {
      // heads: hk 2 / 1 / 0, kopf_art 0
      {"Kopf 2 0 -2", render::KopfCodes(2, 0, -2), Bytes({65})},
      {"Kopf 2 0 0 (two heads)", render::KopfCodes(2, 0, 0), Bytes({66, 67})},
      {"Kopf 2 0 2", render::KopfCodes(2, 0, 2), Bytes({68})},
      {"Kopf 1 0 1", render::KopfCodes(1, 0, 1), Bytes({71})},
      {"Kopf 0 0 -1", render::KopfCodes(0, 0, -1), Bytes({74})},
      {"Kopf 0 0 0", render::KopfCodes(0, 0, 0), Bytes({74, 75})},
      // kopf_art -1: whole notes keep their head
      {"Kopf 0 -1 2", render::KopfCodes(0, -1, 2), Bytes({76})},
      {"Kopf 1 -1 -2", render::KopfCodes(1, -1, -2), Bytes({150})},
      {"Kopf 1 -1 0", render::KopfCodes(1, -1, 0), Bytes({151, 152})},
      {"Kopf 2 -1 2", render::KopfCodes(2, -1, 2), Bytes({149})},
      // kopf_art 1..9 for any head kind: m = 211 + 4a
      {"Kopf 2 1 -2", render::KopfCodes(2, 1, -2), Bytes({215})},
      {"Kopf 0 5 0", render::KopfCodes(0, 5, 0), Bytes({232, 233})},
      {"Kopf 1 9 2", render::KopfCodes(1, 9, 2), Bytes({250})},
      {"Kopf outside", render::KopfCodes(2, 10, -1) + render::KopfCodes(3, 0, -1) + render::KopfCodes(2, 0, 3), ""},
      // stems
      {"Hals 1 -1", render::HalsCodes(1, -1), Bytes({83})},
      {"Hals 2 0", render::HalsCodes(2, 0), Bytes({83})},
      {"Hals 3 1", render::HalsCodes(3, 1), Bytes({84})},
      {"Hals 1 2 (undefined)", render::HalsCodes(1, 2), ""},
      {"Hals 4 -2", render::HalsCodes(4, -2), Bytes({88})},
      {"Hals 4 0", render::HalsCodes(4, 0), Bytes({0})},
      {"Hals 4 2", render::HalsCodes(4, 2), Bytes({91})},
      // ornaments
      {"Schlepp -2", render::SchleppCodes(-2), Bytes({77})},
      {"Schlepp 0", render::SchleppCodes(0), Bytes({0})},
      {"Schlepp 2", render::SchleppCodes(2), Bytes({80})},
      {"Doublé 1 -1", render::DoubléCodes(1, -1), Bytes({121})},
      {"Doublé 2 0", render::DoubléCodes(2, 0), Bytes({0})},
      {"Doublé 3 1", render::DoubléCodes(3, 1), Bytes({122})},
      {"Doublé 1 -2 (undefined)", render::DoubléCodes(1, -2), ""},
      {"Doublé 4 -2", render::DoubléCodes(4, -2), Bytes({119})},
      {"Doublé 4 -1", render::DoubléCodes(4, -1), Bytes({120})},
      {"Doublé 4 1", render::DoubléCodes(4, 1), Bytes({122})},
      {"Doublé 4 2", render::DoubléCodes(4, 2), Bytes({123})},
      {"Ruf whole -2", render::RufCodes(1, -2), Bytes({177})},
      {"Ruf quarter -1", render::RufCodes(4, -1), Bytes({179})},
      {"Ruf half 2", render::RufCodes(2, 2), Bytes({197})},
      {"Ruf quarter 0", render::RufCodes(4, 0), Bytes({0})},
      {"Ruf eighth -2", render::RufCodes(8, -2), Bytes({176})},
      {"Ruf eighth 1", render::RufCodes(8, 1), Bytes({180})},
      {"Ruf eighth 2", render::RufCodes(8, 2), Bytes({182})},
      {"Ruf sixteenth", render::RufCodes(16, -1), ""},
      // dots: a spacer and the dot
      {"Punkt -2", render::PunktCodes(-2), Bytes({170, 196})},
      {"Punkt 0", render::PunktCodes(0), Bytes({170, 159, 160})},
      {"Punkt 1", render::PunktCodes(1), Bytes({170, 160})},
      {"Punkt 2", render::PunktCodes(2), Bytes({170, 161})},
      // spacers, flags, grace notes, rests, fermata, accent
      {"Abstand 0", render::ErsterAbstandCode(0) + "|" + render::ZweiterAbstandCode(0), Bytes({174, '|', 175})},
      {"Abstand 1", render::AbstandPaarCodes(1), Bytes({172, 173})},
      {"Abstand 2", render::AbstandPaarCodes(2), Bytes({172, 173})},
      {"Fahnen 1", render::FahnenCodes(1, 1), Bytes({85})},
      {"Fahnen 3", render::FahnenCodes(3, 2), Bytes({87})},
      {"Fahnen 4 pitches", render::FahnenCodes(1, 4) + render::FahnenCodes(3, 4), Bytes({92, 94})},
      {"Fahnen outside", render::FahnenCodes(0, 1) + render::FahnenCodes(4, 1), ""},
      {"Vorschlag 1..6", render::VorschlagCodes(1) + render::VorschlagCodes(6), Bytes({162, 167})},
      {"Vorschlag outside", render::VorschlagCodes(0) + render::VorschlagCodes(7), ""},
      {"Pausen", render::PausenCodes(4) + render::PausenCodes(8) + render::PausenCodes(16) + render::PausenCodes(32),
       Bytes({184, 185, 186, 187})},
      {"Pausen boxes", render::PausenCodes(1) + render::PausenCodes(2), ""},
      {"Fermate", render::FermateCodes(), Bytes({188})},
      {"Akzent", render::AkzentCodes(), Bytes({96})},
  };
  // EXPECT_EQ instead of ASSERT_EQ lets every row run even after one fails, and the streamed label
  // names the failing row.
  for (const Fall& f : fälle) EXPECT_EQ(f.ist, f.soll) << f.was;
}

// Every input byte b becomes the code point U+F000 + b, written as three UTF-8 bytes. For example,
// 173 (0xAD) gives U+F0AD, encoded as EF 82 AD. Byte 0 is mapped like any other byte, the
// five-byte quarter note gives fifteen bytes, and an empty input gives an empty output.
TEST(FontArray, PrivatCodesLiegenBeiF000) {
  const Fall fälle[] = {
      {"empty character 0", render::PrivatCodes(Bytes({0})), "\xEF\x80\x80"},
      {"soft hyphen 173", render::PrivatCodes(Bytes({173})), "\xEF\x82\xAD"},
      {"Windows-1252 range 150", render::PrivatCodes(Bytes({150})), "\xEF\x82\x96"},
      {"255", render::PrivatCodes(Bytes({255})), "\xEF\x83\xBF"},
      {"a quarter note", render::PrivatCodes(Bytes({83, 66, 172, 173, 32})),
       "\xEF\x81\x93\xEF\x81\x82\xEF\x82\xAC\xEF\x82\xAD\xEF\x80\xA0"},
      {"nothing", render::PrivatCodes(""), ""},
  };
  for (const Fall& f : fälle) EXPECT_EQ(f.ist, f.soll) << f.was;
}

TEST(FontArray, ProtokollEintrag) {
  // The capture object is created before InitFontArray runs, so the entries it returns can include
  // the one written by that call.
  testsupport::LogMitschnitt log("render-font-array");
  render::InitFontArray();
  const std::vector<std::string> einträge = log.Einträge();
  // ASSERT stops the test before einträge[0] is read from an empty vector.
  ASSERT_FALSE(einträge.empty());
  EXPECT_EQ(einträge[0], "InitFontArray()");
}

}  // namespace
