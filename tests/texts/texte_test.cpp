/*
 * Tests the text table through its public calls: GetText looks a number up in the current language
 * or in a given one, InitTexte fills the table, SetTexte also sets the help file, and TextFürTag
 * turns a tag into a text. The fixture gives back program-wide globals such as texts::sprache
 * after each test, so a test may switch the language freely.
 */
#include "texts/texte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "texts/meldungen.h"
#include "texts/sprachwahl.h"
#include "texts_umgebung.h"

namespace {

using textsTabelle = textstest::Umgebung;

TEST_F(textsTabelle, NummernOhneEintragSindLeer) {
  texts::InitTexte();
  // Numbers with no entry, negative ones included, give an empty string in both languages instead
  // of failing.
  for (int n : {-1, 42, 63, 1030, 5000}) {
    EXPECT_EQ(texts::GetText(n), "") << n;
    EXPECT_EQ(texts::GetText(n, texts::Französisch), "") << n;
  }
  // Language values 2 and -1 are not languages here, so even an existing number gives an empty
  // text.
  EXPECT_EQ(texts::GetText(1, 2), "");
  EXPECT_EQ(texts::GetText(1, -1), "");
}

TEST_F(textsTabelle, TextFolgtDerSprache) {
  texts::InitTexte();
  texts::InitTexte();  // refilling keeps the same table
  EXPECT_EQ(texts::GetText(1), "Schlag");
  EXPECT_EQ(texts::GetText(3), "Doublé");
  // The global only changes the default: text 3 is the same in both languages, and an explicit
  // language argument still wins.
  texts::sprache = texts::Französisch;
  EXPECT_EQ(texts::GetText(1), "Coup");
  EXPECT_EQ(texts::GetText(3), "Doublé");
  EXPECT_EQ(texts::GetText(1, texts::Deutsch), "Schlag");
}

TEST_F(textsTabelle, SetTexteSetztDieHilfedatei) {
  texts::SetTexte();
  EXPECT_EQ(texts::hilfeDatei, "Korvalin.hlp");
}

TEST_F(textsTabelle, TagsAlsTextnummern) {
  texts::sprache = texts::Französisch;
  struct Fall {
    const char* tag;
    std::optional<std::string> text;
  };
  // nullopt means the tag is no text number and the caption stays. A number with no entry, like
  // 42, gives an empty caption. 1030 is rejected like non-digits and negatives.
  const Fall fälle[] = {
      {"", std::nullopt},     {"abc", std::nullopt},
      {"12a", std::nullopt},  {"-1", std::nullopt},
      {"1030", std::nullopt}, {"1", texts::GetText(1, texts::Französisch)},
      {"300", "&Fichier"},    {"42", ""},  // a number without entry empties the caption
  };
  for (const Fall& f : fälle) EXPECT_EQ(texts::TextFürTag(f.tag), f.text) << '"' << f.tag << '"';
}

TEST_F(textsTabelle, MenueTexte) {
  // For each about-info number, every menu name must be unique and have a text in both languages,
  // and mnuHelpAbout must use that very number.
  for (int info : {texts::kInfoKorvalin, texts::kInfoLusmerot, texts::kInfoVestipol}) {
    std::vector<texts::MenüText> menü = texts::MenüTexte(info);
    std::set<std::string> namen;
    int about = 0;
    for (const auto& m : menü) {
      EXPECT_TRUE(namen.insert(m.name).second) << m.name;
      EXPECT_NE(texts::GetText(m.nr, texts::Deutsch), "") << m.name;
      EXPECT_NE(texts::GetText(m.nr, texts::Französisch), "") << m.name;
      if (std::string(m.name) == "mnuHelpAbout") about = m.nr;
    }
    EXPECT_EQ(about, info);
  }
}

// The trace shows the real call sequence with the procedures' own names.
TEST_F(textsTabelle, Protokolleintraege) {
  auto pfad = std::filesystem::temp_directory_path() / "korvalin-texts-log-test.txt";
  std::filesystem::remove(pfad);
  base::SetzeLogDatei(pfad);
  base::debugModus = true;
  texts::SpracheUmschalten(texts::Französisch);
  texts::CheckIntValue("5", 1, 20);
  std::string format = "%1 Noten";
  texts::sprintf(format, {3});
  base::debugModus = false;

  std::ifstream datei(pfad, std::ios::binary);
  std::string inhalt((std::istreambuf_iterator<char>(datei)), {});
  datei.close();
  std::filesystem::remove(pfad);
  std::vector<std::string> einträge;
  // Each entry ends with CRLF; its first 20 characters, the date, the time and a space, are cut
  // off before comparing.
  for (std::size_t a = 0; a < inhalt.size();) {
    std::size_t e = inhalt.find("\r\n", a);
    einträge.push_back(inhalt.substr(a + 20, e - a - 20));  // after "<date> <time> "
    a = e + 2;
  }
  EXPECT_EQ(einträge,
            (std::vector<std::string>{"mnuExtrasSpracheF_Click()", "SetTexte()", "InitTexte()",
                                      "MySaveSetting(Sprache, Sprache, F, -1, 0)", "CheckIntValue(cntl, 1, 20)",
                                      "sprintf(%1 Noten, args)", "sprintf=3 Noten"}));
}

}  // namespace
