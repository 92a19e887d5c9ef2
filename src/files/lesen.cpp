// Reading composition files of every version.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp1252.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "files/felder.h"
#include "files/feldleser.h"
#include "files/haken.h"
#include "files/kompositionsdatei.h"
#include "files/wertebereich.h"
#include "options/optionen.h"
#include "texts/meldungen.h"

namespace files {

namespace {

using model::Komposition;
using model::Linie;
using model::Note;
using model::PosElement;
using model::Takt;
using model::TextObjekt;

// Damaged data: a field of the wrong type, a count or index beyond the limits.
struct LeseFehler {};
// The file ended inside a record.
struct DateiEnde {};

constexpr std::string_view kKennung = "Korvalin, Version ";

bool VersionBekannt(std::string_view v) {
  for (std::string_view b : {"1.0", "1.1", "1.2", "1.3", "1.4", "1.6", "1.7", "1.8", "2.2", "2.3", "2.5", "2.6"})
    if (v == b) return true;
  return false;
}

std::optional<double> FeldAlsZahl(const Feld& f) {
  switch (f.art) {
    case FeldArt::Leer:
      return 0.0;
    case FeldArt::Wahrheit:
      return f.wahr ? -1.0 : 0.0;
    case FeldArt::Zahl:
      return f.zahl;
    case FeldArt::Text:
      return base::TextZuZahl(f.roh);
  }
  return std::nullopt;
}

int16_t Ganzzahl(const Feld& f) {
  if (f.ganzzahlig) {
    if (f.zahl < INT16_MIN || f.zahl > INT16_MAX) throw LeseFehler{};
    return static_cast<int16_t>(f.zahl);
  }
  std::optional<double> z = FeldAlsZahl(f);
  if (!z || !std::isfinite(*z)) throw LeseFehler{};
  double r = base::RundeGerade(*z);
  if (r < INT16_MIN || r > INT16_MAX) throw LeseFehler{};
  return static_cast<int16_t>(r);
}

float Reell(const Feld& f) {
  std::optional<double> z = FeldAlsZahl(f);
  if (!z || !std::isfinite(*z)) throw LeseFehler{};
  float v = static_cast<float>(*z);
  if (!std::isfinite(v)) throw LeseFehler{};
  return v;
}

bool Wahrheit(const Feld& f) {
  if (f.art == FeldArt::Wahrheit) return f.wahr;
  std::optional<double> z = FeldAlsZahl(f);
  if (!z) throw LeseFehler{};
  return *z != 0;
}

std::string Text(const Feld& f) {
  if (f.art == FeldArt::Wahrheit) return f.wahr ? "True" : "False";
  return base::Cp1252ZuUtf8(f.roh);
}

// A count read from the file, which must lie in [0, max].
int16_t Anzahl(const Feld& f, int max) {
  int16_t n = Ganzzahl(f);
  if (n < 0 || n > max) throw LeseFehler{};
  return n;
}

options::FileValue OptionsWert(const Feld& f) {
  switch (f.art) {
    case FeldArt::Zahl:
      return f.zahl;
    case FeldArt::Wahrheit:
      return f.wahr;
    case FeldArt::Leer:
      return std::string();
    case FeldArt::Text:
      break;
  }
  // A quoted number must not smuggle in an infinite value either.
  std::optional<double> z = base::TextZuZahl(f.roh);
  if (z && !std::isfinite(*z)) throw LeseFehler{};
  return Text(f);
}

// ---------------------------------------------------------------------------------------------
// The writer's record form, read without the general field reader: "TAG",SUB,VALUE and a line
// end, no blanks. Every other form goes through FeldLeser; both yield the same fields.

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// A line end (or the end of the data) at p.
inline bool Zeilenende(const char*& p, const char* e) {
  if (p == e) return true;
  if (*p == '\r') {
    ++p;
    if (p < e && *p == '\n') ++p;
    return true;
  }
  if (*p == '\n') {
    ++p;
    return true;
  }
  return false;
}

// VALUE with its line end.
bool WertLesen(const char*& p, const char* e, Feld& wert) {
  if (p >= e) return false;
  wert.ganzzahlig = false;
  if (*p == '"') {
    const char* zu = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(e - p - 1)));
    if (!zu) return false;
    wert.art = FeldArt::Text;
    wert.roh = std::string_view(p + 1, static_cast<std::size_t>(zu - p - 1));
    p = zu + 1;
    return Zeilenende(p, e);
  }
  const char* const anfang = p;
  while (p < e && *p != '\r' && *p != '\n') {
    if (*p == ',' || *p == ' ' || *p == '\t') return false;
    ++p;
  }
  wert.roh = std::string_view(anfang, static_cast<std::size_t>(p - anfang));
  const bool minus = *anfang == '-';
  const char* z = anfang + (minus ? 1 : 0);
  std::int64_t v = 0;
  const char* q = z;
  while (q < p && q - z < 15 && IstZiffer(*q)) v = v * 10 + (*q++ - '0');
  if (q == p && q > z) {
    wert.art = FeldArt::Zahl;
    wert.zahl = static_cast<double>(minus ? -v : v);
    wert.ganzzahlig = true;
  } else if (wert.roh == "#TRUE#" || wert.roh == "#FALSE#") {
    wert.art = FeldArt::Wahrheit;
    wert.wahr = wert.roh == "#TRUE#";
  } else if (ZahlLesen(wert.roh, wert.zahl)) {
    wert.art = FeldArt::Zahl;
  } else {
    return false;
  }
  return Zeilenende(p, e);
}

