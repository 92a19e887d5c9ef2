/*
 * Edits the lines and bars of a composition: inserting, changing and deleting lines, reading and
 * writing the bar under the cursor, and setting time signature, tempo or width across a range of
 * bars. Each change runs inside Bearbeiten with a snapshot range (Umfang) and an action text
 * number, so it becomes one undoable edit. The reading functions (LinienWerteVon, TaktWerteVon,
 * BereichsWerteVon) fill value structs that the writing functions take back. Functions working at
 * the cursor check HatCursor first, directly or through AktuellerTakt. AktuellerTakt maps the
 * cursor's note to a bar with layout::TaktNummer, clamped into the line's bars.
 */
#include "edit/linien_takte.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/zahlen.h"
#include "edit/bearbeitung.h"
#include "edit/cursor.h"
#include "layout/notenlayout.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace edit {

using dokument::Dokument;

namespace {

// The cursor line must lie below anzLinien and within both the linien and noten vectors, so later
// indexing stays in range; a cursor line of -1 fails.
bool HatCursor(const Dokument& d) {
  const model::Komposition& k = d.komposition;
  const int l = d.Cursor.linie;
  return l >= 0 && l < k.anzLinien && l < static_cast<int>(k.linien.size()) && l < static_cast<int>(k.noten.size());
}

// Bars a line really has: 1..51 records.
int LetzterTakt(const model::Linie& l) { return std::clamp<int>(l.anzTakte, 1, model::kMaxTakte) - 1; }

// posY of the line before `linie`, 0 for the first.
float VorigePosY(const model::Komposition& k, int linie) { return linie > 0 ? k.linien[linie - 1].posY : 0.0f; }

// Narrows an int through base::RundeZu for the 16-bit fields of line and bar records.
int16_t I16(int v) { return base::RundeZu<int16_t>(v); }

// The bar of note `note`, clamped into the line's bars.
int TaktDerNote(const Dokument& d, int linie, int note) {
  const model::Linie& l = d.komposition.linien[linie];
  // A note that TaktNummer places beyond the line's bars yields the last bar; for example, 5 on a
  // line of 4 bars becomes 3.
  return std::clamp<int>(layout::TaktNummer(d, linie, note), 0, LetzterTakt(l));
}

// One field (or all) of the current bar as one undoable edit.
template <typename Ändern>
void AktuellenTaktÄndern(Dokument& d, const char* name, Ändern ändern) {
  const int takt = AktuellerTakt(d);
  // Without a cursor line there is no edit at all.
  if (takt < 0) return;
  const int linie = d.Cursor.linie;
  // Only the cursor line's record goes into the snapshot, under action text 1028; the lambda
  // returns true unconditionally.
  Bearbeiten(d, {Umfang::Linie, linie, 0, 1028}, [&](model::Komposition& k) {
    base::LogAufruf(name, linie, takt);
    ändern(k.linien[linie].takte[takt]);
    return true;
  });
}

}  // namespace

// Works on the composition directly, outside any undo; LinieHinzufügen wraps it in an edit. neu is
// clamped to 0..anzLinien.
void LinieEinsetzen(model::Komposition& k, int neu, const LinienWerte& w) {
  const int alt = k.anzLinien;
  neu = std::clamp(neu, 0, alt);
  k.LinienAnzahlSetzen(alt + 1);
  if (alt == 0) {
    // The first line of an empty composition sits one spacing from the top.
    k.linien[0].posY = w.zeilenAbstand;
  } else {
    for (int j = alt; j >= std::max(neu, 1); --j) {
      k.linien[j] = k.linien[j - 1];
      k.noten[j] = k.noten[j - 1];
      k.linien[j].posY += w.zeilenAbstand;
      k.linien[j].nummerY += w.zeilenAbstand;
    }
  }
  // The new line starts as a copy of the one before it: its notes must not stay behind in the
  // slots, where the next typed note (the template slot) or a later count would find them.
  k.noten[neu] = model::NotenZeile{};

  // Only the fields below are set; posY, nummerY and the other copied fields stay as the copy left
  // them.
  auto& l = k.linien[neu];
  l.randAbstand = w.randAbstand;
  l.anzTakte = I16(w.anzTakte);
  l.nenner = I16(w.nenner);
  l.zaehler = I16(w.zähler);
  l.taktBreite = I16(w.taktBreite);
  // Line width is bar width times bar count; for example, 4 bars of 30 give 120.
  l.linienBreite = static_cast<float>(w.taktBreite) * static_cast<float>(w.anzTakte);
  l.nummer = w.nummer;
  l.tempo = w.tempo;
  l.anzNoten = 0;
  // Bars beyond kMaxTakte are not touched. Each reset bar loses its begin, end and exit values and
  // its three override flags.
  for (int t = 0; t < std::min(w.anzTakte, model::kMaxTakte); ++t) {
    auto& takt = l.takte[t];
    takt.ausgang = takt.beginn = takt.ende = 0;
    takt.breiteBool = takt.taBool = takt.tempoBool = false;
  }
  model::NummerPositionSetzen(l, w.ortNummer);
  l.instrument = I16(w.instrument);
}

