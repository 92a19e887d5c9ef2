#include "options/optionen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>

#include "base/einstellungen.h"
#include "base/log.h"
#include "base/satzdatei.h"
#include "base/zahlen.h"
#include "texts/texte.h"

namespace options {

Optionen aktuelleOptionen;
std::string benutzerName;
std::string benutzerOrt;

namespace {

const char* const kOptionen = "Optionen";
const char* const kZeichnen = "ZeichnenErw";
// An option of this system's own: it has no number in composition files.
const char* const kWiederherstellung = "speichern_wiederherstellung";

// Integer options that later code uses as an index or a MIDI data byte, and the ranges of the
// options dialog for the others. Values from the store or a file are clamped into these
// ranges so that a damaged or foreign value can never index out of range, nor reach layout,
// playback or drawing (a lead time of 1e39 would become infinite in single precision).
enum class Grenze {
  Keine,
  Instrumente,
  Kanal,
  Midi,
  Tonhöhen,
  KopfArt,
  Ort,
  CopyrightArt,
  CopyrightOrt,
  Schriftgrösse,  // points
  Prozent,        // volumes in percent: 1 to 100
  Betonung,       // the accent factor in percent: 1 to 500
  Vorlaufzeit,    // seconds: 0 to 100
  Zeichnen,       // the drawing measures: 0 to 999, as the grid of the options dialog
};

int16_t Begrenzt(Grenze g, int16_t v) {
  auto in = [v](int16_t min, int16_t max) { return v < min ? min : (v > max ? max : v); };
  switch (g) {
    case Grenze::Keine:
      return v;
    case Grenze::Instrumente:
      return in(0, kAnzahlInstrumente);
    case Grenze::Kanal:
      return in(0, 15);
    case Grenze::Midi:
      return in(0, 127);
    case Grenze::Tonhöhen:
      // Never more pitches than asked for: 3 becomes 2, anything below 2 becomes 1.
      return v >= 4 ? 4 : (v >= 2 ? 2 : 1);
    case Grenze::KopfArt:
      return in(0, 3);
    case Grenze::Ort:
      return in(0, 4);
    case Grenze::CopyrightArt:
      return in(0, 4);
    case Grenze::CopyrightOrt:
      return in(0, 5);
    case Grenze::Schriftgrösse:
      return in(1, 999);
    default:
      return v;
  }
}

// A real option in its range; a value that is not a number keeps alt.
float Begrenzt(Grenze g, double v, float alt) {
  if (std::isnan(v)) return alt;
  auto in = [v](double min, double max) { return static_cast<float>(std::clamp(v, min, max)); };
  switch (g) {
    case Grenze::Prozent:
      return in(1, 100);
    case Grenze::Betonung:
      return in(1, 500);
    case Grenze::Vorlaufzeit:
      return in(0, 100);
    case Grenze::Zeichnen:
      return in(0, 999);
    default:
      // Still a finite single: beyond its range a double would become infinite.
      return in(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  }
}

int AnzahlInstrumente(const Optionen& o) { return Begrenzt(Grenze::Instrumente, o.midi_anzinstrumente); }

// A settings-store key, built only when a visitor needs its text: base, then an index
// (instrument or dynamic), then a suffix, then a pitch slot -2..2.
struct Schlüssel {
  static constexpr int kOhne = -100;
  const char* basis;
  int index = kOhne;
  const char* suffix = "";
  int slot = kOhne;

  std::string Text() const {
    std::string s = basis;
    if (index != kOhne) s += std::to_string(index);
    s += suffix;
    if (slot != kOhne) s += std::to_string(slot);
    return s;
  }
};

// Visits every stored option in the order of the file's options block, with its number,
// section and key. The visitor's Instrument(j) comes before each instrument's group. With
// alleInstrumente false only instruments below midi_anzinstrumente are visited, counted after
// number 18 itself was visited (so a reading visitor's new count applies).
template <typename O, typename B>
void FürJedeOption(O& o, B& b, bool alleInstrumente) {
  b(1, kOptionen, {"copyright_art"}, o.copyright_art, Grenze::CopyrightArt);
  b(2, kOptionen, {"copyright_fontsize"}, o.copyright_fontsize, Grenze::Schriftgrösse);
  b(3, kOptionen, {"copyright_fontbold"}, o.copyright_fontbold);
  b(4, kOptionen, {"copyright_fontitalic"}, o.copyright_fontitalic);
  b(5, kOptionen, {"copyright_fontname"}, o.copyright_fontname);
  b(6, kOptionen, {"copyright_ort"}, o.copyright_ort, Grenze::CopyrightOrt);
  for (int i = 0; i < kAnzahlDynamiken; ++i)
    b(7 + i, kOptionen, {"midi_dynamiklautstärke", i}, o.midi_dynamiklautstärke[i], Grenze::Prozent);
  b(13, kOptionen, {"midi_dynamikbetont"}, o.midi_dynamikbetont, Grenze::Betonung);
  b(14, kOptionen, {"midi_rollenerstenote"}, o.midi_rollenerstenote, Grenze::Prozent);
  b(15, kOptionen, {"midi_rollenletztenote"}, o.midi_rollenletztenote, Grenze::Prozent);
  b(16, kOptionen, {"midi_savemidioptinkvl"}, o.midi_savemidioptinkvl);
  b(17, kOptionen, {"midi_vorlaufzeit"}, o.midi_vorlaufzeit, Grenze::Vorlaufzeit);
  b(18, kOptionen, {"midi_anzinstrumente"}, o.midi_anzinstrumente, Grenze::Instrumente);

  const int anzahl = alleInstrumente ? kAnzahlInstrumente : AnzahlInstrumente(o);
  const char* const p = "midi_instrumement";
  for (int j = 0; j < anzahl; ++j) {
    b.Instrument(j);
    auto& in = o.instrumente[j];
    const int n = 19 + 24 * j;
    b(n, kOptionen, {p, j, "name"}, in.name);
    b(n + 1, kOptionen, {p, j, "channel"}, in.channel, Grenze::Kanal);
    b(n + 2, kOptionen, {p, j, "nr"}, in.nr, Grenze::Midi);
    b(n + 3, kOptionen, {p, j, "anzahltonhöhen"}, in.anzahltonhöhen, Grenze::Tonhöhen);
    for (int k = 0; k < kAnzahlTonhöhen; ++k) {
      const int m = n + 4 + 4 * k;
      const int slot = k - 2;
      b(m, kOptionen, {p, j, "tonhöhe", slot}, in.tonhöhe[k], Grenze::Midi);
      b(m + 1, kOptionen, {p, j, "textprotonhöhe", slot}, in.textprotonhöhe[k]);
      b(m + 2, kOptionen, {p, j, "artprotonhöhe", slot}, in.artprotonhöhe[k], Grenze::KopfArt);
      b(m + 3, kOptionen, {p, j, "ortprotonhöhe", slot}, in.ortprotonhöhe[k], Grenze::Ort);
    }
  }

  b(500, kOptionen, {"speichern_backupmid"}, o.speichern_backupmid);
  b(501, kOptionen, {"speichern_backupkvl"}, o.speichern_backupkvl);
  b(502, kOptionen, {"speichern_SaveFigurLibInKVL"}, o.speichern_SaveFigurLibInKVL);
  b(503, kOptionen, {"speichern_SaveZeichnenOptionenInKVL"}, o.speichern_SaveZeichnenOptionenInKVL);

  b(504, kZeichnen, {"erstenote"}, o.erstenote, Grenze::Zeichnen);
  b(505, kZeichnen, {"takthöhe"}, o.takthöhe, Grenze::Zeichnen);
  b(506, kZeichnen, {"kopfhöhe"}, o.kopfhöhe, Grenze::Zeichnen);
  b(507, kZeichnen, {"kopfhöhe1"}, o.kopfhöhe1, Grenze::Zeichnen);
  b(508, kZeichnen, {"kopfhöhe2"}, o.kopfhöhe2, Grenze::Zeichnen);
  b(509, kZeichnen, {"kopfdehnung"}, o.kopfdehnung, Grenze::Zeichnen);
  b(510, kZeichnen, {"stillänge"}, o.stillänge, Grenze::Zeichnen);
  b(511, kZeichnen, {"stillänge2"}, o.stillänge2, Grenze::Zeichnen);
  b(512, kZeichnen, {"schlepphöhe"}, o.schlepphöhe, Grenze::Zeichnen);
  b(513, kZeichnen, {"kopfabstand"}, o.kopfabstand, Grenze::Zeichnen);
  b(514, kZeichnen, {"punktdurchmesser"}, o.punktdurchmesser, Grenze::Zeichnen);
  b(515, kZeichnen, {"punktabstand"}, o.punktabstand, Grenze::Zeichnen);
  b(516, kZeichnen, {"rolllänge"}, o.rolllänge, Grenze::Zeichnen);
  b(517, kZeichnen, {"balkenabstand"}, o.balkenabstand, Grenze::Zeichnen);
  b(518, kZeichnen, {"balkenabstand2"}, o.balkenabstand2, Grenze::Zeichnen);
  b(519, kZeichnen, {"balkenhöhe"}, o.balkenhöhe, Grenze::Zeichnen);
  b(520, kZeichnen, {"balkenhöhe2"}, o.balkenhöhe2, Grenze::Zeichnen);
  b(521, kZeichnen, {"pausenhöhe"}, o.pausenhöhe, Grenze::Zeichnen);
  b(522, kZeichnen, {"pausenhöhe4"}, o.pausenhöhe4, Grenze::Zeichnen);
  b(523, kZeichnen, {"pausenbreite1"}, o.pausenbreite1, Grenze::Zeichnen);
  b(524, kZeichnen, {"pausenbreite2"}, o.pausenbreite2, Grenze::Zeichnen);
  b(525, kZeichnen, {"pausenbreite4"}, o.pausenbreite4, Grenze::Zeichnen);
  b(526, kZeichnen, {"betonunghöhe"}, o.betonunghöhe, Grenze::Zeichnen);
  b(527, kZeichnen, {"fahnenhöhe"}, o.fahnenhöhe, Grenze::Zeichnen);
  b(528, kZeichnen, {"fahnenbreite"}, o.fahnenbreite, Grenze::Zeichnen);
  b(529, kZeichnen, {"ausganghöhe"}, o.ausganghöhe, Grenze::Zeichnen);
  b(530, kZeichnen, {"ausganghöhe1"}, o.ausganghöhe1, Grenze::Zeichnen);
  b(531, kZeichnen, {"kleine_note"}, o.kleine_note, Grenze::Zeichnen);
  b(532, kZeichnen, {"bogen_höhe"}, o.bogen_höhe, Grenze::Zeichnen);
}

template <typename T>
using Rein = std::remove_cvref_t<T>;

// The text form a value has in the store ("T"/"F" for booleans).
template <typename T>
std::string StoreText(const T& feld) {
  if constexpr (std::is_same_v<T, bool>)
    return feld ? "T" : "F";
  else if constexpr (std::is_same_v<T, std::string>)
    return feld;
  else
    return base::ZahlText(feld);
}

class Speichern {
 public:
  explicit Speichern(base::SatzSchreiber* datei) : datei_(datei) {}
  void Instrument(int j) {
    if (datei_) datei_->Satz("K", 1, "---------------- Midi-Instrument " + std::to_string(j) + " ----------------");
  }
  template <typename T>
  void operator()(int nr, const char* abschnitt, const Schlüssel& k, const T& feld, Grenze g = Grenze::Keine) {
    if constexpr (std::is_same_v<T, bool>) {
      base::SaveBoolSetting(abschnitt, k.Text(), feld, datei_, nr);
    } else if constexpr (std::is_same_v<T, int16_t>) {
      base::MySaveSetting(abschnitt, k.Text(), static_cast<int>(Begrenzt(g, feld)), datei_, nr);
    } else if constexpr (std::is_same_v<T, float>) {
      base::MySaveSetting(abschnitt, k.Text(), Begrenzt(g, feld, feld), datei_, nr);
    } else {
      base::MySaveSetting(abschnitt, k.Text(), feld, datei_, nr);
    }
  }

 private:
  base::SatzSchreiber* datei_;
};

// Collects the text form of each visited value by number (the defaults of the store reader).
class Sammler {
 public:
  std::map<int, std::string> texte;
  void Instrument(int) {}
  template <typename T>
  void operator()(int nr, const char*, const Schlüssel&, const T& feld, Grenze = Grenze::Keine) {
    texte[nr] = StoreText(feld);
  }
};

class SpeicherLeser {
 public:
  explicit SpeicherLeser(const std::map<int, std::string>& standard) : standard_(standard) {}
  void Instrument(int) {}
  template <typename T>
  void operator()(int nr, const char* abschnitt, const Schlüssel& k, T& feld, Grenze g = Grenze::Keine) {
    auto s = standard_.find(nr);
    // Instrument keys have no default: missing text is empty, missing numbers 0.
    const std::string standard = s != standard_.end() ? s->second : std::string();
    if constexpr (std::is_same_v<T, bool>) {
      feld = base::GetBoolSetting(abschnitt, k.Text(), standard == "T");
    } else {
      std::string wert = base::MyGetSetting(abschnitt, k.Text(), standard);
      if constexpr (std::is_same_v<T, std::string>) {
        feld = wert;
      } else {
        // A value that is not a number falls back to the default.
        std::optional<double> z = base::TextZuZahl(wert);
        if (!z) z = base::TextZuZahl(standard);
        double v = z.value_or(0);
        if constexpr (std::is_same_v<T, float>)
          feld = Begrenzt(g, v, Begrenzt(g, base::TextZuZahl(standard).value_or(0), 0));
        else
          feld = Begrenzt(g, base::RundeZu<int16_t>(v));
      }
    }
  }

 private:
  const std::map<int, std::string>& standard_;
};

std::optional<double> AlsZahl(const FileValue& w) {
  if (auto* d = std::get_if<double>(&w)) return *d;
  if (auto* s = std::get_if<std::string>(&w)) return base::TextZuZahl(*s);
  return std::nullopt;  // a boolean is no number here
}

class DateiLeser {
 public:
  DateiLeser(int nummer, const FileValue& wert) : nummer_(nummer), wert_(wert) {}
  void Instrument(int) {}
  template <typename T>
  void operator()(int nr, const char*, const Schlüssel&, T& feld, Grenze g = Grenze::Keine) {
    if (nr != nummer_) return;
    if constexpr (std::is_same_v<T, bool>) {
      auto* s = std::get_if<std::string>(&wert_);
      feld = s && *s == "T";
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (auto* s = std::get_if<std::string>(&wert_))
        feld = *s;
      else if (auto* d = std::get_if<double>(&wert_))
        feld = base::ZahlText(*d);
    } else {
      std::optional<double> z = AlsZahl(wert_);
      if (!z) return;  // not numeric: the field keeps its value
      if constexpr (std::is_same_v<T, float>)
        feld = Begrenzt(g, *z, feld);
      else
        feld = Begrenzt(g, base::RundeZu<int16_t>(*z));
    }
  }

 private:
  int nummer_;
  const FileValue& wert_;
};

std::string WertText(const FileValue& w) {
  return std::visit([](const auto& v) { return base::LogArgument(v); }, w);
}

void ZeichnenStandard(Optionen& o) {
  o.erstenote = 0.5f;
  o.takthöhe = 1.4f;
  o.kopfhöhe = 0.9f;
  o.kopfhöhe1 = 0.9f;
  o.kopfhöhe2 = 0.75f;
  o.kopfdehnung = 1;
  o.stillänge = 7;
  o.stillänge2 = 3.5f;
  o.schlepphöhe = 1.5f;
  o.kopfabstand = 0.5f;
  o.punktdurchmesser = 0.2f;
  o.punktabstand = 0.5f;
  o.rolllänge = 0.3f;
  o.balkenabstand = 0.7f;
  o.balkenhöhe = 0.7f;
  o.balkenabstand2 = 0.35f;
  o.balkenhöhe2 = 0.35f;
  o.pausenhöhe = 1;
  o.pausenbreite1 = 3;
  o.pausenbreite2 = 3;
  o.pausenbreite4 = 2;
  o.pausenhöhe4 = 3;
  o.betonunghöhe = 3;
  o.fahnenhöhe = 2;
  o.fahnenbreite = 1.2f;
  o.ausganghöhe = 8.45f;
  o.ausganghöhe1 = 1;
  o.kleine_note = 0.6f;
  o.bogen_höhe = 1.3f;
}

// Default instruments; a slot with note 0 is unused.
struct StandardSlot {
  int slot;
  int16_t note;
  int text;
  int16_t art;
  int16_t ort;
};
struct StandardInstrument {
  int name;
  int16_t channel;
  int16_t nr;
  int16_t anzahl;
  std::array<StandardSlot, 4> slots;
};
constexpr int kRechts = 4, kLinks = 5;
constexpr std::array<StandardInstrument, kAnzahlInstrumente> kStandardInstrumente{{
    {477, 9, 0, 2, {{{-1, 38, kRechts, 0, 1}, {1, 38, kLinks, 0, 3}}}},
    {478, 9, 0, 2, {{{-1, 40, kRechts, 0, 1}, {1, 40, kLinks, 0, 3}}}},
    {479, 0, 127, 2, {{{-1, 50, kRechts, 0, 1}, {1, 50, kLinks, 0, 3}}}},
    {453, 9, 0, 4, {{{-2, 50, 454, 0, 0}, {-1, 48, 455, 0, 1}, {1, 43, 456, 0, 3}, {2, 41, 457, 0, 4}}}},
    {458, 9, 0, 1, {{{-1, 75, kRechts, 0, 1}}}},
    {459, 9, 0, 2, {{{-1, 46, 460, 0, 1}, {1, 42, 461, 1, 1}}}},
    {462, 9, 0, 1, {{{-1, 54, kRechts, 0, 1}}}},
    {463, 9, 0, 1, {{{-1, 70, kRechts, 0, 1}}}},
    {464, 9, 0, 1, {{{-1, 54, kRechts, 0, 1}}}},
    {465, 9, 0, 2, {{{-1, 36, kRechts, 0, 1}, {1, 36, kLinks, 0, 3}}}},
    {466, 9, 0, 2, {{{-1, 67, 467, 0, 1}, {1, 68, 468, 0, 3}}}},
}};

void RestStandard(Optionen& o) {
  o.speichern_backupkvl = false;
  o.speichern_backupmid = false;
  o.speichern_SaveZeichnenOptionenInKVL = false;
  o.speichern_SaveFigurLibInKVL = false;
  o.speichern_wiederherstellung = true;

  o.midi_anzinstrumente = kAnzahlInstrumente;
  for (int j = 0; j < kAnzahlInstrumente; ++j) {
    const StandardInstrument& s = kStandardInstrumente[j];
    Instrument in;
    in.name = texts::GetText(s.name);
    in.channel = s.channel;
    in.nr = s.nr;
    in.anzahltonhöhen = s.anzahl;
    for (const StandardSlot& slot : s.slots) {
      if (slot.note == 0) continue;
      const int k = slot.slot + 2;
      in.tonhöhe[k] = slot.note;
      in.textprotonhöhe[k] = texts::GetText(slot.text);
      in.artprotonhöhe[k] = slot.art;
      in.ortprotonhöhe[k] = slot.ort;
    }
    o.instrumente[j] = std::move(in);
  }
  o.dynamikNamen = {"pp", "p", "mp", "mf", "f", "ff"};
  o.midi_dynamiklautstärke = {10, 20, 30, 40, 50, 60};
  o.midi_dynamikbetont = 180;
  o.midi_rollenerstenote = 50;
  o.midi_rollenletztenote = 70;
  o.midiCrescArt = 0;
  o.midi_savemidioptinkvl = false;
  o.midi_vorlaufzeit = 1;

  o.copyrightBenutzer = benutzerName;
  o.copyrightBenutzerOrt = benutzerOrt;
  o.copyright_art = 0;
  o.copyright_ort = 0;
  o.copyright_fontsize = 10;
  o.copyright_fontname = "Arial";
  o.copyright_fontbold = false;
  o.copyright_fontitalic = false;
}

}  // namespace

void FigurStandard(Optionen& Opt) {
  base::LogAufruf("FigurStandard", "Opt");
  ZeichnenStandard(Opt);
}

void InitOptionen(Optionen& Opt) {
  base::LogAufruf("InitOptionen", "Opt");
  RestStandard(Opt);
}

void SaveOptionen(const Optionen& Opt, base::SatzSchreiber* datei) {
  base::LogAufruf("SaveOptionen", "Opt", datei ? 1 : -1);
  Speichern s(datei);
  FürJedeOption(Opt, s, false);
  if (!datei) base::SaveBoolSetting(kOptionen, kWiederherstellung, Opt.speichern_wiederherstellung);
  base::SaveBoolSetting(kOptionen, "saved", true);
}

void OptionenBlockSchreiben(const Optionen& Opt, base::SatzSchreiber& datei) {
  Speichern s(&datei);
  FürJedeOption(Opt, s, false);
}

void ReadOptionen(Optionen& Opt) {
  base::LogAufruf("ReadOptionen", "Opt");
  if (!base::GetBoolSetting(kOptionen, "saved", false)) {
    FigurStandard(Opt);
    InitOptionen(Opt);
    // The same line as after a round trip through the store: the first start draws the sheet
    // as every later one does with unchanged options.
    CopyrightTextBerechnen(Opt);
    return;
  }
  // Defaults for missing keys: the usual ones except these three; instruments have none.
  Optionen standard;
  ZeichnenStandard(standard);
  RestStandard(standard);
  standard.kopfhöhe1 = 0.75f;
  standard.stillänge2 = 5;
  standard.midi_anzinstrumente = 0;
  Sammler sammler;
  FürJedeOption(standard, sammler, false);

  SpeicherLeser leser(sammler.texte);
  FürJedeOption(Opt, leser, false);
  Opt.speichern_wiederherstellung = base::GetBoolSetting(kOptionen, kWiederherstellung, true);
  CopyrightTextBerechnen(Opt);
}

void ReadOptionenFromFile(Optionen& Opt, int number, const FileValue& value) {
  base::LogAufruf("ReadOptionenFromFile", "Opt", number, WertText(value));
  DateiLeser leser(number, value);
  FürJedeOption(Opt, leser, true);
}

void CopyOptionenG2P(const Optionen& g, Optionen& p) {
  base::LogAufruf("CopyOptionenG2P", "g", "p");
  p = g;
}

void CopyrightTextBerechnen(Optionen& Opt, std::string_view kurzesDatum) {
  std::string_view zwei = kurzesDatum.size() > 2 ? kurzesDatum.substr(kurzesDatum.size() - 2) : kurzesDatum;
  std::optional<double> jahr = base::TextZuZahl(zwei);
  const std::string jahrText = (jahr && *jahr > 80 ? "19" : "20") + std::string(zwei);
  const std::string& name = Opt.copyrightBenutzer;
  const std::string& ort = Opt.copyrightBenutzerOrt;
  // An empty name or place is left out with its comma: no "Copyright (c) 2026," on the sheet.
  auto zeile = [](std::initializer_list<std::string> teile) {
    std::string text;
    for (const std::string& teil : teile) {
      if (teil.empty()) continue;
      if (!text.empty()) text += ", ";
      text += teil;
    }
    return text;
  };
  const std::string copyright = texts::GetText(476) + " " + jahrText;
  switch (Opt.copyright_art) {
    case 0:
      Opt.copyrightText = zeile({copyright, name});
      break;
    case 1:
      Opt.copyrightText = zeile({texts::GetText(475), name});
      break;
    case 2:
      Opt.copyrightText = zeile({ort, name, copyright});
      break;
    case 3:
      Opt.copyrightText = zeile({ort, name, texts::GetText(475)});
      break;
    default:
      Opt.copyrightText.clear();
      break;
  }
}

void CopyrightTextBerechnen(Optionen& Opt) { CopyrightTextBerechnen(Opt, base::DatumText()); }

}  // namespace options
