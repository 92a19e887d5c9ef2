#pragma once
// The rules of the options dialog that need no window: the grid of the 29 drawing measures,
// the simple drawing form and its derivation, the choice between the two forms at apply, the
// pitch lists of an instrument and the copyright font size.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options/optionen.h"

namespace options {

inline constexpr int kAnzahlGridZeilen = 29;
// Title of grid row r is text kGridTitelText + r, its description kGridBeschreibungText + r.
inline constexpr int kGridTitelText = 600;
inline constexpr int kGridBeschreibungText = 640;

// The field of each grid row; rows are sorted by their German titles, not in record order.
extern const std::array<float Optionen::*, kAnzahlGridZeilen> kGridFelder;

using GridWerte = std::array<float, kAnzahlGridZeilen>;
GridWerte GridWerteAus(const Optionen& o);
void GridWerteÜbernehmen(Optionen& o, const GridWerte& werte);

// The three values of the simple drawing form.
struct ZeichnenEinfach {
  float notengrösse = 0;      // stem length + head height
  float kopfdurchmesser = 0;  // head height
  float verhältnis = 0;       // small to big notes
};
ZeichnenEinfach ZeichnenEinfachAus(const Optionen& o);
// Derives all 29 measures from note size a, head diameter k and ratio v (single arithmetic).
void ZeichnenAusEinfach(Optionen& o, float a, float k, float v);

// The answer of the question which form wins (frmZeichnenOptionen's action).
enum class ZeichnenWahl : int16_t { Zeichnen = 0, Erweitert = 1, Abbrechen = 2 };

enum class AnwendenErgebnis {
  Übernommen,   // marks cleared, measures written as the marks asked
  Abgebrochen,  // cancelled in the question; both marks stay set
  Abgelehnt,    // an input was refused (its reader showed why); marks unchanged
};

// The drawing part of apply. frage is asked only when both forms were edited; einfach and
// grid read their form's inputs (nullopt refuses) and are called only for the form applied.
AnwendenErgebnis ZeichnenAnwenden(Optionen& o, bool& zeichnenGeändert, bool& zeichnenErwGeändert,
                                  const std::function<ZeichnenWahl()>& frage,
                                  const std::function<std::optional<ZeichnenEinfach>()>& einfach,
                                  const std::function<std::optional<GridWerte>()>& grid);

// A box of the simple form or an open grid cell read at apply: a number, or nullopt after
// CheckDoubleValue's message (empty or not numeric; the range is not checked).
std::optional<float> ZahlOderMeldung(const std::string& text);

// The pitch-count list "1", "2", "4": its entry for a count (-1 for any other count).
int AnzahlSeitenEintrag(int anzahltonhöhen);
// The pitch-count handling for list entry 0, 1 or 2: gives listed slots without text their
// default text, sets anzahltonhöhen and returns the listed slots (-2..2) in list order.
// Another entry lists nothing and changes nothing.
std::vector<int> TonhöhenAuflisten(Instrument& in, int eintrag);
// The slot of list entry listIndex of an instrument with that many pitches (0 for other counts).
int TonhöhenSlot(int anzahltonhöhen, int listIndex);

// The copyright font size stored for a size chosen in the font dialog: below 8 gives 8 (and
// zuKlein), otherwise the size rounded to the nearest integer, halves to even.
int16_t CopyrightSchriftgrösse(double grösse, bool& zuKlein);

// The user's name typed in the options dialog is kept as benutzerName in the settings store
// ("Settings"/"Benutzername"), so that the copyright line keeps it across runs.
void BenutzerNameSpeichern(const std::string& name);
// At start: a stored name becomes benutzerName and the copyright name of Opt (whose copyright
// line is then computed again). Nothing happens when no name is stored.
void BenutzerNameLesen(Optionen& Opt);

}  // namespace options
