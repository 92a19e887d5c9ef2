#pragma once
// The options record: drawing measures, saving flags, MIDI instruments and the copyright
// line; its defaults and its persistence in the settings store and in composition files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace base {
class SatzSchreiber;
}

namespace options {

inline constexpr int kAnzahlInstrumente = 11;  // instruments 0 to 10
inline constexpr int kAnzahlTonhöhen = 5;      // pitch slots -2..2, element slot + 2
inline constexpr int kAnzahlDynamiken = 6;     // "pp" to "ff"

struct Instrument {
  std::string name;
  int16_t channel = 0;         // 0 to 15
  int16_t nr = 0;              // MIDI program, 0 to 127
  int16_t anzahltonhöhen = 0;  // 1, 2 or 4
  std::array<int16_t, kAnzahlTonhöhen> tonhöhe{};
  std::array<std::string, kAnzahlTonhöhen> textprotonhöhe{};
  std::array<int16_t, kAnzahlTonhöhen> artprotonhöhe{};  // 0 Normal, 1 Kreuz, 2 Ohne Füllung, 3 Strich
  std::array<int16_t, kAnzahlTonhöhen> ortprotonhöhe{};  // 0 "2 über dem Strich" .. 4 "2 unter dem Strich"

  bool operator==(const Instrument&) const = default;
};

struct Optionen {
  // Drawing measures (mm unless stated).
  float erstenote = 0;
  float takthöhe = 0;
  float kopfhöhe = 0;
  float kopfhöhe1 = 0;
  float kopfhöhe2 = 0;
  float kopfdehnung = 0;
  float stillänge = 0;
  float stillänge2 = 0;
  float schlepphöhe = 0;
  float kopfabstand = 0;
  float punktdurchmesser = 0;
  float punktabstand = 0;
  float rolllänge = 0;
  float balkenabstand = 0;
  float balkenhöhe = 0;
  float balkenabstand2 = 0;
  float balkenhöhe2 = 0;
  float pausenhöhe = 0;
  float pausenbreite1 = 0;
  float pausenbreite2 = 0;
  float pausenbreite4 = 0;
  float pausenhöhe4 = 0;
  float betonunghöhe = 0;
  float fahnenhöhe = 0;
  float fahnenbreite = 0;
  float ausganghöhe = 0;
  float ausganghöhe1 = 0;
  float kleine_note = 0;
  float bogen_höhe = 0;

  // Saving flags.
  bool speichern_backupkvl = false;
  bool speichern_backupmid = false;
  bool speichern_SaveZeichnenOptionenInKVL = false;
  bool speichern_SaveFigurLibInKVL = false;
  // The editor keeps recovery copies of unsaved changes; kept in the settings store only, never
  // in composition files.
  bool speichern_wiederherstellung = true;

  // MIDI.
  int16_t midi_anzinstrumente = 0;  // 0 to 11
  std::array<Instrument, kAnzahlInstrumente> instrumente{};
  std::array<std::string, kAnzahlDynamiken> dynamikNamen{};  // not stored
  std::array<float, kAnzahlDynamiken> midi_dynamiklautstärke{};
  float midi_dynamikbetont = 0;
  float midi_rollenerstenote = 0;
  float midi_rollenletztenote = 0;
  int16_t midiCrescArt = 0;  // not stored
  bool midi_savemidioptinkvl = false;
  float midi_vorlaufzeit = 0;

  // Copyright line.
  std::string copyrightText;         // computed, not stored
  std::string copyrightBenutzer;     // not stored
  std::string copyrightBenutzerOrt;  // not stored
  int16_t copyright_art = 0;         // 0 to 4
  int16_t copyright_ort = 0;         // 0 to 5
  int16_t copyright_fontsize = 0;
  std::string copyright_fontname;
  bool copyright_fontbold = false;
  bool copyright_fontitalic = false;

  bool operator==(const Optionen&) const = default;
};

// Program-wide current options.
extern Optionen aktuelleOptionen;
// Name and place of the user of the installation; empty unless the program sets them.
extern std::string benutzerName;
extern std::string benutzerOrt;

// The value field of an "E" record as the composition reader yields it: a number (unquoted
// field), a text (quoted field) or a boolean (#TRUE#/#FALSE#).
using FileValue = std::variant<double, std::string, bool>;

// Sets the 29 drawing measures to their defaults.
void FigurStandard(Optionen& Opt);
// Sets everything but the drawing measures to its defaults; copyrightText is left alone.
// Instrument names come from the text table in the current language.
void InitOptionen(Optionen& Opt);

// Without a file: every stored option into the settings store. With one: the options block
// of a composition file ("E" records, a "K" comment before each instrument). Either way
// "Optionen"/"saved" = "T" goes to the store last.
void SaveOptionen(const Optionen& Opt, base::SatzSchreiber* datei);
// The options block of a composition file alone, as SaveOptionen writes it into a file; the
// settings store is not touched.
void OptionenBlockSchreiben(const Optionen& Opt, base::SatzSchreiber& datei);
// Reads the store when it holds "saved" = "T", otherwise FigurStandard and InitOptionen; either
// way computes copyrightText from today's date.
void ReadOptionen(Optionen& Opt);
// Stores one "E" record; unknown numbers and values of an unusable type are ignored.
void ReadOptionenFromFile(Optionen& Opt, int number, const FileValue& value);

void CopyOptionenG2P(const Optionen& g, Optionen& p);

// The copyright line for copyright_art, with the year taken from the last two characters
// of the short date ("13.12.26" or "13.12.2026" give 2026).
void CopyrightTextBerechnen(Optionen& Opt, std::string_view kurzesDatum);
// The same with today's date.
void CopyrightTextBerechnen(Optionen& Opt);

}  // namespace options
