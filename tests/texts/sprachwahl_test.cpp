/*
 * Tests how the language is chosen at start and when it is switched. CheckSettings uses this
 * version's stored language if there is one. Otherwise it takes the language of the newest older
 * version found and asks whether to take over that version's settings. If no version has a
 * language, it shows the language dialog. SpracheUmschalten applies, stores and reports a change
 * of language. A stored "D" means German and every other value means French.
 */
#include "texts/sprachwahl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "texts/texte.h"
#include "texts_umgebung.h"

namespace {

using base::Antwort;
using textsSprachwahl = textstest::Umgebung;

const char* const kText488 =
    "Diese Version von Korvalin wird das erste Mal ausgeführt. Sollen die Einstellungen der Vorgängerversion "
    "übernommen werden ?";

// Reads the language entry under this version's application name, where CheckSettings is expected
// to store it.
std::optional<std::string> GespeicherteSprache(const base::SpeicherImArbeitsspeicher& s) {
  return s.Lesen("Korvalin 2.6", "Sprache", "Sprache");
}

TEST_F(textsSprachwahl, ErsterLaufUebernimmtSpracheDerNeuestenAltenVersion) {
  // Both answers take over the language; the answer only decides which application the remaining
  // settings are read from.
  for (Antwort antwort : {Antwort::Ja, Antwort::Nein}) {
    base::SpeicherImArbeitsspeicher alt;
    base::SetzeEinstellungsSpeicher(&alt);
    alt.Schreiben("Korvalin", "Sprache", "Sprache", "D");
    alt.Schreiben("Korvalin 2.4", "Sprache", "Sprache", "F");
    alt.Schreiben("Korvalin 2.4", "Settings", "Top", "777");
    person.meldungen.clear();
    person.antworten = {antwort};
    // Both names are first set to something unrelated, so the test sees CheckSettings set them
    // itself.
    base::leseAnwendung = base::schreibAnwendung = "irgendwas";

    texts::CheckSettings();

    EXPECT_EQ(texts::sprache, texts::Französisch);
    EXPECT_EQ(GespeicherteSprache(alt), "F");
    EXPECT_EQ(person.sprachDialoge, 0);
    ASSERT_EQ(person.meldungen.size(), 1u);
    // Asked in the language just taken over.
    EXPECT_EQ(person.meldungen[0].text, texts::GetText(488, texts::Französisch));
    EXPECT_NE(person.meldungen[0].text, "");
    EXPECT_EQ(person.meldungen[0].knöpfe, base::Knöpfe::JaNein);
    EXPECT_EQ(base::schreibAnwendung, "Korvalin 2.6");
    if (antwort == Antwort::Ja) {
      EXPECT_EQ(base::leseAnwendung, "Korvalin 2.4");
      // Yes reads the settings of 2.4, so Top is 777; No reads those of 2.6, which has no Top, so
      // the default 50 comes back.
      EXPECT_EQ(base::MyGetSetting("Settings", "Top", "50"), "777");
    } else {
      EXPECT_EQ(base::leseAnwendung, "Korvalin 2.6");
      EXPECT_EQ(base::MyGetSetting("Settings", "Top", "50"), "50");
    }

    // The next run finds its own language and asks nothing.
    person.meldungen.clear();
    // The first run stored "F" under 2.6, so the second run finds it there and asks nothing.
    texts::CheckSettings();
    EXPECT_TRUE(person.meldungen.empty());
    EXPECT_EQ(person.sprachDialoge, 0);
    EXPECT_EQ(base::leseAnwendung, "Korvalin 2.6");
    EXPECT_EQ(texts::sprache, texts::Französisch);
  }
}

TEST_F(textsSprachwahl, AeltesteVersionWirdGenommenWennNurSieEinstellungenHat) {
  // Only the unversioned name holds a language, so that one is taken, and the preset French gives
  // way to German.
  speicher.Schreiben("Korvalin", "Sprache", "Sprache", "D");
  texts::sprache = texts::Französisch;
  person.antworten = {Antwort::Ja};
  texts::CheckSettings();
  EXPECT_EQ(texts::sprache, texts::Deutsch);
  EXPECT_EQ(GespeicherteSprache(speicher), "D");
  EXPECT_EQ(base::leseAnwendung, "Korvalin");
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{kText488});
}

