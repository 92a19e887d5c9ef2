#pragma once
// Lines and bars: inserting, changing and deleting lines, the properties of the current bar and
// of a range of bars. Each change is one undoable edit through the edit path. The property
// panel, the line dialog and the bar buttons only show and collect the plain values here.

#include <optional>
#include <string>

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace edit {

// The composition reader takes at most this many lines; no edit makes more.
inline constexpr int kMaxLinienEdit = 100;

// The values of a line as the line tab and the line dialog show them.
struct LinienWerte {
  int anzTakte = 8;
  int zähler = 2;
  int nenner = 4;
  int taktBreite = 20;
  float zeilenAbstand = 30;  // distance from the previous line (line 0: from the top)
  float randAbstand = 10;
  float tempo = 120;
  std::string nummer;
  int ortNummer = 0;  // label 0 before the line, 1 above, 2 below
  int instrument = 0;

  bool operator==(const LinienWerte&) const = default;
};

// Inserts a line at index neu (0..anzLinien) of k: the lines from there on move one spacing
// lower with their notes, and the new line, empty, takes the values. The part every line
// insertion shares (new compositions too); no undo, no drawing.
void LinieEinsetzen(model::Komposition& k, int neu, const LinienWerte& w);

// The current line's values; nullopt without a cursor.
std::optional<LinienWerte> LinienWerteVon(const dokument::Dokument& d);

// Changes the current line. A changed spacing moves the current and every later line by the
// difference and redraws the page; otherwise only the line is drawn again. Raising the bar
// count resets the bars from the old last one on. Nothing without a cursor.
void LinieÜbernehmen(dokument::Dokument& d, const LinienWerte& w);

// Inserts a line after the cursor's line (at 0 in a composition without lines), one undoable
// edit; a document without cursor gets it at the start of line 0. Returns the new index, or -1
// when the composition already has kMaxLinienEdit lines (the person is told) or cannot be
// edited.
int LinieHinzufügen(dokument::Dokument& d, const LinienWerte& w);

// Deletes the cursor's line; the later lines move up by its spacing. The cursor goes to the
// start of the line now at its index (or of the last line); without lines left it has none.
void LinieLöschen(dokument::Dokument& d);

// The values of a bar as the bar tab shows them: the bar's own time signature, tempo and width
// where it has them, else the line's.
struct TaktWerte {
  bool taBool = false;
  int zähler = 0;
  int nenner = 0;
  bool taAnzeigen = false;
  bool tempoBool = false;
  float tempo = 0;
  int beginn = 0;
  int ende = 0;
  int ausgang = 0;
  bool breiteBool = false;
  int breite = 0;

  bool operator==(const TaktWerte&) const = default;
};

// The bar of the current note: taktIndex clamped to the line's bars; after the last note the
// bar of the last note. -1 without a cursor.
int AktuellerTakt(const dokument::Dokument& d);
// The current bar's values; nullopt without a cursor.
std::optional<TaktWerte> TaktWerteVon(const dokument::Dokument& d);

// Stores the values into the current bar (the tempo as a whole number). Nothing without a cursor.
void TaktÜbernehmen(dokument::Dokument& d, const TaktWerte& w);
// One field of the current bar.
void TaktBeginn(dokument::Dokument& d, int beginn);
void TaktEnde(dokument::Dokument& d, int ende);
void TaktAusgang(dokument::Dokument& d, int ausgang);
void TaktTaktartAnzeigen(dokument::Dokument& d, bool taAnzeigen);

// The bars the range dialogs change: those of the selected notes, else the current bar alone.
struct TaktBereich {
  int linie = -1;  // -1: no cursor
  int von = 0, bis = 0;
};
TaktBereich TaktBereichVon(const dokument::Dokument& d);

// What the range dialogs show: the first bar's value (its own or the line's); empty when a
// later bar's own value differs (the time signature only when both its numbers differ).
struct BereichsWerte {
  std::optional<model::Taktart> taktart;
  std::optional<float> tempo;
  std::optional<int> breite;
};
BereichsWerte BereichsWerteVon(const dokument::Dokument& d, const TaktBereich& b);

// Give every bar of the range the value as one undoable edit; a value equal to the line's clears
// the bars' own flag instead. The result is the own-value flag of the range's first bar (false
// without a cursor).
bool BereichTaktart(dokument::Dokument& d, const TaktBereich& b, int zähler, int nenner);
bool BereichTempo(dokument::Dokument& d, const TaktBereich& b, float tempo);
bool BereichTaktbreite(dokument::Dokument& d, const TaktBereich& b, int breite);

}  // namespace edit