// An integer within 16 bits with its line end; anything else is left to the general path.
inline bool GanzSchnell(const char*& p, const char* e, std::int16_t& wert) {
  const char* q = p;
  const bool minus = q < e && *q == '-';
  if (minus) ++q;
  const char* const z = q;
  int v = 0;
  while (q < e && q - z < 5 && IstZiffer(*q)) v = v * 10 + (*q++ - '0');
  if (q == z || (minus ? -v < INT16_MIN : v > INT16_MAX) || !Zeilenende(q, e)) return false;
  wert = static_cast<std::int16_t>(minus ? -v : v);
  p = q;
  return true;
}

inline bool WahrSchnell(const char*& p, const char* e, bool& wert) {
  const char* q = p;
  if (e - q >= 6 && std::memcmp(q, "#TRUE#", 6) == 0) {
    q += 6;
    wert = true;
  } else if (e - q >= 7 && std::memcmp(q, "#FALSE#", 7) == 0) {
    q += 7;
    wert = false;
  } else {
    return false;
  }
  if (!Zeilenende(q, e)) return false;
  p = q;
  return true;
}

// The bytes "<tag>",<sub>, as an 8-byte pattern with its mask.
struct Kopf {
  std::uint64_t muster = 0;
  std::uint64_t maske = 0;
  int länge = 0;
};

Kopf KopfFür(char tag, int sub) {
  char bytes[8] = {}, maske[8] = {};
  std::string text = std::string("\"") + tag + "\"," + std::to_string(sub) + ",";
  Kopf k;
  k.länge = static_cast<int>(text.size());
  for (int i = 0; i < k.länge && i < 8; ++i) {
    bytes[i] = text[i];
    maske[i] = static_cast<char>(0xFF);
  }
  std::memcpy(&k.muster, bytes, 8);
  std::memcpy(&k.maske, maske, 8);
  return k;
}

template <typename R>
void Setzen(R& r, const felder::Feld<R>& f, const Feld& w) {
  switch (f.typ) {
    case felder::Typ::Ganz:
      r.*f.ganz = Ganzzahl(w);
      break;
    case felder::Typ::Wahr:
      r.*f.wahr = Wahrheit(w);
      break;
    case felder::Typ::Reell:
      r.*f.reell = Reell(w);
      break;
    case felder::Typ::Text:
      r.*f.text = Text(w);
      break;
    case felder::Typ::Ohne:
      break;
  }
}

class Leser {
 public:
  explicit Leser(std::string_view daten) : daten_(daten), felder_(daten) {}

  // A whole record in the writer's form; false, with nothing consumed, for any other form.
  bool SchnellerSatz(Feld& tag, Feld& sub, Feld& wert);

  // The records "<tag>",von .. "<tag>",N-1 that follow in the writer's order, stored into ziel
  // by the table; stops, consuming nothing more, at the first record that differs. Sub-numbers
  // without a field go to sonder.
  template <typename Ziel, std::size_t N, typename Sonder>
  void Folge(char tag, int von, const std::array<felder::Feld<Ziel>, N>& tabelle, Ziel& ziel, Sonder sonder);

  bool Lies(Feld& f) { return felder_.Lies(f); }
  bool AmEnde() { return felder_.AmEnde(); }
  const Feld& Nächstes() {
    if (!felder_.Lies(feld_)) throw DateiEnde{};
    return feld_;
  }
  void Überspringen() { Nächstes(); }
  int16_t G() { return Ganzzahl(Nächstes()); }
  int16_t Anz(int max) { return Anzahl(Nächstes(), max); }
  float R() { return Reell(Nächstes()); }
  bool B() { return Wahrheit(Nächstes()); }
  std::string S() { return Text(Nächstes()); }

 private:
  std::string_view daten_;
  FeldLeser felder_;
  Feld feld_;
};

