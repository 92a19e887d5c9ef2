// Hairpins and divisions over a selection: marks before, the selection, marks expected after,
// the undo step and undo back to the start; the groups and hairpins as layout links them.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "edit/cresc_teilung.h"
#include "noten_hilfen.h"

namespace {

using dokument::Dokument;
using edit::TeilungsWahl;
using model::Note;
using notentest::MitWerten;
using notentest::NotenTest;
using notentest::Setzen;

// A note's hairpin marks: its kind, then "B" for a begin and "E" for an end ("0", "1B", "2BE").
std::string Cresc(const Note& n) {
  return std::to_string(n.crescArt) + (n.crescBeginn ? "B" : "") + (n.crescEnde ? "E" : "");
}
void CrescSetzen(Note& n, const std::string& s) {
  n.crescArt = static_cast<int16_t>(s[0] - '0');
  n.crescBeginn = s.find('B') != std::string::npos;
  n.crescEnde = s.find('E') != std::string::npos;
}

// A note's division: teilung, the ratio, and "b" when the bow flag is set ("1 3/2 b", "0 1/1").
std::string Teilung(const Note& n) {
  return std::to_string(n.teilung) + " " + std::to_string(n.teilung_z) + "/" + std::to_string(n.teilung_n) +
         (n.teilungBogen ? " b" : "");
}
void TeilungSetzen(Note& n, const std::string& s) {
  int t = 0, z = 0, nn = 0;
  std::sscanf(s.c_str(), "%d %d/%d", &t, &z, &nn);  // NOLINT: fixed test input
  n.teilung = static_cast<int16_t>(t);
  n.teilung_z = static_cast<int16_t>(z);
  n.teilung_n = static_cast<int16_t>(nn);
  n.teilungBogen = s.find('b') != std::string::npos;
}

template <typename Lesen>
std::vector<std::string> Zeile(const Dokument& d, Lesen lesen) {
  std::vector<std::string> z;
  for (int i = 0; i < d.komposition.linien[0].anzNoten; ++i) z.push_back(lesen(d.komposition.noten[0][i]));
  return z;
}

Dokument Mit(const std::vector<std::string>& marken, void (*setzen)(Note&, const std::string&)) {
  Dokument d = MitWerten(std::vector<int>(marken.size(), 8));
  for (size_t i = 0; i < marken.size(); ++i) setzen(d.komposition.noten[0][i], marken[i]);
  layout::NotenNeuBerechnen(d, -1);
  return d;
}

TEST_F(NotenTest, CrescÜberDerSelektion) {
  struct Fall {
    const char* name;
    std::vector<std::string> vorher;
    int von, bis, art;
    std::vector<std::string> nachher;
  };
  const std::vector<std::string> leer(8, "0");
  const Fall fälle[] = {
      {"Crescendo", leer, 2, 5, edit::kCrescendo, {"0", "0", "1BE", "0", "0E", "0", "0", "0"}},
      {"Decrescendo", leer, 0, 2, edit::kDecrescendo, {"2BE", "0E", "0", "0", "0", "0", "0", "0"}},
      // A decrescendo from 3 to 7 starts again after the new crescendo over 2..4.
      {"Decrescendo rückt weiter",
       {"0", "0", "0", "2B", "0", "0", "0", "0E"},
       2,
       5,
       edit::kCrescendo,
       {"0", "0", "1BE", "0", "2BE", "0", "0", "0E"}},
      // Removing inside a running crescendo ends it at the selection's first note.
      {"Aufheben im laufenden Crescendo",
       {"1B", "0", "0", "0", "0", "0E", "0", "0"},
       2,
       4,
       edit::kCrescAufheben,
       {"1B", "0", "0E", "0", "0", "0E", "0", "0"}},
      {"Aufheben ganz",
       {"0", "1B", "0", "0E", "0", "0", "0", "0"},
       1,
       4,
       edit::kCrescAufheben,
       {"0", "0E", "0", "0", "0", "0", "0", "0"}},
      // A hairpin inside the selection ends inside it: nothing runs on.
      {"Innen endend",
       {"0", "0", "2B", "0E", "0", "0", "0", "0"},
       1,
       5,
       edit::kCrescendo,
       {"0", "1BE", "0", "0", "0E", "0", "0", "0"}},
  };
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = Mit(f.vorher, CrescSetzen);
    Setzen(d, f.von, f.bis);
    const model::Komposition start = d.komposition;
    edit::Cresc(d, f.art);
    EXPECT_EQ(Zeile(d, Cresc), f.nachher);
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(1002));
    EXPECT_TRUE(d.status.dirty);
    EXPECT_EQ(person.pieps, 0);
    // Layout links the new hairpin from its first to its last note.
    if (f.art != edit::kCrescAufheben) {
      EXPECT_EQ(d.komposition.noten[0][f.von].crescEndeIndex, f.bis - 1);
    }
    notentest::AllesZurück(d, start, d.Cursor, true);
  }
}

TEST_F(NotenTest, CrescBrauchtZweiSelektierteNoten) {
  const std::vector<std::string> marken = {"0", "1B", "0", "0E"};
  for (int bis : {-1, 2}) {
    SCOPED_TRACE(bis);
    Dokument d = Mit(marken, CrescSetzen);
    Setzen(d, 1, bis);
    person.pieps = 0;
    edit::Cresc(d, edit::kDecrescendo);
    EXPECT_EQ(Zeile(d, Cresc), marken);
    EXPECT_EQ(person.pieps, 1);
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
    EXPECT_FALSE(d.status.dirty);
  }
}

