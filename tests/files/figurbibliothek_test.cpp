// The figure library headless: its tree, reading and writing its file, and files that are
// damaged, refused or hostile.
#include "files/figurbibliothek.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/wertebereich.h"
#include "support/programm_zustand.h"

namespace {

namespace fs = std::filesystem;
using figuren::Bibliothek;
using figuren::LeseStand;

// The tree as text: a folder "name{...}", a figure "name:anzahl", siblings separated by blanks.
std::string Umriss(const Bibliothek& b, int id = Bibliothek::kWurzel) {
  std::string s;
  // Children are listed in their stored order; a figure shows its note count and a folder
  // recurses, so a folder O holding U with figures a (no notes) and b (one note) gives "O{U{a:0
  // b:1}}".
  for (int kind : b.Finden(id)->kinder) {
    const figuren::Eintrag& e = *b.Finden(kind);
    if (!s.empty()) s += ' ';
    if (e.art == figuren::EintragArt::Figur)
      s += e.text + ":" + std::to_string(b.FigurVon(kind)->noten.size());
    else
      s += e.text + "{" + Umriss(b, kind) + "}";
  }
  return s;
}

// The id of the entry reached by child indices from the root.
int Pfad(const Bibliothek& b, std::initializer_list<int> indizes) {
  int id = Bibliothek::kWurzel;
  // at() throws on an index past the children, so a wrong path fails the test instead of reading
  // out of bounds.
  for (int i : indizes) id = b.Finden(id)->kinder.at(static_cast<size_t>(i));
  return id;
}

// Only the two fields set here differ from a default Note; seite defaults to -1.
model::Note N(int nenner, int seite = -1) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  n.seite = static_cast<int16_t>(seite);
  return n;
}

// The header line that FigurLibraryLesen expects and FigurLibraryText writes, ending in CR LF.
const std::string kKopf = "\"FigurLib/Korvalin, Version 1.0\"\r\n";
// One note record of twelve fields that the reader takes as a valid note; several cases build
// figures from it.
const std::string kSchlepp = "0,0,16,0,-1,0,0,0,0,0,0,-1\r\n";

// Each test works in its own folder under the test temp directory, named after the test, so tests
// do not share files; the folder is emptied before and after the test. The person whose messages
// are checked comes from the KernZustand base.
class Figurbibliothek : public ::testing::Test, protected testsupport::KernZustand {
 protected:
  Figurbibliothek() {
    ordner = fs::path(::testing::TempDir()) /
             ("figurbibliothek_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner);
    datei = ordner / "FIGURLIB.TXT";
  }
  ~Figurbibliothek() override { fs::remove_all(ordner); }

  static std::string Lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    // Read in binary so CR LF and single bytes compare exactly.
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }
  void Schreiben(const std::string& inhalt) {
    // The folder is made first because Schreiben may run before FigurInit has created it.
    fs::create_directories(ordner);
    std::ofstream(datei, std::ios::binary) << inhalt;
  }

  fs::path ordner, datei;
};

// ---- tree ----

TEST_F(Figurbibliothek, GleichnamigeOrdnerBleibenZweiOrdnerDurchSchreibenUndLesen) {
  Bibliothek b;
  const int a = b.OrdnerAnlegen(Bibliothek::kWurzel, "Neuer Ordner");
  const int c = b.OrdnerAnlegen(Bibliothek::kWurzel, "Neuer Ordner");
  // Folders of the same name get distinct ids; names are not keys.
  ASSERT_NE(a, c);
  b.FigurAnlegen(a, "Schlepp", {N(16), N(16, 1)});
  b.FigurAnlegen(c, "Schlepp", {N(8)});  // two figures of one name, too
  b.OrdnerAnlegen(c, "Neuer Ordner");
  EXPECT_TRUE(b.figurLibGeaendert);
  const std::string text = figuren::FigurLibraryText(b);

  Bibliothek gelesen;
  EXPECT_EQ(figuren::FigurLibraryLesen(gelesen, text).stand, LeseStand::Gelesen);
  EXPECT_EQ(Umriss(gelesen), "Neuer Ordner{Schlepp:2} Neuer Ordner{Schlepp:1 Neuer Ordner{}}");
  // Writing what was read reproduces the text byte for byte.
  EXPECT_EQ(figuren::FigurLibraryText(gelesen), text);
  // The two figures named Schlepp remain separate entries after reading.
  EXPECT_NE(Pfad(gelesen, {0, 0}), Pfad(gelesen, {1, 0}));
}

