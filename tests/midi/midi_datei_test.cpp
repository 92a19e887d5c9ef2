/*
 * Checks MIDI export end to end: writing a new file, mixing a track into an existing file of its
 * own or of another program, backups, cancelling, and refusing damaged files. The MidiExport
 * fixture gives each test an empty temporary folder and a one-line document of two quarters. Its
 * Export hands ExportToMidi a prompt callback that records whether the target existed and returns
 * a preset action. Results are read back with miditest::SmfLesen and compared event by event; the
 * MidiDatei writer is also tested alone.
 */
#include "midi/midi_datei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/kompositionsdatei.h"
#include "midi/midi_export.h"
#include "midi/midi_hilfen.h"
#include "midi/smf_parser.h"
#include "support/test_oberflaeche.h"

namespace {

namespace fs = std::filesystem;
using midi::MidiMischenAktion;
using miditest::Anschlag;

std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

void Schreiben(const fs::path& p, const std::string& inhalt) {
  std::ofstream aus(p, std::ios::binary);
  aus << inhalt;
}

// Each int is truncated to one char, so values 128 to 255 give the raw bytes a MIDI file needs.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

// A file of another program: format 0, 96 ticks per quarter, tempo 500000 µs, a SysEx, a tempo
// change to 250000 µs at tick 96, a note with running status.
std::string FremdeDatei() {
  const std::string spur =
      Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7, 0x60, 0xFF, 0x51,
             0x03, 0x03, 0xD0, 0x90, 0x00, 0x90, 0x3C, 0x64, 0x10, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
  // The track length is written big-endian with only its lowest byte set, so the track must stay
  // under 256 bytes.
  return "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) + "MTrk" + Bytes({0, 0, 0, static_cast<int>(spur.size())}) +
         spur;
}

class MidiExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of parallel runs and of different tests
    // apart, and leftovers of an earlier run are removed first.
    ordner_ = fs::temp_directory_path() / ("korvalin-midi-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    d_ = miditest::Dok();
    miditest::Setze(d_, 0, miditest::Viertel(2));
  }
  void TearDown() override { fs::remove_all(ordner_); }

  // gefragt_ gets one entry per prompt, so tests can check both whether ExportToMidi asked and
  // whether it saw the target as existing.
  bool Export(MidiMischenAktion aktion, const fs::path& datei) {
    return midi::ExportToMidi(d_, datei.string(), [&](bool existiert) {
      gefragt_.push_back(existiert);
      return aktion;
    });
  }

  // Names in the folder, sorted.
  std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner_)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  // Messages that the export shows are collected here, and tests read them through MeldungsTexte.
  testsupport::TestOberfläche ui_;
  fs::path ordner_;
  dokument::Dokument d_;
  std::vector<bool> gefragt_;
};

TEST_F(MidiExport, NewFileReadsBackWithAnIndependentParser) {
  const fs::path datei = ordner_ / "Stueck.mid";
  ASSERT_TRUE(Export(MidiMischenAktion::NeuSchreiben, datei));
  EXPECT_EQ(gefragt_, std::vector<bool>{false});
  const miditest::Smf smf = miditest::SmfLesen(Lesen(datei));
  EXPECT_EQ(smf.format, 1);
  // The strokes 500 ticks apart are quarters at tempo 120 (500 ms), so one tick is one millisecond
  // in this file.
  EXPECT_EQ(smf.division, 600);
  ASSERT_EQ(smf.spuren.size(), 2u);

  const std::vector<miditest::Ereignis>& kopf = smf.spuren[0];
  ASSERT_EQ(kopf.size(), 4u);
  EXPECT_EQ(kopf[0].metaTyp, 0x59);
  EXPECT_EQ(kopf[0].daten, Bytes({0, 0}));
  EXPECT_EQ(kopf[1].metaTyp, 0x51);
  EXPECT_EQ(kopf[1].daten, Bytes({0x09, 0x27, 0xC0}));
  EXPECT_EQ(kopf[2].metaTyp, 0x58);
  EXPECT_EQ(kopf[2].daten, Bytes({4, 2, 24, 8}));
  EXPECT_EQ(kopf[3].metaTyp, 0x2F);
  for (const auto& e : kopf) EXPECT_EQ(e.tick, 0);

  const std::vector<miditest::Ereignis>& noten = smf.spuren[1];
  ASSERT_EQ(noten.size(), 6u);
  EXPECT_EQ(noten[0].metaTyp, 0x03);
  EXPECT_EQ(noten[0].daten, "Trommel");
  EXPECT_EQ(noten[1].status, 0xC9);
  EXPECT_EQ(noten[1].daten, Bytes({0}));
  // With the default lead time the first note comes 1000 ticks after the track's start.
  EXPECT_EQ(miditest::Anschläge(noten), (std::vector<Anschlag>{{1000, 38, 51}, {1500, 38, 51}, {2000, 38, 0}}));
  EXPECT_EQ(noten.back().metaTyp, 0x2F);
  EXPECT_EQ(noten.back().tick, 2000);
  EXPECT_EQ(Dateien(), std::vector<std::string>{"Stueck.mid"});
}

