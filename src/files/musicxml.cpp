/*
 * Turns a percussion composition into MusicXML text, and optionally packs it into an .mxl zip
 * archive, then writes it to a file. Schreiber::Text first runs Vorbereiten. That step picks the
 * divisions per quarter, makes one part per instrument in order of first use, builds a flat list
 * of bars across all lines, and decides which text objects become the title or line directions.
 * Kopf then writes the header and part list, and Teil writes every bar once per part, filling bars
 * of other instruments with whole-bar rests so all parts stay aligned. NotenSchreiben and Schlag
 * emit the notes, grace notes, beams and marks of one bar, and ExportToMusicXml picks plain XML or
 * the zip container by the file extension.
 */
#include "files/musicxml.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "base/log.h"
#include "base/sicher_schreiben.h"
#include "layout/notenlayout.h"
#include "model/komposition.h"
#include "options/optionen.h"

namespace files {

namespace {

using model::Linie;
using model::Note;
using model::Takt;

// Page measures in tenths of a staff space: a five-line staff (40 tenths) 7 mm high, the scaling
// readers commonly assume.
constexpr double kMm = 7.0;
constexpr double kTenths = 40.0;
// Converts millimetres to tenths: a 210 mm page gives 210 * 40 / 7 = 1200 tenths.
double Zehntel(double mm) { return mm * kTenths / kMm; }

// Escapes the four characters that are special in XML text or double-quoted attributes and drops
// all other control characters, carriage return included; bytes from 0x80 up pass through
// unchanged, so UTF-8 text survives.
std::string Esc(const std::string& s) {
  std::string aus;
  aus.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        aus += "&amp;";
        break;
      case '<':
        aus += "&lt;";
        break;
      case '>':
        aus += "&gt;";
        break;
      case '"':
        aus += "&quot;";
        break;
      default:
        // Control characters are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') aus += c;
        break;
    }
  }
  return aus;
}

// Formats with two decimals into a fixed buffer, so 57.142857 becomes "57.14".
std::string Zahl(double x) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", x);
  return t;
}

// A note value the score can show: a power of two from the whole note to the 64th.
int Nenner(int nenner) {
  // Rounds down to a power of two, capped at 64: 12 gives 8, 3 gives 2, 100 gives 64, and zero or
  // negative values give 1.
  if (nenner <= 1) return 1;
  int p = 1;
  while (p * 2 <= nenner && p < 64) p *= 2;
  return p;
}

// Every denominator goes through Nenner first, so an unusual value such as 12 is written as an
// eighth.
const char* Typ(int nenner) {
  switch (Nenner(nenner)) {
    case 1:
      return "whole";
    case 2:
      return "half";
    case 4:
      return "quarter";
    case 8:
      return "eighth";
    case 16:
      return "16th";
    case 32:
      return "32nd";
    default:
      return "64th";
  }
}

// Beams the value needs: eighth 1, 16th 2, 32nd 3, 64th 4; quarters and longer get 0, which also
// makes them unbeamable.
int Balken(int nenner) {
  const int n = Nenner(nenner);
  return n >= 64 ? 4 : n >= 32 ? 3 : n >= 16 ? 2 : n >= 8 ? 1 : 0;
}

// Dots are limited to two, the most that Dauer and the dot output are given.
int Punkte(const Note& n) { return std::clamp<int>(n.punkte, 0, 2); }

// A tuplet counts only when the flag and both ratio numbers are positive; otherwise the note is
// written and timed as plain.
bool Teilung(const Note& n) { return n.teilung > 0 && n.teilung_z > 0 && n.teilung_n > 0; }

// Where a stroke of an instrument lies on its staff.
struct Lage {
  char schritt;
  int oktave;
};

// The place by slot (ortprotonhöhe 0 "2 über dem Strich" .. 4 "2 unter dem Strich"). A one-line
// staff has E4 on its line, as readers take it; on five lines the places are the spaces around
// the middle line B4, as we draw them.
Lage LageFürOrt(int ort, bool fünfLinien) {
  // The tables are indexed by the slot clamped to 0..4, so any out-of-range place falls to the top
  // or bottom entry.
  static constexpr std::array<Lage, 5> kEinLinie = {{{'G', 4}, {'F', 4}, {'E', 4}, {'D', 4}, {'C', 4}}};
  static constexpr std::array<Lage, 5> kFünfLinien = {{{'E', 5}, {'C', 5}, {'B', 4}, {'A', 4}, {'F', 4}}};
  const size_t k = static_cast<size_t>(std::clamp(ort, 0, 4));
  return fünfLinien ? kFünfLinien[k] : kEinLinie[k];
}

struct Instrumentenbild {
  // Index of the instrument in the options, also used to match lines to this part.
  int nummer = 0;
  options::Instrument in;
  // Set for instruments with more than two pitches; selects the five-line table in LageFürOrt and
  // a five-line staff in Teil.
  bool fünfLinien = false;
  // Keys in use by side slot (-2..2 at +2), the first slot for a side without a key.
  int Taste(int seite) const {
    // Example: side -2 reads tonhöhe[0]; if that is 0, and always for side 0, the key of slot 1 is
    // used, and 38 only when slot 1 is empty too.
    const size_t k = static_cast<size_t>(std::clamp(seite, -2, 2) + 2);
    if (seite != 0 && in.tonhöhe[k] != 0) return in.tonhöhe[k];
    return in.tonhöhe[1] != 0 ? in.tonhöhe[1] : 38;
  }
  Lage LageFür(int seite) const {
    // Side 0 and out-of-range sides are placed like side -1, so the first head of a two-handed
    // stroke sits at the left-hand place.
    if (seite < -2 || seite > 2 || seite == 0) seite = -1;
    const size_t k = static_cast<size_t>(seite + 2);
    int ort = in.ortprotonhöhe[k];
    // On one line a side without its own key is put at place 1 (left) or place 3 (right), which is
    // F4 or D4, so the two hands still land apart.
    if (in.tonhöhe[k] == 0 && !fünfLinien) ort = seite < 0 ? 1 : 3;
    return LageFürOrt(ort, fünfLinien);
  }
  // Both sides of a two-pitch instrument sound the same key: readers that place strokes by key
  // put them on one place, so the hand is written as a fingering too.
  bool HandZeigen() const { return in.anzahltonhöhen == 2 && Taste(-1) == Taste(1); }
  std::string Hand(int seite) const {
    // Reads the pitch text of slot 3 for side 1 and of slot 1 otherwise; without text it falls
    // back to "L" or "R".
    const std::string& text = in.textprotonhöhe[static_cast<size_t>(seite == 1 ? 3 : 1)];
    if (text.empty()) return seite == 1 ? "L" : "R";
    // A first byte with the high bit set keeps two bytes so a two-byte UTF-8 letter is not cut;
    // only a single-byte character is upper-cased.
    std::string erstes = text.substr(0, (static_cast<unsigned char>(text[0]) & 0x80) ? 2 : 1);
    if (erstes.size() == 1) erstes[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(erstes[0])));
    return erstes;
  }
  int Kopfart(int seite) const {
    // Sides outside -2..2 have no head kind; 0 means the default head.
    if (seite < -2 || seite > 2) return 0;
    return in.artprotonhöhe[static_cast<size_t>(seite + 2)];
  }
};

