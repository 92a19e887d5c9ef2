/*
 * Converts notes to the clipboard line and back. NotenAlsText writes each field behind a comma
 * after the prefix and count. TextAlsNoten strips the prefix and trailing blanks, then a Leser
 * walks the line while NoteLesen fills one note at a time. The writer and NoteLesen must list the
 * fields in the same order, or every later field shifts. A Leser keeps one failure flag, so the
 * caller checks it once per note rather than after every field.
 */
#include "edit/noten_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "base/log.h"
#include "files/wertebereich.h"

namespace edit {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool IstFolgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of a UTF-8 string in characters.
std::size_t Zeichen(std::string_view s) {
  // Counting only start bytes gives characters, not bytes: "ü" is two bytes but counts 1. That is
  // the unit Leser::Text steps by when it reads the length back.
  return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return !IstFolgebyte(c); }));
}

void Zahl(std::string& t, int wert) {
  t += ',';
  t += std::to_string(wert);
}
void Wahr(std::string& t, bool wert) { t += wert ? ",True" : ",False"; }
// A string goes out as its character count followed by the raw text, e.g. "p,p" becomes ",3,p,p".
// The count lets the reader take the commas inside as text.
void Text(std::string& t, const std::string& wert) {
  Zahl(t, static_cast<int>(Zeichen(wert)));
  t += ',';
  t += wert;
}

// Reads the fields left to right. Every read fails for good once one field is bad.
class Leser {
 public:
  explicit Leser(std::string_view text) : t_(text) {}

  bool Gut() const { return gut_; }
  bool AmEnde() const { return p_ >= t_.size(); }

  // The separator before the next field.
  void Komma() {
    // Fails when the next byte is not a comma, which includes reaching the end of the text.
    if (gut_ && p_ < t_.size() && t_[p_] == ',')
      ++p_;
    else
      gut_ = false;
  }

  // A whole number up to the next comma or the end: leading blanks, an optional minus, digits.
  int16_t Zahl() {
    // Feld stops at the next comma, so a number field never contains its separator.
    const std::string_view f = Feld();
    const std::size_t a = f.find_first_not_of(' ');
    int16_t wert = 0;
    // An empty or all-blank field fails, for example when a read runs past the end of the text.
    if (a == std::string_view::npos) {
      gut_ = false;
      return 0;
    }
    // from_chars rejects a plus sign and values outside int16_t ("40000" gives
    // result_out_of_range). Trailing characters such as "3x" leave ende short of the field's end;
    // each case fails the reader and yields 0.
    const auto [ende, fehler] = std::from_chars(f.data() + a, f.data() + f.size(), wert);
    if (fehler != std::errc{} || ende != f.data() + f.size()) gut_ = false;
    return gut_ ? wert : 0;
  }

  // "True"/"False" in any case, or a number (0 false, other values true).
  bool Wahr() {
    const std::string_view f = Feld();
    auto gleich = [&](std::string_view w) {
      return std::ranges::equal(f, w, [](char a, char b) { return (a | 0x20) == (b | 0x20); });
    };
    if (gleich("true")) return true;
    if (gleich("false")) return false;
    // When neither word matched, the position steps back to the field's start so that Zahl reads
    // the same field again as a number.
    p_ -= f.size();
    return Zahl() != 0;
  }

  // A length field, its comma and exactly that many characters.
  std::string Text() {
    const int16_t länge = Zahl();
    Komma();
    // A negative length fails instead of reading zero characters.
    if (!gut_ || länge < 0) {
      gut_ = false;
      return {};
    }
    const std::size_t anfang = p_;
    // Counts characters, not bytes: each step skips one start byte and its continuation bytes.
    // Commas inside the string are therefore taken as text.
    for (int i = 0; i < länge; ++i) {
      if (p_ >= t_.size()) {
        gut_ = false;
        return {};
      }
      ++p_;
      while (p_ < t_.size() && IstFolgebyte(t_[p_])) ++p_;
    }
    return std::string(t_.substr(anfang, p_ - anfang));
  }

 private:
  std::string_view Feld() {
    // Once the reader has failed, every field comes back empty and the position no longer moves.
    if (!gut_) return {};
    const std::size_t ende = std::min(t_.find(',', p_), t_.size());
    const std::string_view f = t_.substr(p_, ende - p_);
    p_ = ende;
    return f;
  }

  std::string_view t_;
  std::size_t p_ = 0;
  bool gut_ = true;
};