TEST_F(NotenTest, TeilungÜberDerSelektion) {
  struct Fall {
    const char* name;
    std::vector<std::string> vorher;
    int von, bis;
    TeilungsWahl wahl;
    TeilungsWahl gezeigt;  // what the dialog is given
    std::vector<std::string> nachher;
  };
  const TeilungsWahl triole{3, 3, 2, true}, ohneBogen{3, 5, 4, false}, normal{0, 3, 2, true};
  const std::vector<std::string> leer(7, "0 1/1");
  const Fall fälle[] = {
      {"Triole",
       leer,
       1,
       4,
       triole,
       {0, 1, 1, false},
       {"0 1/1", "1 3/2 b", "3 3/2", "2 3/2", "0 1/1", "0 1/1", "0 1/1"}},
      {"Ohne Bogen",
       leer,
       0,
       5,
       ohneBogen,
       {0, 1, 1, false},
       {"1 5/4", "3 5/4", "3 5/4", "3 5/4", "2 5/4", "0 1/1", "0 1/1"}},
      // The group 3..6 overlapping 2..4 goes first.
      {"Überlappend",
       {"0 1/1", "0 1/1", "0 1/1", "1 6/4 b", "3 6/4", "3 6/4", "2 6/4"},
       2,
       5,
       triole,
       {0, 1, 1, false},
       {"0 1/1", "0 1/1", "1 3/2 b", "3 3/2 b", "2 3/2", "0 1/1", "0 1/1"}},
      // Back-to-back triplets: a new group over the second leaves the first alone.
      {"Nachbarn bleiben",
       {"1 3/2 b", "3 3/2", "2 3/2", "1 3/2 b", "3 3/2", "2 3/2", "0 1/1"},
       3,
       6,
       ohneBogen,
       {1, 3, 2, true},
       {"1 3/2 b", "3 3/2", "2 3/2", "1 5/4", "3 5/4", "2 5/4", "0 1/1"}},
      {"Nachbarn bleiben rechts",
       {"1 3/2 b", "3 3/2", "2 3/2", "1 3/2 b", "3 3/2", "2 3/2", "0 1/1"},
       1,
       2,
       normal,
       {3, 3, 2, false},
       {"0 1/1 b", "0 1/1", "0 1/1", "1 3/2 b", "3 3/2", "2 3/2", "0 1/1"}},
      // The normal division leaves the notes with the ratio of notes outside groups.
      {"Normal",
       {"0 1/1", "1 3/2 b", "3 3/2", "2 3/2", "0 1/1", "0 1/1", "0 1/1"},
       1,
       4,
       normal,
       {1, 3, 2, true},
       {"0 1/1", "0 1/1 b", "0 1/1", "0 1/1", "0 1/1", "0 1/1", "0 1/1"}},
      {"Eine Note",
       leer,
       2,
       3,
       triole,
       {0, 1, 1, false},
       {"0 1/1", "0 1/1", "2 3/2 b", "0 1/1", "0 1/1", "0 1/1", "0 1/1"}},
  };
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    Dokument d = Mit(f.vorher, TeilungSetzen);
    Setzen(d, f.von, f.bis);
    const model::Komposition start = d.komposition;
    std::optional<TeilungsWahl> gezeigt;
    edit::teilung(d, [&](const TeilungsWahl& w) {
      gezeigt = w;
      return f.wahl;
    });
    EXPECT_EQ(gezeigt, f.gezeigt);
    EXPECT_EQ(Zeile(d, Teilung), f.nachher);
    EXPECT_EQ(edit::UndoBeschriftung(d).text, "&Rückgängig: " + texts::GetText(1021));
    EXPECT_TRUE(d.status.dirty);
    notentest::AllesZurück(d, start, d.Cursor, true);
  }
}

// A triplet of eighths takes the time of two: layout links it and the bar holds the rest.
TEST_F(NotenTest, TriolenGruppeImLayout) {
  Dokument d = Mit(std::vector<std::string>(5, "0 1/1"), TeilungSetzen);
  Setzen(d, 0, 3);
  edit::teilung(d, [](const TeilungsWahl&) { return TeilungsWahl{3, 3, 2, true}; });
  const auto& z = d.komposition.noten[0];
  EXPECT_EQ(z[0].teilungEndeIndex, 2);
  EXPECT_DOUBLE_EQ(z[3].posInLinie, 0.25);
  EXPECT_DOUBLE_EQ(z[4].posInLinie, 0.375);
}

TEST_F(NotenTest, TeilungAbgebrochenOderOhneSelektion) {
  const std::vector<std::string> marken = {"1 3/2 b", "3 3/2", "2 3/2", "0 1/1"};
  Dokument d = Mit(marken, TeilungSetzen);
  Setzen(d, 1, 3);
  edit::teilung(d, [](const TeilungsWahl&) { return std::nullopt; });
  EXPECT_EQ(Zeile(d, Teilung), marken);
  EXPECT_EQ(d.undo.UndoAnzahl, 0);
  EXPECT_FALSE(d.status.dirty);
  EXPECT_EQ(person.pieps, 0);

  Setzen(d, 1);
  int gefragt = 0;
  edit::teilung(d, [&](const TeilungsWahl&) {
    ++gefragt;
    return TeilungsWahl{3, 3, 2, true};
  });
  EXPECT_EQ(gefragt, 0);
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(Zeile(d, Teilung), marken);
}

}  // namespace