// One bar of the score: a bar of a line, or the upbeat before a line's first bar.
struct Mass {
  int linie = 0;
  int takt = -1;  // -1: the upbeat
  // Indices of the line's notes that fall in this bar, in note order.
  std::vector<int> noten;
  model::Taktart ta;
  int tempo = 120;
  int64_t dauer = 0;  // in divisions
  // Set on the first written bar of every line but the first, to start a new system there.
  bool neuesSystem = false;
};

class Schreiber {
 public:
  // Holds references to the document and its composition, so both must outlive the writer; Text
  // appends to teile_ and masse_, so a second call on one object would repeat parts and bars.
  Schreiber(dokument::Dokument& d, std::string titel) : d_(d), k_(d.komposition), titel_(std::move(titel)) {}
  std::string Text();

 private:
  // Unchecked access by line and note index; callers keep j below AnzNoten(i).
  const Note& N(int i, int j) const { return k_.noten[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  // Counts are clamped so a damaged count cannot index past the fixed arrays; a line always has at
  // least one bar.
  int AnzNoten(int i) const { return std::clamp<int>(k_.linien[static_cast<size_t>(i)].anzNoten, 0, model::kMaxNoten); }
  int AnzTakte(int i) const { return std::clamp<int>(k_.linien[static_cast<size_t>(i)].anzTakte, 1, model::kMaxTakte); }
  // Instrument numbers outside the options table fall back to instrument 0.
  int InstrumentNr(int i) const {
    const int nr = k_.linien[static_cast<size_t>(i)].instrument;
    return nr >= 0 && nr < options::kAnzahlInstrumente ? nr : 0;
  }
  int64_t Dauer(int nenner, int punkte, const Note* teilung) const;
  int64_t Dauer(const Note& n) const { return Dauer(n.nenner, Punkte(n), Teilung(n) ? &n : nullptr); }
  void Vorbereiten();
  void Kopf(std::ostringstream& o);
  void Teil(std::ostringstream& o, size_t teil);
  void NotenSchreiben(std::ostringstream& o, const Mass& m, const Instrumentenbild& bild);
  void Schlag(std::ostringstream& o, const Instrumentenbild& bild, int seite, int nenner, int punkte, int kopfArt,
              const std::string& vorne, const std::string& innen, const std::string& notationen, int64_t dauer,
              const Note* teilung);

  dokument::Dokument& d_;
  const model::Komposition& k_;
  std::string titel_;
  // 0 means no title text, since text objects are counted from 1.
  int titelText_ = 0;  // the text object that serves as the title
  // Divisions per quarter note; Vorbereiten sets it before any duration is computed.
  int64_t divisions_ = 32;
  std::vector<Instrumentenbild> teile_;
  std::vector<Mass> masse_;
  std::map<int, std::vector<int>> texteBeiLinie_;  // text objects by the line they stand at
  // Whether a crescendo or diminuendo wedge was opened and not yet stopped; it carries across bars
  // within a part and is reset at each part.
  bool keilOffen_ = false;
};

// Example with 32 divisions: a dotted eighth is 3/16 of a whole, 4*32*3/16 = 24; an eighth triplet
// (3 in the time of 2) is 2/24, 4*32*2/24 ≈ 10.67, rounded to 11. At the 96 divisions Vorbereiten
// picks for it, the same note is exactly 32.
int64_t Schreiber::Dauer(int nenner, int punkte, const Note* t) const {
  // A value of 1/nenner with dots is (2^(p+1) - 1) / (2^p nenner) of a whole note.
  int64_t zähler = (int64_t{2} << punkte) - 1;
  int64_t nen = (int64_t{1} << punkte) * Nenner(nenner);
  if (t) {
    zähler *= t->teilung_n;
    nen *= t->teilung_z;
  }
  return std::llround(static_cast<double>(4 * divisions_ * zähler) / static_cast<double>(nen));
}

void Schreiber::Vorbereiten() {
  // All lines are laid out again before any note, bar or position is read.
  if (k_.anzLinien > 0) layout::AlleLinienNeuBerechnen(d_, 0, k_.anzLinien - 1);
  // Divisions of a quarter that hold a double-dotted 32nd and every division used.
  int64_t teiler = 32;
  for (int i = 0; i < k_.anzLinien; ++i) {
    for (int j = 0; j < AnzNoten(i); ++j) {
      const Note& n = N(i, j);
      // Each tuplet count up to 64 is merged in by least common multiple; a merge that would pass
      // 2^20 is skipped, leaving those tuplets rounded.
      if (Teilung(n) && n.teilung_z <= 64) {
        const int64_t neu = std::lcm(teiler, int64_t{n.teilung_z});
        if (neu <= 1 << 20) teiler = neu;
      }
    }
  }
  divisions_ = teiler;

  // Parts, in the order of first use.
  for (int i = 0; i < k_.anzLinien; ++i) {
    const int nr = InstrumentNr(i);
    if (std::none_of(teile_.begin(), teile_.end(), [&](const Instrumentenbild& b) { return b.nummer == nr; })) {
      Instrumentenbild b;
      b.nummer = nr;
      b.in = d_.optionen.instrumente[static_cast<size_t>(nr)];
      b.fünfLinien = b.in.anzahltonhöhen > 2;
      teile_.push_back(std::move(b));
    }
  }

  // Bars.
  for (int i = 0; i < k_.anzLinien; ++i) {
    const Linie& l = k_.linien[static_cast<size_t>(i)];
    const int anzTakte = AnzTakte(i);
    // Slot 0 holds the upbeat and slot b+1 holds bar b.
    std::vector<Mass> zeile(static_cast<size_t>(anzTakte) + 1);
    for (int b = -1; b < anzTakte; ++b) {
      Mass& m = zeile[static_cast<size_t>(b + 1)];
      m.linie = i;
      m.takt = b;
      // For the upbeat this reads bar 0, but only the line's own time and tempo are used.
      const Takt& t = l.takte[static_cast<size_t>(std::max(b, 0))];
      m.ta = (b >= 0 && t.taBool) ? model::Taktart{t.zaehler, t.nenner} : model::Taktart{l.zaehler, l.nenner};
      // Invalid time signatures become 4/4; tempos that are not finite or lie outside 1..1000
      // become 60.
      if (m.ta.zaehler <= 0 || m.ta.nenner <= 0) m.ta = {4, 4};
      const float tempo = (b >= 0 && t.tempoBool) ? t.tempo : l.tempo;
      m.tempo = std::isfinite(tempo) && tempo >= 1 && tempo <= 1000 ? static_cast<int>(std::lround(tempo)) : 60;
    }
    for (int j = 0; j < AnzNoten(i); ++j) {
      const Note& n = N(i, j);
      // Upbeat notes and notes with a negative bar index go to slot 0; indices past the last bar
      // go to the last bar.
      const int b = (n.auftakt || n.taktIndex < 0) ? -1 : std::min<int>(n.taktIndex, anzTakte - 1);
      zeile[static_cast<size_t>(b + 1)].noten.push_back(j);
    }
    bool erstes = true;
    for (Mass& m : zeile) {
      // An upbeat without notes is left out entirely and gets no measure.
      if (m.takt < 0 && m.noten.empty()) continue;
      int64_t inhalt = 0;
      for (int j : m.noten) inhalt += Dauer(N(i, j));
      // A bar lasts at least its time signature, e.g. 3/4 at 32 divisions is 4*32*3/4 = 96; an
      // overfull bar keeps its longer content, and an upbeat only its content.
      const int64_t voll = 4 * divisions_ * m.ta.zaehler / Nenner(m.ta.nenner);
      m.dauer = m.takt < 0 ? inhalt : std::max(inhalt, voll);
      m.neuesSystem = erstes && i > 0;
      erstes = false;
      masse_.push_back(std::move(m));
    }
  }

  // Text objects: the tallest one above the first line is the title; each other one stands at
  // the first line below its top (the last line for those below every line).
  const int anzTexte = std::clamp<int>(k_.anzTextObjekte, 0, static_cast<int>(k_.textObjekte.size()) - 1);
  if (k_.anzLinien > 0) {
    int grösste = 0;
    for (int t = 1; t <= anzTexte; ++t) {
      const model::TextObjekt& to = k_.textObjekte[static_cast<size_t>(t)];
      // Above means more than 4 units higher than the first line's posY; on equal font sizes the
      // earlier text object stays the title.
      if (to.posY < k_.linien[0].posY - 4 &&
          (grösste == 0 || to.fontSize > k_.textObjekte[static_cast<size_t>(grösste)].fontSize))
        grösste = t;
    }
    titelText_ = grösste;
  }
  for (int t = 1; t <= anzTexte; ++t) {
    // With no lines, no text object is placed anywhere.
    if (t == titelText_ || k_.anzLinien == 0) continue;
    const model::TextObjekt& to = k_.textObjekte[static_cast<size_t>(t)];
    int linie = k_.anzLinien - 1;
    // Picks the first line whose posY is at or below the text's top.
    for (int i = 0; i < k_.anzLinien; ++i) {
      if (to.posY <= k_.linien[static_cast<size_t>(i)].posY) {
        linie = i;
        break;
      }
    }
    texteBeiLinie_[linie].push_back(t);
  }
}

void Schreiber::Kopf(std::ostringstream& o) {
  // Falls back to the title passed in when no text object qualified.
  const std::string titel = titelText_ > 0 ? k_.textObjekte[static_cast<size_t>(titelText_)].text : titel_;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
       "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
       "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
       "<score-partwise version=\"4.0\">\n";
  o << "  <work>\n    <work-title>" << Esc(titel) << "</work-title>\n  </work>\n";
  o << "  <identification>\n    <encoding>\n      <software>Korvalin</software>\n"
       "      <supports element=\"accidental\" type=\"no\"/>\n"
       "      <supports element=\"beam\" type=\"yes\"/>\n"
       "      <supports element=\"stem\" type=\"yes\"/>\n"
       "      <supports element=\"print\" attribute=\"new-system\" type=\"yes\" value=\"yes\"/>\n"
       "    </encoding>\n  </identification>\n";
  // Non-finite or implausibly small paper sizes fall back to 210 by 297.
  const double höhe = std::isfinite(k_.PapierHöhe) && k_.PapierHöhe > 10 ? k_.PapierHöhe : 210;
  const double breite = std::isfinite(k_.PapierBreite) && k_.PapierBreite > 10 ? k_.PapierBreite : 297;
  // 10 mm margins on all four sides, 57.14 tenths.
  const std::string rand = Zahl(Zehntel(10));
  o << "  <defaults>\n    <scaling>\n      <millimeters>" << Zahl(kMm) << "</millimeters>\n      <tenths>"
    << Zahl(kTenths) << "</tenths>\n    </scaling>\n    <page-layout>\n      <page-height>" << Zahl(Zehntel(höhe))
    << "</page-height>\n      <page-width>" << Zahl(Zehntel(breite)) << "</page-width>\n"
    << "      <page-margins type=\"both\">\n        <left-margin>" << rand << "</left-margin>\n        <right-margin>"
    << rand << "</right-margin>\n        <top-margin>" << rand << "</top-margin>\n        <bottom-margin>" << rand
    << "</bottom-margin>\n      </page-margins>\n    </page-layout>\n  </defaults>\n";
  // The title is centred 15 mm below the top of the page.
  o << "  <credit page=\"1\">\n    <credit-type>title</credit-type>\n    <credit-words default-x=\""
    << Zahl(Zehntel(breite / 2)) << "\" default-y=\"" << Zahl(Zehntel(höhe - 15))
    << "\" justify=\"center\" valign=\"top\" font-size=\"20\">" << Esc(titel) << "</credit-words>\n  </credit>\n";

  o << "  <part-list>\n";
  for (size_t t = 0; t < teile_.size(); ++t) {
    const Instrumentenbild& b = teile_[t];
    // Part ids are P1, P2, ... in teile_ order; Schlag and Teil rebuild the same ids from the
    // part's index.
    const std::string id = "P" + std::to_string(t + 1);
    o << "    <score-part id=\"" << id << "\">\n      <part-name>" << Esc(b.in.name) << "</part-name>\n";
    std::vector<int> tasten;
    // One score instrument per distinct key among the four sides, so sides sharing a key share the
    // id "P<n>-I<key>" that Schlag writes.
    for (int s : {-2, -1, 1, 2}) {
      const int taste = b.Taste(s);
      if (std::find(tasten.begin(), tasten.end(), taste) == tasten.end()) tasten.push_back(taste);
    }
    for (int taste : tasten) {
      o << "      <score-instrument id=\"" << id << "-I" << taste << "\">\n        <instrument-name>" << Esc(b.in.name)
        << " " << taste << "</instrument-name>\n      </score-instrument>\n";
    }
    for (int taste : tasten) {
      // MusicXML counts channels, programs and unpitched keys from 1, hence the +1 after clamping
      // to the 0-based MIDI ranges.
      o << "      <midi-instrument id=\"" << id << "-I" << taste << "\">\n        <midi-channel>"
        << std::clamp<int>(b.in.channel, 0, 15) + 1 << "</midi-channel>\n        <midi-program>"
        << std::clamp<int>(b.in.nr, 0, 127) + 1 << "</midi-program>\n        <midi-unpitched>"
        << std::clamp(taste, 0, 127) + 1 << "</midi-unpitched>\n      </midi-instrument>\n";
    }
    o << "    </score-part>\n";
  }
  o << "  </part-list>\n";
}

void Schreiber::Schlag(std::ostringstream& o, const Instrumentenbild& bild, int seite, int nenner, int punkte,
                       int kopfArt, const std::string& vorne, const std::string& innen, const std::string& notationen,
                       int64_t dauer, const Note* teilung) {
  // bild must be an element of teile_, since the instrument id is derived from its position in
  // that vector.
  const Lage lage = bild.LageFür(seite);
  // vorne carries the grace or chord element, which must come before unpitched in a MusicXML note.
  o << "      <note>\n" << vorne;
  o << "        <unpitched>\n          <display-step>" << lage.schritt << "</display-step>\n          <display-octave>"
    << lage.oktave << "</display-octave>\n        </unpitched>\n";
  // Grace notes are passed 0 and get no duration, as they take no time in the bar.
  if (dauer > 0) o << "        <duration>" << dauer << "</duration>\n";
  o << "        <instrument id=\"P" << (&bild - teile_.data()) + 1 << "-I" << bild.Taste(seite) << "\"/>\n";
  o << "        <voice>1</voice>\n        <type>" << Typ(nenner) << "</type>\n";
  for (int p = 0; p < punkte; ++p) o << "        <dot/>\n";
  if (teilung) {
    o << "        <time-modification>\n          <actual-notes>" << teilung->teilung_z
      << "</actual-notes>\n          <normal-notes>" << teilung->teilung_n
      << "</normal-notes>\n        </time-modification>\n";
  }
  o << "        <stem>up</stem>\n";
  // The note's own head kind before the instrument's head for the side.
  static constexpr std::array<const char*, 10> kKöpfe = {"",
                                                         "<notehead>x</notehead>",
                                                         "<notehead filled=\"no\">square</notehead>",
                                                         "<notehead filled=\"yes\">square</notehead>",
                                                         "<notehead>circle-x</notehead>",
                                                         "<notehead filled=\"yes\">triangle</notehead>",
                                                         "<notehead filled=\"yes\">inverted triangle</notehead>",
                                                         "<notehead filled=\"no\">slashed</notehead>",
                                                         "<notehead filled=\"no\">diamond</notehead>",
                                                         "<notehead filled=\"yes\">diamond</notehead>"};
  static constexpr std::array<const char*, 4> kInstrumentKöpfe = {
      "", "<notehead>x</notehead>", "<notehead filled=\"no\">normal</notehead>", "<notehead>slash</notehead>"};
  const int art = bild.Kopfart(seite);
  // The note's own head kind 1..9 wins, else the instrument's kind 1..3 for the side; any other
  // value writes no notehead, leaving the normal head.
  if (kopfArt >= 1 && kopfArt <= 9)
    o << "        " << kKöpfe[static_cast<size_t>(kopfArt)] << "\n";
  else if (art >= 1 && art <= 3)
    o << "        " << kInstrumentKöpfe[static_cast<size_t>(art)] << "\n";
  // innen holds beam elements, which follow the notehead.
  o << innen;
  if (!notationen.empty()) o << "        <notations>\n" << notationen << "        </notations>\n";
  o << "      </note>\n";
}

// The beam elements of note j in its group (level 1 by `verbunden`, deeper levels by value).
std::string Balkenangaben(const std::vector<const Note*>& gruppe, size_t k) {
  // Example for a group of eighth, 16th, 16th: the first gets level 1 begin; the second level 1
  // continue and level 2 begin; the third level 1 end and level 2 end. A level no neighbour shares
  // gets a forward hook, or a backward hook at the group's end.
  const Note& n = *gruppe[k];
  const int stufen = Balken(n.nenner);
  std::string aus;
  auto stufe = [&](size_t x) { return x < gruppe.size() ? Balken(gruppe[x]->nenner) : 0; };
  for (int s = 1; s <= stufen; ++s) {
    const bool vor = k > 0 && stufe(k - 1) >= s;
    const bool nach = k + 1 < gruppe.size() && stufe(k + 1) >= s;
    const char* art = vor && nach ? "continue"
                      : vor       ? "end"
                      : nach      ? "begin"
                                  : (k + 1 < gruppe.size() ? "forward hook" : "backward hook");
    aus += "        <beam number=\"" + std::to_string(s) + "\">" + art + "</beam>\n";
  }
  return aus;
}

void Schreiber::NotenSchreiben(std::ostringstream& o, const Mass& m, const Instrumentenbild& bild) {
  const int i = m.linie;
  const bool zweiSeiten = bild.in.anzahltonhöhen == 2;
  // Beam groups: runs of beamable strokes joined by `verbunden`.
  std::vector<std::vector<const Note*>> gruppen;
  std::map<int, std::pair<size_t, size_t>> inGruppe;  // note -> (group, place)
  {
    std::vector<const Note*> gruppe;
    std::vector<int> indizes;
    // Only runs of two or more notes become groups; a lone beamable note keeps its flag.
    auto schliessen = [&] {
      if (gruppe.size() >= 2) {
        for (size_t k = 0; k < indizes.size(); ++k) inGruppe[indizes[k]] = {gruppen.size(), k};
        gruppen.push_back(gruppe);
      }
      gruppe.clear();
      indizes.clear();
    };
    for (int j : m.noten) {
      const Note& n = N(i, j);
      // Rests and quarters or longer break a run, and a note with verbunden 0 ends its run after
      // itself.
      const bool balkenbar = n.pause == 0 && Balken(n.nenner) > 0;
      if (!balkenbar) {
        schliessen();
        continue;
      }
      gruppe.push_back(&n);
      indizes.push_back(j);
      if (n.verbunden == 0) schliessen();
    }
    schliessen();
  }

  // On a two-pitch instrument side 1 becomes -1 and every other side 1; on other instruments the
  // side is kept.
  auto gegenseite = [&](int seite) { return zweiSeiten ? (seite == 1 ? -1 : 1) : seite; };
  for (int j : m.noten) {
    const Note& n = N(i, j);
    const bool pause = n.pause != 0;
    // Marks before the note.
    if (!n.Dynamik.empty() && !pause) {
      static const std::array<const char*, 6> kDynamik = {"pp", "p", "mp", "mf", "f", "ff"};
      // Only these names are written, since the name becomes an element tag.
      if (std::find(kDynamik.begin(), kDynamik.end(), n.Dynamik) != kDynamik.end()) {
        o << "      <direction placement=\"above\">\n        <direction-type>\n          <dynamics><" << n.Dynamik
          << "/></dynamics>\n        </direction-type>\n      </direction>\n";
      }
    }
    // A new wedge starts only when none is open; a second beginning before an end is ignored.
    if (n.crescBeginn && n.crescArt != 0 && !keilOffen_) {
      o << "      <direction placement=\"above\">\n        <direction-type>\n          <wedge type=\""
        << (n.crescArt == 1 ? "crescendo" : "diminuendo") << "\"/>\n        </direction-type>\n      </direction>\n";
      keilOffen_ = true;
    }
    // A roll without a small note shows the stroke count rollen+1 as words, plus a three-stroke
    // tremolo in the notations.
    if (n.rollen > 0 && n.nenner_klein == 0 && !pause) {
      o << "      <direction placement=\"above\">\n        <direction-type>\n          <words>" << n.rollen + 1
        << "</words>\n        </direction-type>\n      </direction>\n";
    }

    // Grace notes, in the order they are played.
    struct Vorschlag {
      int seite;
      int nenner;
      int punkte;
      bool strich;
      int gruppe;  // grace notes of one ornament are beamed together
    };
    std::vector<Vorschlag> vorschläge;
    bool gebunden = false;
    if (!pause) {
      // Ornament codes 1..6 pick two grace strokes from kSeiten; codes 5 and 6 first add a slashed
      // stroke on the side opposite the first.
      if (n.vorschlaege >= 1 && n.vorschlaege <= 6) {
        static constexpr std::array<std::array<int, 2>, 6> kSeiten = {
            {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}}};
        const auto& s = kSeiten[static_cast<size_t>(n.vorschlaege - 1)];
        if (n.vorschlaege >= 5) vorschläge.push_back({gegenseite(s[0]), 32, 0, true, 1});
        vorschläge.push_back({s[0], 32, 0, false, 1});
        vorschläge.push_back({s[1], 32, 0, false, 1});
        gebunden = n.gebunden;
      }
      if (n.nenner_klein > 0) {
        // The small note uses its own side if set, else the main note's; a drag puts a slashed
        // stroke on the opposite side first, and up to 32 roll strokes follow, alternating and
        // starting opposite the main note.
        const int seite = n.seite_klein != 0 ? n.seite_klein : n.seite;
        if (n.schlepp_klein != 0) vorschläge.push_back({gegenseite(seite), 32, 0, true, 2});
        vorschläge.push_back({seite, n.nenner_klein, std::clamp<int>(n.punkte_klein, 0, 2), false, 2});
        for (int r = 0; r < std::min<int>(n.rollen, 32); ++r)
          vorschläge.push_back({r % 2 == 0 ? gegenseite(n.seite) : n.seite, 32, 0, false, 3});
        gebunden = gebunden || n.gebunden;
      }
      // Art 1 adds one slashed stroke on the opposite side; Art 2 puts an unslashed stroke on the
      // note's own side before it.
      if (n.Art == 2) vorschläge.push_back({n.seite, 32, 0, false, 4});
      if (n.Art == 1 || n.Art == 2) vorschläge.push_back({gegenseite(n.seite), 32, 0, true, 4});
    }
    for (size_t v = 0; v < vorschläge.size(); ++v) {
      const Vorschlag& vs = vorschläge[v];
      std::string innen;
      // Grace beams join only neighbours of the same ornament group, so different ornaments before
      // one note get separate beams; a level no neighbour shares hooks forward only when a beamed
      // neighbour follows.
      if (vorschläge.size() >= 2 && Balken(vs.nenner) > 0) {
        // The grace notes of a note are beamed together where their values allow.
        const bool vor = v > 0 && Balken(vorschläge[v - 1].nenner) > 0 && vorschläge[v - 1].gruppe == vs.gruppe;
        const bool nach =
            v + 1 < vorschläge.size() && Balken(vorschläge[v + 1].nenner) > 0 && vorschläge[v + 1].gruppe == vs.gruppe;
        if (vor || nach) {
          for (int s = 1; s <= Balken(vs.nenner); ++s) {
            const bool sv = vor && Balken(vorschläge[v - 1].nenner) >= s;
            const bool sn = nach && Balken(vorschläge[v + 1].nenner) >= s;
            const char* art = sv && sn ? "continue"
                              : sv     ? "end"
                              : sn     ? "begin"
                              : nach   ? "forward hook"
                                       : "backward hook";
            innen += "        <beam number=\"" + std::to_string(s) + "\">" + art + "</beam>\n";
          }
        }
      }
      std::string notationen;
      // The slur starts on the first grace note and is stopped on the main note below.
      if (v == 0 && gebunden) notationen = "          <slur number=\"1\" type=\"start\" placement=\"above\"/>\n";
      Schlag(o, bild, vs.seite, vs.nenner, vs.punkte, 0,
             vs.strich ? "        <grace slash=\"yes\"/>\n" : "        <grace/>\n", innen, notationen, 0, nullptr);
    }

    // The note itself.
    std::string innen;
    if (auto g = inGruppe.find(j); g != inGruppe.end())
      innen = Balkenangaben(gruppen[g->second.first], g->second.second);
    std::string notationen;
    // teilung 1 opens the tuplet and 2 closes it; notes in between carry only the
    // time-modification.
    if (Teilung(n) && n.teilung == 1)
      notationen += std::string("          <tuplet type=\"start\" number=\"1\" bracket=\"") +
                    (n.teilungBogen ? "yes" : "no") + "\" placement=\"below\"/>\n";
    if (Teilung(n) && n.teilung == 2) notationen += "          <tuplet type=\"stop\" number=\"1\"/>\n";
    if (gebunden && !vorschläge.empty()) notationen += "          <slur number=\"1\" type=\"stop\"/>\n";
    if (n.fermate) notationen += "          <fermata type=\"upright\"/>\n";
    if (n.betont != 0 && !pause)
      notationen +=
          "          <articulations>\n            <accent placement=\"above\"/>\n          </articulations>\n";
    if (n.rollen > 0 && n.nenner_klein == 0 && !pause)
      notationen += "          <ornaments>\n            <tremolo type=\"single\">3</tremolo>\n          </ornaments>\n";
    if (bild.HandZeigen() && !pause)
      notationen += "          <technical>\n            <fingering placement=\"below\">" + Esc(bild.Hand(n.seite)) +
                    "</fingering>\n          </technical>\n";
    const int64_t dauer = Dauer(n);
    // Rests are written here, not through Schlag, as they have no place, instrument, stem or head.
    if (pause) {
      o << "      <note>\n        <rest/>\n        <duration>" << dauer << "</duration>\n        <voice>1</voice>\n"
        << "        <type>" << Typ(n.nenner) << "</type>\n";
      for (int p = 0; p < Punkte(n); ++p) o << "        <dot/>\n";
      if (Teilung(n)) {
        o << "        <time-modification>\n          <actual-notes>" << n.teilung_z
          << "</actual-notes>\n          <normal-notes>" << n.teilung_n
          << "</normal-notes>\n        </time-modification>\n";
      }
      if (!notationen.empty()) o << "        <notations>\n" << notationen << "        </notations>\n";
      o << "      </note>\n";
    } else {
      // A stroke of both hands (side 0) and the second head of a four-pitch stroke are chords.
      const bool beide = n.seite == 0 && bild.in.anzahltonhöhen == 2;
      const int zweite = beide ? 1 : bild.fünfLinien && n.seite1 != 0 && n.seite1 != n.seite ? n.seite1 : 0;
      Schlag(o, bild, beide ? -1 : n.seite, n.nenner, Punkte(n), n.kopf_art, "", innen, notationen, dauer,
             Teilung(n) ? &n : nullptr);
      if (zweite != 0) {
        Schlag(o, bild, zweite, n.nenner, Punkte(n), n.kopf_art, "        <chord/>\n", "", "", dauer,
               Teilung(n) ? &n : nullptr);
      }
    }
    // The wedge closes after the note that ends it, which may sit in a later bar than its start.
    if (n.crescEnde && keilOffen_) {
      o << "      <direction placement=\"above\">\n        <direction-type>\n          <wedge type=\"stop\"/>\n"
           "        </direction-type>\n      </direction>\n";
      keilOffen_ = false;
    }
  }
}

void Schreiber::Teil(std::ostringstream& o, size_t teil) {
  const Instrumentenbild& bild = teile_[teil];
  o << "  <part id=\"P" << teil + 1 << "\">\n";
  // Wedge state from the previous part must not leak into this one.
  keilOffen_ = false;
  // ta {0,0} and tempo -1 never match a bar's checked values, so the first bar always writes its
  // time and tempo.
  model::Taktart ta{0, 0};
  int tempo = -1;
  int nummer = 1;
  for (size_t mi = 0; mi < masse_.size(); ++mi) {
    const Mass& m = masse_[mi];
    const Linie& l = k_.linien[static_cast<size_t>(m.linie)];
    const bool implizit = m.takt < 0;
    // The first upbeat is numbered 0; later upbeats get "X" plus the next bar's number, e.g. X3
    // before bar 3, and only real bars advance the count.
    const std::string nr = implizit && mi == 0 ? "0" : implizit ? "X" + std::to_string(nummer) : std::to_string(nummer);
    o << "    <measure number=\"" << nr << "\"" << (implizit ? " implicit=\"yes\"" : "") << ">\n";
    if (!implizit) ++nummer;
    if (m.neuesSystem) o << "      <print new-system=\"yes\"/>\n";
    const Takt* takt = m.takt >= 0 ? &l.takte[static_cast<size_t>(m.takt)] : nullptr;
    // Values a damaged file may hold beyond these count as a plain bar line and no ending.
    auto ausgangVon = [](const Takt& t) { return t.ausgang == 1 || t.ausgang == 2 ? t.ausgang : 0; };
    const int ausgang = takt ? ausgangVon(*takt) : 0;
    const int ende = takt && (takt->ende == 1 || takt->ende == 2) ? takt->ende : 0;
    // A forward repeat gets a heavy-light line and may start an ending in the same barline.
    if (takt && takt->beginn == 1) {
      o << "      <barline location=\"left\">\n        <bar-style>heavy-light</bar-style>\n";
      if (ausgang != 0) {
        o << "        <ending number=\"" << ausgang << "\" type=\"start\">" << ausgang << ".</ending>\n";
      }
      o << "        <repeat direction=\"forward\"/>\n      </barline>\n";
    } else if (takt && ausgang != 0 &&
               (m.takt == 0 || ausgangVon(l.takte[static_cast<size_t>(m.takt - 1)]) != ausgang)) {
      // Without a repeat, an ending starts where the bar's ending number differs from the previous
      // bar's, or at bar 0.
      o << "      <barline location=\"left\">\n        <bar-style>regular</bar-style>\n        <ending number=\""
        << ausgang << "\" type=\"start\">" << ausgang << ".</ending>\n      </barline>\n";
    }
    const bool neueTaktart = !(m.ta == ta);
    if (mi == 0 || neueTaktart) {
      o << "      <attributes>\n";
      // Divisions, clef and staff lines are given once, in the first measure of the part.
      if (mi == 0) o << "        <divisions>" << divisions_ << "</divisions>\n";
      if (neueTaktart) {
        o << "        <time>\n          <beats>" << m.ta.zaehler << "</beats>\n          <beat-type>"
          << Nenner(m.ta.nenner) << "</beat-type>\n        </time>\n";
      }
      if (mi == 0) {
        o << "        <clef>\n          <sign>percussion</sign>\n        </clef>\n"
          << "        <staff-details>\n          <staff-lines>" << (bild.fünfLinien ? 5 : 1)
          << "</staff-lines>\n        </staff-details>\n";
      }
      o << "      </attributes>\n";
      ta = m.ta;
    }
    // The metronome is written only in the first part, whenever the tempo changes.
    if (m.tempo != tempo && teil == 0) {
      o << "      <direction placement=\"above\">\n        <direction-type>\n          <metronome>\n"
           "            <beat-unit>quarter</beat-unit>\n            <per-minute>"
        << m.tempo << "</per-minute>\n          </metronome>\n        </direction-type>\n        <sound tempo=\""
        << m.tempo << "\"/>\n      </direction>\n";
      tempo = m.tempo;
    }
    const bool ersterDerLinie = mi == 0 || masse_[mi - 1].linie != m.linie;
    if (ersterDerLinie) {
      // The label stands in the part that plays the line, the text objects in the first part.
      if (!l.nummer.empty() && InstrumentNr(m.linie) == bild.nummer) {
        o << "      <direction placement=\"above\">\n        <direction-type>\n          <words font-weight=\"bold\" "
             "font-size=\"14\">"
          << Esc(l.nummer) << "</words>\n        </direction-type>\n      </direction>\n";
      }
      if (teil == 0) {
        if (auto t = texteBeiLinie_.find(m.linie); t != texteBeiLinie_.end()) {
          for (int nr : t->second) {
            const model::TextObjekt& to = k_.textObjekte[static_cast<size_t>(nr)];
            o << "      <direction placement=\"above\">\n        <direction-type>\n          <words font-size=\""
              << std::clamp<int>(to.fontSize, 1, 200) << "\"" << (to.fontBold ? " font-weight=\"bold\"" : "")
              << (to.fontItalic ? " font-style=\"italic\"" : "") << ">" << Esc(to.text)
              << "</words>\n        </direction-type>\n      </direction>\n";
          }
        }
      }
    }

    // Bars of other lines, or without notes, become one whole-bar rest of the bar's length, so all
    // parts keep the same timing.
    if (InstrumentNr(m.linie) == bild.nummer && !m.noten.empty()) {
      NotenSchreiben(o, m, bild);
    } else if (m.dauer > 0) {
      o << "      <note>\n        <rest measure=\"yes\"/>\n        <duration>" << m.dauer
        << "</duration>\n        <voice>1</voice>\n      </note>\n";
    }

    if (takt && (ende != 0 || ausgang != 0)) {
      // An ending stops at the line's last bar or where the next bar's ending number differs.
      const bool endeAusgang = ausgang != 0 && (m.takt + 1 >= AnzTakte(m.linie) ||
                                                ausgangVon(l.takte[static_cast<size_t>(m.takt + 1)]) != ausgang);
      o << "      <barline location=\"right\">\n";
      if (ende == 1) o << "        <bar-style>light-heavy</bar-style>\n";
      if (ende == 2) o << "        <bar-style>light-light</bar-style>\n";
      if (ende == 0) o << "        <bar-style>regular</bar-style>\n";
      if (endeAusgang) {
        // Ending 1, or an ending closed by a repeat, is written as "stop"; any other as
        // "discontinue".
        o << "        <ending number=\"" << ausgang << "\" type=\""
          << (ausgang == 1 || ende == 1 ? "stop" : "discontinue") << "\"/>\n";
      }
      if (ende == 1) o << "        <repeat direction=\"backward\"/>\n";
      o << "      </barline>\n";
    }
    o << "    </measure>\n";
  }
  o << "  </part>\n";
}

std::string Schreiber::Text() {
  // Vorbereiten must run before Kopf, since the header reads teile_ and the chosen title text.
  Vorbereiten();
  std::ostringstream o;
  Kopf(o);
  for (size_t t = 0; t < teile_.size(); ++t) Teil(o, t);
  if (teile_.empty()) {
    // A composition without lines: an empty part, so that the score stays valid.
    o.str("");
    teile_.push_back({});
    teile_.back().in = d_.optionen.instrumente[0];
    Kopf(o);
    o << "  <part id=\"P1\">\n    <measure number=\"1\">\n      <attributes>\n        <divisions>" << divisions_
      << "</divisions>\n      </attributes>\n      <note>\n        <rest measure=\"yes\"/>\n        <duration>"
      << 4 * divisions_ << "</duration>\n        <voice>1</voice>\n      </note>\n    </measure>\n  </part>\n";
  }
  o << "</score-partwise>\n";
  return o.str();
}

// Appends the low 16 bits little-endian, as zip headers need; Le32 writes two such halves, low
// half first.
void Le16(std::string& aus, uint32_t v) {
  aus.push_back(static_cast<char>(v & 0xFF));
  aus.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Le32(std::string& aus, uint32_t v) {
  Le16(aus, v & 0xFFFF);
  Le16(aus, v >> 16);
}

}  // namespace

uint32_t Crc32(const std::string& daten) {
  // The table is built once on first use; each entry is the byte's remainder under the reflected
  // polynomial zip uses.
  static const std::array<uint32_t, 256> tabelle = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones and inverting at the end gives the standard CRC-32, for which
  // "123456789" yields 0xCBF43926.
  uint32_t c = 0xFFFFFFFFU;
  for (char ch : daten) c = tabelle[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::string MxlContainer(const std::string& xml, const std::string& name) {
  const std::string container =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container>\n  <rootfiles>\n    <rootfile full-path=\"" + Esc(name) +
      "\" media-type=\"application/vnd.recordare.musicxml+xml\"/>\n  </rootfiles>\n</container>\n";
  // mimetype comes first, as the MXL format expects, and every entry is stored uncompressed, so
  // its size is its data length.
  const std::vector<std::pair<std::string, const std::string*>> einträge = {
      {"mimetype", nullptr}, {"META-INF/container.xml", &container}, {name, &xml}};
  static const std::string kMimetype = "application/vnd.recordare.musicxml";
  std::string zip, verzeichnis;
  // 1980-01-01 00:00, the earliest time a zip entry holds: the same score gives the same file.
  constexpr uint32_t kZeit = 0, kDatum = (0 << 9) | (1 << 5) | 1;
  for (const auto& [pfad, inhaltZeiger] : einträge) {
    const std::string& inhalt = inhaltZeiger ? *inhaltZeiger : kMimetype;
    const uint32_t crc = Crc32(inhalt);
    const auto grösse = static_cast<uint32_t>(inhalt.size());
    // Offset of this entry's local header, recorded in its central directory entry.
    const auto position = static_cast<uint32_t>(zip.size());
    // The flag 0x800 says the names are UTF-8.
    auto kopf = [&](std::string& aus, bool zentral) {
      Le32(aus, zentral ? 0x02014b50U : 0x04034b50U);
      if (zentral) Le16(aus, 20);  // made by
      Le16(aus, 20);               // needed to extract: 2.0
      Le16(aus, 0x800);
      Le16(aus, 0);  // stored
      Le16(aus, kZeit);
      Le16(aus, kDatum);
      Le32(aus, crc);
      Le32(aus, grösse);
      Le32(aus, grösse);
      Le16(aus, static_cast<uint32_t>(pfad.size()));
      Le16(aus, 0);  // extra field
      if (zentral) {
        Le16(aus, 0);  // comment
        Le16(aus, 0);  // disk
        Le16(aus, 0);  // internal attributes
        Le32(aus, 0);  // external attributes
        Le32(aus, position);
      }
      aus += pfad;
    };
    // Local header and data go into the archive at once; directory entries collect apart and are
    // appended after all data.
    kopf(zip, false);
    zip += inhalt;
    kopf(verzeichnis, true);
  }
  const auto verzeichnisPosition = static_cast<uint32_t>(zip.size());
  zip += verzeichnis;
  // End record: disk numbers 0, the entry count twice, the directory's size and offset, and an
  // empty comment.
  Le32(zip, 0x06054b50U);
  Le16(zip, 0);
  Le16(zip, 0);
  Le16(zip, static_cast<uint32_t>(einträge.size()));
  Le16(zip, static_cast<uint32_t>(einträge.size()));
  Le32(zip, static_cast<uint32_t>(verzeichnis.size()));
  Le32(zip, verzeichnisPosition);
  Le16(zip, 0);
  return zip;
}

// Builds a fresh writer on each call, as a writer's state is not meant to be reused.
std::string MusicXmlText(dokument::Dokument& d, const std::string& titel) { return Schreiber(d, titel).Text(); }

bool ExportToMusicXml(dokument::Dokument& d, const std::string& datei, std::string& fehler) {
  base::LogAufruf("ExportToMusicXml", datei);
  namespace fs = std::filesystem;
  const fs::path pfad(datei);
  // The title is the stem of the document's title; if that is empty, or the document title starts
  // with the literal prefix checked here, the export file's stem is used.
  std::string titel = fs::path(d.titel).stem().string();
  if (titel.empty() || d.titel.rfind("Unbenannt", 0) == 0) titel = pfad.stem().string();
  const std::string xml = MusicXmlText(d, titel);
  // Only the exact lower-case .mxl extension selects the zip container; inside it the score is
  // named after the file stem with .musicxml.
  const bool mxl = pfad.extension() == ".mxl";
  const std::string inhalt = mxl ? MxlContainer(xml, pfad.stem().string() + ".musicxml") : xml;
  // DateiErsetzen yields an error value on failure, whose description is appended to the message.
  if (auto f = base::DateiErsetzen(datei, inhalt)) {
    fehler = "Datei '" + datei + "' kann nicht geschrieben werden. " + f->beschreibung;
    return false;
  }
  return true;
}

}  // namespace files