bool Leser::SchnellerSatz(Feld& tag, Feld& sub, Feld& wert) {
  if (!felder_.AmSatzanfang() || felder_.AmEnde()) return false;
  const char* p = daten_.data() + felder_.Position();
  const char* const e = daten_.data() + daten_.size();
  // "TAG", with a tag of one or two characters
  if (e - p < 6 || p[0] != '"') return false;
  const int tagLänge = p[2] == '"' ? 1 : (p[3] == '"' ? 2 : 0);
  if (tagLänge == 0 || p[1] == '"') return false;
  tag.art = FeldArt::Text;
  tag.ganzzahlig = false;
  tag.roh = std::string_view(p + 1, static_cast<std::size_t>(tagLänge));
  p += tagLänge + 2;
  if (*p++ != ',') return false;
  // SUB, with one to three digits
  int s = 0, ziffern = 0;
  while (p < e && ziffern < 4 && IstZiffer(*p)) s = s * 10 + (*p++ - '0'), ++ziffern;
  if (ziffern == 0 || ziffern > 3 || p >= e || *p++ != ',') return false;
  sub.art = FeldArt::Zahl;
  sub.zahl = s;
  sub.ganzzahlig = true;
  if (!WertLesen(p, e, wert)) return false;
  felder_.Weiter(static_cast<std::size_t>(p - daten_.data()));
  return true;
}

template <typename Ziel, std::size_t N, typename Sonder>
void Leser::Folge(char tag, int von, const std::array<felder::Feld<Ziel>, N>& tabelle, Ziel& ziel, Sonder sonder) {
  static const std::array<Kopf, N> köpfe = [tag] {
    std::array<Kopf, N> k;
    for (std::size_t i = 0; i < N; ++i) k[i] = KopfFür(tag, static_cast<int>(i));
    return k;
  }();
  if (!felder_.AmSatzanfang()) return;
  const char* const e = daten_.data() + daten_.size();
  for (std::size_t sub = static_cast<std::size_t>(von); sub < N; ++sub) {
    const char* p = daten_.data() + felder_.Position();
    const Kopf& k = köpfe[sub];
    if (e - p < 8) return;
    std::uint64_t acht;
    std::memcpy(&acht, p, 8);
    if ((acht & k.maske) != k.muster) return;
    p += k.länge;
    const felder::Feld<Ziel>& f = tabelle[sub];
    bool fertig = false;
    if (f.typ == felder::Typ::Ganz) {
      fertig = GanzSchnell(p, e, ziel.*f.ganz);
    } else if (f.typ == felder::Typ::Wahr) {
      fertig = WahrSchnell(p, e, ziel.*f.wahr);
    }
    if (!fertig) {
      Feld w;
      if (!WertLesen(p, e, w)) return;
      if (f.typ == felder::Typ::Ohne)
        sonder(static_cast<int>(sub), w);
      else
        Setzen(ziel, f, w);
    }
    felder_.Weiter(static_cast<std::size_t>(p - daten_.data()));
  }
}

void SeiteAnwenden(dokument::Dokument& d) {
  if (haken().SeiteÜbernehmen) haken().SeiteÜbernehmen(d, d.komposition.PapierBreite, d.komposition.PapierHöhe);
}

void LayoutUndCursor(dokument::Dokument& d) {
  if (d.komposition.anzLinien <= 0) return;
  if (haken().NotenNeuBerechnen) haken().NotenNeuBerechnen(d, 0);
  if (haken().CursorHome) haken().CursorHome(d, 0);
}

// A text object's font that is not installed gives way to the first installed one.
void SchriftPrüfen(TextObjekt& t) {
  if (FontExist(t.fontName)) return;
  texts::Meldung(215, base::Knöpfe::OK, base::Symbol::Keins, {}, {t.fontName});
  if (haken().ErsteSchrift) t.fontName = haken().ErsteSchrift();
}

// Keeps the text-object count within the array when a file announced more than it sized.
void Aufräumen(Komposition& k) {
  const int platz = static_cast<int>(k.textObjekte.size()) - 1;
  if (k.anzTextObjekte > platz) k.anzTextObjekte = static_cast<int16_t>(platz < 0 ? 0 : platz);
  if (k.textObjekte.empty()) k.TextObjekteAnzahlSetzen(0);
}

// ---------------------------------------------------------------------------------------------
// Version 2.6: tagged records.

class Leser26 {
 public:
  Leser26(dokument::Dokument& d, bool vorlage) : d_(d), k_(d.komposition), vorlage_(vorlage) {}

  void Satz(std::string_view tag, const Feld& subFeld, const Feld& w) {
    switch (tag.size()) {
      case 1:
        switch (tag[0]) {
          case 'N':
            return Notensatz(Ganzzahl(subFeld), w);
          case 'T':
            return Taktsatz(Ganzzahl(subFeld), w);
          case 'L':
            return Liniensatz(Ganzzahl(subFeld), w);
          case 'S':
            return Seitensatz(Ganzzahl(subFeld), w);
          case 'A':
            return Anzahlsatz(Ganzzahl(subFeld), w);
          case 'O':
            if (vorlage_) return;
            return Textsatz(Ganzzahl(subFeld), w);
          case 'E':
            options::ReadOptionenFromFile(d_.optionen, Ganzzahl(subFeld), OptionsWert(w));
            return;
          default:
            return;  // "C", "K" and unknown tags
        }
      case 2:
        if (tag == "PN") return Notenelement(Ganzzahl(subFeld), w);
        if (tag == "PL") return Linienelement(Ganzzahl(subFeld), w);
        return;
      default:
        return;
    }
  }

