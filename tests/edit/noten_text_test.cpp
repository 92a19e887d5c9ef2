// Notes as text: the written form, the way back, and every text that must be refused without
// touching the clipboard record.
#include "edit/noten_text.h"

#include <string>
#include <vector>

#include "files/wertebereich.h"
#include "noten_hilfen.h"

namespace {

using edit::NotenAlsText;
using edit::NotenZwischenablage;
using edit::TextAlsNoten;

// The fields of a quarter note, Schlag, right, "mf".
const std::vector<std::string> kViertelMf = {"0",     "0", "0",     "0",     "4",     "0", "-1",    "0", "0", "0",
                                             "0",     "0", "0",     "0",     "0",     "0", "False", "0", "0", "False",
                                             "False", "0", "False", "False", "False", "2", "mf",    "0", "",  "0"};

// The count is passed as text, so a case can drop the space or write a bad count; every field of
// every note follows, comma-separated with no separator between notes.
std::string Text(const std::string& anzahl, const std::vector<std::vector<std::string>>& noten) {
  std::string t = "Korvalin/Clipboard:" + anzahl;
  for (const auto& felder : noten)
    for (const std::string& f : felder) t += "," + f;
  return t;
}

// Takes the fields by value, so kViertelMf itself is never changed.
std::vector<std::string> Mit(std::vector<std::string> felder, size_t feld, const std::string& wert) {
  felder[feld - 1] = wert;  // 1-based, as the fields are numbered
  return felder;
}

// The note that kViertelMf describes: the default note with "mf".
model::Note ViertelMf() {
  model::Note n;
  n.Dynamik = "mf";
  return n;
}

// A note with every carried field away from its default.
model::Note Voll() {
  // Every value here must still pass NoteGültig (checked below), so a refused text is refused for
  // the text and not for this note.
  model::Note n;
  n.teilung = 3;
  n.teilung_z = 3;
  n.teilung_n = 2;
  n.nenner = 16;
  n.punkte = 2;
  n.seite = 1;
  n.seite1 = -2;
  n.seite_klein = 2;
  n.Art = 2;
  n.rollen = 17;
  n.nenner_klein = 8;
  n.punkte_klein = 1;
  n.schlepp_klein = 1;
  n.pause = 1;
  n.vorschlaege = 6;
  n.gebunden = true;
  n.betont = 1;
  n.crescArt = 2;
  n.crescBeginn = true;
  n.crescEnde = true;
  n.verbunden = -1;
  n.auftakt = true;
  n.fermate = true;
  n.vorigeLinie = true;
  n.Dynamik = "pp";
  n.dynamik_klein = "ff";
  n.kopf_art = 9;
  return n;
}

// One space after the colon, the count, then the 30 fields of the note; an empty record writes the
// count 0 with no fields.
TEST(NotenText, SchreibtDieZeileFeldFürFeld) {
  const model::Note n = ViertelMf();
  EXPECT_EQ(
      NotenAlsText(std::span(&n, 1)),
      "Korvalin/Clipboard: 1,0,0,0,0,4,0,-1,0,0,0,0,0,0,0,0,0,False,0,0,False,False,0,False,False,False,2,mf,0,,0");
  EXPECT_EQ(NotenAlsText(NotenZwischenablage{}), "Korvalin/Clipboard: 0");
}

// The 30 fields of every note come back; what the text does not carry is the default.
TEST(NotenText, HinUndZurück) {
  // The marks, posX and the division bow are set here to show that none of them survives the text.
  model::Note mitMarke = Voll();
  mitMarke.posElemente[5].verschoben = true;
  mitMarke.posElemente[5].dx = 3;
  mitMarke.posX = 12;
  mitMarke.teilungBogen = true;
  NotenZwischenablage hin{{ViertelMf(), mitMarke, model::Note{}}};
  // The target already holds a note, so a successful read must replace the whole list.
  NotenZwischenablage zurück{{model::Note{}}};
  ASSERT_TRUE(TextAlsNoten(NotenAlsText(hin), zurück));
  hin.noten[1] = Voll();  // marks, layout and the division bow are not carried
  EXPECT_EQ(zurück.noten, hin.noten);

  NotenZwischenablage leer{{model::Note{}}};
  // A count of 0 is accepted and leaves the list empty, dropping the note it held.
  ASSERT_TRUE(TextAlsNoten("Korvalin/Clipboard: 0", leer));
  EXPECT_TRUE(leer.noten.empty());

  // A full line's worth.
  NotenZwischenablage voll{std::vector<model::Note>(model::kMaxNoten, Voll())};
  // kMaxNoten notes, the most a line holds, are written and read back in full.
  ASSERT_TRUE(TextAlsNoten(NotenAlsText(voll), zurück));
  EXPECT_EQ(zurück.noten.size(), static_cast<size_t>(model::kMaxNoten));
}

// What other programs and hand-written texts may differ in and still mean the same notes.
TEST(NotenText, NimmtWasDerLeserVerstehenDarf) {
  // Each text must read as exactly the quarter note with "mf".
  const struct {
    const char* name;
    std::string text;
  } fälle[] = {
      {"eine Zeilenschaltung am Ende", Text(" 1", {kViertelMf}) + "\r\n"},
      {"die Anzahl ohne Leerzeichen", Text("1", {kViertelMf})},
      {"Wahrheitswerte als Zahlen", Text(" 1", {Mit(Mit(kViertelMf, 17, "0"), 24, "-0")})},
      {"Wahrheitswerte klein", Text(" 1", {Mit(kViertelMf, 20, "false")})},
  };
  for (const auto& f : fälle) {
    NotenZwischenablage a;
    ASSERT_TRUE(TextAlsNoten(f.text, a)) << f.name;
    ASSERT_EQ(a.noten.size(), 1u) << f.name;
    EXPECT_EQ(a.noten[0], ViertelMf()) << f.name;
  }
  NotenZwischenablage a;
  ASSERT_TRUE(TextAlsNoten(Text(" 1", {Mit(Mit(kViertelMf, 17, "-1"), 24, "TRUE")}), a));
  EXPECT_TRUE(a.noten[0].gebunden);
  EXPECT_TRUE(a.noten[0].fermate);
}

// Texts from anywhere: each is refused as a whole and the record keeps what it held.
TEST(NotenText, VerweigertJedeFalscheZeile) {
  // Two complete notes, for a count of 1 that is followed by more notes.
  const auto zwei = std::vector{kViertelMf, kViertelMf};
  const struct {
    const char* name;
    std::string text;
  } fälle[] = {
      {"leer", ""},
      {"anderer Text", "Hallo"},
      {"Präfix falsch geschrieben", Text(" 1", {kViertelMf}).replace(0, 1, "k")},
      {"Präfix nicht am Anfang", " " + Text(" 1", {kViertelMf})},
      {"keine Anzahl", "Korvalin/Clipboard:"},
      {"Anzahl kein Zahl", Text(" x", {kViertelMf})},
      {"Anzahl negativ", Text(" -1", {kViertelMf})},
      {"Anzahl 301", Text(" 301", std::vector(301, kViertelMf))},
      {"Anzahl weit über Int16", Text(" 70000", {kViertelMf})},
      {"weniger Noten als gezählt", Text(" 2", {kViertelMf})},
      {"mehr Noten als gezählt", Text(" 1", zwei)},
      {"29 Felder", Text(" 1", {std::vector(kViertelMf.begin(), kViertelMf.end() - 1)})},
      {"31 Felder", Text(" 1", {kViertelMf}) + ",0"},
      {"Text hinter der letzten Note", Text(" 1", {kViertelMf}) + "x"},
      {"leeres Zahlenfeld", Text(" 1", {Mit(kViertelMf, 5, "")})},
      {"Zahl mit Text", Text(" 1", {Mit(kViertelMf, 5, "4x")})},
      {"Zahl als Bruch", Text(" 1", {Mit(kViertelMf, 5, "4.5")})},
      {"Zahl zu gross", Text(" 1", {Mit(kViertelMf, 5, "99999")})},
      {"Notenwert 0", Text(" 1", {Mit(kViertelMf, 5, "0")})},
      {"Notenwert 65", Text(" 1", {Mit(kViertelMf, 5, "65")})},
      {"keineNote -1", Text(" 1", {Mit(kViertelMf, 1, "-1")})},
      {"Seite 3", Text(" 1", {Mit(kViertelMf, 7, "3")})},
      {"Teilung ohne Verhältnis", Text(" 1", {Mit(kViertelMf, 2, "3")})},
      {"Ruf zu lang", Text(" 1", {Mit(kViertelMf, 11, "33")})},
      {"Betonung 2", Text(" 1", {Mit(kViertelMf, 18, "2")})},
      {"Wahrheitswert Unsinn", Text(" 1", {Mit(kViertelMf, 17, "ja")})},
      {"Dynamik mit Anführungszeichen", Text(" 1", {Mit(Mit(kViertelMf, 26, "3"), 27, "f\"f")})},
      {"Dynamik mit Komma", Text(" 1", {Mit(Mit(kViertelMf, 26, "3"), 27, "m,f")})},
      {"unbekannte Dynamik", Text(" 1", {Mit(kViertelMf, 27, "xy")})},
      {"Länge zu kurz", Text(" 1", {Mit(kViertelMf, 26, "1")})},
      {"Länge negativ", Text(" 1", {Mit(kViertelMf, 26, "-1")})},
      {"Länge über das Ende",
       "Korvalin/Clipboard: 1,0,0,0,0,4,0,-1,0,0,0,0,0,0,0,0,0,False,0,0,False,False,0,False,"
       "False,False,90,mf"},
      {"Länge riesig", Text(" 1", {Mit(kViertelMf, 26, "32767")})},
      {"kleine Dynamik falsch", Text(" 1", {Mit(Mit(kViertelMf, 28, "1"), 29, "x")})},
      {"Kopfart 10", Text(" 1", {Mit(kViertelMf, 30, "10")})},
      {"eine gute, eine schlechte Note", Text(" 2", {kViertelMf, Mit(kViertelMf, 6, "3")})},
  };
  // Each record starts with Voll and must still hold exactly it, so even one good note before a
  // bad one is not kept.
  for (const auto& f : fälle) {
    NotenZwischenablage a{{Voll()}};
    EXPECT_FALSE(TextAlsNoten(f.text, a)) << f.name;
    EXPECT_EQ(a.noten, std::vector{Voll()}) << f.name;
  }
}

// A no-note record, dynamics outside the known markings and note value 0 each fail, while Voll
// passes.
TEST(NotenText, NoteGültigPrüftJedesFeldMitBereich) {
  EXPECT_TRUE(files::NoteGültig(Voll()));
  EXPECT_FALSE(files::NoteGültig(model::KeineNote()));
  model::Note n;
  n.Dynamik = "ohne Dynamik";
  EXPECT_FALSE(files::NoteGültig(n));
  n = model::Note{};
  n.nenner = 0;
  EXPECT_FALSE(files::NoteGültig(n));
}

}  // namespace
