#pragma once
// The figure library: named note sequences kept in a tree of folders, its file FIGURLIB.TXT
// and the reading and writing of it. Standard library only; the editor alone links it.
//
// Entries have ids that never depend on their names, so two folders of the same name (every new
// folder starts as "Neuer Ordner") stay two folders through writing and reading. Figures keep
// their slot numbers in the table of figures ("Figur" & slot names a new figure).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/komposition.h"

namespace figuren {

inline constexpr int kMaxFigurNoten = 60;
// Folders deeper than this are put at this depth: the tree stays within what a person can open.
inline constexpr int kMaxOrdnerTiefe = 64;
inline constexpr std::string_view kKennung = "FigurLib/Korvalin, Version 1.0";
inline constexpr std::string_view kDateiName = "FIGURLIB.TXT";
// Texts: the root's caption and the folder figures go to that a file lists before any folder.
inline constexpr int kTextWurzel = 451, kTextAllgemein = 452;

struct Figur {
  std::string name;                // UTF-8
  std::vector<model::Note> noten;  // at most kMaxFigurNoten, with the stored fields only
};

enum class EintragArt : std::uint8_t { Wurzel, Ordner, Figur };

struct Eintrag {
  int id = 0;
  EintragArt art = EintragArt::Ordner;
  std::string text;  // UTF-8; the root shows text 451 instead
  int eltern = -1;
  std::vector<int> kinder;  // in tree order
  int slot = 0;             // figures: their slot in the table
};

// The note as a figure keeps it: the fields the file stores (keineNote, teilung, nenner, punkte,
// seite, Art, rollen, nenner_klein, pause, vorschlaege, betont, verbunden), every other field
// at its zero, and no division (teilung 0, teilung_z and teilung_n 1).
model::Note FigurNote(const model::Note& n);

// Whether the notes can be a figure: at most kMaxFigurNoten, and each as the figure keeps it
// (FigurNote) passing the clipboard's note check, files::NoteGültig (a real note, keineNote 0;
// a note value never 0; every field in its range). A figure the library holds therefore always
// reads back from its file.
bool FigurNotenGültig(std::span<const model::Note> noten);

class Bibliothek {
 public:
  static constexpr int kWurzel = 0;

  Bibliothek();

  // The entry with this id; nullptr for an unknown or removed one.
  const Eintrag* Finden(int id) const;
  bool IstOrdner(int id) const;  // a folder or the root
  // The figure of a figure entry; nullptr otherwise.
  const Figur* FigurVon(int id) const;
  // Depth below the root (the root 0, its children 1); -1 for an unknown entry.
  int Tiefe(int id) const;

  // Number of slots in the table (anzFiguren): one per figure read or made, one per new folder.
  int anzFiguren() const { return static_cast<int>(figuren_.size()) - 1; }
  // Adds an empty slot and returns its number.
  int SlotAnlegen();

  // Each change below marks the library changed (FigurLibChanged) and returns -1 / false when
  // it cannot be made (no such folder, the root, a depth beyond kMaxOrdnerTiefe, notes that
  // fail FigurNotenGültig).
  int OrdnerAnlegen(int eltern, std::string text);
  // A new figure in a new slot under the folder; its notes reduced to FigurNote.
  int FigurAnlegen(int ordner, std::string name, const std::vector<model::Note>& noten);
  // The same into an existing empty slot (the reader).
  int FigurAnlegenInSlot(int ordner, int slot, std::string name, const std::vector<model::Note>& noten);
  bool NotenSetzen(int figur, const std::vector<model::Note>& noten);
  bool Umbenennen(int id, std::string text);
  // Removes the entry with everything below it; the figures' slots stay unused.
  bool Entfernen(int id);

  void FigurLibChanged() { figurLibGeaendert = true; }
  bool figurLibGeaendert = false;
  std::string figurLibPfad;
  // The file could not be read whole or was refused: the next save keeps it as FIGURLIB.TXT.bak
  // before writing the library over it.
  bool alteDateiBewahren = false;

 private:
  int Neu(EintragArt art, int eltern, std::string text);
  std::vector<Eintrag> einträge_;  // index = id
  std::vector<bool> entfernt_;
  std::vector<Figur> figuren_;  // index = slot, 0 unused
};

// ---- the file ----

enum class LeseStand {
  Gelesen,        // the whole file
  Fehlt,          // no file: the empty library, silently
  Leer,           // text 219
  Format,         // text 220: not a figure library; nothing is read
  Version,        // text 221: another version; nothing is read
  Fehlerhaft,     // text 220: a record that is not (text, integer), or a note field no number;
                  // what was read before it is kept
  Abgeschnitten,  // the file ends inside a record: what was read is kept
};

struct LeseErgebnis {
  LeseStand stand = LeseStand::Gelesen;
  int übersprungen = 0;  // figures left out: more than 60 notes, or a note out of range
};

// Builds the library from the file's bytes (Windows-1252, CR LF or LF) into b, which must be
// fresh. Shows no message.
LeseErgebnis FigurLibraryLesen(Bibliothek& b, std::string_view daten);

// The file's bytes for the library: header, then a depth-first walk below the root.
std::string FigurLibraryText(const Bibliothek& b);

// Sets figurLibPfad to the file in ordner (creating the folder; a failure to create it is
// ignored), reads the library and clears the changed mark.
void FigurInit(Bibliothek& b, const std::string& ordner);
// Reads figurLibPfad into a fresh library with the messages of a failed or partial reading.
void ReadFigurLibrary(Bibliothek& b);
// Writes the library when it has changed, through a temporary file that replaces the old one
// only when complete. False (text 208 shown, the changed mark kept) when that failed.
bool WriteFigurLibrary(Bibliothek& b);

}  // namespace figuren