  // After "N", 1 and "T", 1: the rest of the note or bar as the writer orders it.
  void NotenRest(Leser& l) {
    l.Folge('N', 2, felder::kNote, AktNote(), [this](int sub, const Feld& w) { Notensatz(sub, w); });
  }
  void TaktRest(Leser& l) {
    l.Folge('T', 2, felder::kTakt, AktTakt(), [this](int sub, const Feld& w) { Taktsatz(sub, w); });
  }

 private:
  Linie& AktLinie() {
    if (linie_ < 0 || linie_ >= k_.anzLinien || linie_ >= static_cast<int>(k_.linien.size())) throw LeseFehler{};
    return k_.linien[linie_];
  }
  Takt& AktTakt() {
    Linie& l = AktLinie();
    if (takt_ < 0 || takt_ >= model::kMaxTakte) throw LeseFehler{};
    return l.takte[takt_];
  }
  Note& AktNote() {
    Linie& l = AktLinie();
    if (note_ < 0 || note_ >= l.anzNoten || note_ >= model::kMaxNoten) throw LeseFehler{};
    return k_.noten[linie_][note_];
  }
  TextObjekt& AktText() {
    if (textNr_ < 1 || textNr_ > k_.anzTextObjekte || textNr_ >= static_cast<int>(k_.textObjekte.size()))
      throw LeseFehler{};
    return k_.textObjekte[textNr_];
  }

  void Seitensatz(int sub, const Feld& w) {
    if (sub == 1) {
      k_.PapierBreite = Reell(w);
    } else if (sub == 2) {
      k_.PapierHöhe = Reell(w);
      SeiteAnwenden(d_);
    }
  }

  void Anzahlsatz(int sub, const Feld& w) {
    // Each count comes once; repeated, the sizing would be redone for every record.
    if (sub >= 1 && sub <= 5) {
      if (anzahlGelesen_[sub]) throw LeseFehler{};
      anzahlGelesen_[sub] = true;
    }
    switch (sub) {
      case 1:
        k_.LinienAnzahlSetzen(Anzahl(w, kMaxLinien));
        break;
      case 2:
        k_.anzTextObjekte = Anzahl(w, kMaxTextObjekte);
        break;
      case 3:
        k_.anzOleObjekte = Anzahl(w, INT16_MAX);
        break;
      case 4:
        k_.reserveA4 = Ganzzahl(w);
        break;
      case 5:
        k_.reserveA5 = Wahrheit(w);
        if (vorlage_) {
          k_.anzOleObjekte = 0;
          k_.TextObjekteAnzahlSetzen(0);
        } else {
          k_.TextObjekteAnzahlSetzen(k_.anzTextObjekte);
        }
        break;
      default:
        break;
    }
  }

  void Liniensatz(int sub, const Feld& w) {
    if (sub == felder::kLinienFelder) plAngekündigt_ = w.ganzzahlig ? static_cast<int>(w.zahl) : 0;
    if (sub == 1) {
      plGelesen_ = plAngekündigt_ = 0;
      LinieAbschliessen();
      ++linie_;
      AktLinie().anzNoten = Anzahl(w, model::kMaxNoten);
      takt_ = note_ = -1;
    } else if (sub == felder::kLinienFelder) {
      element_ = 0;
    } else if (sub == 5) {
      AktLinie().anzTakte = Anzahl(w, model::kMaxTakte);
    } else if (sub >= 2 && sub < felder::kLinienFelder) {
      Setzen(AktLinie(), felder::kLinie[sub], w);
    }
  }

  void Linienelement(int sub, const Feld& w) {
    constexpr int erstes = model::kErstesLinienElement, letztes = erstes + model::kLinienElemente - 1;
    if (sub == 1) {
      ++plGelesen_;
      element_ = Ganzzahl(w);
      if (element_ >= erstes && element_ <= letztes) AktLinie().PosElementNr(element_).verschoben = true;
      return;
    }
    if (sub < 2 || sub > felder::kElementFelder || element_ > letztes) return;
    if (element_ < erstes) throw LeseFehler{};
    Setzen(AktLinie().PosElementNr(element_), felder::kElement[sub], w);
  }

  void Taktsatz(int sub, const Feld& w) {
    if (sub == 1) {
      AktLinie();
      ++takt_;
    }
    if (sub >= 1 && sub <= felder::kTaktFelder) Setzen(AktTakt(), felder::kTakt[sub], w);
  }

