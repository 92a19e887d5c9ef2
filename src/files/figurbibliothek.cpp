#include "files/figurbibliothek.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/cp1252.h"
#include "base/log.h"
#include "base/sicher_schreiben.h"
#include "files/feldleser.h"
#include "files/wertebereich.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace figuren {

namespace {

using model::Note;

// Texts of this library's own messages.
constexpr int kTextBewahrt = 984, kTextÜbersprungen = 985;
// A figure library is a few kilobytes; anything far beyond is not one.
constexpr std::size_t kMaxDateiGrösse = std::size_t{64} << 20;

// The twelve note fields of the file, in file order.
constexpr int kNotenFelder = 12;
using NotenFelder = std::array<int16_t Note::*, kNotenFelder>;
constexpr NotenFelder kFelder = {&Note::leer,  &Note::teilung,     &Note::nenner, &Note::punkte,
                                 &Note::seite, &Note::Art,         &Note::rollen, &Note::nenner_klein,
                                 &Note::pause, &Note::vorschlaege, &Note::betont, &Note::verbunden};

}  // namespace

Note FigurNote(const Note& quelle) {
  Note n;
  for (auto feld : kFelder) n.*feld = quelle.*feld;
  n.teilung = 0;
  n.teilung_z = n.teilung_n = 1;
  return n;
}

bool FigurNotenGültig(std::span<const Note> noten) {
  return noten.size() <= static_cast<std::size_t>(kMaxFigurNoten) &&
         std::ranges::all_of(noten, [](const Note& n) { return files::NoteGültig(FigurNote(n)); });
}

// ---- the tree and the table ----

Bibliothek::Bibliothek() {
  einträge_.push_back({kWurzel, EintragArt::Wurzel, {}, -1, {}, 0});
  entfernt_.push_back(false);
  figuren_.emplace_back();
}

const Eintrag* Bibliothek::Finden(int id) const {
  if (id < 0 || id >= static_cast<int>(einträge_.size()) || entfernt_[static_cast<std::size_t>(id)]) return nullptr;
  return &einträge_[static_cast<std::size_t>(id)];
}

bool Bibliothek::IstOrdner(int id) const {
  const Eintrag* e = Finden(id);
  return e && e->art != EintragArt::Figur;
}

const Figur* Bibliothek::FigurVon(int id) const {
  const Eintrag* e = Finden(id);
  if (!e || e->art != EintragArt::Figur) return nullptr;
  return &figuren_[static_cast<std::size_t>(e->slot)];
}

int Bibliothek::Tiefe(int id) const {
  const Eintrag* e = Finden(id);
  if (!e) return -1;
  int tiefe = 0;
  while (e->eltern >= 0) {
    e = &einträge_[static_cast<std::size_t>(e->eltern)];
    ++tiefe;
  }
  return tiefe;
}

int Bibliothek::SlotAnlegen() {
  figuren_.emplace_back();
  return anzFiguren();
}

int Bibliothek::Neu(EintragArt art, int eltern, std::string text) {
  const int id = static_cast<int>(einträge_.size());
  einträge_.push_back({id, art, std::move(text), eltern, {}, 0});
  entfernt_.push_back(false);
  einträge_[static_cast<std::size_t>(eltern)].kinder.push_back(id);
  FigurLibChanged();
  return id;
}

int Bibliothek::OrdnerAnlegen(int eltern, std::string text) {
  if (!IstOrdner(eltern) || Tiefe(eltern) >= kMaxOrdnerTiefe) return -1;
  return Neu(EintragArt::Ordner, eltern, std::move(text));
}

int Bibliothek::FigurAnlegen(int ordner, std::string name, const std::vector<Note>& noten) {
  if (!IstOrdner(ordner) || !FigurNotenGültig(noten)) return -1;
  return FigurAnlegenInSlot(ordner, SlotAnlegen(), std::move(name), noten);
}

