/*
 * Keeps open documents in numbered slots, remembers the last directory used for each file kind,
 * and keeps a recent-files list in the settings. FindFreeIndex hands out slots by reusing a freed
 * document object or appending a new one. SetDeleted only marks a slot free, so slot numbers stay
 * stable, and Dokument(slot) is the bounds-checked way in. UpdateFileMenu first writes a new path
 * to the "RecentFiles" settings and then rebuilds the menu from them through GetFilesMRU.
 */
#include "app/dokument_tabelle.h"

#include <filesystem>
#include <system_error>

#include "base/einstellungen.h"
#include "base/log.h"
#include "options/optionen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace app {

// Slot 1 is created already in use, so a fresh table holds one document and AnyPadsLeft is true.
DokumentTabelle::DokumentTabelle(bool bearbeitbar) : bearbeitbar_(bearbeitbar) {
  dokumente_.push_back(nullptr);  // slot 0 is never used
  Neu(1);
}

// Callers pass the current vector size, so the slot number equals the index the document lands at.
// For example, size 3 gives slot 3 stored at index 3.
dokument::Dokument& DokumentTabelle::Neu(int slot) {
  auto neu = std::make_unique<dokument::Dokument>();
  neu->slot = slot;
  neu->status.frei = false;
  neu->bearbeitbar = bearbeitbar_;
  options::CopyOptionenG2P(options::aktuelleOptionen, neu->optionen);
  dokumente_.push_back(std::move(neu));
  return *dokumente_.back();
}

// Scanning upward from 1 reuses the lowest freed slot first. A reused document is reset with Init,
// gets fresh options and loses its dirty mark, so a stale change is never asked about.
int DokumentTabelle::FindFreeIndex() {
  base::LogAufruf("FindFreeIndex");
  for (std::size_t i = 1; i < dokumente_.size(); ++i) {
    auto& d = *dokumente_[i];
    if (d.status.frei) {
      d.status.frei = false;
      d.status.dirty = false;
      dokument::Init(d);
      options::CopyOptionenG2P(options::aktuelleOptionen, d.optionen);
      return static_cast<int>(i);
    }
  }
  // When no slot is free and slots 1 and 2 are taken, the size is 3, so a new slot 3 is appended.
  return Neu(static_cast<int>(dokumente_.size())).slot;
}

int DokumentTabelle::FindOpenDocument(const std::string& titel) const {
  base::LogAufruf("FindOpenDocument", titel);
  for (std::size_t i = 1; i < dokumente_.size(); ++i)
    if (!dokumente_[i]->status.frei && dokumente_[i]->titel == titel) return static_cast<int>(i);
  return 0;
}

bool DokumentTabelle::AnyPadsLeft() const {
  base::LogAufruf("AnyPadsLeft");
  for (std::size_t i = 1; i < dokumente_.size(); ++i)
    if (!dokumente_[i]->status.frei) return true;
  return false;
}

void DokumentTabelle::SetDeleted(int slot) {
  base::LogAufruf("SetDeleted", slot);
  // Only the flag changes and the object stays for reuse; an out-of-range slot is ignored.
  if (auto* d = Dokument(slot)) d->status.frei = true;
}

void DokumentTabelle::SetDirtyFlag(int slot) {
  base::LogAufruf("SetDirtyFlag", slot);
  if (auto* d = Dokument(slot)) {
    d->status.dirty = true;
    d->beobachter.Melden([](dokument::Beobachter& b) { b.GeändertAnzeigen(); });
  }
}

dokument::Dokument* DokumentTabelle::Dokument(int slot) {
  // Rejecting 0 keeps the null placeholder from being returned. With slots 1 and 2 the size is 3,
  // so 3 and above give nullptr.
  if (slot <= 0 || slot >= static_cast<int>(dokumente_.size())) return nullptr;
  return dokumente_[slot].get();
}

// Slot 3 gives text 429 followed by ":3".
std::string UnbenanntTitel(int slot) { return texts::GetText(429) + ":" + std::to_string(slot); }

bool IstUnbenannt(const std::string& titel) {
  // Either language's word counts: the language may have changed since the window was made.
  for (int sprache : {0, 1}) {
    const std::string& wort = texts::GetText(429, sprache);
    // rfind from position 0 is a prefix test. An empty word is skipped because it would be a
    // prefix of every title.
    if (!wort.empty() && titel.rfind(wort, 0) == 0) return true;
  }
  return false;
}

base::Antwort SaveChanges(const dokument::Dokument& d, const std::string& name) {
  base::LogAufruf("SaveChanges", d.slot, name);
  if (!d.status.dirty) return base::Antwort::Nein;
  // For a dirty document the user's button choice is returned as given, with name passed as the
  // message argument.
  return texts::Meldung(226, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Keins, {}, {name});
}