  void Notensatz(int sub, const Feld& w) {
    if (sub == felder::kNotenElementAnzahl) pnAngekündigt_ = w.ganzzahlig ? static_cast<int>(w.zahl) : 0;
    if (sub == 1) {
      pnGelesen_ = pnAngekündigt_ = 0;
      AktLinie();
      ++note_;
    }
    if (sub == felder::kNotenElementAnzahl)
      element_ = 0;
    else if (sub >= 1 && sub <= felder::kNotenFelder)
      Setzen(AktNote(), felder::kNote[sub], w);
  }

  void Notenelement(int sub, const Feld& w) {
    constexpr int letztes = model::kNotenElemente - 1;
    if (sub == 1) ++pnGelesen_;
    if (sub == 1) {
      element_ = Ganzzahl(w);
      if (element_ <= letztes) {
        if (element_ < 0) throw LeseFehler{};
        AktNote().posElemente[element_].verschoben = true;
      }
      return;
    }
    if (sub < 2 || sub > felder::kElementFelder || element_ > letztes) return;
    if (element_ < 0) throw LeseFehler{};
    Setzen(AktNote().posElemente[element_], felder::kElement[sub], w);
  }

  void Textsatz(int sub, const Feld& w) {
    if (sub == 1) ++textNr_;
    if (sub < 1 || sub > felder::kTextFelder) return;
    TextObjekt& t = AktText();
    Setzen(t, felder::kText[sub], w);
    if (sub == felder::kSchriftFeld) SchriftPrüfen(t);
  }

  // The line read last keeps only the bars and notes whose first record was read.
  void LinieAbschliessen() {
    if (linie_ < 0 || linie_ >= k_.anzLinien || linie_ >= static_cast<int>(k_.linien.size())) return;
    Linie& l = k_.linien[linie_];
    if (note_ + 1 < l.anzNoten) {
      l.anzNoten = static_cast<int16_t>(note_ + 1);
      unvollständig_ = true;
    }
    if (takt_ + 1 < l.anzTakte) {
      l.anzTakte = static_cast<int16_t>(takt_ + 1);
      unvollständig_ = true;
    }
  }

 public:
  // After the last record, or after damaged data ended the reading: what the counts of "A", 1,
  // "A", 2, "L", 1 and "L", 5 announced beyond the records read is dropped. False when the
  // file held fewer records than it announced.
  bool Abschliessen() {
    LinieAbschliessen();
    // The moved marks the last note and the last line announced were all read.
    if (pnGelesen_ < pnAngekündigt_ || plGelesen_ < plAngekündigt_) unvollständig_ = true;
    const int linien = std::min<int>(linie_ + 1, k_.anzLinien);
    if (linien < k_.anzLinien) {
      k_.LinienAnzahlSetzen(static_cast<int16_t>(linien));
      unvollständig_ = true;
    }
    if (!vorlage_ && textNr_ < k_.anzTextObjekte) {
      k_.TextObjekteAnzahlSetzen(static_cast<int16_t>(std::max(textNr_, 0)));
      unvollständig_ = true;
    }
    return !unvollständig_;
  }

 private:
  dokument::Dokument& d_;
  Komposition& k_;
  bool vorlage_;
  bool unvollständig_ = false;
  // The moved marks announced by the note and the line read last ("N", 28 and "L", 15) and read.
  int pnAngekündigt_ = 0, pnGelesen_ = 0, plAngekündigt_ = 0, plGelesen_ = 0;
  int linie_ = -1;
  int takt_ = -1;
  int note_ = -1;
  int textNr_ = 0;
  int element_ = 0;
  std::array<bool, 6> anzahlGelesen_{};
};

// Reads the records after the identification line; damaged data, a cut-off record and fewer
// records than the counts announce throw, after what was announced but not read is dropped.
void ReadFile26(dokument::Dokument& d, Leser& l, const std::string& version, bool vorlage) {
  base::LogAufruf("ReadFile26", version, vorlage);
  base::LogErgebnis("ReadFile26");
  Leser26 leser(d, vorlage);
  Feld tag, sub, wert;
  try {
    for (;;) {
      if (!l.SchnellerSatz(tag, sub, wert)) {
        if (!l.Lies(tag)) break;
        if (!l.Lies(sub) || !l.Lies(wert)) throw DateiEnde{};
      }
      leser.Satz(tag.roh, sub, wert);
      if (tag.roh.size() == 1 && sub.ganzzahlig && sub.zahl == 1) {
        if (tag.roh[0] == 'N') leser.NotenRest(l);
        if (tag.roh[0] == 'T') leser.TaktRest(l);
      }
    }
  } catch (...) {
    leser.Abschliessen();
    throw;
  }
  // A file cut at a record boundary: as damaged as one cut inside a record.
  if (!leser.Abschliessen()) throw DateiEnde{};
  WerteBegrenzen(d.komposition);
  LayoutUndCursor(d);
}

// ---------------------------------------------------------------------------------------------
// Versions 1.0 to 2.5: positional records. Versions compare as texts.

