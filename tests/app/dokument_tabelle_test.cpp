/*
 * Checks the document slot table and the helpers built around it: handing out and reusing slots,
 * finding an open document by its exact title, the save-changes prompt, untitled titles in both
 * interface languages, remembered directories and the recent-files menu. Each test runs in the
 * FensterUmgebung fixture, whose person object records the messages shown and hands out queued
 * answers. Settings written by the code under test are read back with MyGetSetting.
 */
#include <gtest/gtest.h>

#include "app/dokument_tabelle.h"
#include "base/einstellungen.h"
#include "fenster_umgebung.h"
#include "texts/texte.h"

namespace {

class DokumentTabelleTest : public testsupport::FensterUmgebung {};

// A fresh table hands out 2 and then 3. A slot freed by SetDeleted is handed out again before any
// new one, so the next FindFreeIndex returns 2 and not 4.
TEST_F(DokumentTabelleTest, FreigewordenerSlotWirdWiederverwendet) {
  app::DokumentTabelle tabelle;
  EXPECT_EQ(tabelle.FindFreeIndex(), 2);
  EXPECT_EQ(tabelle.FindFreeIndex(), 3);
  tabelle.Dokument(2)->komposition.LinienAnzahlSetzen(3);
  tabelle.Dokument(2)->titel = "/a/b.kvl";
  EXPECT_EQ(tabelle.FindOpenDocument("/a/b.kvl"), 2);
  EXPECT_EQ(tabelle.FindOpenDocument("/A/b.kvl"), 0);  // compared exactly
  tabelle.SetDirtyFlag(2);
  // Deleting a dirty slot also resets its composition and clears the dirty flag, which the checks
  // below confirm on the reused slot.
  tabelle.SetDeleted(2);
  EXPECT_EQ(tabelle.FindOpenDocument("/a/b.kvl"), 0);
  EXPECT_EQ(tabelle.FindFreeIndex(), 2);
  EXPECT_EQ(tabelle.Dokument(2)->komposition.anzLinien, 0);
  EXPECT_FALSE(tabelle.Dokument(2)->status.dirty);
  EXPECT_EQ(app::UnbenanntTitel(2), "Unbenannt:2");
  // Index 0 and an index past the last slot both give nullptr, so slots are numbered from 1.
  EXPECT_EQ(tabelle.Dokument(0), nullptr);
  EXPECT_EQ(tabelle.Dokument(99), nullptr);
  // Once slots 1 to 3 are deleted none is in use, and AnyPadsLeft reports false.
  for (int s = 1; s <= 3; ++s) tabelle.SetDeleted(s);
  EXPECT_FALSE(tabelle.AnyPadsLeft());
}

TEST_F(DokumentTabelleTest, SpeichernFrageNurBeiÄnderungen) {
  dokument::Dokument d;
  // A clean document returns No at once and shows no message.
  EXPECT_EQ(app::SaveChanges(d, "x.kvl"), base::Antwort::Nein);
  EXPECT_TRUE(person.meldungen.empty());
  d.status.dirty = true;
  // The queued Cancel answers the three-button prompt and is returned unchanged to the caller.
  person.antworten.push_back(base::Antwort::Abbrechen);
  EXPECT_EQ(app::SaveChanges(d, "x.kvl"), base::Antwort::Abbrechen);
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_EQ(person.meldungen[0].text, "Möchten Sie die Änderungen in Datei 'x.kvl' speichern ?");
  EXPECT_EQ(person.meldungen[0].knöpfe, base::Knöpfe::JaNeinAbbrechen);
}

TEST_F(DokumentTabelleTest, UnbenanntInBeidenSprachen) {
  EXPECT_TRUE(app::IstUnbenannt("Unbenannt:1"));
  // Under French new titles use the French word, yet IstUnbenannt still accepts the German form; a
  // path that merely contains the word is not untitled.
  texts::sprache = texts::Französisch;
  EXPECT_EQ(app::UnbenanntTitel(1), "Sans nom:1");
  EXPECT_TRUE(app::IstUnbenannt("Sans nom:1"));
  EXPECT_TRUE(app::IstUnbenannt("Unbenannt:1"));
  EXPECT_FALSE(app::IstUnbenannt("/home/u/Unbenannt.kvl"));
  texts::sprache = texts::Deutsch;
}

TEST_F(DokumentTabelleTest, VerzeichnisseMerken) {
  // With nothing stored, each directory starts as ".".
  app::GetDirectorySettings();
  EXPECT_EQ(app::verzeichnisse.kvl, ".");
  app::SaveKvlDirectorySetting("/home/u/noten/a.kvl");
  // A bare file name has no directory part, so the MIDI directory stays "."; the kvl directory
  // keeps its trailing slash and is also written to Directories/Kvl.
  app::SaveMidiDirectorySetting("b.mid");
  EXPECT_EQ(app::verzeichnisse.kvl, "/home/u/noten/");
  EXPECT_EQ(app::verzeichnisse.midi, ".");
  EXPECT_EQ(base::MyGetSetting("Directories", "Kvl", ""), "/home/u/noten/");
}

TEST_F(DokumentTabelleTest, ZuletztGeöffneteDateien) {
  app::MruMenü menü;
  app::GetFilesMRU(menü);
  EXPECT_FALSE(menü.sichtbar[0]);  // nothing stored: the menu stays as it is

  // After five files the newest comes first with an "&n " prefix, only four paths are kept, and
  // the fifth entry becomes a visible "-" separator.
  for (const char* pfad : {"/1.kvl", "/2.kvl", "/3.kvl", "/4.kvl", "/5.kvl"}) app::UpdateFileMenu(menü, pfad);
  EXPECT_EQ(menü.captions[0], "&1 /5.kvl");
  EXPECT_EQ(menü.captions[3], "&4 /2.kvl");
  EXPECT_EQ(menü.captions[4], "-");
  EXPECT_TRUE(menü.sichtbar[4]);

  // A file already on the list keeps its place.
  app::UpdateFileMenu(menü, "/3.kvl");
  EXPECT_EQ(menü.captions[0], "&1 /5.kvl");
  EXPECT_EQ(menü.captions[2], "&3 /3.kvl");
  EXPECT_TRUE(app::OnRecentFilesList(menü, "/2.kvl"));
  // /1.kvl was pushed off when the fifth file arrived.
  EXPECT_FALSE(app::OnRecentFilesList(menü, "/1.kvl"));
  // MruPfad gives the bare path of entry 1, without its "&2 " prefix.
  EXPECT_EQ(app::MruPfad(menü, 1), "/4.kvl");
  // An empty path leaves the list as it was.
  app::UpdateFileMenu(menü, "");
  EXPECT_EQ(menü.captions[0], "&1 /5.kvl");
}

}  // namespace
