#pragma once
// Composition files (".kvl"): reading every version from "1.0" to "2.6", writing "2.6".

#include <string>
#include <string_view>

#include "dokument/dokument.h"

namespace base {
class SatzSchreiber;
}

namespace files {

// Limits the reader enforces beyond the model's own (300 notes, 51 bars, element numbers):
// a sheet holds far fewer lines, and each line costs its 301 note slots.
inline constexpr int kMaxLinien = 100;
inline constexpr int kMaxTextObjekte = 32766;
// Larger files are refused unread (text 213). The largest composition the model holds, 100 full
// lines with every element moved, is about 60 MB; real ones are far below 1 MB.
inline constexpr unsigned long long kMaxDateiGrösse = 256ull << 20;

enum class LeseErgebnis {
  Gelesen,           // the whole file was read
  TeilweiseGelesen,  // damaged data ended the reading; what was read before it stays
  NichtGelesen,      // not a composition, wrong version, cut short inside a line of an old
                     // version, or not opened; the message has been shown
};

// Reads the bytes of a composition file into the document's (empty) composition; "E" records
// go into the document's options. With vorlage the file serves as a template: no text objects,
// and from old versions no notes. Shows text 213 for a file that is empty, not a composition
// or cut short, text 214 for an unknown version; damaged data (a field of the wrong type, a
// count or index beyond the limits, a count given twice) ends the reading with text 213, keeping
// what was read.
LeseErgebnis KompositionLesen(dokument::Dokument& d, std::string_view inhalt, bool vorlage);

// The same for a file by path: text 218 when it cannot be opened or is not a regular file (a
// folder, a FIFO, a device; opening never waits), text 213 when it is larger than
// kMaxDateiGrösse.
LeseErgebnis KompositionLesenAusDatei(dokument::Dokument& d, const std::string& pfad, bool vorlage);

// True when pfad is a regular file that can be opened for reading (checked without waiting).
bool DateiÖffnenbar(const std::string& pfad);

// True when the file was read (completely or up to damaged data).
bool ReadFile(dokument::Dokument& d, std::string_view inhalt, bool vorlage);

// The records of version 2.6 for a composition: identification, header, lines, text objects
// (no options block). A double quote inside a text is written as a single quote.
void KompositionSchreiben(const model::Komposition& k, base::SatzSchreiber& datei);
// The same with the text after "Gespeichert von" given, so that it reads no program-wide state
// (for writing on a thread of its own).
void KompositionSchreiben(const model::Komposition& k, base::SatzSchreiber& datei, const std::string& wer);

// The whole file as SaveFileAs writes it: the records above, then the options block when
// aktuelleOptionen asks for it (otherwise aktuelleOptionen go to the settings store).
std::string KompositionsDatei(const model::Komposition& k);

// Writes the composition to filename in version 2.6. The file is replaced only when the new
// contents are completely on disk (temporary file in the same folder, flushed, then renamed
// over the old one); with the document's backup option the previous file is kept as
// "<folder>/" + text 0 + "<name>". On success the caption becomes filename and the document
// is clean; on failure text 208 is shown, the old file and its backup are untouched and the
// document stays dirty. Returns true when the file was written.
bool SaveFileAs(dokument::Dokument& d, const std::string& filename);

// The backup name of a file: its folder, text 0 of the current language, its name; cut
// before the extension when that is longer than the folder allows (base::KurzerDateiname).
std::string SicherungskopieName(const std::string& filename);

}  // namespace files
