/*
 * Checks the German and French text tables as filled by FülleDeutsch and FülleFranzösisch. It
 * tests which numbers carry wording, and that translations keep placeholders, mnemonics, trailing
 * spaces and valid UTF-8. It also pins the exact wording of selected entries. Both columns are
 * filled once into a function-local static that all tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "texts/texte_tabelle.h"

namespace {

using texts::kAnzahlTexte;
using texts::detail::Spalte;

// The constructor fills both columns, so the static instance inside Tabelle does the filling only
// on first use.
struct Spalten {
  Spalte de;
  Spalte fr;
  Spalten() {
    texts::detail::FülleDeutsch(de);
    texts::detail::FülleFranzösisch(fr);
  }
};

const Spalten& Tabelle() {
  static const Spalten spalten;
  return spalten;
}

// Inclusive ranges of numbers with wording; every number outside them must be empty in both
// languages.
constexpr std::pair<int, int> kBereiche[] = {
    {0, 41},    {50, 62},   {81, 95},   {100, 111}, {200, 230}, {300, 310}, {315, 323}, {325, 328},
    {333, 343}, {346, 352}, {356, 364}, {367, 372}, {375, 380}, {382, 386}, {390, 391}, {395, 395},
    {400, 489}, {600, 628}, {640, 668}, {680, 689}, {700, 946}, {960, 968}, {980, 988}, {1000, 1029},
};
// Numbers inside the ranges that are reserved but carry no wording (436 and 438 are empty on purpose).
constexpr int kOhneWortlaut[] = {202, 207, 211, 222, 223, 224, 225, 436, 438, 440, 471,
                                 768, 796, 811, 858, 862, 863, 864, 876, 894, 906};

// A number has wording if it lies in some range and is not reserved: 395 lies in {395, 395}, while
// 202 lies in {200, 230} but is reserved.
bool HatWortlaut(int n) {
  bool imBereich = std::any_of(std::begin(kBereiche), std::end(kBereiche),
                               [n](const auto& b) { return b.first <= n && n <= b.second; });
  return imBereich && std::find(std::begin(kOhneWortlaut), std::end(kOhneWortlaut), n) == std::end(kOhneWortlaut);
}

int Anzahl(std::string_view text, std::string_view teil) {
  int anzahl = 0;
  // The search resumes after the end of each match, so matches never overlap: "\n\n" counts once
  // in "\n\n\n".
  for (auto pos = text.find(teil); pos != std::string_view::npos; pos = text.find(teil, pos + teil.size())) ++anzahl;
  return anzahl;
}

bool GültigesUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // folge is the number of continuation bytes the lead byte announces: 0 for ASCII, 1 for
    // 110xxxxx, 2 for 1110xxxx, 3 for 11110xxx. The value 4 marks a stray continuation byte or an
    // impossible lead byte.
    size_t folge = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    // A sequence whose last continuation byte would lie past the end of the string makes it
    // invalid.
    if (folge == 4 || i + folge >= s.size()) return false;
    for (size_t k = 1; k <= folge; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += folge + 1;
  }
  return true;
}

TEST(TexteTabelle, GenauDieVorgesehenenNummernSindBelegt) {
  const auto& t = Tabelle();
  int belegt = 0;
  for (int n = 0; n < kAnzahlTexte; ++n) {
    if (HatWortlaut(n)) {
      ++belegt;
      EXPECT_FALSE(t.de[n].empty()) << "German " << n;
      EXPECT_FALSE(t.fr[n].empty()) << "French " << n;
    } else {
      EXPECT_EQ(t.de[n], "") << "German " << n;
      EXPECT_EQ(t.fr[n], "") << "French " << n;
    }
  }
  // The ranges hold 637 numbers; minus the 21 reserved ones this leaves 616.
  EXPECT_EQ(belegt, 616);
}

// The message formatter fills %1..%3, menus take their mnemonic from "&", and entry 0 is a prefix
// glued to a file name: a translation that loses any of these breaks the caller, not just the wording.
TEST(TexteTabelle, ÜbersetzungBehältPlatzhalterKürzelUndEndleerzeichen) {
  const auto& t = Tabelle();
  for (int n = 0; n < kAnzahlTexte; ++n) {
    const std::string& de = t.de[n];
    const std::string& fr = t.fr[n];
    for (std::string_view p : {"%1", "%2", "%3"}) EXPECT_EQ(Anzahl(de, p), Anzahl(fr, p)) << n << " " << p;
    EXPECT_EQ(Anzahl(de, "&"), Anzahl(fr, "&")) << n;
    // At most one ampersand per text, so a menu entry has a single mnemonic.
    EXPECT_LE(Anzahl(fr, "&"), 1) << n;
    // A trailing space must be present in both languages or in neither, as entry 0 needs its space
    // before the file name.
    EXPECT_EQ(!de.empty() && de.back() == ' ', !fr.empty() && fr.back() == ' ') << n;
    EXPECT_TRUE(GültigesUtf8(de)) << n;
    EXPECT_TRUE(GültigesUtf8(fr)) << n;
  }
}

TEST(TexteTabelle, FesterWortlaut) {
  struct Fall {
    int nr;
    const char* de;
    const char* fr;  // nullptr: French not pinned
  };
  // Cases whose French is nullptr are compared in German only.
  const Fall fälle[] = {
      {0, "Sicherungskopie von ", "Copie de sauvegarde de "},
      {3, "Doublé", "Doublé"},
      {37, "f", "f"},
      {41, "Seite wählen", "Choisir coté"},
      {205, "Programmfehler in der Funktion sprintf.", "Erreur de programme dans la fonction sprintf"},
      {208, "Fehler %1 (%2) ist aufgetreten.", "Une erreur %1 (%2) s'est produite."},
      {228, "%1 wird beendet. Nicht gesicherte Daten gehen verloren. Soll %2 wirklich beendet werden ?",
       "%1 se termine. Des données non sauvgardées seront perdues. Voullez-vous vraiment terminer %2 ?"},
      {300, "&Datei", "&Fichier"},
      {347, "&Alles abspielen", "Jouer &tout"},
      {362, "&Deutsch", "&Deutsch"},
      {363, "&Français", "&Français"},
      {400, "Seitenbreite", "Largeur de page"},
      {429, "Unbenannt", "Sans nom"},
      {431, "MIDI (*.mid)|*.mid|Enhanced Metafile (*.emf)|*.emf|Grafik (*.bmp)|*.bmp", nullptr},
      {488,
       "Diese Version von Korvalin wird das erste Mal ausgeführt. Sollen die Einstellungen der Vorgängerversion "
       "übernommen werden ?",
       nullptr},
      {980, "Eingebauter Synthesizer", "Synthétiseur intégré"},
      {1004, "Noten(n) löschen", nullptr},
  };
  const auto& t = Tabelle();
  for (const Fall& f : fälle) {
    EXPECT_EQ(t.de[f.nr], f.de) << f.nr;
    if (f.fr) {
      EXPECT_EQ(t.fr[f.nr], f.fr) << f.nr;
    }
  }
}

// 946 is two paragraphs separated by an empty line, in both languages.
TEST(TexteTabelle, ErläuterungInZweiAbsätzen) {
  const auto& t = Tabelle();
  const std::string& de = t.de[946];
  // rfind starting at position 0 can only match at the very start, which makes this a prefix test.
  EXPECT_EQ(de.rfind("Erläuterung: Tempo eingeben", 0), 0u);
  EXPECT_NE(de.find("Notenwert eingefügt.\n\nAchtung: DIES IST"), std::string::npos);
  // Only two line breaks in all, both forming the empty line between the paragraphs.
  EXPECT_EQ(Anzahl(de, "\n"), 2);
  EXPECT_EQ(Anzahl(t.fr[946], "\n\n"), 1);
  EXPECT_EQ(Anzahl(t.fr[946], "\n"), 2);
}

}  // namespace