TEST_F(MidiExport, MixingAddsATrack) {
  const fs::path datei = ordner_ / "Stueck.mid";
  ASSERT_TRUE(Export(MidiMischenAktion::NeuSchreiben, datei));
  d_.komposition.linien[0].instrument = 5;
  // The second export sees an existing file, so the prompt gets true; the new line's track is
  // appended and the first note track is unchanged.
  ASSERT_TRUE(Export(MidiMischenAktion::Mischen, datei));
  EXPECT_EQ(gefragt_, (std::vector<bool>{false, true}));
  const miditest::Smf smf = miditest::SmfLesen(Lesen(datei));
  ASSERT_EQ(smf.spuren.size(), 3u);
  EXPECT_EQ(smf.spuren[2][0].daten, "Jazzbecken");
  EXPECT_EQ(miditest::Anschläge(smf.spuren[2]), (std::vector<Anschlag>{{1000, 46, 51}, {1500, 46, 51}, {2000, 46, 0}}));
  EXPECT_EQ(miditest::Anschläge(smf.spuren[1]).front(), (Anschlag{1000, 38, 51}));
  EXPECT_TRUE(ui_.meldungen.empty());
}

// Another program's file keeps its events; the new track keeps its real time through the file's
// division and tempo map (1000 ms: 96 ticks at 500000 µs, then 192 at 250000 µs).
TEST_F(MidiExport, MixingIntoAForeignFileConvertsTheTime) {
  const fs::path datei = ordner_ / "fremd.mid";
  Schreiben(datei, FremdeDatei());
  ASSERT_TRUE(Export(MidiMischenAktion::Mischen, datei));
  const miditest::Smf vorher = miditest::SmfLesen(FremdeDatei());
  const miditest::Smf nachher = miditest::SmfLesen(Lesen(datei));
  EXPECT_EQ(nachher.format, 1);
  EXPECT_EQ(nachher.division, 96);
  ASSERT_EQ(nachher.spuren.size(), 2u);
  // Format 0 becomes format 1 because a track is added, but the foreign track comes back with
  // every tick, status and data byte unchanged.
  ASSERT_EQ(nachher.spuren[0].size(), vorher.spuren[0].size());
  for (size_t k = 0; k < vorher.spuren[0].size(); ++k) {
    EXPECT_EQ(nachher.spuren[0][k].tick, vorher.spuren[0][k].tick);
    EXPECT_EQ(nachher.spuren[0][k].status, vorher.spuren[0][k].status);
    EXPECT_EQ(nachher.spuren[0][k].daten, vorher.spuren[0][k].daten);
  }
  // The first stroke is at 1000 ms: 96 ticks for the first 500 ms, then 192 ticks for 500 ms at
  // the faster tempo, 288 in all. Each further 500 ms adds 192 ticks, giving 480 and 672.
  EXPECT_EQ(miditest::Anschläge(nachher.spuren[1]),
            (std::vector<Anschlag>{{288, 38, 51}, {480, 38, 51}, {672, 38, 0}}));
}