struct Alt {
  explicit Alt(const std::string& v)
      : version(v),
        v11(v >= "1.1"),
        v12(v >= "1.2"),
        v14(v >= "1.4"),
        v17(v >= "1.7"),
        v18(v >= "1.8"),
        v22(v >= "2.2"),
        v23(v >= "2.3") {}
  std::string version;
  bool v11, v12, v14, v17, v18, v22, v23;
};

void ElementLesen(Leser& l, PosElement& e) {
  e.verschoben = true;
  e.dx = l.R();
  e.dy = l.R();
  e.hoehe = l.R();
  e.x = l.R();
  e.y = l.R();
  e.breite = l.R();
}

void LinieLesen(Leser& l, const Alt& a, Linie& li) {
  li = Linie{};
  l.Überspringen();
  li.anzNoten = l.Anz(model::kMaxNoten);
  li.nummer = l.S();
  li.zaehler = l.G();
  li.nenner = l.G();
  li.anzTakte = l.Anz(model::kMaxTakte);
  float breite = 0;
  if (a.v23)
    li.taktBreite = l.G();
  else
    breite = l.R();
  li.reserveL7 = l.G();
  li.nummerX = l.R();
  li.randAbstand = l.R();
  li.nummerY = l.R();
  li.posY = l.R();
  li.tempo = l.R();
  if (!a.v23) {
    // The bar width comes from the width of all bars; no bars cannot be divided into.
    if (li.anzTakte == 0) throw LeseFehler{};
    Feld f;
    f.art = FeldArt::Zahl;
    f.zahl = static_cast<double>(breite) / li.anzTakte;
    li.taktBreite = Ganzzahl(f);
  }
  if (a.v18) {
    li.instrument = l.G();
    li.reserveL14 = l.G();
  }
  if (a.v22) {
    const int anzahl = l.Anz(model::kLinienElemente);
    for (int i = 0; i < anzahl; ++i) {
      l.Überspringen();
      const int nr = l.G();
      if (nr < model::kErstesLinienElement || nr >= model::kErstesLinienElement + model::kLinienElemente)
        throw LeseFehler{};
      ElementLesen(l, li.PosElementNr(nr));
    }
  }
}

void TaktLesen(Leser& l, const Alt& a, Takt& t) {
  t = Takt{};
  l.Überspringen();
  t.ausgang = l.G();
  t.beginn = l.G();
  t.ende = l.G();
  t.taBool = l.B();
  t.nenner = l.G();
  t.zaehler = l.G();
  t.tempoBool = l.B();
  t.tempo = l.R();
  if (a.v14) t.taAnzeigen = l.B();
  if (a.v23) {
    t.breiteBool = l.B();
    t.breite = l.G();
  }
}

void NoteLesen(Leser& l, const Alt& a, Note& n) {
  n = Note{};
  l.Überspringen();
  n.Art = l.G();
  if (a.v11) n.auftakt = l.B();
  n.betont = l.G();
  if (a.v11) {
    n.crescArt = l.G();
    n.crescBeginn = l.B();
    n.crescEnde = l.B();
  }
  if (a.v12) {
    n.Dynamik = l.S();
    n.fermate = l.B();
  }
  n.vorschlaege = l.G();
  n.nenner = l.G();
  n.nenner_klein = l.G();
  if (a.v11) n.gebunden = l.B();
  n.pause = l.G();
  n.punkte = l.G();
  if (a.v12) n.punkte_klein = l.G();
  n.rollen = l.G();
  if (a.v12) n.schlepp_klein = l.G();
  n.seite = l.G();
  if (a.v18) {
    n.seite1 = l.G();
    n.seite_klein = l.G();
  }
  n.teilung = l.G();
  if (a.v12) {
    n.teilung_n = l.G();
    n.teilung_z = l.G();
  }
  n.verbunden = l.G();
  if (a.v14) n.vorigeLinie = l.B();
  if (a.v17) n.dynamik_klein = l.S();
  if (a.v22) {
    n.teilungBogen = l.B();
    const int anzahl = l.Anz(model::kNotenElemente);
    for (int i = 0; i < anzahl; ++i) {
      l.Überspringen();
      const int nr = l.G();
      if (nr < 0 || nr >= model::kNotenElemente) throw LeseFehler{};
      ElementLesen(l, n.posElemente[nr]);
    }
  }
}

// Version 1.1 kept the division in one code; -3 and -5 open and close a group in turn.
void TeilungUmrechnen(Note& n, bool& offen) {
  switch (n.teilung) {
    case 1:
      n.teilung_z = 1;
      n.teilung_n = 1;
      n.teilung = 0;
      break;
    case 3:
    case 5:
      n.teilung_z = n.teilung;
      n.teilung_n = n.teilung == 3 ? 2 : 6;
      n.teilung = 3;
      break;
    case -3:
    case -5:
      n.teilung_z = static_cast<int16_t>(-n.teilung);
      n.teilung_n = n.teilung == -3 ? 2 : 6;
      n.teilung = offen ? 2 : 1;
      offen = !offen;
      break;
    default:
      break;
  }
}