model::Note NoteLesen(Leser& l) {
  model::Note n;  // every field the text sets comes next; the rest keep their defaults
  // Every field, including the first of each note, is preceded by a comma, matching how
  // NotenAlsText writes it.
  l.Komma();
  n.leer = l.Zahl();
  l.Komma();
  n.teilung = l.Zahl();
  l.Komma();
  n.teilung_z = l.Zahl();
  l.Komma();
  n.teilung_n = l.Zahl();
  l.Komma();
  n.nenner = l.Zahl();
  l.Komma();
  n.punkte = l.Zahl();
  l.Komma();
  n.seite = l.Zahl();
  l.Komma();
  n.seite1 = l.Zahl();
  l.Komma();
  n.seite_klein = l.Zahl();
  l.Komma();
  n.Art = l.Zahl();
  l.Komma();
  n.rollen = l.Zahl();
  l.Komma();
  n.nenner_klein = l.Zahl();
  l.Komma();
  n.punkte_klein = l.Zahl();
  l.Komma();
  n.schlepp_klein = l.Zahl();
  l.Komma();
  n.pause = l.Zahl();
  l.Komma();
  n.vorschlaege = l.Zahl();
  l.Komma();
  n.gebunden = l.Wahr();
  l.Komma();
  n.betont = l.Zahl();
  l.Komma();
  n.crescArt = l.Zahl();
  l.Komma();
  n.crescBeginn = l.Wahr();
  l.Komma();
  n.crescEnde = l.Wahr();
  l.Komma();
  n.verbunden = l.Zahl();
  l.Komma();
  n.auftakt = l.Wahr();
  l.Komma();
  n.fermate = l.Wahr();
  l.Komma();
  n.vorigeLinie = l.Wahr();
  l.Komma();
  n.Dynamik = l.Text();
  l.Komma();
  n.dynamik_klein = l.Text();
  l.Komma();
  n.kopf_art = l.Zahl();
  return n;
}

}  // namespace

std::string NotenAlsText(std::span<const model::Note> noten) {
  base::LogAufruf("NotenAlsText", static_cast<int>(noten.size()));
  // The count follows the prefix after one blank; std::to_string of a size never carries a sign.
  std::string t(kNotenTextPräfix);
  t += ' ';
  t += std::to_string(noten.size());
  for (const model::Note& n : noten) {
    // This order must match NoteLesen field for field.
    for (int wert : {n.leer, n.teilung, n.teilung_z, n.teilung_n, n.nenner, n.punkte, n.seite, n.seite1, n.seite_klein,
                     n.Art, n.rollen, n.nenner_klein, n.punkte_klein, n.schlepp_klein, n.pause, n.vorschlaege})
      Zahl(t, wert);
    Wahr(t, n.gebunden);
    Zahl(t, n.betont);
    Zahl(t, n.crescArt);
    Wahr(t, n.crescBeginn);
    Wahr(t, n.crescEnde);
    Zahl(t, n.verbunden);
    Wahr(t, n.auftakt);
    Wahr(t, n.fermate);
    Wahr(t, n.vorigeLinie);
    Text(t, n.Dynamik);
    Text(t, n.dynamik_klein);
    Zahl(t, n.kopf_art);
  }
  return t;
}

std::string NotenAlsText(const NotenZwischenablage& ablage) { return NotenAlsText(std::span(ablage.noten)); }

bool TextAlsNoten(std::string_view text, NotenZwischenablage& ablage) {
  base::LogAufruf("TextAlsNoten", "text", "NotenZwischenablage");
  // Every failure returns before ablage is touched; ablage is assigned only after the whole text
  // has been read.
  if (!text.starts_with(kNotenTextPräfix)) return false;
  text.remove_prefix(kNotenTextPräfix.size());
  // Programs that take the text from a file or a terminal often add a line end.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);

  Leser l(text);
  // Zahl skips leading blanks, so the blank written after the prefix is accepted.
  const int anzahl = l.Zahl();
  // A count outside 0..kMaxNoten fails before any space is reserved for it.
  if (!l.Gut() || anzahl < 0 || anzahl > model::kMaxNoten) return false;
  std::vector<model::Note> noten;
  noten.reserve(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    noten.push_back(NoteLesen(l));
    // Stops at the first bad note and discards the notes already read.
    if (!l.Gut() || !files::NoteGültig(noten.back())) return false;
  }
  // Anything left after the last note, such as an extra field, fails the whole text.
  if (!l.AmEnde()) return false;
  ablage.noten = std::move(noten);
  return true;
}

}  // namespace edit
