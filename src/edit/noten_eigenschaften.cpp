/*
 * Carries out the note property commands: each logs its call, and Ändern wraps the change in one
 * NotenBearbeiten edit of the cursor's line, handing its callback the current notes von..bis-1,
 * which with the cursor after the last note is the template slot. JedeNote applies one change to
 * each of them, while the toggles that must agree on one value read the front note first. The side
 * commands ask AnzSeiten for the instrument's pitch count before the edit starts and capture it in
 * their lambdas.
 */
#include "edit/noten_eigenschaften.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/bearbeitung.h"
#include "edit/noten_eingabe.h"

namespace edit {

using dokument::Dokument;
using model::Note;

namespace {

// The common frame: one edit of the cursor's line over the current notes (the first is the
// reference note).
void Ändern(Dokument& d, int aktionText, const std::function<void(std::span<Note>, bool selektion)>& ändern) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  // Without a line no edit is started.
  if (a.linie < 0) return;
  NotenBearbeiten(d, a.linie, aktionText, [&](model::Komposition& k) {
    ändern(std::span<Note>(k.noten[a.linie]).subspan(a.von, a.bis - a.von), a.selektion);
    return true;
  });
}

// The same change on every current note.
void JedeNote(Dokument& d, int aktionText, const std::function<void(Note&)>& ändern) {
  Ändern(d, aktionText, [&](std::span<Note> noten, bool) { std::ranges::for_each(noten, ändern); });
}

// Pitches of the instrument of the cursor's line: 1, 2 or 4; 0 when unknown.
int AnzSeiten(const Dokument& d) {
  const AktuelleNoten a = AktuelleNotenVon(d);
  if (a.linie < 0) return 0;
  const int instrument = d.komposition.linien[a.linie].instrument;
  // Also 0 for an instrument index outside the options' list; the side commands match none of
  // their cases with 0 and leave the sides as they are.
  if (instrument < 0 || instrument >= static_cast<int>(d.optionen.instrumente.size())) return 0;
  return d.optionen.instrumente[instrument].anzahltonhöhen;
}

// Index 0 is no mark and 1..6 run from pp to ff; this order is the cycle DynamikSetzen steps
// through.
constexpr std::array<std::string_view, 7> kDynamiken = {"", "pp", "p", "mp", "mf", "f", "ff"};

// 0..6 sets, kNächster steps through the cycle; a mark outside the cycle stays.
void DynamikSetzen(std::string& dynamik, int wahl) {
  // Values other than 0..6 and kNächster change nothing.
  if (wahl >= 0 && wahl < static_cast<int>(kDynamiken.size())) {
    dynamik = kDynamiken[wahl];
  } else if (wahl == kNächster) {
    const auto* i = std::ranges::find(kDynamiken, dynamik);
    // The step wraps: from ff, (6 + 1) % 7 gives 0, which clears the mark.
    if (i != kDynamiken.end()) dynamik = kDynamiken[(i - kDynamiken.begin() + 1) % kDynamiken.size()];
  }
}

// A value of 0..2 set, or with kNächster the next of 0, 1, 2.
void ZyklischSetzen(int16_t& feld, int wert, int anzahl) {
  // Example: Art 2 with anzahl 3 steps to 0; any value other than kNächster is stored as given,
  // without a range check.
  if (wert == kNächster)
    feld = static_cast<int16_t>((feld + 1) % anzahl);
  else
    feld = static_cast<int16_t>(wert);
}

bool IstRufAnzahl(int anzahl) { return anzahl == 0 || (anzahl >= 5 && anzahl <= 33 && anzahl % 2 == 1); }

// The small note before a Ruf of anzahl strokes: value and dots; false for other counts.
bool KleineNoteZumRuf(int anzahl, int16_t& nenner, int16_t& punkte) {
  // Example: 7 strokes give a dotted eighth, 13 a dotted quarter, 9 a plain quarter; for counts
  // that return false both fields stay untouched.
  switch (anzahl) {
    case 0:
      nenner = 0, punkte = 0;
      return true;
    case 5:
    case 7:
      nenner = 8, punkte = anzahl == 7 ? 1 : 0;
      return true;
    case 11:
    case 13:
      nenner = 4, punkte = 1;
      return true;
    case 15:
    case 17:
      nenner = 4, punkte = 2;
      return true;
    case 9:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
    case 29:
    case 31:
    case 33:
      nenner = 4, punkte = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

void NotenArt(Dokument& d, int Art) {
  base::LogAufruf("NotenArt", Art);
  JedeNote(d, 1002, [&](Note& n) { ZyklischSetzen(n.Art, Art, 3); });
}

void NotePunkte(Dokument& d, int punkte) {
  base::LogAufruf("NotePunkte", punkte);
  JedeNote(d, 1012, [&](Note& n) { ZyklischSetzen(n.punkte, punkte, 3); });
}

void NotenKopfart(Dokument& d, int kopf_art) {
  base::LogAufruf("NotenKopfart", kopf_art);
  JedeNote(d, 1002, [&](Note& n) {
    // Head 0, or any negative head, steps back to 9; kNächster runs forward through 0..9 with
    // wrap.
    if (kopf_art == kVoriger)
      n.kopf_art = static_cast<int16_t>(n.kopf_art <= 0 ? 9 : n.kopf_art - 1);
    else
      ZyklischSetzen(n.kopf_art, kopf_art, 10);
  });
}

void NoteDynamik(Dokument& d, int dynamik) {
  base::LogAufruf("NoteDynamik", dynamik);
  JedeNote(d, 1019, [&](Note& n) { DynamikSetzen(n.Dynamik, dynamik); });
}

void NoteDynamikKlein(Dokument& d, int dynamik) {
  base::LogAufruf("NoteDynamikKlein", dynamik);
  JedeNote(d, 1019, [&](Note& n) { DynamikSetzen(n.dynamik_klein, dynamik); });
}

void NoteLinks(Dokument& d) {
  base::LogAufruf("NoteLinks");
  JedeNote(d, 1009, [](Note& n) { n.seite = 1; });
}

void NoteRechts(Dokument& d) {
  base::LogAufruf("NoteRechts");
  JedeNote(d, 1014, [](Note& n) {
    // Besides side -1 this clears seite1, the second pitch, which NoteLinks leaves as it is.
    n.seite = -1;
    n.seite1 = 0;
  });
}

void NoteSeiteWechseln(Dokument& d) {
  base::LogAufruf("NoteSeiteWechseln");
  JedeNote(d, 1015, [](Note& n) {
    n.seite = static_cast<int16_t>(-n.seite);
    // The grace notes change hands with the note: r/r and l/l, r/l and l/r.
    constexpr std::array<int16_t, 7> kGespiegelt = {0, 4, 3, 2, 1, 6, 5};
    // Kinds 1 and 4, 2 and 3, 5 and 6 swap; kinds outside 0..6 stay, and side 0 stays 0 under
    // negation.
    if (n.vorschlaege >= 0 && n.vorschlaege < 7) n.vorschlaege = kGespiegelt[n.vorschlaege];
  });
}

void NoteSeiteNachOben(Dokument& d) {
  base::LogAufruf("NoteSeiteNachOben");
  const int seiten = AnzSeiten(d);
  JedeNote(d, 1010, [seiten](Note& n) {
    // One pitch: always -1. Two: 0 and 1 go to -1, and -1 goes to 1. Four: 2 → 1 → -1 → -2,
    // staying at -2; side 0 is left.
    if (seiten == 1) {
      n.seite = -1;
    } else if (seiten == 2) {
      if (n.seite == 0 || n.seite == 1)
        n.seite = -1;
      else if (n.seite == -1)
        n.seite = 1;
    } else if (seiten == 4) {
      if (n.seite == 2)
        n.seite = 1;
      else if (n.seite == 1)
        n.seite = -1;
      else if (n.seite == -1 || n.seite == -2)
        n.seite = -2;
    }
  });
}

void NoteSeiteNachUnten(Dokument& d) {
  base::LogAufruf("NoteSeiteNachUnten");
  const int seiten = AnzSeiten(d);
  JedeNote(d, 1011, [seiten](Note& n) {
    // With four pitches -2 → -1 → 1 → 2, staying at 2; with two, 0 and -1 go to 1, and 1 goes back
    // to -1.
    if (seiten == 1) {
      n.seite = -1;
    } else if (seiten == 2) {
      if (n.seite == 0 || n.seite == -1)
        n.seite = 1;
      else if (n.seite == 1)
        n.seite = -1;
    } else if (seiten == 4 && (n.seite == -2 || n.seite == -1 || n.seite == 1 || n.seite == 2)) {
      // Example: seite -1 becomes 1; a seite1 of 2 then stays, but one of 1 is cleared, since 1 >=
      // 1.
      n.seite = static_cast<int16_t>(n.seite == -2 ? -1 : n.seite == -1 ? 1 : 2);
      // The second pitch stays below the first.
      if (n.seite >= n.seite1) n.seite1 = 0;
    }
  });
}

void NoteSeite1NachOben(Dokument& d) {
  base::LogAufruf("NoteSeite1NachOben");
  const int seiten = AnzSeiten(d);
  JedeNote(d, 1010, [seiten](Note& n) {
    if (seiten == 1 || seiten == 2) {
      n.seite1 = 0;
    } else if (seiten == 4) {
      // Starts from the second pitch when one is set, else from the first: -2 → 0, -1 → -2, 1 →
      // -1, 2 → 1; side 0 returns unchanged.
      const int von = n.seite1 != 0 ? n.seite1 : n.seite;
      int nach = 0;
      switch (von) {
        case -2:
          nach = 0;
          break;
        case -1:
          nach = -2;
          break;
        case 1:
          nach = -1;
          break;
        case 2:
          nach = 1;
          break;
        default:
          return;
      }
      // The step is kept only above the first pitch: seite 1 with seite1 2 steps to 1 and is
      // cleared, while seite -2 with seite1 2 keeps 1.
      n.seite1 = static_cast<int16_t>(nach > n.seite ? nach : 0);
    }
  });
}

void NoteSeite1NachUnten(Dokument& d) {
  base::LogAufruf("NoteSeite1NachUnten");
  const int seiten = AnzSeiten(d);
  JedeNote(d, 1011, [seiten](Note& n) {
    if (seiten == 1 || seiten == 2) {
      n.seite1 = 0;
    } else if (seiten == 4) {
      // Steps -2 → -1 → 1 → 2 → 0; nothing compares the result with seite, so seite 1 without a
      // second pitch gets seite1 2.
      const int von = n.seite1 != 0 ? n.seite1 : n.seite;
      if (von == -2)
        n.seite1 = -1;
      else if (von == -1)
        n.seite1 = 1;
      else if (von == 1)
        n.seite1 = 2;
      else if (von == 2)
        n.seite1 = 0;
    }
  });
}

void NoteSetzeSeiten(Dokument& d, int seite, int seite1, int seite_klein, int kopf_art) {
  base::LogAufruf("NoteSetzeSeiten", seite, seite1, seite_klein, kopf_art);
  // All four values are stored as given, without range checks.
  JedeNote(d, 1015, [&](Note& n) {
    n.seite = static_cast<int16_t>(seite);
    n.seite1 = static_cast<int16_t>(seite1);
    n.seite_klein = static_cast<int16_t>(seite_klein);
    n.kopf_art = static_cast<int16_t>(kopf_art);
  });
}

void NoteGerollt(Dokument& d, int anzahl, bool klein) {
  base::LogAufruf("NoteGerollt", anzahl, klein);
  if (anzahl == kNächster) {
    // Keeping the Ruf needs one: a note without would only lose its grace notes.
    const AktuelleNoten a = AktuelleNotenVon(d);
    // rollen holds the strokes minus one, so <= 0 means no Ruf; the check runs before any edit, so
    // the beep leaves none behind.
    if (a.linie >= 0 && d.komposition.noten[a.linie][a.von].rollen <= 0) {
      base::oberfläche().Piep();
      return;
    }
  }
  Ändern(d, 1002, [&](std::span<Note> noten, bool) {
    // Example: rollen 6 gives 7 strokes, which the loop writes back as rollen 6 on every note.
    if (anzahl == kNächster && !noten.empty()) anzahl = noten.front().rollen + 1;
    for (Note& n : noten) {
      // Other counts leave rollen as it is, but the small-note and mark lines below still run.
      if (IstRufAnzahl(anzahl)) n.rollen = static_cast<int16_t>(anzahl == 0 ? 0 : anzahl - 1);
      if (klein) {
        // The result is ignored: for a count KleineNoteZumRuf rejects, the small note keeps its
        // value and dots.
        KleineNoteZumRuf(anzahl, n.nenner_klein, n.punkte_klein);
        // A Ruf with a small note has no grace notes.
        n.schlepp_klein = 0;
        n.vorschlaege = 0;
      } else {
        // Only the small note's value is cleared; its dots and Schlepp stay.
        n.nenner_klein = 0;
      }
      model::NotenObjektStandard1(n, 2);
    }
  });
}

void NotenVorschläge(Dokument& d, int art) {
  base::LogAufruf("NotenVorschläge", art);
  // Other kinds set nothing; the marks still go back to their places.
  const bool gültig = art >= kNächster && art <= 6;
  auto entfernen = [](Note& n) {
    n.vorschlaege = 0;
    n.gebunden = false;
  };
  auto setzen = [art, gültig](Note& n) {
    if (!gültig) return;
    // Toggled on: the other hand's grace notes before a right-hand note.
    n.vorschlaege = static_cast<int16_t>(art == kNächster ? (n.seite == -1 ? 4 : 1) : art);
    // Grace notes and a Ruf with a small note exclude each other, as in NoteGerollt; even art 0
    // clears such a Ruf here.
    if (n.rollen > 0 && n.nenner_klein > 0) {
      n.nenner_klein = 0;
      n.punkte_klein = 0;
      n.rollen = 0;
    }
  };
  Ändern(d, 1006, [&](std::span<Note> noten, bool selektion) {
    if (noten.empty()) return;
    // In a selection the first note of an eighth or longer decides, and only such notes get them.
    const auto lang = [](const Note& n) { return n.nenner <= 8; };
    const auto ref = std::ranges::find_if(noten, lang);
    // In a selection the first note with nenner <= 8, or the last note when none is that long;
    // otherwise the one current note.
    const Note& referenz = selektion ? (ref != noten.end() ? *ref : noten.back()) : noten.front();
    // Toggling off removes the grace notes and clears gebunden on every current note, long or
    // short.
    const bool weg = art == kNächster && referenz.vorschlaege != 0;
    for (Note& n : noten) {
      model::NotenObjektStandard1(n, 1);
      if (weg)
        entfernen(n);
      else if (!selektion || lang(n))
        setzen(n);
    }
  });
}

void NoteGebunden(Dokument& d) {
  base::LogAufruf("NoteGebunden");
  JedeNote(d, 1002, [](Note& n) {
    model::NotenObjektStandard1(n, 2);
    model::NotenObjektStandard1(n, 13);
    // Each note flips on its own, so a mixed selection stays mixed, inverted; NoteFermate works
    // the same way.
    n.gebunden = !n.gebunden;
  });
}

void NoteBetont(Dokument& d) {
  base::LogAufruf("NoteBetont");
  Ändern(d, 1000, [](std::span<Note> noten, bool) {
    // The front note decides: all notes get 0 when it is marked, else 1; NoteAuftakt, NotePause
    // and NoteVorigeLinie follow this rule.
    const int16_t neu = noten.front().betont ? 0 : 1;
    for (Note& n : noten) n.betont = neu;
  });
}

void NoteAuftakt(Dokument& d) {
  base::LogAufruf("NoteAuftakt");
  Ändern(d, 1017, [](std::span<Note> noten, bool) {
    const bool neu = !noten.front().auftakt;
    for (Note& n : noten) n.auftakt = neu;
  });
}

void NotePause(Dokument& d) {
  base::LogAufruf("NotePause");
  Ändern(d, 1016, [](std::span<Note> noten, bool) {
    const int16_t neu = noten.front().pause ? 0 : 1;
    for (Note& n : noten) n.pause = neu;
  });
}

void NoteVorigeLinie(Dokument& d) {
  base::LogAufruf("NoteVorigeLinie");
  Ändern(d, 1002, [](std::span<Note> noten, bool) {
    const bool neu = !noten.front().vorigeLinie;
    for (Note& n : noten) n.vorigeLinie = neu;
  });
}

void NoteFermate(Dokument& d) {
  base::LogAufruf("NoteFermate");
  JedeNote(d, 1018, [](Note& n) { n.fermate = !n.fermate; });
}

void NotenWertÄndernKleineNote(Dokument& d, int nenner) {
  base::LogAufruf("NotenWertÄndernKleineNote", nenner);
  // The small note's value, dots and Schlepp are stored as given, without range checks.
  JedeNote(d, 1008, [nenner](Note& n) { n.nenner_klein = static_cast<int16_t>(nenner); });
}

void NotePunkteKleineNote(Dokument& d, int punkte) {
  base::LogAufruf("NotePunkteKleineNote", punkte);
  JedeNote(d, 1013, [punkte](Note& n) { n.punkte_klein = static_cast<int16_t>(punkte); });
}

void NotenArtKleineNote(Dokument& d, int schlepp) {
  base::LogAufruf("NotenArtKleineNote", schlepp);
  JedeNote(d, 1002, [schlepp](Note& n) { n.schlepp_klein = static_cast<int16_t>(schlepp); });
}

void Standardposition(Dokument& d) {
  base::LogAufruf("Standardposition");
  JedeNote(d, 1020, [](Note& n) { model::NotenObjektStandard1(n, -1); });
}

}  // namespace edit