std::optional<LinienWerte> LinienWerteVon(const Dokument& d) {
  base::LogAufruf("LinienEigenschaftenSetzen");
  // Returns nullopt without a cursor line.
  if (!HatCursor(d)) return std::nullopt;
  const model::Komposition& k = d.komposition;
  const int linie = d.Cursor.linie;
  const model::Linie& l = k.linien[linie];
  LinienWerte w;
  w.anzTakte = l.anzTakte;
  w.zähler = l.zaehler;
  w.nenner = l.nenner;
  w.taktBreite = l.taktBreite;
  // The spacing is the distance to the previous line's posY, or to 0 for the first line. For
  // example, posY 55 after 40 gives 15.
  w.zeilenAbstand = l.posY - VorigePosY(k, linie);
  w.randAbstand = l.randAbstand;
  w.tempo = l.tempo;
  w.nummer = l.nummer;
  w.ortNummer = model::NummerPositionLesen(l);
  w.instrument = l.instrument;
  return w;
}

void LinieÜbernehmen(Dokument& d, const LinienWerte& w) {
  base::LogAufruf("LinieÜbernehmen", w.anzTakte, w.zähler, w.nenner, w.taktBreite, w.zeilenAbstand, w.randAbstand,
                  w.tempo, w.nummer, w.ortNummer, w.instrument);
  if (!HatCursor(d)) return;
  const int linie = d.Cursor.linie;
  const model::Komposition& vorher = d.komposition;
  // The old spacing is rounded by base::RundeGerade before the comparison. f is the distance by
  // which this line and all later ones move.
  const double alterAbstand = base::RundeGerade(vorher.linien[linie].posY - VorigePosY(vorher, linie));
  const float f = static_cast<float>(w.zeilenAbstand - alterAbstand);
  // A spacing change moves the later lines: their records go into the snapshot too.
  const Umfang umfang = f != 0 ? Umfang::Linien : Umfang::Linie;
  Bearbeiten(d, {umfang, linie, 0, 1026}, [&](model::Komposition& k) {
    if (f != 0) {
      // A single line simply takes the new spacing as its posY. Otherwise this line and every
      // later one shift by f; for example, a spacing change from 15 to 20 moves them 5 down.
      if (k.anzLinien == 1) {
        k.linien[0].posY = w.zeilenAbstand;
      } else {
        for (int j = linie; j < k.anzLinien; ++j) {
          k.linien[j].posY += f;
          k.linien[j].nummerY += f;
        }
      }
    } else {
      // With the spacing unchanged, posY is recomputed from the previous line plus the given
      // spacing.
      k.linien[linie].posY = VorigePosY(k, linie) + w.zeilenAbstand;
    }
    model::Linie& l = k.linien[linie];
    l.randAbstand = w.randAbstand;
    // When bars are added, each bar from the old last one up to the new count (at most kMaxTakte)
    // loses its overrides, its display flag and its begin, end and exit values.
    if (w.anzTakte > l.anzTakte) {
      const int bis = std::min(w.anzTakte, model::kMaxTakte);
      for (int t = std::max(l.anzTakte - 1, 0); t < bis; ++t) {
        model::Takt& takt = l.takte[t];
        takt.taBool = takt.tempoBool = takt.taAnzeigen = false;
        takt.ausgang = takt.beginn = takt.ende = 0;
      }
    }
    l.anzTakte = I16(w.anzTakte);
    l.nenner = I16(w.nenner);
    l.zaehler = I16(w.zähler);
    l.taktBreite = I16(w.taktBreite);
    // Computed from the already narrowed fields, so the width matches the stored values.
    l.linienBreite = static_cast<float>(l.taktBreite) * static_cast<float>(l.anzTakte);
    l.nummer = w.nummer;
    l.tempo = w.tempo;
    model::NummerPositionSetzen(l, w.ortNummer);
    l.instrument = I16(w.instrument);
    return true;
  });
}

