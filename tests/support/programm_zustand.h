#pragma once
// The program-wide state of the core libraries, kept for the length of a test: constructing a
// guard saves every global it knows and sets it to the state a fresh program starts with;
// destroying it puts the saved values back. A test may then change any of them, and fail half
// way, without the next test of the same process seeing it.
//
// Each guard needs only the libraries of what it keeps: BasisZustand base, KernZustand texts
// as well, OptionenZustand the options too; support/zeichnen_zustand.h has the drawing state. The
// window tests put them together with the rest of the program's globals in
// app/fenster_umgebung.h.

#include <filesystem>
#include <string>
#include <utility>

#include "base/einstellungen.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "options/optionen.h"
#include "support/test_oberflaeche.h"
#include "texts/texte.h"

namespace testsupport {

// One variable for a scope: holds `neu` from construction on, its old value again at the end.
template <typename T>
class Gesichert {
 public:
  Gesichert(T& ort, T neu) : ort_(ort), alt_(std::exchange(ort, std::move(neu))) {}
  ~Gesichert() { ort_ = std::move(alt_); }
  Gesichert(const Gesichert&) = delete;
  Gesichert& operator=(const Gesichert&) = delete;

 private:
  T& ort_;
  T alt_;
};

// The options a fresh program starts with: drawing measures and everything else at their
// defaults, no copyright line (FigurStandard and InitOptionen leave copyrightText alone, so
// they alone do not undo a computed one).
inline options::Optionen StandardOptionen() {
  options::Optionen o;
  options::FigurStandard(o);
  options::InitOptionen(o);
  return o;
}

// base: the user interface (a TestOberfläche, `person`), the settings store (an empty in-memory
// one, `speicher`), this version's application names and the trace log (off, its file given
// back).
class BasisZustand {
 public:
  BasisZustand() { base::SetzeEinstellungsSpeicher(&speicher); }
  BasisZustand(const BasisZustand&) = delete;
  BasisZustand& operator=(const BasisZustand&) = delete;

 private:
  // What the setters had installed, given back through them after everything else.
  struct Installiert {
    base::EinstellungsSpeicher* speicher = &base::einstellungsSpeicher();
    base::Oberfläche* oberfläche = &base::oberfläche();
    std::filesystem::path log = base::LogDatei();
    ~Installiert() {
      base::SetzeEinstellungsSpeicher(speicher);
      base::SetzeOberfläche(oberfläche);
      base::SetzeLogDatei(log);
    }
  } installiert_;
  Gesichert<std::string> leseAnwendung_{base::leseAnwendung, base::VersionierterAnwendungsname()};
  Gesichert<std::string> schreibAnwendung_{base::schreibAnwendung, base::VersionierterAnwendungsname()};
  Gesichert<bool> debugModus_{base::debugModus, false};

 public:
  base::SpeicherImArbeitsspeicher speicher;
  TestOberfläche person;  // installs itself as the user interface
};

// BasisZustand and texts: the language (German, the table filled) and the help file name.
class KernZustand : public BasisZustand {
 public:
  KernZustand() { texts::InitTexte(); }

 private:
  Gesichert<int> sprache_{texts::sprache, texts::Deutsch};
  Gesichert<std::string> hilfeDatei_{texts::hilfeDatei, {}};
};

// KernZustand and the options: the program's current options at their defaults, no user name
// or place.
class OptionenZustand : public KernZustand {
  Gesichert<options::Optionen> aktuelleOptionen_{options::aktuelleOptionen, StandardOptionen()};
  Gesichert<std::string> benutzerName_{options::benutzerName, {}};
  Gesichert<std::string> benutzerOrt_{options::benutzerOrt, {}};
};

}  // namespace testsupport
