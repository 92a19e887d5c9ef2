#pragma once
// The records of a composition: plain values, copied whole (undo and clipboard rely on that).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace model {

inline constexpr int kMaxNoten = 300;            // notes per line
inline constexpr int kNotenSlots = 301;          // note slots per line: slot 300 is the template of a full line
inline constexpr int kMaxTakte = 51;             // bar records per line
inline constexpr int kNotenElemente = 17;        // position elements of a note, numbers 0..16
inline constexpr int kErstesLinienElement = 17;  // position elements of a line, numbers 17 and 18
inline constexpr int kLinienElemente = 2;

// A part of a note or line that can be dragged away from its standard place.
struct PosElement {
  bool verschoben = false;
  float dx = 0;
  float dy = 0;
  // Hit box as last drawn.
  float x = 0;
  float y = 0;
  float breite = 0;
  float hoehe = 0;

  bool operator==(const PosElement&) const = default;
};

// A time signature (numerator, denominator).
struct Taktart {
  int16_t zaehler = 4;
  int16_t nenner = 4;

  bool operator==(const Taktart&) const = default;
};

struct Note {
  // -1 only in a record that stands for a missing neighbour (see KeineNote); never saved.
  int16_t leer = 0;

  // Stored fields, in file order.
  int16_t teilung = 0;
  int16_t teilung_z = 0;
  int16_t teilung_n = 0;
  bool teilungBogen = false;
  int16_t nenner = 4;
  int16_t punkte = 0;
  int16_t seite = -1;
  int16_t seite1 = 0;
  int16_t seite_klein = 0;
  int16_t Art = 0;
  int16_t kopf_art = 0;
  int16_t rollen = 0;
  int16_t nenner_klein = 0;
  int16_t punkte_klein = 0;
  int16_t schlepp_klein = 0;
  int16_t pause = 0;  // 1 = rest
  int16_t vorschlaege = 0;
  bool gebunden = false;
  int16_t betont = 0;  // 1 = accented
  std::string Dynamik;
  std::string dynamik_klein;
  int16_t crescArt = 0;
  bool crescBeginn = false;
  bool crescEnde = false;
  int16_t verbunden = 0;  // -1 = beamed to the next note, 0 = not
  bool auftakt = false;
  bool fermate = false;
  bool vorigeLinie = false;
  std::array<PosElement, kNotenElemente> posElemente{};

  // Layout results, never saved.
  int16_t taktIndex = 0;  // -1 for upbeat notes
  float posX = 0;
  bool taktAnfang = false;
  int16_t taktBeginn = 0;
  int16_t vorigesTaktEnde = 0;
  int16_t crescEndeIndex = -1;
  int16_t teilungEndeIndex = -1;
  int16_t gruppenAnfang = -1;
  bool gruppeOffen = false;
  double posInLinie = 0;
  int16_t lautstaerke = 0;
  float kleineNoteBreite = 0;

  // Drawing results, valid only after the note was drawn.
  int16_t balkenVorher = 0;
  int16_t balkenNachher = 0;
  int16_t teilbalkenLinks = 0;
  int16_t teilbalkenRechts = 0;
  double rufZahlX = 0;
  double rufZahlY = 0;
  double rufBogenLinks = 0;
  double rufBogenOben = 0;
  double rufBogenRechts = 0;
  double rufBogenUnten = 0;

  bool operator==(const Note&) const = default;
};

// The no-note marker drawing passes for an absent predecessor: leer = -1, every other field 0.
Note KeineNote();

struct Takt {
  bool taBool = false;
  int16_t zaehler = 0;
  int16_t nenner = 0;
  bool taAnzeigen = false;
  bool tempoBool = false;
  float tempo = 0;
  int16_t beginn = 0;   // 0 normal, 1 repeat, 2 double
  int16_t ende = 0;     // 0 normal, 1 repeat, 2 double
  int16_t ausgang = 0;  // 0 none, 1 first ending, 2 second ending
  bool breiteBool = false;
  int16_t breite = 0;

  // Layout results, never saved.
  float notenBreite = 0;
  int16_t ersteNote = 0;

  bool operator==(const Takt&) const = default;
};

struct Linie {
  std::string nummer;
  float nummerX = 0;
  float nummerY = 0;
  float randAbstand = 0;
  float posY = 0;
  int16_t taktBreite = 0;
  int16_t zaehler = 0;
  int16_t nenner = 0;
  int16_t anzTakte = 0;
  int16_t reserveL7 = 0;
  int16_t anzNoten = 0;
  float tempo = 0;
  std::array<Takt, kMaxTakte> takte{};
  int16_t instrument = 0;
  int16_t reserveL14 = 0;
  std::array<PosElement, kLinienElemente> posElemente{};  // element numbers 17 and 18

  // Layout result, never saved.
  float linienBreite = 0;

  // Line element by its number (17 or 18); other numbers are clamped into that range.
  PosElement& PosElementNr(int nummer);
  const PosElement& PosElementNr(int nummer) const;

  bool operator==(const Linie&) const = default;
};

struct TextObjekt {
  std::string text;
  float posX = 0;
  float posY = 0;
  float breite = 0;
  float hoehe = 0;
  int16_t fontSize = 10;
  std::string fontName = "Arial";
  bool fontBold = false;
  bool fontItalic = false;

  bool operator==(const TextObjekt&) const = default;
};

using NotenZeile = std::array<Note, kNotenSlots>;

struct Komposition {
  float PapierHöhe = 210;
  float PapierBreite = 297;
  int16_t AutoVerbinden = 1;
  int16_t statAnzSchläge = 0;
  int16_t statAnzGrossenoten = 0;
  double statTime = 0;
  int16_t anzLinien = 0;
  std::vector<Linie> linien;      // anzLinien rows
  std::vector<NotenZeile> noten;  // anzLinien rows of 301 slots
  int16_t anzTextObjekte = 0;
  std::vector<TextObjekt> textObjekte = std::vector<TextObjekt>(1);  // 0..anzTextObjekte, 0 unused
  int16_t anzOleObjekte = 0;
  int16_t reserveA4 = 0;
  bool reserveA5 = false;

  // Sets anzLinien and resizes linien and noten to it; rows kept keep their contents, new rows
  // hold default records. A negative count counts as 0.
  void LinienAnzahlSetzen(int anzahl);
  // Sets anzTextObjekte and resizes textObjekte to anzahl + 1 entries.
  void TextObjekteAnzahlSetzen(int anzahl);

  bool operator==(const Komposition&) const = default;
};

// Label placement of a line, for new lines and changed lines alike:
// 0 before the line, 1 above, 2 below. Other choices change nothing.
void NummerPositionSetzen(Linie& linie, int wahl);
int16_t NummerPositionLesen(const Linie& linie);

// Clears elements the note's properties do not use (grace notes, their bow, small note, Ruf).
void NotenPosInit(Note& n);
// Clears element index: not moved, all six numbers 0. An index outside 0..16 changes nothing.
void NotenPosInit1(Note& n, int16_t index);

// Puts element `element` (or all 17 for -1) back to its standard place, with the elements it
// takes along; the hit boxes stay. Writes no trace entry: callers on a document use the
// overload below.
void NotenObjektStandard1(Note& n, int element);
// The same for note `note` of line `linie`; out-of-range indices change nothing.
void NotenObjektStandard1(Komposition& k, int16_t linie, int16_t note, int16_t element);

}  // namespace model