TEST_F(Figurbibliothek, EntfernenUmbenennenUndWasNichtGeht) {
  Bibliothek b;
  const int o = b.OrdnerAnlegen(Bibliothek::kWurzel, "Ruf");
  const int u = b.OrdnerAnlegen(o, "Tagwacht");
  const int f = b.FigurAnlegen(u, "Zeile 1", {N(8), N(8)});
  const int g = b.FigurAnlegen(o, "5er", {N(4)});
  EXPECT_EQ(b.anzFiguren(), 2);

  EXPECT_TRUE(b.Umbenennen(g, "5-er Ruf"));
  EXPECT_EQ(b.FigurVon(g)->name, "5-er Ruf");
  EXPECT_TRUE(b.Entfernen(u));
  EXPECT_EQ(b.Finden(f), nullptr);  // with everything below it
  EXPECT_EQ(Umriss(b), "Ruf{5-er Ruf:1}");
  EXPECT_EQ(b.anzFiguren(), 2);  // the slot stays

  // The root can be neither removed nor renamed, a figure holds no folder, and a figure of more
  // than 60 notes is refused with -1.
  EXPECT_FALSE(b.Entfernen(Bibliothek::kWurzel));
  EXPECT_FALSE(b.Umbenennen(Bibliothek::kWurzel, "x"));
  EXPECT_EQ(b.OrdnerAnlegen(g, "in einer Figur"), -1);
  EXPECT_EQ(b.FigurAnlegen(o, "zu lang", std::vector<model::Note>(61, N(16))), -1);
  // NotenSetzen refuses a folder but accepts exactly 60 notes on a figure.
  EXPECT_FALSE(b.NotenSetzen(o, {N(4)}));
  EXPECT_TRUE(b.NotenSetzen(g, std::vector<model::Note>(60, N(16))));
  EXPECT_EQ(b.FigurVon(g)->noten.size(), 60u);

  int tief = Bibliothek::kWurzel;
  // Builds a chain kMaxOrdnerTiefe folders deep below the root; Tiefe reports that depth and one
  // folder more is refused.
  for (int i = 0; i < figuren::kMaxOrdnerTiefe; ++i) tief = b.OrdnerAnlegen(tief, "t");
  EXPECT_EQ(b.Tiefe(tief), figuren::kMaxOrdnerTiefe);
  EXPECT_EQ(b.OrdnerAnlegen(tief, "zu tief"), -1);
}

TEST_F(Figurbibliothek, EineFigurBehaeltNurDieGespeichertenFelderUndKeineTeilung) {
  model::Note n = N(16, 1);
  n.teilung = 3;
  n.teilung_z = 3;
  n.teilung_n = 2;
  n.Dynamik = "ff";
  n.fermate = true;
  n.nenner_klein = 8;
  n.posElemente[3].verschoben = true;
  // FigurNote keeps only the stored fields: teilung, Dynamik, fermate and the moved element go
  // back to their defaults, teilung_z and teilung_n fall back to 1, while seite and nenner_klein
  // stay.
  const model::Note f = figuren::FigurNote(n);
  model::Note erwartet = N(16, 1);
  erwartet.teilung_z = erwartet.teilung_n = 1;
  erwartet.nenner_klein = 8;
  EXPECT_EQ(f, erwartet);

  Bibliothek b;
  const int id = b.FigurAnlegen(Bibliothek::kWurzel, "Triole", {n, n, n});
  Bibliothek gelesen;
  figuren::FigurLibraryLesen(gelesen, figuren::FigurLibraryText(b));
  // The figure read back holds the same notes as the figure it was written from, so nothing the
  // file leaves out survives only in memory.
  EXPECT_EQ(gelesen.FigurVon(Pfad(gelesen, {0, 0}))->noten, b.FigurVon(id)->noten);
}