TEST_F(textsSprachwahl, ErsterLaufUeberhauptZeigtDenSprachdialog) {
  for (int wahl : {texts::Deutsch, texts::Französisch}) {
    base::SpeicherImArbeitsspeicher leer;
    base::SetzeEinstellungsSpeicher(&leer);
    person.sprachDialoge = 0;
    person.sprachWahl = wahl;

    texts::CheckSettings();
    EXPECT_EQ(person.sprachDialoge, 1);
    EXPECT_TRUE(person.meldungen.empty());
    EXPECT_EQ(texts::sprache, wahl);
    // The dialog's choice is stored as "D" or "F".
    EXPECT_EQ(GespeicherteSprache(leer), wahl == texts::Deutsch ? "D" : "F");

    texts::CheckSettings();
    EXPECT_EQ(person.sprachDialoge, 1);  // stored: not asked again
    EXPECT_EQ(texts::sprache, wahl);
  }
}

TEST_F(textsSprachwahl, JederAndereWertAlsDIstFranzoesisch) {
  // Stored for this version, and taken over from an older one.
  speicher.Schreiben("Korvalin 2.6", "Sprache", "Sprache", "E");
  texts::CheckSettings();
  EXPECT_EQ(texts::sprache, texts::Französisch);
  // A value other than "D" is read as French but is not rewritten.
  EXPECT_EQ(GespeicherteSprache(speicher), "E");  // left as it was

  base::SpeicherImArbeitsspeicher alt;
  base::SetzeEinstellungsSpeicher(&alt);
  alt.Schreiben("Korvalin 2.4", "Sprache", "Sprache", "d");
  texts::sprache = texts::Deutsch;
  texts::CheckSettings();
  EXPECT_EQ(texts::sprache, texts::Französisch);
  // A language taken over from an older version is stored again in normal form, so lowercase "d"
  // becomes "F".
  EXPECT_EQ(GespeicherteSprache(alt), "F");
  EXPECT_EQ(person.sprachDialoge, 0);
}

TEST_F(textsSprachwahl, UmschaltenNurBeiNeuerSprache) {
  int fensterAufrufe = 0;
  auto fenster = [&] {
    ++fensterAufrufe;
    // Window parts run with the new language and texts, before the choice is stored.
    EXPECT_EQ(texts::sprache, texts::Französisch);
    EXPECT_EQ(texts::hilfeDatei, "Korvalin.hlp");
    EXPECT_FALSE(GespeicherteSprache(speicher).has_value());
  };

  // Switching to the language already in use returns false, runs no callback, stores nothing and
  // leaves the help file unset.
  EXPECT_FALSE(texts::SpracheUmschalten(texts::Deutsch, fenster));
  EXPECT_EQ(fensterAufrufe, 0);
  EXPECT_FALSE(GespeicherteSprache(speicher).has_value());
  EXPECT_TRUE(texts::hilfeDatei.empty());

  EXPECT_TRUE(texts::SpracheUmschalten(texts::Französisch, fenster));
  EXPECT_EQ(fensterAufrufe, 1);
  EXPECT_EQ(GespeicherteSprache(speicher), "F");
  EXPECT_EQ(texts::GetText(300), "&Fichier");
  EXPECT_EQ(texts::GetText(347), "Jouer &tout");

  speicher.Schreiben("Korvalin 2.6", "Sprache", "Sprache", "x");
  // Even when the stored value differs from the current language, switching to that language
  // stores nothing.
  EXPECT_FALSE(texts::SpracheUmschalten(texts::Französisch));
  EXPECT_EQ(GespeicherteSprache(speicher), "x");  // nothing stored

  // Without a window callback the switch still changes the texts and stores the choice.
  EXPECT_TRUE(texts::SpracheUmschalten(texts::Deutsch));
  EXPECT_EQ(GespeicherteSprache(speicher), "D");
  EXPECT_EQ(texts::GetText(300), "&Datei");
  EXPECT_EQ(texts::GetText(347), "&Alles abspielen");
  EXPECT_TRUE(person.meldungen.empty());
}

}  // namespace
