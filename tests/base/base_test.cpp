/*
 * Unit checks of the base helpers: rounding and number text, small string and argument helpers,
 * Windows-1252 conversion, the text form of the record writer, the debug log, and settings.
 * Settings are reached through the global wrappers or written into a record file. Each test stands
 * alone, and the settings test uses an in-memory store that is given back when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/cp1252.h"
#include "base/divers.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "base/satzdatei.h"
#include "base/zahlen.h"
#include "support/log_mitschnitt.h"
#include "support/programm_zustand.h"

namespace {

TEST(Zahlen, RundenMitGeradenBeiGleichstand) {
  EXPECT_EQ(base::RundeZu<int16_t>(2.5), 2);
  EXPECT_EQ(base::RundeZu<int16_t>(3.5), 4);
  // Ties go to the even neighbour, so 2.5 gives 2 and -2.5 gives -2.
  EXPECT_EQ(base::RundeZu<int16_t>(-2.5), -2);
  // Values beyond the type's range saturate instead of wrapping.
  EXPECT_EQ(base::RundeZu<int16_t>(1e9), INT16_MAX);
  // Ganzzahlteil drops the fraction toward zero, so -2.7 gives -2, not -3.
  EXPECT_EQ(base::Ganzzahlteil<int>(-2.7), -2);
}

TEST(Zahlen, TextFormUndLesen) {
  EXPECT_EQ(base::ZahlText(297.0f), "297");
  EXPECT_EQ(base::ZahlText(7.9f), "7.9");
  EXPECT_EQ(base::ZahlText(0.35f), "0.35");
  // At most six decimals, with trailing zeros dropped; whole values have no point.
  EXPECT_EQ(base::ZahlText(1.2345678f), "1.234568");
  EXPECT_EQ(base::ZahlText(61.25), "61.25");
  EXPECT_EQ(base::ZahlText(-3), "-3");
  // Surrounding spaces are ignored, and a comma counts as the decimal point. A leading point and
  // an exponent are accepted.
  EXPECT_EQ(base::TextZuZahl(" 1,5 ").value(), 1.5);
  EXPECT_EQ(base::TextZuZahl(".5").value(), 0.5);
  EXPECT_EQ(base::TextZuZahl("-7").value(), -7);
  EXPECT_EQ(base::TextZuZahl("1e3").value(), 1000);
  // Any leftover, malformed or empty text gives no value.
  for (const char* kein : {"", "  ", "abc", "1.2.3", "1x", "-", "e5", "1e"})
    EXPECT_FALSE(base::TextZuZahl(kein).has_value()) << kein;
}

TEST(Divers, KleineHelfer) {
  // The position is 1-based with 0 for no match. In "C:\a\b" the last backslash is at index 4, so
  // the result is 5.
  EXPECT_EQ(base::LastPos("C:\\a\\b", "\\"), 5);
  EXPECT_EQ(base::LastPos("abc", "\\"), 0);
  // In "aaa" the last start of "aa" is at index 1, giving 2.
  EXPECT_EQ(base::LastPos("aaa", "aa"), 2);  // overlapping occurrences count
  // ValueTest clamps into [1, 5].
  EXPECT_EQ(base::ValueTest(7, 1, 5), 5);
  EXPECT_EQ(base::ValueTest(-3, 1, 5), 1);
  EXPECT_EQ(base::ValueTest(3, 1, 5), 3);
  // The argument is matched without regard to case.
  EXPECT_TRUE(base::CheckArgument("-DEBUG=ON \"x.kvl\"", "-debug=on"));
  EXPECT_FALSE(base::CheckArgument("\"x.kvl\"", "-debug=on"));
  // Flags give no name, and unlike ProgrammStart this keeps the quotes.
  EXPECT_EQ(base::GetArgumentFileName("-Embedding"), "");
  EXPECT_EQ(base::GetArgumentFileName("\"/home/a b/x.kvl\""), "\"/home/a b/x.kvl\"");
  // Without parts given, the version text has two parts. Three parts show all three.
  EXPECT_EQ(base::VersionText(), "2.6");
  EXPECT_EQ(base::VersionText({2, 6, 1}), "2.6.1");
}

TEST(Cp1252, HinUndZurück) {
  std::string utf8 = "Doublé € „Ruf“ Ÿ";
  std::string cp = base::Utf8ZuCp1252(utf8);
  EXPECT_EQ(cp, "Doubl\xE9 \x80 \x84Ruf\x93 \x9F");
  EXPECT_EQ(base::Cp1252ZuUtf8(cp), utf8);
  // Each character with no single-byte form becomes one '?'.
  EXPECT_EQ(base::Utf8ZuCp1252("日本"), "??");
  // The five unassigned bytes survive a round trip as the C1 controls of their number.
  const std::string unbelegt = "\x81\x8D\x8F\x90\x9D";
  EXPECT_EQ(base::Cp1252ZuUtf8(unbelegt), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(base::Utf8ZuCp1252(base::Cp1252ZuUtf8(unbelegt)), unbelegt);
  // The C1 control from UTF-8 does not map back to the byte that Windows-1252 uses for another
  // character.
  EXPECT_EQ(base::Utf8ZuCp1252("\xC2\x80"), "?");  // a C1 control Windows-1252 uses for "€"
}

// Records end with CRLF and strings are in double quotes. Double quotes inside a string become
// single quotes, false is written #FALSE#, and 297.0 has no decimals.
TEST(SatzSchreiber, LexikalischeForm) {
  base::SatzSchreiber s;
  s.Kennung("Korvalin, Version 2.6");
  s.Satz("S", 1, 297.0f);
  s.Satz("A", 5, false);
  s.Satz("L", 2, "Zeile \"1\"");
  s.Satz("C", "abc", "Gespeichert von ,");
  EXPECT_EQ(s.Inhalt(),
            "\"Korvalin, Version 2.6\"\r\n\"S\",1,297\r\n\"A\",5,#FALSE#\r\n\"L\",2,\"Zeile '1'\"\r\n"
            "\"C\",\"abc\",\"Gespeichert von ,\"\r\n");
}

TEST(Log, NurImDebugModusUndMitCrLf) {
  testsupport::LogMitschnitt log("base");
  const std::filesystem::path& pfad = log.Pfad();
  // With debug mode off, nothing is logged and the file is not even created.
  base::debugModus = false;
  base::LogAufruf("NWertAdd", "nw1", "nw2");
  EXPECT_FALSE(std::filesystem::exists(pfad));
  // Calls are logged with their arguments in parentheses, booleans as True, and text in
  // Windows-1252. LogErgebnis logs the bare name.
  base::debugModus = true;
  base::LogAufruf("CheckIntValue", "cntl", 1, 20);
  base::LogAufruf("MDIForm_Load");
  base::LogAufruf("X", true, 0.5f, std::string("Doublé"));
  base::LogErgebnis("GetAnzLinien");
  base::debugModus = false;
  std::ifstream datei(pfad, std::ios::binary);
  std::string inhalt((std::istreambuf_iterator<char>(datei)), {});
  EXPECT_NE(inhalt.find(" CheckIntValue(cntl, 1, 20)\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find(" MDIForm_Load()\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find(" X(True, 0.5, Doubl\xE9)\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find(" GetAnzLinien\r\n"), std::string::npos);
  // "<dd.mm.yyyy> <hh:mm:ss> <entry>"
  EXPECT_EQ(inhalt.find(' '), 10u);
  EXPECT_EQ(inhalt[19], ' ');
}

TEST(Einstellungen, WrapperUndDateiForm) {
  testsupport::BasisZustand zustand;  // an empty store, this version's name; given back at the end
  base::SpeicherImArbeitsspeicher& speicher = zustand.speicher;
  // A missing key gives the default.
  EXPECT_EQ(base::MyGetSetting("Settings", "Top", "50"), "50");
  base::MySaveSetting("Settings", "Top", 120);
  base::MySaveSetting("Optionen", "erstenote", 0.5f);
  EXPECT_EQ(base::MyGetSetting("Settings", "Top", "50"), "120");
  EXPECT_EQ(speicher.Lesen("Korvalin 2.6", "Optionen", "erstenote"), "0.5");

  speicher.Schreiben("Korvalin 2.6", "X", "b", "t");
  EXPECT_FALSE(base::GetBoolSetting("X", "b", true));  // only "T" is true
  EXPECT_TRUE(base::GetBoolSetting("X", "fehlt", true));
  // True is stored as "T".
  base::SaveBoolSetting("X", "c", true);
  EXPECT_EQ(speicher.Lesen("Korvalin 2.6", "X", "c"), "T");
  // Both keys written under "X" are listed with "b" first; an unknown section gives an empty list.
  auto alle = base::MyGetAllSettings("X");
  ASSERT_EQ(alle.size(), 2u);
  EXPECT_EQ(alle[0].first, "b");
  EXPECT_TRUE(base::MyGetAllSettings("Nichts").empty());

  base::SatzSchreiber datei;
  // With a record writer, the value is written as an "E" record with its index instead of going to
  // the store. Booleans there are written "F" or "T".
  base::MySaveSetting("Optionen", "copyright_art", 3, &datei, 1);
  base::SaveBoolSetting("Optionen", "copyright_fontbold", false, &datei, 3);
  base::MySaveSetting("Optionen", "midi_dynamikbetont", 180.0f, &datei, 13);
  EXPECT_EQ(datei.Inhalt(), "\"E\",1,3\r\n\"E\",3,\"F\"\r\n\"E\",13,180\r\n");
  EXPECT_FALSE(speicher.Lesen("Korvalin 2.6", "Optionen", "copyright_art").has_value());
}

}  // namespace