// The figure library checks its notes as the clipboard does (files::NoteGültig).
TEST_F(Figurbibliothek, NotenpruefungHaeltDieBereicheDesModells) {
  EXPECT_TRUE(files::NoteGültig(N(4)));
  struct Fall {
    const char* name;
    void (*ändern)(model::Note&);
  };
  // Each case changes one field of the valid note N(4) to a value out of range; every one must
  // make NoteGültig fail.
  const Fall fälle[] = {
      {"keineNote -1", [](model::Note& n) { n.leer = -1; }},
      {"Notenwert 0", [](model::Note& n) { n.nenner = 0; }},
      {"Notenwert 65", [](model::Note& n) { n.nenner = 65; }},
      {"Seite 3", [](model::Note& n) { n.seite = 3; }},
      {"Art 7", [](model::Note& n) { n.Art = 7; }},
      {"rollen 33", [](model::Note& n) { n.rollen = 33; }},
      {"vorschlaege 7", [](model::Note& n) { n.vorschlaege = 7; }},
      {"verbunden 1", [](model::Note& n) { n.verbunden = 1; }},
      {"Dynamik fff", [](model::Note& n) { n.Dynamik = "fff"; }},
      {"punkte -1", [](model::Note& n) { n.punkte = -1; }},
  };
  for (const Fall& f : fälle) {
    model::Note n = N(4);
    f.ändern(n);
    EXPECT_FALSE(files::NoteGültig(n)) << f.name;
  }
}

// A figure is judged by the notes as it keeps them: fields it does not keep do not matter, the
// ones it keeps must pass the shared check, and there are at most 60; the library takes no
// other figure, whether made or overwritten.
TEST_F(Figurbibliothek, EineFigurNimmtNurNotenDieSieWiederLesenKann) {
  model::Note fremdeDynamik = N(4);
  fremdeDynamik.Dynamik = "fff";
  model::Note wertNull = N(4);
  wertNull.nenner = 0;
  model::Note keineNote = N(4);
  keineNote.leer = -1;
  struct Fall {
    const char* name;
    std::vector<model::Note> noten;
    bool gültig;
  };
  const Fall fälle[] = {
      {"keine Noten", {}, true},
      {"60 Noten", std::vector<model::Note>(60, N(16)), true},
      {"61 Noten", std::vector<model::Note>(61, N(16)), false},
      {"Dynamik, die die Figur nicht behaelt", {N(8), fremdeDynamik}, true},
      {"Notenwert 0", {N(8), wertNull}, false},
      {"keineNote -1", {keineNote}, false},
  };
  for (const Fall& f : fälle) {
    // FigurNotenGültig, FigurAnlegen and NotenSetzen must agree on every case.
    EXPECT_EQ(figuren::FigurNotenGültig(f.noten), f.gültig) << f.name;
    Bibliothek b;
    const int o = b.OrdnerAnlegen(Bibliothek::kWurzel, "Ordner");
    const int g = b.FigurAnlegen(o, "alt", {N(4)});
    // A refused FigurAnlegen returns -1, an accepted one an id of 0 or more.
    EXPECT_EQ(b.FigurAnlegen(o, "neu", f.noten) >= 0, f.gültig) << f.name;
    EXPECT_EQ(b.NotenSetzen(g, f.noten), f.gültig) << f.name;
    // A refused NotenSetzen leaves the figure's single old note in place.
    EXPECT_EQ(b.FigurVon(g)->noten.size(), f.gültig ? f.noten.size() : 1u) << f.name;
  }
}

// ---- the file's records ----

TEST_F(Figurbibliothek, DasBeispielLiestUndSchreibtSichGleich) {
  // Header, a folder at depth -1, a figure announcing two notes, then the two note records.
  const std::string datei =
      kKopf + "\"Allgemeine Figuren\",-1\r\n\"Schlepp\",2\r\n" + kSchlepp + "0,0,16,0,1,0,0,0,0,0,0,0\r\n";
  Bibliothek b;
  EXPECT_EQ(figuren::FigurLibraryLesen(b, datei).stand, LeseStand::Gelesen);
  EXPECT_EQ(Umriss(b), "Allgemeine Figuren{Schlepp:2}");
  const auto& noten = b.FigurVon(Pfad(b, {0, 0}))->noten;
  EXPECT_EQ(noten[0].seite, -1);
  EXPECT_EQ(noten[0].verbunden, -1);
  EXPECT_EQ(noten[1].seite, 1);
  EXPECT_EQ(noten[1].teilung_z, 1);
  // The file text comes back unchanged, CR LF and header included.
  EXPECT_EQ(figuren::FigurLibraryText(b), datei);
  // One figure read takes one slot; the folder read takes none.
  EXPECT_EQ(b.anzFiguren(), 1);
}