// Returns the index of the new line, or -1 when nothing was inserted.
int LinieHinzufügen(Dokument& d, const LinienWerte& w) {
  base::LogAufruf("LinieHinzufügen", w.anzTakte, w.zähler, w.nenner, w.taktBreite, w.zeilenAbstand, w.randAbstand,
                  w.tempo, w.nummer, w.ortNummer, w.instrument, true, true);
  if (!d.bearbeitbar) {
    base::oberfläche().Piep();
    return -1;
  }
  model::Komposition& k = d.komposition;
  if (k.anzLinien >= kMaxLinienEdit) {
    // A file with more lines could not be opened again.
    base::oberfläche().Meldung(texts::GetText(732) + " " + texts::TextMitArgumenten(200, {1, kMaxLinienEdit}),
                               base::Knöpfe::OK, base::Symbol::Ausrufezeichen);
    return -1;
  }
  const bool ohneCursor = !HatCursor(d);
  const int neu = k.anzLinien == 0 || ohneCursor ? 0 : std::clamp(d.Cursor.linie + 1, 0, static_cast<int>(k.anzLinien));
  Bearbeiten(d, {Umfang::LinieEinfügen, neu, 0, 1025}, [&](model::Komposition& komp) {
    LinieEinsetzen(komp, neu, w);
    return true;
  });
  if (ohneCursor) CursorHome(d, 0);
  return neu;
}

void LinieLöschen(Dokument& d) {
  base::LogAufruf("LinieLöschen");
  if (!HatCursor(d)) return;
  const int linie = d.Cursor.linie;
  Bearbeiten(d, {Umfang::LinieLöschen, linie, 0, 1027}, [&](model::Komposition& k) {
    // Later lines move up by the deleted line's spacing, so the gaps below it stay unchanged.
    const float abstand = k.linien[linie].posY - VorigePosY(k, linie);
    for (int j = linie + 1; j < k.anzLinien; ++j) {
      k.linien[j].posY -= abstand;
      k.linien[j].nummerY -= abstand;
    }
    k.linien.erase(k.linien.begin() + linie);
    k.noten.erase(k.noten.begin() + linie);
    k.anzLinien = static_cast<int16_t>(k.anzLinien - 1);
    // The selection was in the deleted line; the cursor goes to the start of a line that is left.
    d.SelektionAktiv = false;
    d.MausSelektion = false;
    d.Cursor.note = 0;
    // The cursor keeps its line index, or takes the new last line when the last one was deleted;
    // it becomes -1 when no line is left.
    d.Cursor.linie = static_cast<int16_t>(k.anzLinien == 0 ? -1 : std::min(linie, k.anzLinien - 1));
    d.Cursor.sichtbar = false;
    return true;
  });
  // Runs after the edit, so CursorHome works on the remaining lines.
  if (d.Cursor.linie >= 0) CursorHome(d, d.Cursor.linie);
}

// Returns -1 without a cursor line.
int AktuellerTakt(const Dokument& d) {
  if (!HatCursor(d)) return -1;
  const int linie = d.Cursor.linie;
  const model::Linie& l = d.komposition.linien[linie];
  const int anzNoten = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  // After the last note the template slot has no bar of its own: the last note's bar counts.
  if (d.Cursor.note >= anzNoten) return anzNoten > 0 ? TaktDerNote(d, linie, anzNoten - 1) : 0;
  // A negative cursor note counts as note 0.
  return TaktDerNote(d, linie, std::max<int>(d.Cursor.note, 0));
}

