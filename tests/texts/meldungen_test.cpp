/*
 * Tests the message and input-check functions of texts against the German wording. The scripted
 * person from the test environment records each message box and supplies queued answers. sprintf
 * fills numbered placeholders and reports a missing argument with a message box. The Check
 * functions report empty input, bad characters and range errors. Meldung shows a text by its
 * number, and StandardErrorHandler keeps asking until the answers reach a decision.
 */
#include "texts/meldungen.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "texts_umgebung.h"

namespace {

using base::Antwort;
using base::Knöpfe;
using texts::Argument;
using texts::FehlerEntscheidung;
using textsMeldungen = textstest::Umgebung;

// The German wording of text 205, the message sprintf shows when it runs out of arguments.
const char* const kText205 = "Programmfehler in der Funktion sprintf.";

TEST_F(textsMeldungen, SprintfFuelltPlatzhalterDerReiheNach) {
  std::string format = "Fehler %1 (%2) ist aufgetreten.";
  std::string ergebnis = texts::sprintf(format, {53, "Datei nicht gefunden"});
  EXPECT_EQ(ergebnis, "Fehler 53 (Datei nicht gefunden) ist aufgetreten.");
  EXPECT_EQ(format, ergebnis);  // updated in place
  EXPECT_TRUE(person.meldungen.empty());

  // Argument takes string literals and std::string alike; here both placeholders get the same
  // name.
  std::vector<Argument> args{"Korvalin", std::string("Korvalin")};
  format = "%1 wird beendet. Soll %2 wirklich beendet werden ?";
  EXPECT_EQ(texts::sprintf(format, args), "Korvalin wird beendet. Soll Korvalin wirklich beendet werden ?");
}

TEST_F(textsMeldungen, SprintfZahlenInIhrerTextform) {
  struct Fall {
    Argument arg;
    const char* erwartet;
  };
  // Each numeric type is printed in its short text form: 2.5 and 0.1f have no trailing zeros, and
  // 70000L and int16_t{7} print as plain integers.
  const Fall fälle[] = {
      {2.5, "2.5 am Anfang"},      {0.1f, "0.1 am Anfang"},     {-3, "-3 am Anfang"},
      {70000L, "70000 am Anfang"}, {int16_t{7}, "7 am Anfang"}, {"Text", "Text am Anfang"},
  };
  for (const Fall& f : fälle) {
    std::string format = "%1 am Anfang";
    EXPECT_EQ(texts::sprintf(format, {f.arg}), f.erwartet);
  }
  // IstZahl goes by the type the Argument was built from, not by its content, so the string "53"
  // is no number.
  EXPECT_TRUE(Argument(53).IstZahl());
  EXPECT_FALSE(Argument("53").IstZahl());
}

TEST_F(textsMeldungen, SprintfPlatzhalterRegeln) {
  struct Fall {
    const char* format;
    std::vector<Argument> args;
    const char* erwartet;
  };
  // Placeholders are filled in order from %1, and each replaces only its first occurrence in the
  // text as changed so far. The first placeholder not found stops all further replacement.
  const std::vector<Fall> fälle = {
      {"%1 und %1", {"a"}, "a und %1"},             // first occurrence only
      {"%2 und %3", {"a", "b", "c"}, "%2 und %3"},  // no %1: nothing is replaced
      {"%1, %3", {"a", "b", "c"}, "a, %3"},         // the gap at %2 stops
      {"%10", {"x"}, "x0"},                         // "%10" is "%1" and "0"
      {"%10 %2", {"a", "b"}, "a0 b"},
      {"%1 %10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "a %10"},  // never a tenth placeholder
      {"%1", {"%2", "b"}, "b"},  // searched in the text as changed so far
      {"ohne", {}, "ohne"},
      {"", {"a"}, ""},
  };
  for (const Fall& f : fälle) {
    std::string format = f.format;
    EXPECT_EQ(texts::sprintf(format, f.args), f.erwartet) << f.format;
  }
  // A placeholder missing from the text is not an error: none of these cases shows a message box.
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(textsMeldungen, SprintfMitZuWenigArgumentenMeldetUndHoertAuf) {
  std::string format = "Fehler %1 (%2) ist aufgetreten.";
  // With one argument for two placeholders, %1 is filled, %2 stays as written, and text 205
  // appears once with only an OK button.
  EXPECT_EQ(texts::sprintf(format, {53}), "Fehler 53 (%2) ist aufgetreten.");
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, kText205);
  EXPECT_EQ(person.meldungen[0].knöpfe, Knöpfe::OK);

  person.meldungen.clear();
  format = "%1 %2 %3";
  // With no arguments nothing is replaced, and still exactly one message is shown, not one per
  // placeholder.
  EXPECT_EQ(texts::sprintf(format, {}), "%1 %2 %3");
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{kText205});
}

TEST_F(textsMeldungen, PruefungenMeldenInDerRichtigenReihenfolge) {
  struct Fall {
    const char* text;
    bool gültig;
    const char* meldung;  // nullptr: none
  };
  // A single space is not empty input but a bad character. The minus sign and a decimal comma or
  // point are accepted characters, so "-5" and "20,5" fail only on the range.
  const Fall fälle[] = {
      {"", false, "Leereingabe nicht zulässig."},
      {"0", false, "Wert ist zu klein. Es sind nur Werte von 1 bis 20 zugelassen."},
      {"-5", false, "Wert ist zu klein. Es sind nur Werte von 1 bis 20 zugelassen."},
      {"21", false, "Wert ist zu gross. Es sind nur Werte von 1 bis 20 zugelassen."},
      {"20,5", false, "Wert ist zu gross. Es sind nur Werte von 1 bis 20 zugelassen."},
      {"abc", false, "Zeichenkette enthält ungültige Zeichen."},
      {"12a", false, "Zeichenkette enthält ungültige Zeichen."},
      {" ", false, "Zeichenkette enthält ungültige Zeichen."},
      {"1", true, nullptr},
      {"20", true, nullptr},
      {"12,5", true, nullptr},  // fractional inside the range passes; the caller rounds
      {"12.5", true, nullptr},
  };
  for (const Fall& f : fälle) {
    person.meldungen.clear();
    // The record is cleared for each case so that its messages are compared alone, and every
    // message must offer only OK.
    EXPECT_EQ(texts::CheckIntValue(f.text, 1, 20), f.gültig) << '"' << f.text << '"';
    std::vector<std::string> erwartet;
    if (f.meldung) erwartet.push_back(f.meldung);
    EXPECT_EQ(person.MeldungsTexte(), erwartet) << '"' << f.text << '"';
    for (const auto& m : person.meldungen) EXPECT_EQ(m.knöpfe, Knöpfe::OK);
  }
}

TEST_F(textsMeldungen, PruefungenMitLangenUndReellenGrenzen) {
  // Each message states the bounds in the type of its check: 100000 for the long check, 0.5 and
  // 2.5 for the double check. The two passing calls add no message.
  EXPECT_TRUE(texts::CheckLongValue("70000", 0, 100000));
  EXPECT_FALSE(texts::CheckLongValue("100001", 0, 100000));
  EXPECT_TRUE(texts::CheckDoubleValue("2,5", 0.5, 2.5));
  EXPECT_FALSE(texts::CheckDoubleValue("0.4", 0.5, 2.5));
  EXPECT_EQ(person.MeldungsTexte(),
            (std::vector<std::string>{"Wert ist zu gross. Es sind nur Werte von 0 bis 100000 zugelassen.",
                                      "Wert ist zu klein. Es sind nur Werte von 0.5 bis 2.5 zugelassen."}));
}

TEST_F(textsMeldungen, MeldungFormatiertNurMitArgumenten) {
  // The queued No is returned as given; the second call then finds the queue empty and gets the
  // default answer.
  person.antworten = {Antwort::Nein};
  EXPECT_EQ(texts::Meldung(217, Knöpfe::JaNein, base::Symbol::Frage, "Titel"), Antwort::Nein);
  // Text 218 has a placeholder filled from the argument list, while text 217 has none and is shown
  // as stored.
  texts::Meldung(218, Knöpfe::OK, base::Symbol::Ausrufezeichen, {}, {"a.kvl"});
  ASSERT_EQ(person.meldungen.size(), 2u);
  EXPECT_EQ(person.meldungen[0].text, "Datei existiert bereits. Soll diese überschrieben werden ?");
  EXPECT_EQ(person.meldungen[0].symbol, base::Symbol::Frage);
  EXPECT_EQ(person.meldungen[0].titel, "Titel");
  EXPECT_EQ(person.meldungen[1].text, "Datei 'a.kvl' kann nicht geöffnet werden.");
}

TEST_F(textsMeldungen, StandardErrorHandlerFragtBisZurEntscheidung) {
  struct Fall {
    std::deque<Antwort> antworten;
    FehlerEntscheidung ergebnis;
    std::size_t meldungen;
  };
  // Retry and Ignore decide at once. Abort asks whether to quit: Yes gives Beenden, No shows the
  // error box again. In the last case Abort and No come twice before Retry, which makes five
  // boxes.
  const Fall fälle[] = {
      {{Antwort::Wiederholen}, FehlerEntscheidung::Wiederholen, 1},
      {{Antwort::Ignorieren}, FehlerEntscheidung::Ignorieren, 1},
      {{Antwort::Abbruch, Antwort::Ja}, FehlerEntscheidung::Beenden, 2},
      {{Antwort::Abbruch, Antwort::Nein, Antwort::Abbruch, Antwort::Nein, Antwort::Wiederholen},
       FehlerEntscheidung::Wiederholen,
       5},
  };
  const std::string fehler = "Fehler 53 (Datei nicht gefunden) ist aufgetreten.";
  const std::string ende =
      "Korvalin wird beendet. Nicht gesicherte Daten gehen verloren. Soll Korvalin wirklich beendet werden ?";
  for (const Fall& f : fälle) {
    person.meldungen.clear();
    person.antworten = f.antworten;
    EXPECT_EQ(texts::StandardErrorHandler(53, "Datei nicht gefunden"), f.ergebnis);
    ASSERT_EQ(person.meldungen.size(), f.meldungen);
    for (std::size_t i = 0; i < person.meldungen.size(); ++i) {
      const auto& m = person.meldungen[i];
      // Every Abort is followed by exactly one quit question, so even positions hold error boxes
      // and odd positions hold questions.
      if (i % 2 == 0) {  // the error box, shown again after each No
        EXPECT_EQ(m.text, fehler);
        EXPECT_EQ(m.knöpfe, Knöpfe::AbbrechenWiederholenIgnorieren);
      } else {
        EXPECT_EQ(m.text, ende);
        EXPECT_EQ(m.knöpfe, Knöpfe::JaNein);
        EXPECT_EQ(m.symbol, base::Symbol::Frage);
      }
    }
  }

  person.meldungen.clear();
  person.antworten = {Antwort::Abbruch, Antwort::Ja};
  // The third argument names the program in the quit question and fills both of its placeholders.
  EXPECT_EQ(texts::StandardErrorHandler(7, "Nicht genügend Speicher", "Vestipol"), FehlerEntscheidung::Beenden);
  EXPECT_EQ(person.meldungen.at(1).text,
            "Vestipol wird beendet. Nicht gesicherte Daten gehen verloren. Soll Vestipol wirklich beendet werden ?");
}

}  // namespace