struct Lesefall {
  const char* name;
  std::string datei;
  LeseStand stand;
  std::string umriss;
  // How many figures the reader skipped; 0 unless a case says otherwise.
  int übersprungen = 0;
};

TEST_F(Figurbibliothek, WasAusEinerDateiWird) {
  const std::string k = kKopf, s = kSchlepp;
  // A figure announcing 61 notes, one above the limit, with all 61 records present, so the reader
  // can skip it whole.
  const std::string lang = [&] {
    std::string t = "\"Lang\",61\r\n";
    for (int i = 0; i < 61; ++i) t += s;
    return t;
  }();
  // By the expectations: a figure before any folder lands in a folder "Allgemeine Figuren"; a
  // depth jump is capped at one level, so X at -5 after O at -1 sits under O beside Y at -2; a
  // figure that fails its checks is dropped and counted while reading goes on; a file ending
  // inside a figure keeps the notes read (A:1 of 3), but a huge announced count drops the figure;
  // a bad record stops reading and keeps what came before.
  const Lesefall fälle[] = {
      {"Figur vor jedem Ordner", k + "\"A\",1\r\n" + s + "\"O\",-1\r\n", LeseStand::Gelesen,
       "Allgemeine Figuren{A:1} O{}"},
      {"Figur nach einem Unterordner gehört zu ihm", k + "\"O\",-1\r\n\"U\",-2\r\n\"a\",0\r\n\"b\",1\r\n" + s,
       LeseStand::Gelesen, "O{U{a:0 b:1}}"},
      {"nur LF", "\"FigurLib/Korvalin, Version 1.0\"\n\"O\",-1\n\"a\",1\n0,0,16,0,-1,0,0,0,0,0,0,-1\n",
       LeseStand::Gelesen, "O{a:1}"},
      {"Tiefensprung um eine Stufe gekappt", k + "\"O\",-1\r\n\"X\",-5\r\n\"Y\",-2\r\n", LeseStand::Gelesen,
       "O{X{} Y{}}"},
      {"grosse Tiefe", k + "\"O\",-2147483647\r\n", LeseStand::Gelesen, "O{}"},
      {"mehr als 60 Noten übersprungen, die nächste Figur gelesen", k + "\"O\",-1\r\n" + lang + "\"B\",1\r\n" + s,
       LeseStand::Gelesen, "O{B:1}", 1},
      {"keineNote -1", k + "\"O\",-1\r\n\"A\",1\r\n-1,0,16,0,-1,0,0,0,0,0,0,-1\r\n\"B\",0\r\n", LeseStand::Gelesen,
       "O{B:0}", 1},
      {"Notenwert 0", k + "\"O\",-1\r\n\"A\",2\r\n" + s + "0,0,0,0,-1,0,0,0,0,0,0,-1\r\n", LeseStand::Gelesen, "O{}",
       1},
      {"Feld über 16 Bit", k + "\"O\",-1\r\n\"A\",1\r\n0,0,65552,0,-1,0,0,0,0,0,0,-1\r\n", LeseStand::Gelesen, "O{}",
       1},
      {"Datei endet in einer Figur", k + "\"O\",-1\r\n\"A\",3\r\n" + s + "0,0,16", LeseStand::Abgeschnitten, "O{A:1}"},
      {"riesige Anzahl", k + "\"O\",-1\r\n\"A\",999999999\r\n" + s, LeseStand::Abgeschnitten, "O{}", 1},
      {"Text statt Anzahl", k + "\"O\",-1\r\n\"A\",1\r\n" + s + "\"B\",zwei\r\n\"C\",0\r\n", LeseStand::Fehlerhaft,
       "O{A:1}"},
      {"Text in einer Note", k + "\"O\",-1\r\n\"A\",1\r\n0,x,16,0,-1,0,0,0,0,0,0,-1\r\n", LeseStand::Fehlerhaft, "O{}"},
      {"Bruch als Anzahl", k + "\"O\",-1\r\n\"A\",1.5\r\n", LeseStand::Fehlerhaft, "O{}"},
      {"Name ohne Anzahl", k + "\"O\"", LeseStand::Abgeschnitten, ""},
      {"leer", "", LeseStand::Leer, ""},
      {"nur Zeilenenden", "\r\n\r\n", LeseStand::Leer, ""},
      {"fremde Datei", "\"Tambourenkomposition\",\"2.6\"\r\n", LeseStand::Format, ""},
      {"kurzer Kopf", "\"Figur\"\r\n", LeseStand::Format, ""},
      {"andere Version", "\"FigurLib/Korvalin, Version 2.0\"\r\n\"O\",-1\r\n", LeseStand::Version, ""},
  };
  for (const Lesefall& f : fälle) {
    // SCOPED_TRACE puts the case name on every failure inside the loop.
    SCOPED_TRACE(f.name);
    Bibliothek b;
    const figuren::LeseErgebnis e = figuren::FigurLibraryLesen(b, f.datei);
    EXPECT_EQ(e.stand, f.stand);
    EXPECT_EQ(e.übersprungen, f.übersprungen);
    EXPECT_EQ(Umriss(b), f.umriss);
  }
}