// Damaged and foreign files: text 216, the file untouched, no backup, nothing left behind.
TEST_F(MidiExport, UnusableFilesAreNeverChanged) {
  const std::string gut = FremdeDatei();
  std::string spurZuKurz = gut.substr(0, gut.size() - 6);
  std::string falscheAnzahl = gut;
  // Byte 11 is the low byte of the header's track count, bytes 12 and 13 hold the division, and
  // byte 9 is the low byte of the format.
  falscheAnzahl[11] = 2;
  std::string smpte = gut;
  smpte[12] = static_cast<char>(0xE7);
  smpte[13] = 40;
  std::string format2 = gut;
  format2[9] = 2;
  std::string fremderBlock = gut + "XYZW" + Bytes({0, 0, 0, 1, 0});
  std::string kaputtesEreignis = gut;
  kaputtesEreignis[43] = static_cast<char>(0xF4);  // an unknown system status inside the track
  const std::string kopf = "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) + "MTrk";
  auto mitSpur = [&kopf](const std::string& spur) {
    return kopf + Bytes({0, 0, 0, static_cast<int>(spur.size())}) + spur;
  };
  std::string lang;
  // Each delta is the largest four-byte variable-length value (268435455), so nine of them sum to
  // 2415919095, beyond a 32-bit int.
  for (int k = 0; k < 9; ++k) lang += Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0});
  const std::vector<std::pair<const char*, std::string>> fälle = {
      {"text", "Tambourenkomposition"},
      {"empty", ""},
      {"track cut short", spurZuKurz},
      {"header names two tracks", falscheAnzahl},
      {"SMPTE timing", smpte},
      {"format 2", format2},
      {"foreign chunk", fremderBlock},
      {"undecodable event", kaputtesEreignis},
      {"a track more than declared", gut + "MTrk" + Bytes({0, 0, 0, 4, 0, 0xFF, 0x2F, 0})},
      {"track without end-of-track", mitSpur(Bytes({0, 0x90, 60, 100}))},
      {"events after end-of-track", mitSpur(Bytes({0, 0xFF, 0x2F, 0, 0, 0x90, 60, 100}))},
      {"F7 event", mitSpur(Bytes({0, 0xF7, 1, 0xF8, 0, 0xFF, 0x2F, 0}))},
      {"more ticks than an int holds", mitSpur(lang + Bytes({0, 0xFF, 0x2F, 0}))},
      {"running status after a meta event",
       mitSpur(Bytes({0, 0x90, 60, 100, 0, 0xFF, 1, 0, 0, 60, 0, 0, 0xFF, 0x2F, 0}))},
  };
  // With backups switched on, the check that the folder holds only x.mid also shows that no backup
  // is made when the export fails.
  d_.optionen.speichern_backupmid = true;
  for (const auto& [name, inhalt] : fälle) {
    SCOPED_TRACE(name);
    ui_.meldungen.clear();
    const fs::path datei = ordner_ / "x.mid";
    Schreiben(datei, inhalt);
    // Every case must fail with exactly one message that starts with error 74 and names writing
    // the MIDI file, and must leave the file byte for byte as it was.
    EXPECT_FALSE(Export(MidiMischenAktion::Mischen, datei));
    ASSERT_EQ(ui_.MeldungsTexte().size(), 1u);
    EXPECT_EQ(ui_.MeldungsTexte()[0].rfind("Fehler 74 (", 0), 0u) << ui_.MeldungsTexte()[0];
    EXPECT_NE(ui_.MeldungsTexte()[0].find("beim Schreiben der Midi-Datei."), std::string::npos);
    EXPECT_EQ(Lesen(datei), inhalt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"x.mid"});
  }
}

TEST_F(MidiExport, BackupCopyAndCancel) {
  const fs::path datei = ordner_ / "Stueck.mid";
  Schreiben(datei, "alt");
  d_.optionen.speichern_backupmid = true;

  // Cancelling changes no file and makes no backup.
  EXPECT_FALSE(Export(MidiMischenAktion::Abbrechen, datei));
  EXPECT_EQ(Dateien(), std::vector<std::string>{"Stueck.mid"});
  EXPECT_EQ(Lesen(datei), "alt");

  // Overwriting first copies the old content to "Sicherungskopie von " plus the file name, next to
  // the file.
  ASSERT_TRUE(Export(MidiMischenAktion::NeuSchreiben, datei));
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"Sicherungskopie von Stueck.mid", "Stueck.mid"}));
  EXPECT_EQ(Lesen(ordner_ / "Sicherungskopie von Stueck.mid"), "alt");
  const std::string neu = Lesen(datei);

  // Mixing keeps the file before the mix as the backup.
  ASSERT_TRUE(Export(MidiMischenAktion::Mischen, datei));
  // The backup now holds the file as it was just before the mix, not the first "alt" content.
  EXPECT_EQ(Lesen(ordner_ / "Sicherungskopie von Stueck.mid"), neu);
  EXPECT_EQ(miditest::SmfLesen(Lesen(datei)).spuren.size(), 3u);

  // Without the option no backup is made.
  fs::remove(ordner_ / "Sicherungskopie von Stueck.mid");
  d_.optionen.speichern_backupmid = false;
  // With the option off, overwriting a file whose backup was removed leaves only the target in the
  // folder.
  ASSERT_TRUE(Export(MidiMischenAktion::NeuSchreiben, datei));
  EXPECT_EQ(Dateien(), std::vector<std::string>{"Stueck.mid"});
}

