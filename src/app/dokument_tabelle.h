#pragma once
// The table of open documents, remembered directories and the recent-files list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/oberflaeche.h"
#include "dokument/dokument.h"

namespace app {

// Slots 1..n; slot 0 exists and is never used. A freed slot keeps its document object and is
// reused by the next FindFreeIndex.
class DokumentTabelle {
 public:
  // bearbeitbar: the editor's table; the player's and viewer's documents are never changed.
  explicit DokumentTabelle(bool bearbeitbar = true);

  // Takes the first free slot (reset, options copied from aktuelleOptionen) or adds one.
  int FindFreeIndex();
  // The slot whose caption equals titel exactly and that is not free; 0 when none.
  int FindOpenDocument(const std::string& titel) const;
  bool AnyPadsLeft() const;
  void SetDeleted(int slot);
  // Marks the slot's document changed and tells its observers (the changed mark).
  void SetDirtyFlag(int slot);

  // The document of a slot; nullptr for 0 or an index beyond the table.
  dokument::Dokument* Dokument(int slot);
  int AnzahlSlots() const { return static_cast<int>(dokumente_.size()) - 1; }

 private:
  dokument::Dokument& Neu(int slot);

  std::vector<std::unique_ptr<dokument::Dokument>> dokumente_;
  bool bearbeitbar_;
};

// The caption of an untitled composition: text 429, ":" and the slot number.
std::string UnbenanntTitel(int slot);
bool IstUnbenannt(const std::string& titel);

// Asks text 226 for a dirty document (Yes/No/Cancel); "No" at once when it is clean.
base::Antwort SaveChanges(const dokument::Dokument& d, const std::string& name);

bool FileExist(const std::string& pfad);

// Remembered directories, each ending in "/" (or "." when nothing is remembered).
struct Verzeichnisse {
  std::string kvl = ".", midi = ".", bmp = ".";
};
extern Verzeichnisse verzeichnisse;
void GetDirectorySettings();
// The directory part of pfad up to its last "/", or "."; stored under "Directories"/key.
std::string SaveDirectorySetting(const std::string& key, const std::string& pfad);
void SaveKvlDirectorySetting(const std::string& pfad);
void SaveMidiDirectorySetting(const std::string& pfad);
void SaveBmpDirectorySetting(const std::string& pfad);

// The recent-files menu: five entries, captions "&1 path" ... followed by "-" after the last.
inline constexpr int kMruEinträge = 5;
struct MruMenü {
  std::vector<std::string> captions = std::vector<std::string>(kMruEinträge);
  std::vector<bool> sichtbar = std::vector<bool>(kMruEinträge, false);
};
void GetFilesMRU(MruMenü& menü);
void WriteFilesMRU(const std::string& pfad);
bool OnRecentFilesList(const MruMenü& menü, const std::string& pfad);
void UpdateFileMenu(MruMenü& menü, const std::string& pfad);
// The path of entry index ("&2 /a/b.kvl" gives "/a/b.kvl").
std::string MruPfad(const MruMenü& menü, int index);

}  // namespace app