bool FileExist(const std::string& pfad) {
  base::LogAufruf("FileExist", pfad);
  std::error_code fehler;
  (void)std::filesystem::last_write_time(pfad, fehler);
  return !fehler;
}

Verzeichnisse verzeichnisse;

void GetDirectorySettings() {
  base::LogAufruf("GetDirectorySettings");
  // Each directory falls back to "." when its setting is absent.
  verzeichnisse.kvl = base::MyGetSetting("Directories", "Kvl", ".");
  verzeichnisse.midi = base::MyGetSetting("Directories", "Midi", ".");
  verzeichnisse.bmp = base::MyGetSetting("Directories", "Bmp", ".");
}

std::string SaveDirectorySetting(const std::string& key, const std::string& pfad) {
  base::LogAufruf("SaveDirectorySetting", key, pfad);
  std::size_t letzter = pfad.rfind('/');
  // The trailing slash is kept: "/x/y/a.kvl" gives "/x/y/", and "a.kvl" with no slash gives ".".
  std::string verzeichnis = letzter == std::string::npos ? "." : pfad.substr(0, letzter + 1);
  base::MySaveSetting("Directories", key, verzeichnis);
  return verzeichnis;
}

void SaveKvlDirectorySetting(const std::string& pfad) { verzeichnisse.kvl = SaveDirectorySetting("Kvl", pfad); }
void SaveMidiDirectorySetting(const std::string& pfad) { verzeichnisse.midi = SaveDirectorySetting("Midi", pfad); }
void SaveBmpDirectorySetting(const std::string& pfad) { verzeichnisse.bmp = SaveDirectorySetting("Bmp", pfad); }

void GetFilesMRU(MruMenü& menü) {
  base::LogAufruf("GetFilesMRU");
  // Without a FileMRU1 entry the menu is left exactly as it was.
  if (base::MyGetSetting("RecentFiles", "FileMRU1", "").empty()) return;
  auto alle = base::MyGetAllSettings("RecentFiles");
  // The store may list the keys in any order; the menu shows FileMRU1 (newest) first.
  std::vector<std::string> pfade;
  // Keys are looked up by number instead of in the store's order. Empty values are skipped, so
  // gaps close up.
  for (int i = 1; i <= 4; ++i)
    for (const auto& [key, wert] : alle)
      if (key == "FileMRU" + std::to_string(i) && !wert.empty()) pfade.push_back(wert);
  std::size_t i = 0;
  // Stopping one short of the menu size leaves room for the separator, so at most four paths show.
  // Two paths give "&1 …", "&2 …" and "-" at index 2.
  for (; i < pfade.size() && i + 1 < menü.captions.size(); ++i) {
    menü.captions[i] = "&" + std::to_string(i + 1) + " " + pfade[i];
    menü.sichtbar[i] = true;
  }
  menü.captions[i] = "-";
  menü.sichtbar[i] = true;
}

void WriteFilesMRU(const std::string& pfad) {
  base::LogAufruf("WriteFilesMRU", pfad);
  // Shifting from 3 down to 1 moves each value before it is overwritten; going upward would copy
  // FileMRU1 into every key. The old FileMRU4 is replaced whenever FileMRU3 is set.
  for (int i = 3; i >= 1; --i) {
    std::string wert = base::MyGetSetting("RecentFiles", "FileMRU" + std::to_string(i), "");
    if (!wert.empty()) base::MySaveSetting("RecentFiles", "FileMRU" + std::to_string(i + 1), wert);
  }
  base::MySaveSetting("RecentFiles", "FileMRU1", pfad);
}

bool OnRecentFilesList(const MruMenü& menü, const std::string& pfad) {
  base::LogAufruf("OnRecentFilesList", pfad);
  for (int i = 0; i < 4; ++i)
    if (menü.sichtbar[i] && MruPfad(menü, i) == pfad) return true;
  return false;
}

void UpdateFileMenu(MruMenü& menü, const std::string& pfad) {
  base::LogAufruf("UpdateFileMenu", pfad);
  // A path already listed is not moved to the front, and an empty path only reloads the menu.
  if (!pfad.empty() && !OnRecentFilesList(menü, pfad)) WriteFilesMRU(pfad);
  GetFilesMRU(menü);
}

std::string MruPfad(const MruMenü& menü, int index) {
  if (index < 0 || index >= static_cast<int>(menü.captions.size())) return {};
  const std::string& c = menü.captions[index];
  // Drops the three characters "&N " that GetFilesMRU puts in front. The separator "-", short
  // captions and an index outside the menu all give an empty path.
  return c.size() > 3 ? c.substr(3) : std::string();
}

}  // namespace app