TEST_F(MidiExport, UnwritableTargetGivesText216) {
  // The missing folder makes the write fail with error 2.
  EXPECT_FALSE(Export(MidiMischenAktion::NeuSchreiben, ordner_ / "fehlt" / "x.mid"));
  ASSERT_EQ(ui_.MeldungsTexte().size(), 1u);
  EXPECT_EQ(ui_.MeldungsTexte()[0].rfind("Fehler 2 (", 0), 0u) << ui_.MeldungsTexte()[0];
  // Mixing into a file that is not there.
  EXPECT_FALSE(Export(MidiMischenAktion::Mischen, ordner_ / "fehlt.mid"));
  // Messages accumulate in ui_ across both exports, so the second one is at index 1, and neither
  // export creates a file.
  EXPECT_EQ(ui_.MeldungsTexte()[1].rfind("Fehler 2 (", 0), 0u);
  EXPECT_TRUE(Dateien().empty());
}

// The file the command line's "--export IN OUT.mid" must give: the export of the composition
// read from trommel.kvl (an accented quarter, a Schlepp, a rest, a tied Ruf of 4) with
// "Neu schreiben".
TEST_F(MidiExport, CommandLineReference) {
  dokument::Dokument d;
  d.optionen = d_.optionen;
  // The document gets the fixture's options before reading, so the export depends only on the
  // options and on trommel.kvl.
  ASSERT_EQ(files::KompositionLesenAusDatei(d, MIDI_FIXTURES "/trommel.kvl", false), files::LeseErgebnis::Gelesen);
  const fs::path datei = ordner_ / "trommel.mid";
  ASSERT_TRUE(midi::ExportToMidi(d, datei.string(), [](bool) { return MidiMischenAktion::NeuSchreiben; }));
  const std::string referenz = Lesen(MIDI_FIXTURES "/trommel.mid");
  // The export must match the stored trommel.mid byte for byte, so any change in event order,
  // timing or encoding fails here even when the strokes below still match.
  EXPECT_EQ(Lesen(datei), referenz);
  const miditest::Smf smf = miditest::SmfLesen(referenz);
  ASSERT_EQ(smf.spuren.size(), 2u);
  const std::vector<Anschlag> erwartet = {{1000, 38, 92}, {1490, 38, 20}, {1500, 38, 51}, {2000, 38, 0},
                                          {2300, 38, 36}, {2350, 38, 31}, {2400, 38, 29}, {2450, 38, 28},
                                          {2500, 38, 51}, {3000, 38, 0}};
  EXPECT_EQ(miditest::Anschläge(smf.spuren[1]), erwartet);
}

// The writer on its own: event encoding and the track bookkeeping.
TEST(MidiDatei, WritesChunksAndEvents) {
  midi::MidiDatei f;
  // Only the bytes from Inhalt are checked, never a file on disk.
  f.Erstellen("nie.mid");
  f.DivisionSetzen(600);
  f.NeueSpur();
  f.EreignisSchreiben(0xC9, 5, 99, 0);  // a program change carries one data byte
  // A velocity of 200 is out of range and comes back as 127. A delta of 200000 ticks needs a
  // multi-byte variable-length value and must read back unchanged.
  f.EreignisSchreiben(0x99, 38, 200, 200000);
  f.NeueSpur();  // ends the open track
  // A 200-byte text needs a length longer than one byte, and it must still read back whole.
  f.MetaSchreiben(3, std::string(200, 'a'), 0);
  const std::string inhalt = f.Inhalt();
  const miditest::Smf smf = miditest::SmfLesen(inhalt);
  ASSERT_EQ(smf.spuren.size(), 2u);
  EXPECT_EQ(smf.spuren[0][0].daten, Bytes({5}));
  EXPECT_EQ(smf.spuren[0][1].tick, 200000);
  EXPECT_EQ(smf.spuren[0][1].daten, Bytes({38, 127}));
  EXPECT_EQ(smf.spuren[1][0].daten.size(), 200u);
  // NeueSpur closed the first track, and the second is counted without another NeueSpur.
  EXPECT_EQ(f.AnzahlSpuren(), 2);
  EXPECT_FALSE(f.Fehler().has_value());
}

}  // namespace