std::optional<TaktWerte> TaktWerteVon(const Dokument& d) {
  base::LogAufruf("TaktEigenschaftenSetzen");
  const int takt = AktuellerTakt(d);
  // Without a cursor line there are no values.
  if (takt < 0) return std::nullopt;
  const model::Linie& l = d.komposition.linien[d.Cursor.linie];
  const model::Takt& t = l.takte[takt];
  TaktWerte w;
  w.taBool = t.taBool;
  // Where a bar has no override (its flag is false), the line's value is reported. Time signature,
  // tempo and width therefore hold the effective values, while begin, end and exit are copied as
  // stored.
  w.zähler = t.taBool ? t.zaehler : l.zaehler;
  w.nenner = t.taBool ? t.nenner : l.nenner;
  w.taAnzeigen = t.taAnzeigen;
  w.tempoBool = t.tempoBool;
  w.tempo = t.tempoBool ? t.tempo : l.tempo;
  w.beginn = t.beginn;
  w.ende = t.ende;
  w.ausgang = t.ausgang;
  w.breiteBool = t.breiteBool;
  w.breite = t.breiteBool ? t.breite : l.taktBreite;
  return w;
}

void TaktÜbernehmen(Dokument& d, const TaktWerte& w) {
  base::LogAufruf("TaktÜbernehmen", w.taBool, w.zähler, w.nenner, w.taAnzeigen, w.tempoBool, w.tempo, w.beginn, w.ende,
                  w.ausgang, w.breiteBool, w.breite);
  AktuellenTaktÄndern(d, "TaktÜbernehmen", [&](model::Takt& t) {
    t.taBool = w.taBool;
    t.zaehler = I16(w.zähler);
    t.nenner = I16(w.nenner);
    t.taAnzeigen = w.taAnzeigen;
    t.tempoBool = w.tempoBool;
    // The tempo passes through int16_t, so only whole values are stored.
    t.tempo = static_cast<float>(base::RundeZu<int16_t>(w.tempo));
    t.beginn = I16(w.beginn);
    t.ende = I16(w.ende);
    t.ausgang = I16(w.ausgang);
    t.breiteBool = w.breiteBool;
    t.breite = I16(w.breite);
  });
}

// Each of these four wrappers changes one field of the cursor's bar as its own undoable edit under
// action text 1028.
void TaktBeginn(Dokument& d, int beginn) {
  AktuellenTaktÄndern(d, "TaktBeginn", [&](model::Takt& t) { t.beginn = I16(beginn); });
}

void TaktEnde(Dokument& d, int ende) {
  AktuellenTaktÄndern(d, "TaktEnde", [&](model::Takt& t) { t.ende = I16(ende); });
}

void TaktAusgang(Dokument& d, int ausgang) {
  AktuellenTaktÄndern(d, "TaktAusgang", [&](model::Takt& t) { t.ausgang = I16(ausgang); });
}

void TaktTaktartAnzeigen(Dokument& d, bool taAnzeigen) {
  AktuellenTaktÄndern(d, "TaktTaktartAnzeigen", [&](model::Takt& t) { t.taAnzeigen = taAnzeigen; });
}

TaktBereich TaktBereichVon(const Dokument& d) {
  const int takt = AktuellerTakt(d);
  if (takt < 0) return {};
  const int linie = d.Cursor.linie;
  const model::Linie& l = d.komposition.linien[linie];
  const NotenBereich noten = SelektierteNoten(d);
  const int anzNoten = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  // Notes at or beyond anzNoten, such as the template slot, do not count toward the range.
  const int bis = std::min(noten.bis, anzNoten);
  // With no active selection, or an empty one, the range is just the cursor's bar.
  if (!d.SelektionAktiv || noten.von >= bis) return {linie, takt, takt};
  // The last selected note decides the last bar: the note after it may open the next bar,
  // which then has no selected note.
  const int von = TaktDerNote(d, linie, noten.von);
  int letzter = TaktDerNote(d, linie, bis - 1);
  // If TaktNummer puts the last selected note before the first, the range is widened to the line's
  // last bar, so it never ends before it starts.
  if (letzter < von) letzter = LetzterTakt(l);
  return {linie, von, letzter};
}

