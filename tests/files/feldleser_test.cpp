/*
 * Feeds byte strings to FeldLeser and compares every field it yields, in a short text form,
 * against the expected list. Lies hands out one field at a time until it returns false, and AmEnde
 * reports whether only blanks and line ends remain. Each field carries its kind together with its
 * raw text, number or truth value. The cases cover line ends, quoting, empty fields, number forms,
 * binary bytes and very long input.
 */
#include "files/feldleser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using files::Feld;
using files::FeldArt;
using files::FeldLeser;

// A field as a short text: T:text, Z:number, W:1/0, L (empty).
std::string Kurz(const Feld& f) {
  switch (f.art) {
    case FeldArt::Leer:
      return "L";
    case FeldArt::Text:
      return "T:" + std::string(f.roh);
    case FeldArt::Wahrheit:
      return f.wahr ? "W:1" : "W:0";
    case FeldArt::Zahl: {
      std::string s = std::to_string(f.zahl);
      // std::to_string prints six decimals, so trailing zeros are cut back to the last other
      // character: 300 gives "300.000000", the last non-zero is the point, and "Z:300." remains;
      // 7.9 gives "Z:7.9".
      return "Z:" + s.substr(0, s.find_last_not_of('0') + 1);
    }
  }
  return "?";
}

std::vector<std::string> AlleFelder(const std::string& daten) {
  FeldLeser leser(daten);
  std::vector<std::string> felder;
  Feld f;
  while (leser.Lies(f)) felder.push_back(Kurz(f));
  return felder;
}

struct Fall {
  const char* name;
  std::string daten;
  std::vector<std::string> felder;
};

TEST(filesFeldLeser, TakesFieldsRegardlessOfLineEnds) {
  const std::vector<Fall> fälle = {
      {"crlf", "\"L\",1,300\r\n\"N\",7,\"pp\"\r\n", {"T:L", "Z:1.", "Z:300.", "T:N", "Z:7.", "T:pp"}},
      {"lf only", "\"L\",1,3\n\"T\",4,#TRUE#\n", {"T:L", "Z:1.", "Z:3.", "T:T", "Z:4.", "W:1"}},
      {"cr only", "1\r2\r", {"Z:1.", "Z:2."}},
      {"quoted comma and blanks", "  \"a, b \" , 12 ,#FALSE#", {"T:a, b ", "Z:12.", "W:0"}},
      {"blank lines between records", "1\r\n\r\n\r\n2\r\n  \r\n", {"Z:1.", "Z:2."}},
      {"empty fields", "\"L\",2,\r\n\"L\",,4\r\n,", {"T:L", "Z:2.", "L", "T:L", "L", "Z:4.", "L"}},
      {"reals", "7.9,-0.35,.5,1e3,+3,297", {"Z:7.9", "Z:-0.35", "Z:0.5", "Z:1000.", "Z:3.", "Z:297."}},
      {"not numbers stay texts",
       "1.2.3,inf,nan,0x10,1e999,--1,1e",
       {"T:1.2.3", "T:inf", "T:nan", "T:0x10", "T:1e999", "T:--1", "T:1e"}},
      {"unquoted text", "abc def ,#NULL#", {"T:abc def", "T:#NULL#"}},
      {"text after the closing quote is ignored", "\"ab\"cd,5", {"T:ab", "Z:5."}},
      {"unterminated quote runs to the end", "1,\"abc\r\ndef", {"Z:1.", "T:abc\r\ndef"}},
      {"binary bytes", std::string("\x01\xff,\0,2", 6), {"T:\x01\xff", std::string("T:\0", 3), "Z:2."}},
  };
  // The case name is streamed so a failing comparison says which input it came from.
  for (const Fall& f : fälle) EXPECT_EQ(AlleFelder(f.daten), f.felder) << f.name;
}

TEST(filesFeldLeser, EndIgnoresTrailingBlanksAndLineEnds) {
  FeldLeser leser("1\r\n \r\n\t");
  Feld f;
  EXPECT_FALSE(leser.AmEnde());
  EXPECT_TRUE(leser.Lies(f));
  // AmEnde turns true right after the only field, although a blank line and a tab still follow.
  EXPECT_TRUE(leser.AmEnde());
  EXPECT_FALSE(leser.Lies(f));
}

TEST(filesFeldLeser, LongFieldsAndLines) {
  const std::string lang(200000, 'x');
  EXPECT_EQ(AlleFelder("\"" + lang + "\"," + lang), (std::vector<std::string>{"T:" + lang, "T:" + lang}));
  // Beyond the range of a double: no number.
  const std::string ziffern(400, '9');
  EXPECT_EQ(AlleFelder(ziffern), (std::vector<std::string>{"T:" + ziffern}));
}

}  // namespace