// The bars and notes of line i, after its line record.
void LinienInhaltLesen(Leser& l, const Alt& a, Komposition& k, int i, bool vorlage) {
  Linie& li = k.linien[i];
  for (int b = 0; b < li.anzTakte; ++b) TaktLesen(l, a, li.takte[b]);
  model::NotenZeile& zeile = k.noten[i];
  bool teilungOffen = false;
  for (int j = 0; j < li.anzNoten; ++j) {
    Note& n = zeile[j];
    NoteLesen(l, a, n);
    if (a.version == "1.0") {
      n.gebunden = n.crescBeginn = n.crescEnde = n.auftakt = false;
      n.crescArt = 0;
      n.teilungBogen = true;
    } else if (a.version == "1.1") {
      TeilungUmrechnen(n, teilungOffen);
      n.teilungBogen = true;
    } else if (a.version == "1.2" || a.version == "1.3" || a.version == "1.7" || a.version == "1.8") {
      n.teilungBogen = true;
    }
    if (a.version == "1.7") n.seite1 = n.seite_klein = 0;
  }
  if (a.version <= "1.4") {
    // Up to 1.4 grace notes were stored one note too early.
    for (int n = li.anzNoten - 2; n >= 1; --n) {
      zeile[n + 1].vorschlaege = zeile[n].vorschlaege;
      zeile[n + 1].gebunden = zeile[n].gebunden;
    }
  }
  if (vorlage) {
    // A template keeps lines and bars; no note of the file may linger in the slots.
    li.anzNoten = 0;
    zeile.fill(Note{});
  }
}

bool ReadFile16(dokument::Dokument& d, Leser& l, const std::string& version, bool vorlage) {
  base::LogAufruf("ReadFile16", version, vorlage);
  base::LogErgebnis("ReadFile16");
  Komposition& k = d.komposition;
  const Alt a(version);
  k.LinienAnzahlSetzen(0);
  try {
    while (!l.AmEnde()) {
      if (k.anzLinien >= kMaxLinien) throw LeseFehler{};
      const int i = k.anzLinien;
      k.LinienAnzahlSetzen(i + 1);
      LinieLesen(l, a, k.linien[i]);
      LinienInhaltLesen(l, a, k, i, vorlage);
    }
  } catch (const DateiEnde&) {
    texts::Meldung(213);
    return false;
  }
  return true;
}

bool ReadFile17(dokument::Dokument& d, Leser& l, const std::string& version, bool vorlage) {
  base::LogAufruf("ReadFile17", version, vorlage);
  base::LogErgebnis("ReadFile17");
  Komposition& k = d.komposition;
  const Alt a(version);
  try {
    for (int i = 0; i < k.anzLinien; ++i) {
      if (l.AmEnde()) throw DateiEnde{};
      LinieLesen(l, a, k.linien[i]);
      LinienInhaltLesen(l, a, k, i, vorlage);
    }
  } catch (const DateiEnde&) {
    texts::Meldung(213);
    return false;
  }
  return true;
}

// Text objects of 1.7 to 2.5: as many as announced or as the file holds.
void TextObjekteLesen(Leser& l, Komposition& k) {
  int gelesen = 0;
  try {
    for (int i = 1; i <= k.anzTextObjekte; ++i) {
      if (l.AmEnde()) break;
      TextObjekt t;
      l.Überspringen();
      t.fontBold = l.B();
      t.fontItalic = l.B();
      t.fontName = l.S();
      t.fontSize = l.G();
      t.hoehe = l.R();
      t.posX = l.R();
      t.text = l.S();
      t.posY = l.R();
      t.breite = l.R();
      SchriftPrüfen(t);
      k.textObjekte[i] = std::move(t);
      gelesen = i;
    }
  } catch (const DateiEnde&) {
    // Cut short: the objects read so far count.
  } catch (const LeseFehler&) {
    k.TextObjekteAnzahlSetzen(gelesen);
    throw;
  }
  k.TextObjekteAnzahlSetzen(gelesen);
}