int Bibliothek::FigurAnlegenInSlot(int ordner, int slot, std::string name, const std::vector<Note>& noten) {
  if (!IstOrdner(ordner) || slot < 1 || slot > anzFiguren() || !FigurNotenGültig(noten)) return -1;
  const int id = Neu(EintragArt::Figur, ordner, name);
  einträge_[static_cast<std::size_t>(id)].slot = slot;
  Figur& f = figuren_[static_cast<std::size_t>(slot)];
  f.name = std::move(name);
  f.noten.clear();
  for (const Note& n : noten) f.noten.push_back(FigurNote(n));
  return id;
}

bool Bibliothek::NotenSetzen(int figur, const std::vector<Note>& noten) {
  const Eintrag* e = Finden(figur);
  if (!e || e->art != EintragArt::Figur || !FigurNotenGültig(noten)) return false;
  Figur& f = figuren_[static_cast<std::size_t>(e->slot)];
  f.noten.clear();
  for (const Note& n : noten) f.noten.push_back(FigurNote(n));
  FigurLibChanged();
  return true;
}

bool Bibliothek::Umbenennen(int id, std::string text) {
  const Eintrag* e = Finden(id);
  if (!e || e->art == EintragArt::Wurzel) return false;
  Eintrag& eintrag = einträge_[static_cast<std::size_t>(id)];
  if (eintrag.art == EintragArt::Figur) figuren_[static_cast<std::size_t>(eintrag.slot)].name = text;
  eintrag.text = std::move(text);
  FigurLibChanged();
  return true;
}

bool Bibliothek::Entfernen(int id) {
  const Eintrag* e = Finden(id);
  if (!e || e->art == EintragArt::Wurzel) return false;
  auto& geschwister = einträge_[static_cast<std::size_t>(e->eltern)].kinder;
  geschwister.erase(std::find(geschwister.begin(), geschwister.end(), id));
  std::vector<int> offen{id};
  while (!offen.empty()) {
    const int i = offen.back();
    offen.pop_back();
    entfernt_[static_cast<std::size_t>(i)] = true;
    const auto& kinder = einträge_[static_cast<std::size_t>(i)].kinder;
    offen.insert(offen.end(), kinder.begin(), kinder.end());
  }
  FigurLibChanged();
  return true;
}

// ---- reading ----

namespace {

// The file's records, read field by field as the records run on across line ends.
class Leser {
 public:
  explicit Leser(std::string_view daten) : felder_(daten) {}
  bool AmEnde() { return felder_.AmEnde(); }
  // The next field; nullopt at the end of the file.
  std::optional<files::Feld> Feld() {
    files::Feld f;
    if (!felder_.Lies(f)) return std::nullopt;
    return f;
  }
  // An integer field: nullopt at the end; a field that is no whole number of 32 bits is a
  // format error (keinFormat set).
  std::optional<long> Ganzzahl() {
    auto f = Feld();
    if (!f) return std::nullopt;
    if (f->art != files::FeldArt::Zahl || std::floor(f->zahl) != f->zahl || std::fabs(f->zahl) > 2147483647.0) {
      keinFormat = true;
      return std::nullopt;
    }
    return static_cast<long>(f->zahl);
  }
  bool keinFormat = false;

 private:
  files::FeldLeser felder_;
};

// One note record: nullopt at the end of the file or on a format error (see the reader); a note
// whose fields do not fit their 16 bits is kept as not valid (keineNote -1).
std::optional<Note> NoteLesen(Leser& l) {
  Note n;
  bool passt = true;
  for (auto feld : kFelder) {
    const auto wert = l.Ganzzahl();
    if (!wert) return std::nullopt;
    if (*wert < INT16_MIN || *wert > INT16_MAX) passt = false;
    n.*feld = static_cast<int16_t>(passt ? *wert : 0);
  }
  if (!passt) n.leer = -1;
  return n;
}

}  // namespace