BereichsWerte BereichsWerteVon(const Dokument& d, const TaktBereich& b) {
  // An out-of-range line or bar index gives a default-constructed BereichsWerte.
  if (b.linie < 0 || b.linie >= d.komposition.anzLinien || b.von < 0 || b.bis >= model::kMaxTakte) return {};
  const model::Linie& l = d.komposition.linien[b.linie];
  const model::Takt& erster = l.takte[b.von];
  BereichsWerte w;
  // The first bar's effective values start the result. A later bar with its own differing value
  // clears the matching field, so an empty field means mixed values. Bars without an override are
  // not compared.
  w.taktart = erster.taBool ? model::Taktart{erster.zaehler, erster.nenner} : model::Taktart{l.zaehler, l.nenner};
  w.tempo = erster.tempoBool ? erster.tempo : l.tempo;
  w.breite = erster.breiteBool ? erster.breite : l.taktBreite;
  for (int t = b.von + 1; t <= b.bis; ++t) {
    const model::Takt& takt = l.takte[t];
    if (w.taktart && takt.taBool && takt.zaehler != w.taktart->zaehler && takt.nenner != w.taktart->nenner)
      w.taktart.reset();
    if (w.tempo && takt.tempoBool && takt.tempo != *w.tempo) w.tempo.reset();
    if (w.breite && takt.breiteBool && takt.breite != *w.breite) w.breite.reset();
  }
  return w;
}

namespace {

// Every bar of the range through `setzen`, one undoable edit; the first bar's own flag after it.
template <typename Setzen, typename Flag>
bool BereichÄndern(Dokument& d, const TaktBereich& b, int aktionText, Setzen setzen, Flag flag) {
  // Only a range on the cursor's line is accepted. von and bis are clamped into 0..kMaxTakte-1
  // with bis at least von; for example, 3..1 becomes 3..3.
  if (!HatCursor(d) || b.linie != d.Cursor.linie) return false;
  const int von = std::clamp(b.von, 0, model::kMaxTakte - 1);
  const int bis = std::clamp(b.bis, von, model::kMaxTakte - 1);
  Bearbeiten(d, {Umfang::Linie, b.linie, 0, aktionText}, [&](model::Komposition& k) {
    model::Linie& l = k.linien[b.linie];
    for (int t = von; t <= bis; ++t) setzen(l, l.takte[t]);
    return true;
  });
  // The result is the first bar's flag after the edit, read back from the document's composition.
  return flag(d.komposition.linien[b.linie].takte[von]);
}

}  // namespace

bool BereichTaktart(Dokument& d, const TaktBereich& b, int zähler, int nenner) {
  base::LogAufruf("ShowFrmTaktartÄndern", b.linie, b.von, b.bis, zähler, nenner);
  return BereichÄndern(
      d, b, 1028,
      [&](const model::Linie& l, model::Takt& t) {
        // A bar keeps its own time signature only where it differs from the line's; giving it the
        // line's value clears the override. The stored numbers of bars whose flag is cleared stay
        // as they were.
        t.taBool = zähler != l.zaehler || nenner != l.nenner;
        if (t.taBool) {
          t.zaehler = I16(zähler);
          t.nenner = I16(nenner);
        }
      },
      [](const model::Takt& t) { return t.taBool; });
}

bool BereichTempo(Dokument& d, const TaktBereich& b, float tempo) {
  base::LogAufruf("ShowFrmTempoÄndern", b.linie, b.von, b.bis, tempo);
  return BereichÄndern(
      d, b, 1029,
      [&](const model::Linie& l, model::Takt& t) {
        // Setting the line's tempo clears each bar's tempo override in the range.
        t.tempoBool = tempo != l.tempo;
        if (t.tempoBool) t.tempo = tempo;
      },
      [](const model::Takt& t) { return t.tempoBool; });
}

bool BereichTaktbreite(Dokument& d, const TaktBereich& b, int breite) {
  base::LogAufruf("ShowFrmTaktbreiteÄndern", b.linie, b.von, b.bis, breite);
  return BereichÄndern(
      d, b, 1028,
      [&](const model::Linie& l, model::Takt& t) {
        // Setting the line's bar width clears each width override in the range.
        t.breiteBool = breite != l.taktBreite;
        if (t.breiteBool) t.breite = I16(breite);
      },
      [](const model::Takt& t) { return t.breiteBool; });
}

}  // namespace edit