LeseErgebnis ReadFileAlt(dokument::Dokument& d, Leser& l, const std::string& version, bool vorlage) {
  Komposition& k = d.komposition;
  const Alt a(version);
  try {
    if (version >= "1.6") {
      l.Überspringen();  // "C" record: tag and two texts
      l.Überspringen();
      l.Überspringen();
    }
    if (version >= "1.3") {
      l.Überspringen();
      k.PapierBreite = l.R();
      k.PapierHöhe = l.R();
      SeiteAnwenden(d);
    }
    if (a.v17) {
      l.Überspringen();
      const int16_t linien = l.Anz(kMaxLinien);
      const int16_t texte = l.Anz(kMaxTextObjekte);
      const int16_t ole = l.Anz(INT16_MAX);
      k.reserveA4 = l.G();
      k.reserveA5 = l.B();
      k.anzOleObjekte = vorlage ? 0 : ole;
      k.TextObjekteAnzahlSetzen(vorlage ? 0 : texte);
      k.LinienAnzahlSetzen(linien);
    }
  } catch (const DateiEnde&) {
    texts::Meldung(213);
    return LeseErgebnis::NichtGelesen;
  }
  const bool gelesen = a.v17 ? ReadFile17(d, l, version, vorlage) : ReadFile16(d, l, version, vorlage);
  if (!gelesen) return LeseErgebnis::NichtGelesen;
  WerteBegrenzen(k);
  LayoutUndCursor(d);
  if (a.v17 && !vorlage) TextObjekteLesen(l, k);
  return LeseErgebnis::Gelesen;
}

// A regular file opened for reading without waiting (a FIFO would block the open); -1 for
// anything else (errno ENOENT, EACCES, EISDIR, EINVAL for devices, FIFOs and sockets).
int RegulärÖffnen(const std::string& pfad, struct stat& info) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int e = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

enum class Inhalt { Gelesen, NichtOffen, ZuGross };

// The whole file, read only when it is a regular file of at most kMaxDateiGrösse bytes.
Inhalt DateiInhalt(const std::string& pfad, std::string& inhalt) {
  struct stat info {};
  const int fd = RegulärÖffnen(pfad, info);
  if (fd < 0) return Inhalt::NichtOffen;
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > kMaxDateiGrösse) {
    ::close(fd);
    return Inhalt::ZuGross;
  }
  inhalt.clear();
  inhalt.reserve(static_cast<std::size_t>(info.st_size));
  char puffer[1 << 16];
  Inhalt ergebnis = Inhalt::Gelesen;
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ergebnis = Inhalt::NichtOffen;
      break;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (inhalt.size() + static_cast<std::size_t>(n) > kMaxDateiGrösse) {
      ergebnis = Inhalt::ZuGross;
      break;
    }
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ergebnis;
}

}  // namespace

LeseErgebnis KompositionLesen(dokument::Dokument& d, std::string_view inhalt, bool vorlage) {
  base::LogAufruf("ReadFile", vorlage);
  Leser l(inhalt);
  Feld erstes;
  if (inhalt.empty() || !l.Lies(erstes) || erstes.roh.substr(0, kKennung.size()) != kKennung) {
    texts::Meldung(213);
    return LeseErgebnis::NichtGelesen;
  }
  const std::string version(erstes.roh.substr(erstes.roh.size() - 3));
  if (!VersionBekannt(version)) {
    texts::Meldung(214);
    return LeseErgebnis::NichtGelesen;
  }
  LeseErgebnis ergebnis = LeseErgebnis::Gelesen;
  try {
    if (version == "2.6")
      ReadFile26(d, l, version, vorlage);
    else
      ergebnis = ReadFileAlt(d, l, version, vorlage);
  } catch (const LeseFehler&) {
    ergebnis = LeseErgebnis::TeilweiseGelesen;
  } catch (const DateiEnde&) {
    // Only a 2.6 record cut short gets here; old versions report it as not read.
    ergebnis = LeseErgebnis::TeilweiseGelesen;
  }
  Aufräumen(d.komposition);
  // Whatever was read, nothing out of range goes on to layout, playback or drawing. A 2.6 file
  // read whole was limited before its layout already (a pass over every note slot is not free);
  // a damaged one and the old versions, whose text objects come after their layout, are limited here.
  if (ergebnis != LeseErgebnis::Gelesen || version != "2.6") WerteBegrenzen(d.komposition);
  // The file is damaged: say so, though what was read is kept and opened.
  if (ergebnis == LeseErgebnis::TeilweiseGelesen) texts::Meldung(213);
  return ergebnis;
}

LeseErgebnis KompositionLesenAusDatei(dokument::Dokument& d, const std::string& pfad, bool vorlage) {
  std::string inhalt;
  switch (DateiInhalt(pfad, inhalt)) {
    case Inhalt::NichtOffen:
      texts::Meldung(218, base::Knöpfe::OK, base::Symbol::Keins, {}, {pfad});
      return LeseErgebnis::NichtGelesen;
    case Inhalt::ZuGross:
      // Far beyond any composition: not one, and not worth the memory.
      texts::Meldung(213);
      return LeseErgebnis::NichtGelesen;
    case Inhalt::Gelesen:
      break;
  }
  return KompositionLesen(d, inhalt, vorlage);
}

bool DateiÖffnenbar(const std::string& pfad) {
  struct stat info {};
  const int fd = RegulärÖffnen(pfad, info);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ReadFile(dokument::Dokument& d, std::string_view inhalt, bool vorlage) {
  return KompositionLesen(d, inhalt, vorlage) != LeseErgebnis::NichtGelesen;
}

}  // namespace files