LeseErgebnis FigurLibraryLesen(Bibliothek& b, std::string_view daten) {
  base::LogAufruf("FigurLibraryLesen", static_cast<long>(daten.size()));
  LeseErgebnis ergebnis;
  Leser l(daten);
  if (l.AmEnde()) return {LeseStand::Leer, 0};
  const auto kopf = l.Feld();
  const std::string_view präfix = kKennung.substr(0, 27);
  if (!kopf || kopf->roh.size() < präfix.size() || kopf->roh.substr(0, präfix.size()) != präfix)
    return {LeseStand::Format, 0};
  if (kopf->roh.substr(kopf->roh.size() - 3) != "1.0") return {LeseStand::Version, 0};

  std::vector<int> pfad{Bibliothek::kWurzel};  // the open folder of each depth
  bool ohneOrdner = true;
  int slot = 0;  // a slot grown for the record being read and not yet taken by a figure
  while (!l.AmEnde()) {
    if (slot == 0) slot = b.SlotAnlegen();
    const auto name = l.Feld();
    const auto n = name ? l.Ganzzahl() : std::nullopt;
    if (!n) {
      ergebnis.stand = l.keinFormat ? LeseStand::Fehlerhaft : LeseStand::Abgeschnitten;
      break;
    }
    std::string text = base::Cp1252ZuUtf8(name->roh);
    if (*n < 0) {
      // A folder. Its depth may go down any number of levels but up only by one (a deeper
      // folder has no parent); it takes no slot.
      const int tiefe = static_cast<int>(std::min<long>({-*n, static_cast<long>(pfad.size()), kMaxOrdnerTiefe}));
      pfad.resize(static_cast<std::size_t>(tiefe));
      pfad.push_back(b.OrdnerAnlegen(pfad.back(), std::move(text)));
      ohneOrdner = false;
      continue;
    }
    if (ohneOrdner) {
      pfad.resize(1);
      pfad.push_back(b.OrdnerAnlegen(Bibliothek::kWurzel, texts::GetText(kTextAllgemein)));
      ohneOrdner = false;
    }
    // A figure: every note record is read, so that the next record is found even when the
    // figure itself cannot be kept.
    std::vector<Note> noten;
    bool gültig = *n <= kMaxFigurNoten;
    bool ende = false;
    for (long i = 0; i < *n; ++i) {
      auto note = NoteLesen(l);
      if (!note) {
        ende = true;
        break;
      }
      if (!gültig) continue;
      if (!files::NoteGültig(FigurNote(*note)))
        gültig = false;
      else
        noten.push_back(*note);
    }
    if (ende && l.keinFormat) {
      ergebnis.stand = LeseStand::Fehlerhaft;
      break;
    }
    if (gültig)
      b.FigurAnlegenInSlot(pfad.back(), slot, std::move(text), noten);
    else
      ++ergebnis.übersprungen;
    slot = 0;
    if (ende) {
      ergebnis.stand = LeseStand::Abgeschnitten;
      break;
    }
  }
  base::LogErgebnis("FigurLibraryLesen");
  return ergebnis;
}

// ---- writing ----

