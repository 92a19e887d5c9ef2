/*
 * Tests for the options record. `FigurStandard` fills the drawing measures and `InitOptionen`
 * fills the rest. `SaveOptionen` writes either a numbered record block to a `SatzSchreiber` or,
 * given nullptr, keys to the settings store. `ReadOptionenFromFile` applies one block record by
 * its number, and `ReadOptionen` loads from the store. `Lesen` parses a written block back into
 * records, and `Verändert` builds a record that differs from the defaults in every stored field,
 * so round trips prove each value travels. The fixture's `speicher` is the active store; tests
 * that swap in another store through `SetzeEinstellungsSpeicher` put `speicher` back afterwards.
 */
#include "options/optionen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "base/satzdatei.h"
#include "base/zahlen.h"
#include "support/programm_zustand.h"
#include "texts/texte.h"

namespace {

using options::FileValue;
using options::Optionen;

// The name the settings go under (KernZustand sets it).
const std::string kAnwendung = base::VersionierterAnwendungsname();

// One parsed record of a composition file.
struct Satz {
  // The tag is "E" for an option entry or "K" for the comment line that precedes each instrument.
  std::string tag;
  // Record number within the block; the "K" comment records carry 1.
  int sub = 0;
  FileValue wert;
};

// A small reader of the records a SatzSchreiber wrote: quoted fields are texts, #TRUE#/#FALSE#
// booleans, everything else numbers.
std::vector<Satz> Lesen(const std::string& inhalt) {
  std::vector<Satz> sätze;
  std::size_t pos = 0;
  while (pos < inhalt.size()) {
    // Records end in CR LF. On the last line `find` gives npos, the `substr` takes the rest, and
    // `pos` jumps to the end so the loop stops.
    std::size_t ende = inhalt.find("\r\n", pos);
    std::string zeile = inhalt.substr(pos, ende - pos);
    pos = ende == std::string::npos ? inhalt.size() : ende + 2;
    std::vector<FileValue> felder;
    std::size_t i = 0;
    while (i <= zeile.size()) {
      if (i < zeile.size() && zeile[i] == '"') {
        std::size_t zu = zeile.find('"', i + 1);
        // Quoted texts are converted from Windows-1252 to UTF-8 so they compare equal to the
        // record's strings, such as the "ä" in `Verändert`'s instrument names.
        felder.emplace_back(base::Cp1252ZuUtf8(zeile.substr(i + 1, zu - i - 1)));
        // After the last quoted field this puts `i` one past the line's end, which ends the field
        // loop.
        i = zu + 2;  // past the quote and the comma
      } else {
        // `std::min` maps a missing comma (npos) to the line's end, so the last unquoted field
        // runs to the end.
        std::size_t komma = std::min(zeile.find(',', i), zeile.size());
        std::string feld = zeile.substr(i, komma - i);
        if (feld == "#TRUE#" || feld == "#FALSE#")
          felder.emplace_back(feld == "#TRUE#");
        else
          felder.emplace_back(base::TextZuZahl(feld).value());
        i = komma + 1;
      }
    }
    // Every record must be exactly tag, number and value. A malformed line is reported and
    // skipped, so it cannot shift the following records.
    EXPECT_EQ(felder.size(), 3u) << zeile;
    if (felder.size() != 3) continue;
    // The number field is parsed as a double and truncated to `int` for the record number.
    sätze.push_back({std::get<std::string>(felder[0]), static_cast<int>(std::get<double>(felder[1])), felder[2]});
  }
  return sätze;
}

// The record with the fields that are never stored emptied, for comparisons of stored data.
Optionen NurGespeicherte(Optionen o) {
  // These fields are cleared on both sides of a comparison, so equality depends only on values
  // that travel through the file or the store.
  o.dynamikNamen = {};
  o.midiCrescArt = 0;
  o.copyrightText.clear();
  o.copyrightBenutzer.clear();
  o.copyrightBenutzerOrt.clear();
  return o;
}

// `ZeichenmasseUndÜbrigeStandardsBerührenSichNicht` shows that the two calls set disjoint fields.
// Both are needed for full defaults, and their order does not change the result.
Optionen Standard() {
  Optionen o;
  options::FigurStandard(o);
  options::InitOptionen(o);
  return o;
}

// One drawing measure: its float field, the default `FigurStandard` gives it, its record number in
// 504..532, and its key in the "ZeichnenErw" section.
struct Zeichenmass {
  float Optionen::*feld;
  float standard;
  int nummer;
  const char* schlüssel;
};
// The drawing measures with their defaults, block numbers and keys.
const Zeichenmass kZeichenmasse[] = {
    {&Optionen::erstenote, 0.5f, 504, "erstenote"},
    {&Optionen::takthöhe, 1.4f, 505, "takthöhe"},
    {&Optionen::kopfhöhe, 0.9f, 506, "kopfhöhe"},
    {&Optionen::kopfhöhe1, 0.9f, 507, "kopfhöhe1"},
    {&Optionen::kopfhöhe2, 0.75f, 508, "kopfhöhe2"},
    {&Optionen::kopfdehnung, 1, 509, "kopfdehnung"},
    {&Optionen::stillänge, 7, 510, "stillänge"},
    {&Optionen::stillänge2, 3.5f, 511, "stillänge2"},
    {&Optionen::schlepphöhe, 1.5f, 512, "schlepphöhe"},
    {&Optionen::kopfabstand, 0.5f, 513, "kopfabstand"},
    {&Optionen::punktdurchmesser, 0.2f, 514, "punktdurchmesser"},
    {&Optionen::punktabstand, 0.5f, 515, "punktabstand"},
    {&Optionen::rolllänge, 0.3f, 516, "rolllänge"},
    {&Optionen::balkenabstand, 0.7f, 517, "balkenabstand"},
    {&Optionen::balkenabstand2, 0.35f, 518, "balkenabstand2"},
    {&Optionen::balkenhöhe, 0.7f, 519, "balkenhöhe"},
    {&Optionen::balkenhöhe2, 0.35f, 520, "balkenhöhe2"},
    {&Optionen::pausenhöhe, 1, 521, "pausenhöhe"},
    {&Optionen::pausenhöhe4, 3, 522, "pausenhöhe4"},
    {&Optionen::pausenbreite1, 3, 523, "pausenbreite1"},
    {&Optionen::pausenbreite2, 3, 524, "pausenbreite2"},
    {&Optionen::pausenbreite4, 2, 525, "pausenbreite4"},
    {&Optionen::betonunghöhe, 3, 526, "betonunghöhe"},
    {&Optionen::fahnenhöhe, 2, 527, "fahnenhöhe"},
    {&Optionen::fahnenbreite, 1.2f, 528, "fahnenbreite"},
    {&Optionen::ausganghöhe, 8.45f, 529, "ausganghöhe"},
    {&Optionen::ausganghöhe1, 1, 530, "ausganghöhe1"},
    {&Optionen::kleine_note, 0.6f, 531, "kleine_note"},
    {&Optionen::bogen_höhe, 1.3f, 532, "bogen_höhe"},
};

// A record in which every stored field differs from its default (values exact in seven digits).
Optionen Verändert() {
  Optionen o = Standard();
  // The measures get 10.25, 11.25, ... 38.25 in table order. These are exact in float, differ from
  // every default, and stay below the 999 clamp. `takthöhe`, second in the table, gets 11.25.
  float v = 10.25f;
  for (const auto& m : kZeichenmasse) o.*m.feld = v++;
  o.speichern_backupkvl = o.speichern_backupmid = true;
  o.speichern_SaveZeichnenOptionenInKVL = o.speichern_SaveFigurLibInKVL = true;
  // Eleven instruments, so the block and the store carry all of them.
  o.midi_anzinstrumente = 11;
  // Pitch counts the reader keeps as they are; a 3 would be turned into 2 (see `kGrenzFälle`).
  const int16_t tonhöhen[] = {1, 2, 4};
  for (int j = 0; j < options::kAnzahlInstrumente; ++j) {
    auto& in = o.instrumente[j];
    // The comma and the "ä" make the name need quoting and character-set conversion in the file.
    in.name = "Instrument, ä " + std::to_string(j);
    in.channel = static_cast<int16_t>(j + 2);
    in.nr = static_cast<int16_t>(100 + j);
    in.anzahltonhöhen = tonhöhen[j % 3];
    for (int k = 0; k < options::kAnzahlTonhöhen; ++k) {
      // Notes run from 60 to 74, inside the 0..127 MIDI range the reader clamps to.
      in.tonhöhe[k] = static_cast<int16_t>(60 + j + k);
      // For example, j=10 and k=4 give "Seite 10/4". Index 4 is slot 2, so this is what
      // `SpeicherRundReise` finds under `textprotonhöhe2`.
      in.textprotonhöhe[k] = "Seite " + std::to_string(j) + "/" + std::to_string(k);
      // Kinds fall in 0..3 and places in 0..4, which are the ranges `kGrenzFälle` clamps to, so
      // nothing is altered on reading.
      in.artprotonhöhe[k] = static_cast<int16_t>((k + 1) % 4);
      in.ortprotonhöhe[k] = static_cast<int16_t>(4 - k);
    }
  }
  // Volumes run from 11.5 to 16.5; index 5 is 16.5, as the store check expects.
  for (int i = 0; i < options::kAnzahlDynamiken; ++i) o.midi_dynamiklautstärke[i] = 11.5f + i;
  o.midi_dynamikbetont = 150.5f;
  o.midi_rollenerstenote = 40.25f;
  o.midi_rollenletztenote = 60.75f;
  o.midi_savemidioptinkvl = true;
  o.midi_vorlaufzeit = 2.5f;
  o.copyright_art = 3;
  o.copyright_ort = 5;
  o.copyright_fontsize = 12;
  o.copyright_fontname = "Liberation Sans";
  o.copyright_fontbold = o.copyright_fontitalic = true;
  return o;
}

class OptionenTest : public ::testing::Test, protected testsupport::OptionenZustand {
 protected:
  OptionenTest() {
    options::benutzerName = "Hans Muster";
    options::benutzerOrt = "Basel";
  }
  std::optional<std::string> Gespeichert(const std::string& abschnitt, const std::string& schlüssel) {
    return speicher.Lesen(kAnwendung, abschnitt, schlüssel);
  }
  void Speichern(const std::string& abschnitt, const std::string& schlüssel, const std::string& wert) {
    speicher.Schreiben(kAnwendung, abschnitt, schlüssel, wert);
  }
};

TEST_F(OptionenTest, ZeichenmasseUndÜbrigeStandardsBerührenSichNicht) {
  Optionen o = Verändert();
  o.copyrightText = "bleibt";
  Optionen nurZeichnen = o;
  // Only the copy is reset, so the original `o` still shows which fields `FigurStandard` must
  // leave alone.
  options::FigurStandard(nurZeichnen);
  for (const auto& m : kZeichenmasse) EXPECT_EQ(nurZeichnen.*m.feld, m.standard) << m.schlüssel;
  // Everything else untouched.
  Optionen erwartet = nurZeichnen;
  for (const auto& m : kZeichenmasse) erwartet.*m.feld = o.*m.feld;
  EXPECT_EQ(erwartet, o);

  options::InitOptionen(o);
  for (const auto& m : kZeichenmasse) EXPECT_NE(o.*m.feld, m.standard) << m.schlüssel;
  EXPECT_FALSE(o.speichern_backupkvl || o.speichern_backupmid || o.speichern_SaveZeichnenOptionenInKVL ||
               o.speichern_SaveFigurLibInKVL);
  EXPECT_EQ(o.midi_anzinstrumente, 11);
  EXPECT_EQ(o.dynamikNamen, (std::array<std::string, 6>{"pp", "p", "mp", "mf", "f", "ff"}));
  EXPECT_EQ(o.midi_dynamiklautstärke, (std::array<float, 6>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(o.midi_dynamikbetont, 180);
  EXPECT_EQ(o.midi_rollenerstenote, 50);
  EXPECT_EQ(o.midi_rollenletztenote, 70);
  EXPECT_EQ(o.midiCrescArt, 0);
  EXPECT_FALSE(o.midi_savemidioptinkvl);
  EXPECT_EQ(o.midi_vorlaufzeit, 1);
  EXPECT_EQ(o.copyrightText, "bleibt");
  EXPECT_EQ(o.copyrightBenutzer, "Hans Muster");
  EXPECT_EQ(o.copyrightBenutzerOrt, "Basel");
  EXPECT_EQ(o.copyright_art, 0);
  EXPECT_EQ(o.copyright_ort, 0);
  EXPECT_EQ(o.copyright_fontsize, 10);
  EXPECT_EQ(o.copyright_fontname, "Arial");
  EXPECT_FALSE(o.copyright_fontbold || o.copyright_fontitalic);
}

TEST_F(OptionenTest, StandardInstrumente) {
  struct Slot {
    int16_t note;
    const char* text;
    int16_t art, ort;
  };
  struct Erwartet {
    const char* name;
    int16_t channel, nr, anzahl;
    // Index k holds slot k−2, so index 1 is slot −1 and index 3 is slot 1.
    std::array<Slot, 5> slots;  // slots -2..2
  };
  // An unused slot. `r` and `l` build the right (place 1) and left (place 3) beats of a drum pair.
  const Slot o{0, "", 0, 0};
  auto r = [](int16_t n) { return Slot{n, "rechts", 0, 1}; };
  auto l = [](int16_t n) { return Slot{n, "links", 0, 3}; };
  const Erwartet tabelle[] = {
      {"Trommel", 9, 0, 2, {o, r(38), o, l(38), o}},
      {"Trommel 1", 9, 0, 2, {o, r(40), o, l(40), o}},
      {"Trommel 2", 0, 127, 2, {o, r(50), o, l(50), o}},
      {"Bongo/Tom",
       9,
       0,
       4,
       {Slot{50, "Bongo hoch", 0, 0}, Slot{48, "Bongo tief", 0, 1}, o, Slot{43, "Tom hoch", 0, 3},
        Slot{41, "Tom tief", 0, 4}}},
      {"Claves", 9, 0, 1, {o, r(75), o, o, o}},
      {"Jazzbecken", 9, 0, 2, {o, Slot{46, "offen", 0, 1}, o, Slot{42, "geschlossen", 1, 1}, o}},
      {"Schellenring", 9, 0, 1, {o, r(54), o, o, o}},
      {"Maracas", 9, 0, 1, {o, r(70), o, o, o}},
      {"Tambourin", 9, 0, 1, {o, r(54), o, o, o}},
      {"Pauke", 9, 0, 2, {o, r(36), o, l(36), o}},
      {"Glocke", 9, 0, 2, {o, Slot{67, "hoch", 0, 1}, o, Slot{68, "tief", 0, 3}, o}},
  };
  Optionen opt = Standard();
  for (int j = 0; j < 11; ++j) {
    SCOPED_TRACE(j);
    const auto& in = opt.instrumente[j];
    const auto& e = tabelle[j];
    EXPECT_EQ(in.name, e.name);
    EXPECT_EQ(in.channel, e.channel);
    EXPECT_EQ(in.nr, e.nr);
    EXPECT_EQ(in.anzahltonhöhen, e.anzahl);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(in.tonhöhe[k], e.slots[k].note) << k;
      EXPECT_EQ(in.textprotonhöhe[k], e.slots[k].text) << k;
      EXPECT_EQ(in.artprotonhöhe[k], e.slots[k].art) << k;
      EXPECT_EQ(in.ortprotonhöhe[k], e.slots[k].ort) << k;
    }
  }

  // The names follow the language active at initialisation.
  texts::sprache = texts::Französisch;
  Optionen fr = Standard();
  EXPECT_EQ(fr.instrumente[3].name, texts::GetText(453, texts::Französisch));
  EXPECT_EQ(fr.instrumente[0].textprotonhöhe[1], texts::GetText(4, texts::Französisch));
}

TEST_F(OptionenTest, SaveOptionenInDateiSchreibtDenBlock) {
  // Counts of 11, 3 and 0 test that the block holds exactly as many instrument groups as
  // `midi_anzinstrumente` says.
  for (int anzahl : {11, 3, 0}) {
    SCOPED_TRACE(anzahl);
    // An empty store, so whatever `SaveOptionen` puts there while writing a file can be seen.
    base::SpeicherImArbeitsspeicher leer;
    base::SetzeEinstellungsSpeicher(&leer);
    Optionen o = Standard();
    o.midi_anzinstrumente = static_cast<int16_t>(anzahl);
    base::SatzSchreiber datei;
    options::SaveOptionen(o, &datei);
    auto sätze = Lesen(datei.Inhalt());

    // Expected sequence: 1..18, per instrument a comment then 24 numbers, 500..532.
    std::vector<std::pair<std::string, int>> erwartet;
    for (int n = 1; n <= 18; ++n) erwartet.emplace_back("E", n);
    for (int j = 0; j < anzahl; ++j) {
      erwartet.emplace_back("K", 1);
      // Instrument j takes records 19+24j through 42+24j. For j=2 that is 67..90.
      for (int n = 19 + 24 * j; n < 43 + 24 * j; ++n) erwartet.emplace_back("E", n);
    }
    for (int n = 500; n <= 532; ++n) erwartet.emplace_back("E", n);
    std::vector<std::pair<std::string, int>> gelesen;
    for (const auto& s : sätze) gelesen.emplace_back(s.tag, s.sub);
    EXPECT_EQ(gelesen, erwartet);
    // With anzahl 3 this is 18 + 72 + 33 = 123 entry records.
    EXPECT_EQ(std::count_if(sätze.begin(), sätze.end(), [](const Satz& s) { return s.tag == "E"; }),
              18 + 24 * anzahl + 33);

    // Only "saved" went to the store.
    auto alle = leer.AlleLesen(kAnwendung, "Optionen");
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(alle[0], (std::pair<std::string, std::string>{"saved", "T"}));
    EXPECT_TRUE(leer.AlleLesen(kAnwendung, "ZeichnenErw").empty());
    // Restores the fixture's store before the next count or the checks below.
    base::SetzeEinstellungsSpeicher(&speicher);
  }

  // The default block is checked line by line for its encoding. Record 43 is the second
  // instrument's name, which directly follows that instrument's comment record.
  base::SatzSchreiber datei;
  options::SaveOptionen(Standard(), &datei);
  const std::string& inhalt = datei.Inhalt();
  // Booleans are the texts "T"/"F"; numbers unquoted; the comment precedes instrument 1.
  for (const char* zeile :
       {"\"E\",1,0\r\n", "\"E\",3,\"F\"\r\n", "\"E\",5,\"Arial\"\r\n", "\"E\",13,180\r\n", "\"E\",18,11\r\n",
        "\"K\",1,\"---------------- Midi-Instrument 1 ----------------\"\r\n\"E\",43,\"Trommel 1\"\r\n",
        "\"E\",504,0.5\r\n", "\"E\",529,8.45\r\n"})
    EXPECT_NE(inhalt.find(zeile), std::string::npos) << zeile;
}

TEST_F(OptionenTest, BlockRundReiseÜberDieDatei) {
  const Optionen geschrieben = Verändert();
  base::SatzSchreiber datei;
  options::SaveOptionen(geschrieben, &datei);

  Optionen gelesen = Standard();
  // Comment records are skipped. Entries are applied in the order they were written, just as a
  // file is read.
  for (const auto& s : Lesen(datei.Inhalt()))
    if (s.tag == "E") options::ReadOptionenFromFile(gelesen, s.sub, s.wert);
  EXPECT_EQ(NurGespeicherte(gelesen), NurGespeicherte(geschrieben));
}

TEST_F(OptionenTest, JedeNummerSetztGenauIhrFeld) {
  using Setzer = void (*)(Optionen&);
  struct Fall {
    int nummer;
    FileValue wert;
    Setzer setze;
  };
  // Each instrument takes 24 records: name, channel, program and count (19..22), then four fields
  // for each of five slots. Slot k's field f is at 23+4k+f for the first instrument, so 282 =
  // 19+24·10+23 is the last instrument's last place.
  const Fall fälle[] = {
      {1, 2.0, [](Optionen& o) { o.copyright_art = 2; }},
      {2, 14.0, [](Optionen& o) { o.copyright_fontsize = 14; }},
      {3, "T", [](Optionen& o) { o.copyright_fontbold = true; }},
      {4, "T", [](Optionen& o) { o.copyright_fontitalic = true; }},
      {5, "Courier", [](Optionen& o) { o.copyright_fontname = "Courier"; }},
      {6, 3.0, [](Optionen& o) { o.copyright_ort = 3; }},
      {7, 5.5, [](Optionen& o) { o.midi_dynamiklautstärke[0] = 5.5f; }},
      {12, 99.0, [](Optionen& o) { o.midi_dynamiklautstärke[5] = 99; }},
      {13, 120.0, [](Optionen& o) { o.midi_dynamikbetont = 120; }},
      {14, 33.0, [](Optionen& o) { o.midi_rollenerstenote = 33; }},
      {15, 44.0, [](Optionen& o) { o.midi_rollenletztenote = 44; }},
      {16, "T", [](Optionen& o) { o.midi_savemidioptinkvl = true; }},
      {17, 0.5, [](Optionen& o) { o.midi_vorlaufzeit = 0.5f; }},
      {18, 5.0, [](Optionen& o) { o.midi_anzinstrumente = 5; }},
      {19, "Kessel", [](Optionen& o) { o.instrumente[0].name = "Kessel"; }},
      {20, 3.0, [](Optionen& o) { o.instrumente[0].channel = 3; }},
      {21, 5.0, [](Optionen& o) { o.instrumente[0].nr = 5; }},
      {22, 4.0, [](Optionen& o) { o.instrumente[0].anzahltonhöhen = 4; }},
      {23, 60.0, [](Optionen& o) { o.instrumente[0].tonhöhe[0] = 60; }},
      {24, "hoch", [](Optionen& o) { o.instrumente[0].textprotonhöhe[0] = "hoch"; }},
      {25, 2.0, [](Optionen& o) { o.instrumente[0].artprotonhöhe[0] = 2; }},
      {26, 4.0, [](Optionen& o) { o.instrumente[0].ortprotonhöhe[0] = 4; }},
      {27, 61.0, [](Optionen& o) { o.instrumente[0].tonhöhe[1] = 61; }},
      {42, 2.0, [](Optionen& o) { o.instrumente[0].ortprotonhöhe[4] = 2; }},
      {43, "Kessel 1", [](Optionen& o) { o.instrumente[1].name = "Kessel 1"; }},
      {282, 2.0, [](Optionen& o) { o.instrumente[10].ortprotonhöhe[4] = 2; }},
      {500, "T", [](Optionen& o) { o.speichern_backupmid = true; }},
      {501, "T", [](Optionen& o) { o.speichern_backupkvl = true; }},
      {502, "T", [](Optionen& o) { o.speichern_SaveFigurLibInKVL = true; }},
      {503, "T", [](Optionen& o) { o.speichern_SaveZeichnenOptionenInKVL = true; }},
  };
  const Optionen vorher = Standard();
  for (const auto& f : fälle) {
    Optionen o = vorher, erwartet = vorher;
    options::ReadOptionenFromFile(o, f.nummer, f.wert);
    f.setze(erwartet);
    // This guards against a case whose value equals the default, which would pass even if the read
    // did nothing.
    EXPECT_NE(erwartet, vorher) << f.nummer;  // the case really changes something
    EXPECT_EQ(o, erwartet) << f.nummer;
  }
  for (const auto& m : kZeichenmasse) {
    Optionen o = vorher, erwartet = vorher;
    // 42.5 is exact in float and differs from every measure default, so one record must change
    // exactly one measure.
    options::ReadOptionenFromFile(o, m.nummer, 42.5);
    erwartet.*m.feld = 42.5f;
    EXPECT_EQ(o, erwartet) << m.schlüssel;
  }
}

TEST_F(OptionenTest, FremdeNummernUndUnbrauchbareWerteÄndernNichts) {
  const Optionen vorher = Verändert();
  struct Fall {
    int nummer;
    FileValue wert;
  };
  // Numbers outside the block; a text that is no number for an integer; a boolean where a
  // measure or a name belongs.
  const Fall fälle[] = {{283, 1.0}, {499, "T"}, {0, 1.0}, {533, 1.0}, {-1, 1.0}, {2, "zehn"}, {504, true}, {19, true}};
  for (const auto& f : fälle) {
    Optionen o = vorher;
    options::ReadOptionenFromFile(o, f.nummer, f.wert);
    EXPECT_EQ(o, vorher) << f.nummer;
  }
}

// Reading only some records must leave all other fields as they were, not reset them to defaults.
TEST_F(OptionenTest, TeilblockÄndertNurSeineFelder) {
  Optionen o = Verändert();
  Optionen erwartet = o;
  options::ReadOptionenFromFile(o, 2, 9.0);
  options::ReadOptionenFromFile(o, 43, "Kessel");
  options::ReadOptionenFromFile(o, 511, 4.0);
  erwartet.copyright_fontsize = 9;
  erwartet.instrumente[1].name = "Kessel";
  erwartet.stillänge2 = 4;
  EXPECT_EQ(o, erwartet);
}

TEST_F(OptionenTest, WertUmwandlungAusDerDatei) {
  struct Fall {
    int nummer;
    FileValue wert;
    int16_t grösse;  // expected copyright_fontsize (number 2)
  };
  // Integers round to nearest, ties to even; numeric text counts as a number.
  for (const auto& f : {Fall{2, 10.5, 10}, Fall{2, 11.5, 12}, Fall{2, 11.4, 11}, Fall{2, "12", 12}}) {
    Optionen o = Standard();
    options::ReadOptionenFromFile(o, f.nummer, f.wert);
    EXPECT_EQ(o.copyright_fontsize, f.grösse);
  }
  struct BoolFall {
    FileValue wert;
    bool erwartet;
  };
  // True exactly for the text "T".
  for (const auto& f :
       {BoolFall{"T", true}, BoolFall{"t", false}, BoolFall{"F", false}, BoolFall{true, false}, BoolFall{1.0, false}}) {
    Optionen o = Standard();
    o.copyright_fontbold = !f.erwartet;
    options::ReadOptionenFromFile(o, 3, f.wert);
    EXPECT_EQ(o.copyright_fontbold, f.erwartet);
  }
  Optionen o = Standard();
  // A number where a name belongs is turned into its text, here "5".
  options::ReadOptionenFromFile(o, 19, 5.0);
  EXPECT_EQ(o.instrumente[0].name, "5");
}

TEST_F(OptionenTest, SpeicherRundReise) {
  const Optionen geschrieben = Verändert();
  options::SaveOptionen(geschrieben, nullptr);
  EXPECT_EQ(Gespeichert("Optionen", "saved"), "T");
  EXPECT_EQ(Gespeichert("Optionen", "copyright_fontbold"), "T");
  EXPECT_EQ(Gespeichert("Optionen", "midi_dynamiklautstärke5"), "16.5");
  // Store keys spell "midi_instrumement" as shown and index slots from −2 to 2. Slot −1 of the
  // first instrument is index 1, with the note 60+0+1 = 61.
  EXPECT_EQ(Gespeichert("Optionen", "midi_instrumement0tonhöhe-1"), "61");
  EXPECT_EQ(Gespeichert("Optionen", "midi_instrumement10textprotonhöhe2"), "Seite 10/4");
  // The measures are stored in "ZeichnenErw", not in "Optionen".
  EXPECT_EQ(Gespeichert("ZeichnenErw", "takthöhe"), "11.25");
  EXPECT_FALSE(Gespeichert("Optionen", "takthöhe").has_value());
  EXPECT_FALSE(Gespeichert("Optionen", "copyrightText").has_value());
  EXPECT_FALSE(Gespeichert("Optionen", "midiCrescArt").has_value());

  Optionen gelesen;
  options::ReadOptionen(gelesen);
  EXPECT_EQ(NurGespeicherte(gelesen), NurGespeicherte(geschrieben));
}

TEST_F(OptionenTest, WiederherstellungNurImSpeicherNieInDerDatei) {
  Optionen o = Standard();
  EXPECT_TRUE(o.speichern_wiederherstellung);
  o.speichern_wiederherstellung = false;
  base::SatzSchreiber datei;
  options::SaveOptionen(o, &datei);
  // The file must never carry this flag; only the store does.
  EXPECT_EQ(datei.Inhalt().find("wiederherstellung"), std::string::npos);
  EXPECT_FALSE(Gespeichert("Optionen", "speichern_wiederherstellung").has_value());

  options::SaveOptionen(o, nullptr);
  EXPECT_EQ(Gespeichert("Optionen", "speichern_wiederherstellung"), "F");
  Optionen gelesen = Standard();
  options::ReadOptionen(gelesen);
  EXPECT_FALSE(gelesen.speichern_wiederherstellung);

  // Options stored by a version without it: on.
  base::SpeicherImArbeitsspeicher älter;
  base::SetzeEinstellungsSpeicher(&älter);
  älter.Schreiben(kAnwendung, "Optionen", "saved", "T");
  options::ReadOptionen(gelesen);
  EXPECT_TRUE(gelesen.speichern_wiederherstellung);
  base::SetzeEinstellungsSpeicher(&speicher);
}

TEST_F(OptionenTest, ReadOptionenStandards) {
  // Without "saved": the usual defaults, with their copyright line.
  Optionen o = Verändert();
  options::ReadOptionen(o);
  Optionen standard = Standard();
  options::CopyrightTextBerechnen(standard);
  EXPECT_EQ(o, standard);
  EXPECT_TRUE(speicher.AlleLesen(kAnwendung, "Optionen").empty());

  // With "saved" but no keys: the reader's own defaults.
  Speichern("Optionen", "saved", "T");
  Optionen gelesen = Standard();
  Optionen erwartet = gelesen;
  // With no stored count, the instruments are expected to stay in the cleared state they were
  // given.
  gelesen.instrumente = {};
  options::ReadOptionen(gelesen);
  // When a key is missing, `ReadOptionen` uses fallback values of its own, and these differ from
  // `Standard()` for the fields set here.
  erwartet.kopfhöhe1 = 0.75f;
  erwartet.stillänge2 = 5;
  erwartet.midi_anzinstrumente = 0;
  erwartet.instrumente = {};
  EXPECT_EQ(NurGespeicherte(gelesen), NurGespeicherte(erwartet));
  EXPECT_EQ(gelesen.copyrightText.rfind("Copyright (c) 20", 0), 0u) << gelesen.copyrightText;
  EXPECT_TRUE(gelesen.copyrightText.ends_with(", Hans Muster")) << gelesen.copyrightText;
}

TEST_F(OptionenTest, Copyrightjahr) {
  struct Fall {
    const char* datum;
    const char* jahr;
  };
  // Two-digit years from 81 to 99 become 19xx and those from 00 to 80 become 20xx, so "31.12.80"
  // gives 2080 and "31.12.81" gives 1981. A four-digit year is used as it is, and the slash form
  // takes the year from the last field.
  for (const auto& f : {Fall{"13.12.26", "2026"}, Fall{"01.01.95", "1995"}, Fall{"31.12.80", "2080"},
                        Fall{"31.12.81", "1981"}, Fall{"13.12.2026", "2026"}, Fall{"12/13/00", "2000"}}) {
    Optionen o = Standard();
    options::CopyrightTextBerechnen(o, f.datum);
    EXPECT_EQ(o.copyrightText, std::string("Copyright (c) ") + f.jahr + ", Hans Muster") << f.datum;
  }
}

TEST_F(OptionenTest, CopyrightFormen) {
  const char* formen[] = {"Copyright (c) 2026, Hans Muster", "Alle Rechte vorbehalten, Hans Muster",
                          "Basel, Hans Muster, Copyright (c) 2026", "Basel, Hans Muster, Alle Rechte vorbehalten", ""};
  // Kind 4 gives an empty line. Every kind replaces the old text "alt".
  for (int16_t art = 0; art <= 4; ++art) {
    Optionen o = Standard();
    o.copyrightText = "alt";
    o.copyright_art = art;
    options::CopyrightTextBerechnen(o, "13.12.26");
    EXPECT_EQ(o.copyrightText, formen[art]) << art;
  }
}

TEST_F(OptionenTest, CopyrightOhneNameOderOrtOhneKomma) {
  struct Fall {
    const char* name;
    const char* ort;
    int16_t art;
    const char* zeile;
  };
  // An empty name or place is dropped together with its comma, so no line starts or ends with a
  // separator.
  for (const Fall& f : {Fall{"", "", 0, "Copyright (c) 2026"}, Fall{"", "", 1, "Alle Rechte vorbehalten"},
                        Fall{"", "", 2, "Copyright (c) 2026"}, Fall{"", "Basel", 2, "Basel, Copyright (c) 2026"},
                        Fall{"Hans", "", 3, "Hans, Alle Rechte vorbehalten"}}) {
    Optionen o = Standard();
    o.copyrightBenutzer = f.name;
    o.copyrightBenutzerOrt = f.ort;
    o.copyright_art = f.art;
    options::CopyrightTextBerechnen(o, "13.12.26");
    EXPECT_EQ(o.copyrightText, f.zeile) << f.name << "/" << f.ort << "/" << f.art;
  }
}

TEST_F(OptionenTest, ErsterUndZweiterStartZeigenDieselbeCopyrightZeile) {
  // First start: nothing stored. The options written at its exit come back at the second start.
  for (const char* name : {"", "Hans Muster"}) {
    options::benutzerName = name;
    // Clearing the store makes each loop pass a genuine first start.
    speicher = {};
    // Each start fills the defaults, then reads the store.
    Optionen erster = Standard();
    options::ReadOptionen(erster);
    options::SaveOptionen(erster, nullptr);
    Optionen zweiter = Standard();
    options::ReadOptionen(zweiter);
    EXPECT_FALSE(erster.copyrightText.empty()) << name;
    EXPECT_EQ(zweiter.copyrightText, erster.copyrightText) << name;
    // With an empty user name the line must not end with a comma left over from the missing name.
    EXPECT_FALSE(erster.copyrightText.ends_with(",")) << erster.copyrightText;
    EXPECT_FALSE(erster.copyrightText.ends_with(", ")) << erster.copyrightText;
  }
}

// These accessors bring int16 fields from different places into one table column.
int16_t Anzahl(const Optionen& o) { return o.midi_anzinstrumente; }
int16_t Kanal(const Optionen& o) { return o.instrumente[0].channel; }
int16_t Programm(const Optionen& o) { return o.instrumente[0].nr; }
int16_t Tonhöhen(const Optionen& o) { return o.instrumente[0].anzahltonhöhen; }
int16_t Note(const Optionen& o) { return o.instrumente[0].tonhöhe[0]; }
int16_t KopfArt(const Optionen& o) { return o.instrumente[0].artprotonhöhe[0]; }
int16_t Ort(const Optionen& o) { return o.instrumente[0].ortprotonhöhe[0]; }
int16_t Art(const Optionen& o) { return o.copyright_art; }
int16_t CopyrightOrt(const Optionen& o) { return o.copyright_ort; }

struct GrenzFall {
  int nummer;
  const char* schlüssel;
  double wert;
  int16_t (*feld)(const Optionen&);
  int16_t erwartet;
};
const GrenzFall kGrenzFälle[] = {
    {18, "midi_anzinstrumente", 12, Anzahl, 11},
    {18, "midi_anzinstrumente", -3, Anzahl, 0},
    {18, "midi_anzinstrumente", 1e9, Anzahl, 11},
    {20, "midi_instrumement0channel", 16, Kanal, 15},
    {20, "midi_instrumement0channel", -1, Kanal, 0},
    {21, "midi_instrumement0nr", 128, Programm, 127},
    {22, "midi_instrumement0anzahltonhöhen", 3, Tonhöhen, 2},
    {22, "midi_instrumement0anzahltonhöhen", 0, Tonhöhen, 1},
    {22, "midi_instrumement0anzahltonhöhen", 7, Tonhöhen, 4},
    {23, "midi_instrumement0tonhöhe-2", 200, Note, 127},
    {25, "midi_instrumement0artprotonhöhe-2", 9, KopfArt, 3},
    {26, "midi_instrumement0ortprotonhöhe-2", -2, Ort, 0},
    {26, "midi_instrumement0ortprotonhöhe-2", 5, Ort, 4},
    {1, "copyright_art", 5, Art, 4},
    {1, "copyright_art", -1, Art, 0},
    {6, "copyright_ort", 6, CopyrightOrt, 5},
};

TEST_F(OptionenTest, UngültigeWerteAusDerDateiWerdenBegrenzt) {
  for (const auto& f : kGrenzFälle) {
    Optionen o = Standard();
    options::ReadOptionenFromFile(o, f.nummer, f.wert);
    EXPECT_EQ(f.feld(o), f.erwartet) << f.schlüssel << " " << f.wert;
  }
}

TEST_F(OptionenTest, UngültigeWerteAusDemSpeicherWerdenBegrenzt) {
  for (const auto& f : kGrenzFälle) {
    base::SpeicherImArbeitsspeicher s;
    base::SetzeEinstellungsSpeicher(&s);
    s.Schreiben(kAnwendung, "Optionen", "saved", "T");
    // A count of 1, so the first instrument's keys are read at all.
    s.Schreiben(kAnwendung, "Optionen", "midi_anzinstrumente", "1");
    s.Schreiben(kAnwendung, "Optionen", f.schlüssel, base::ZahlText(f.wert));
    Optionen o;
    options::ReadOptionen(o);
    // The store is restored before the check, so a failing expectation does not leave the
    // temporary store active.
    base::SetzeEinstellungsSpeicher(&speicher);
    EXPECT_EQ(f.feld(o), f.erwartet) << f.schlüssel << " " << f.wert;
  }
}

TEST_F(OptionenTest, SpeicherMitKaputtenWerten) {
  // Far too many instruments, missing instrument keys and text where numbers belong.
  Speichern("Optionen", "saved", "T");
  // 99 is clamped to 11. Instrument 10's name is then read, while instrument 9, which has no keys,
  // gets an empty name, channel 0 and one pitch.
  Speichern("Optionen", "midi_anzinstrumente", "99");
  Speichern("Optionen", "midi_instrumement10name", "Letztes");
  // The non-numeric size, the empty measure and the decimal comma test the fallbacks: the size
  // stays 10, `kopfhöhe1` falls back to 0.75, and "1,5" is read as 1.5.
  Speichern("Optionen", "copyright_fontsize", "zehn");
  Speichern("ZeichnenErw", "kopfhöhe1", "");
  Speichern("ZeichnenErw", "takthöhe", "1,5");
  Optionen o;
  options::ReadOptionen(o);
  EXPECT_EQ(o.midi_anzinstrumente, 11);
  EXPECT_EQ(o.instrumente[10].name, "Letztes");
  EXPECT_EQ(o.instrumente[9].name, "");
  EXPECT_EQ(o.instrumente[9].channel, 0);
  EXPECT_EQ(o.instrumente[9].anzahltonhöhen, 1);
  EXPECT_EQ(o.copyright_fontsize, 10);
  EXPECT_EQ(o.kopfhöhe1, 0.75f);
  EXPECT_EQ(o.takthöhe, 1.5f);

  // A count that is not a number gives 0.
  Speichern("Optionen", "midi_anzinstrumente", "x");
  options::ReadOptionen(o);
  EXPECT_EQ(o.midi_anzinstrumente, 0);

  // A record whose count is out of range still writes only the eleven instruments there are.
  Optionen zuViele = Standard();
  zuViele.midi_anzinstrumente = 40;
  base::SatzSchreiber datei;
  options::SaveOptionen(zuViele, &datei);
  auto sätze = Lesen(datei.Inhalt());
  EXPECT_EQ(std::count_if(sätze.begin(), sätze.end(), [](const Satz& s) { return s.tag == "K"; }), 11);
  EXPECT_NE(datei.Inhalt().find("\"E\",18,11\r\n"), std::string::npos);
}

TEST_F(OptionenTest, KopieIstVollständig) {
  Optionen g = Verändert();
  g.copyrightText = "Text";
  g.midiCrescArt = 1;
  Optionen p;
  // The copy must include the fields that are never stored, so it is compared without
  // `NurGespeicherte`.
  options::CopyOptionenG2P(g, p);
  EXPECT_EQ(p, g);
}

TEST_F(OptionenTest, ProtokollEinträge) {
  auto pfad = std::filesystem::temp_directory_path() / "korvalin-options-log-test.txt";
  std::filesystem::remove(pfad);
  // The log path and debug mode are global; both are restored before the file is read.
  auto alterPfad = base::LogDatei();
  base::SetzeLogDatei(pfad);
  base::debugModus = true;
  Optionen o, p;
  options::FigurStandard(o);
  options::InitOptionen(o);
  base::SatzSchreiber datei;
  options::SaveOptionen(o, &datei);
  options::SaveOptionen(o, nullptr);
  options::ReadOptionen(o);
  options::ReadOptionenFromFile(o, 43, "Kessel");
  options::CopyOptionenG2P(o, p);
  base::debugModus = false;
  base::SetzeLogDatei(alterPfad);

  std::ifstream ein(pfad, std::ios::binary);
  std::vector<std::string> zeilen;
  // Each line has a 20-character time prefix and ends in CR; both are cut off before comparing.
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z.substr(20, z.size() - 21));  // no time, no CR
  std::filesystem::remove(pfad);
  // A missing entry yields `zeilen.size()`, which the `EXPECT_LT` below rejects.
  auto position = [&](const std::string& eintrag) {
    return std::find(zeilen.begin(), zeilen.end(), eintrag) - zeilen.begin();
  };
  for (const char* eintrag :
       {"FigurStandard(Opt)", "InitOptionen(Opt)", "SaveOptionen(Opt, 1)", "SaveOptionen(Opt, -1)", "ReadOptionen(Opt)",
        "ReadOptionenFromFile(Opt, 43, Kessel)", "CopyOptionenG2P(g, p)"})
    EXPECT_LT(position(eintrag), static_cast<long>(zeilen.size())) << eintrag;
  // The entry comes before the work it does.
  EXPECT_EQ(zeilen.at(position("SaveOptionen(Opt, 1)") + 1).rfind("MySaveSetting(Optionen, copyright_art", 0), 0u);
}

}  // namespace