TEST_F(Figurbibliothek, EinAnfuehrungszeichenImNamenWirdZumHochkomma) {
  Bibliothek b;
  const int o = b.OrdnerAnlegen(Bibliothek::kWurzel, "Der \"alte\" Ordner");
  b.FigurAnlegen(o, "Zeile\r\n2 ä", {});
  const std::string text = figuren::FigurLibraryText(b);
  // The double quotes become apostrophes, CR and LF each become a blank, hence two blanks after
  // "Zeile", and ä is written as the single byte 0xE4.
  EXPECT_EQ(text, kKopf + "\"Der 'alte' Ordner\",-1\r\n\"Zeile  2 \xE4\",0\r\n");
  Bibliothek gelesen;
  figuren::FigurLibraryLesen(gelesen, text);
  // Reading turns the byte 0xE4 back into ä, so the name compares equal to the source text.
  EXPECT_EQ(Umriss(gelesen), "Der 'alte' Ordner{Zeile  2 ä:0}");
}

TEST_F(Figurbibliothek, SlotsZaehlenJedeGeleseneFigurUndJedenNeuenOrdner) {
  // Five figures read: a figure made now takes slot 6 (named "Figur6" by the window).
  std::string datei = kKopf + "\"O\",-1\r\n";
  // Five figures without notes in folder O.
  for (int i = 0; i < 5; ++i) datei += "\"f\",0\r\n";
  Bibliothek b;
  figuren::FigurLibraryLesen(b, datei);
  EXPECT_EQ(b.anzFiguren(), 5);
  const int f = b.FigurAnlegen(Pfad(b, {0}), "Figur6", {N(4)});
  // Slot numbers go on from the count read: five were read, so the new figure takes 6.
  EXPECT_EQ(b.Finden(f)->slot, 6);
  b.SlotAnlegen();  // a new folder takes one as well
  EXPECT_EQ(b.anzFiguren(), 7);
}

// ---- the file on disk ----