namespace {

// A name as a quoted field: a double quote becomes a single one, and a line break or other
// control character a blank, so that the record stays one line.
void NameSchreiben(std::string& aus, const std::string& utf8) {
  std::string s = base::Utf8ZuCp1252(utf8);
  for (char& c : s) {
    if (c == '"') c = '\'';
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  aus += '"';
  aus += s;
  aus += '"';
}

void WriteChildren(const Bibliothek& b, const Eintrag& e, int tiefe, std::string& aus) {
  for (int kind : e.kinder) {
    const Eintrag* c = b.Finden(kind);
    if (!c) continue;
    if (c->art == EintragArt::Ordner) {
      NameSchreiben(aus, c->text);
      aus += ',' + std::to_string(-tiefe) + "\r\n";
      WriteChildren(b, *c, tiefe + 1, aus);
      continue;
    }
    const Figur& f = *b.FigurVon(kind);
    NameSchreiben(aus, c->text);
    aus += ',' + std::to_string(f.noten.size()) + "\r\n";
    for (const Note& n : f.noten) {
      for (int i = 0; i < kNotenFelder; ++i) {
        if (i > 0) aus += ',';
        aus += std::to_string(n.*kFelder[static_cast<std::size_t>(i)]);
      }
      aus += "\r\n";
    }
  }
}

bool Existiert(const std::string& pfad) {
  struct stat info {};
  return ::lstat(pfad.c_str(), &info) == 0;
}

// The whole file: nullopt with errno set when it cannot be read (ENOENT: there is none).
std::optional<std::string> DateiLesen(const std::string& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int e = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = e;
    return std::nullopt;
  }
  std::string inhalt;
  char puffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || inhalt.size() + static_cast<std::size_t>(std::max<ssize_t>(n, 0)) > kMaxDateiGrösse) {
      const int e = n < 0 ? errno : EFBIG;
      ::close(fd);
      errno = e;
      return std::nullopt;
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return inhalt;
}

}  // namespace

std::string FigurLibraryText(const Bibliothek& b) {
  std::string aus;
  NameSchreiben(aus, std::string(kKennung));
  aus += "\r\n";
  WriteChildren(b, *b.Finden(Bibliothek::kWurzel), 1, aus);
  return aus;
}

void FigurInit(Bibliothek& b, const std::string& ordner) {
  base::LogAufruf("FigurInit");
  std::error_code fehler;
  std::filesystem::create_directories(ordner, fehler);
  const std::string pfad = (std::filesystem::path(ordner) / kDateiName).string();
  b = Bibliothek();
  b.figurLibPfad = pfad;
  ReadFigurLibrary(b);
  b.figurLibGeaendert = false;
}

void ReadFigurLibrary(Bibliothek& b) {
  base::LogAufruf("ReadFigurLibrary");
  std::string pfad = b.figurLibPfad;
  b = Bibliothek();
  b.figurLibPfad = pfad;
  const auto inhalt = DateiLesen(pfad);
  if (!inhalt) {
    const int fehler = errno;
    if (fehler == ENOENT) return;
    // Something is there that could not be read: it must not be replaced unasked.
    b.alteDateiBewahren = Existiert(pfad);
    texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {}, {fehler, std::strerror(fehler)});
    return;
  }
  const LeseErgebnis e = FigurLibraryLesen(b, *inhalt);
  switch (e.stand) {
    case LeseStand::Leer:
      texts::Meldung(219);
      break;
    case LeseStand::Format:
    case LeseStand::Fehlerhaft:
      texts::Meldung(220);
      break;
    case LeseStand::Version:
      texts::Meldung(221);
      break;
    default:
      break;
  }
  if (e.übersprungen > 0)
    texts::Meldung(kTextÜbersprungen, base::Knöpfe::OK, base::Symbol::Ausrufezeichen, {}, {e.übersprungen});
  // Whatever of the file did not make it into the library must not be lost at the next save.
  b.alteDateiBewahren = (e.stand != LeseStand::Gelesen && e.stand != LeseStand::Leer) || e.übersprungen > 0;
}

bool WriteFigurLibrary(Bibliothek& b) {
  base::LogAufruf("WriteFigurLibrary");
  if (!b.figurLibGeaendert) return true;
  const bool bewahren = b.alteDateiBewahren && Existiert(b.figurLibPfad);
  const std::string sicherung = bewahren ? b.figurLibPfad + ".bak" : std::string();
  if (const auto fehler = base::DateiErsetzen(b.figurLibPfad, FigurLibraryText(b), sicherung)) {
    texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {}, {fehler->nummer, fehler->beschreibung});
    return false;
  }
  b.figurLibGeaendert = false;
  b.alteDateiBewahren = false;
  if (bewahren)
    texts::Meldung(kTextBewahrt, base::Knöpfe::OK, base::Symbol::Information, {}, {base::KurzerDateiname(sicherung)});
  return true;
}

}  // namespace figuren