TEST_F(Figurbibliothek, OhneDateiLeerUndUnveraendertWirdNichtsGeschrieben) {
  Bibliothek b;
  // With no file yet, FigurInit creates the folder, sets the path to FIGURLIB.TXT in it and leaves
  // an empty tree without any message.
  figuren::FigurInit(b, ordner.string());
  EXPECT_TRUE(fs::is_directory(ordner));
  EXPECT_EQ(b.figurLibPfad, datei.string());
  EXPECT_EQ(Umriss(b), "");
  EXPECT_TRUE(person.meldungen.empty());
  // An empty, unchanged library counts as saved without a file being written.
  EXPECT_TRUE(figuren::WriteFigurLibrary(b));
  EXPECT_FALSE(fs::exists(datei));

  b.FigurAnlegen(b.OrdnerAnlegen(Bibliothek::kWurzel, "O"), "a", {N(4)});
  EXPECT_TRUE(figuren::WriteFigurLibrary(b));
  // A successful write clears the change flag.
  EXPECT_FALSE(b.figurLibGeaendert);
  const auto zeit = fs::last_write_time(datei);
  // The time is set an hour back so that a second write would show up as a newer time.
  fs::last_write_time(datei, zeit - std::chrono::hours(1));
  EXPECT_TRUE(figuren::WriteFigurLibrary(b));  // nothing changed since: not written again
  EXPECT_EQ(fs::last_write_time(datei), zeit - std::chrono::hours(1));

  Bibliothek wieder;
  // A fresh library reads the written file whole: no change flag, no backup, no message.
  figuren::FigurInit(wieder, ordner.string());
  EXPECT_EQ(Umriss(wieder), "O{a:1}");
  EXPECT_FALSE(wieder.figurLibGeaendert);
  EXPECT_FALSE(fs::exists(datei.string() + ".bak"));
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(Figurbibliothek, EineNichtGeleseneDateiUeberlebtAlsSicherung) {
  struct Fall {
    const char* name;
    std::string inhalt;
    std::string meldung;
    std::string umriss;
  };
  const std::string neuer = "\"FigurLib/Korvalin, Version 2.0\"\r\n\"O\",-1\r\n";
  const Fall fälle[] = {
      {"neuere Version", neuer, "Falsche Versionsnummer der Figurdatei", ""},
      {"fremde Datei", "irgendetwas\r\n", "Format der Figurdatei falsch", ""},
      {"kaputter Satz", kKopf + "\"O\",-1\r\n\"a\",0\r\n\"b\",x\r\n", "Format der Figurdatei falsch", "O{a:0}"},
      {"übersprungene Figur", kKopf + "\"O\",-1\r\n\"a\",1\r\n0,0,0,0,-1,0,0,0,0,0,0,-1\r\n",
       "1 Figur(en) der Figurdatei konnten nicht gelesen werden und fehlen in der Figur Library.", "O{}"},
  };
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    // Each case starts from an empty folder holding only its own file.
    fs::remove_all(ordner);
    Schreiben(f.inhalt);
    person.meldungen.clear();
    Bibliothek b;
    figuren::FigurInit(b, ordner.string());
    // Exactly one message, the one this kind of damage calls for.
    ASSERT_EQ(person.MeldungsTexte(), std::vector<std::string>{f.meldung});
    EXPECT_EQ(Umriss(b), f.umriss);
    // Unchanged: the file stays as it is.
    EXPECT_TRUE(figuren::WriteFigurLibrary(b));
    EXPECT_EQ(Lesen(datei), f.inhalt);

    // The first real change makes the write keep the unread file as FIGURLIB.TXT.bak before
    // overwriting it, and report that in a second message.
    b.OrdnerAnlegen(Bibliothek::kWurzel, "Neu");
    EXPECT_TRUE(figuren::WriteFigurLibrary(b));
    EXPECT_EQ(Lesen(datei.string() + ".bak"), f.inhalt);
    ASSERT_EQ(person.meldungen.size(), 2u);
    EXPECT_EQ(person.meldungen[1].text,
              "Die bisherige Figurdatei konnte nicht vollständig gelesen werden und wurde als '" + datei.string() +
                  ".bak' aufbewahrt.");
    // The library now written reads back whole; the next save keeps no further copy.
    Bibliothek wieder;
    figuren::FigurInit(wieder, ordner.string());
    EXPECT_EQ(Umriss(wieder), f.umriss + (f.umriss.empty() ? "" : " ") + "Neu{}");
    EXPECT_FALSE(wieder.alteDateiBewahren);
  }
}

TEST_F(Figurbibliothek, LeereDateiUndFehlerBeimSchreiben) {
  // An empty file gets its own message, and alteDateiBewahren stays false, so no backup will be
  // made of it.
  Schreiben("");
  Bibliothek b;
  figuren::FigurInit(b, ordner.string());
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Figurdatei ist leer"});
  EXPECT_FALSE(b.alteDateiBewahren);

  // The file's place is taken by a folder: reading and writing report it, the change is kept.
  fs::remove(datei);
  fs::create_directories(datei);
  person.meldungen.clear();
  figuren::FigurInit(b, ordner.string());
  ASSERT_EQ(person.meldungen.size(), 1u);
  // Only part of the error text is checked; the rest is not fixed by this test.
  EXPECT_NE(person.meldungen[0].text.find("Fehler 21 "), std::string::npos);
  b.OrdnerAnlegen(Bibliothek::kWurzel, "O");
  // The failed write returns false and leaves figurLibGeaendert set, so the change is still
  // pending.
  EXPECT_FALSE(figuren::WriteFigurLibrary(b));
  EXPECT_TRUE(b.figurLibGeaendert);
  EXPECT_EQ(person.meldungen.size(), 2u);
  // The folder standing in the file's place is left as it was.
  EXPECT_TRUE(fs::is_directory(datei));
}

}  // namespace
