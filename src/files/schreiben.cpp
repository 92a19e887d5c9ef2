// Writing composition files (version 2.6).

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "base/satzdatei.h"
#include "base/sicher_schreiben.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace files {

namespace {

using model::Komposition;
using model::Linie;
using model::Note;
using model::PosElement;
using model::Takt;
using model::TextObjekt;

// Writes one displaced position element as seven records under `tag`. Record 1 carries the slot
// number and records 2 to 7 carry the element's displacement, height, position and width, in the
// fixed order shown.
void Element(base::SatzSchreiber& w, const char* tag, int nummer, const PosElement& e) {
  w.Satz(tag, 1, nummer);
  w.Satz(tag, 2, e.dx);
  w.Satz(tag, 3, e.dy);
  w.Satz(tag, 4, e.hoehe);
  w.Satz(tag, 5, e.x);
  w.Satz(tag, 6, e.y);
  w.Satz(tag, 7, e.breite);
}

// Writes one line in this order: a separator record, the L header, a PL group for each displaced
// line element, one T group per bar and one N group per note. The bar and note counts written in L
// 1 and L 5 are the clamped values that the loops below also use, so each count agrees with the
// number of groups that follow.
void LinieSchreiben(base::SatzSchreiber& w, const Linie& l, const model::NotenZeile& noten, int index) {
  const int anzNoten = std::clamp<int>(l.anzNoten, 0, model::kMaxNoten);
  const int anzTakte = std::clamp<int>(l.anzTakte, 0, model::kMaxTakte);
  // This count of displaced line elements is stored in L 15.
  int verschoben = 0;
  for (const PosElement& e : l.posElemente) verschoben += e.verschoben ? 1 : 0;

  // The K record is a readable separator that carries the line's zero-based index, e.g. "Zeile 0"
  // for the first line.
  w.Satz("K", 1, "------------- Zeile " + std::to_string(index) + " ----------------");
  w.Satz("L", 1, anzNoten);
  w.Satz("L", 2, l.nummer);
  w.Satz("L", 3, int{l.zaehler});
  w.Satz("L", 4, int{l.nenner});
  w.Satz("L", 5, anzTakte);
  w.Satz("L", 6, int{l.taktBreite});
  w.Satz("L", 7, int{l.reserveL7});
  w.Satz("L", 8, l.nummerX);
  w.Satz("L", 9, l.randAbstand);
  w.Satz("L", 10, l.nummerY);
  w.Satz("L", 11, l.posY);
  w.Satz("L", 12, l.tempo);
  w.Satz("L", 13, int{l.instrument});
  w.Satz("L", 14, int{l.reserveL14});
  w.Satz("L", 15, verschoben);
  // Only displaced slots are written. Each PL group is numbered kErstesLinienElement plus the slot
  // index, so slot 2 is written as kErstesLinienElement + 2.
  for (int i = 0; i < model::kLinienElemente; ++i)
    if (l.posElemente[i].verschoben) Element(w, "PL", model::kErstesLinienElement + i, l.posElemente[i]);

  // Eleven T records are written for each of the first anzTakte bars; bars beyond that count are
  // not written.
  for (int b = 0; b < anzTakte; ++b) {
    const Takt& t = l.takte[b];
    w.Satz("T", 1, int{t.ausgang});
    w.Satz("T", 2, int{t.beginn});
    w.Satz("T", 3, int{t.ende});
    w.Satz("T", 4, t.taBool);
    w.Satz("T", 5, int{t.nenner});
    w.Satz("T", 6, int{t.zaehler});
    w.Satz("T", 7, t.tempoBool);
    w.Satz("T", 8, t.tempo);
    w.Satz("T", 9, t.taAnzeigen);
    w.Satz("T", 10, t.breiteBool);
    w.Satz("T", 11, int{t.breite});
  }

  // Each note gets the fixed records N 1 to N 29. N 28 counts its displaced elements, and their PN
  // groups follow directly after N 29, numbered by plain slot index from 0 without the offset used
  // for line elements.
  for (int j = 0; j < anzNoten; ++j) {
    const Note& n = noten[j];
    int bewegt = 0;
    for (const PosElement& e : n.posElemente) bewegt += e.verschoben ? 1 : 0;
    w.Satz("N", 1, int{n.Art});
    w.Satz("N", 2, n.auftakt);
    w.Satz("N", 3, int{n.betont});
    w.Satz("N", 4, int{n.crescArt});
    w.Satz("N", 5, n.crescBeginn);
    w.Satz("N", 6, n.crescEnde);
    w.Satz("N", 7, n.Dynamik);
    w.Satz("N", 8, n.fermate);
    w.Satz("N", 9, int{n.vorschlaege});
    w.Satz("N", 10, int{n.nenner});
    w.Satz("N", 11, int{n.nenner_klein});
    w.Satz("N", 12, n.gebunden);
    w.Satz("N", 13, int{n.pause});
    w.Satz("N", 14, int{n.punkte});
    w.Satz("N", 15, int{n.punkte_klein});
    w.Satz("N", 16, int{n.rollen});
    w.Satz("N", 17, int{n.schlepp_klein});
    w.Satz("N", 18, int{n.seite});
    w.Satz("N", 19, int{n.seite1});
    w.Satz("N", 20, int{n.seite_klein});
    w.Satz("N", 21, int{n.teilung});
    w.Satz("N", 22, int{n.teilung_n});
    w.Satz("N", 23, int{n.teilung_z});
    w.Satz("N", 24, int{n.verbunden});
    w.Satz("N", 25, n.vorigeLinie);
    w.Satz("N", 26, n.dynamik_klein);
    w.Satz("N", 27, n.teilungBogen);
    w.Satz("N", 28, bewegt);
    w.Satz("N", 29, int{n.kopf_art});
    for (int e = 0; e < model::kNotenElemente; ++e)
      if (n.posElemente[e].verschoben) Element(w, "PN", e, n.posElemente[e]);
  }
}

}  // namespace

// Builds the "saved by" text from the user's name and place. With both set it is "name,place", and
// with either one empty they are simply joined: name "A" with an empty place gives "A".
void KompositionSchreiben(const Komposition& k, base::SatzSchreiber& w) {
  // No dangling comma for a name or place that is not known.
  const std::string& name = options::benutzerName;
  const std::string& ort = options::benutzerOrt;
  KompositionSchreiben(k, w, name + (name.empty() || ort.empty() ? "" : ",") + ort);
}

void KompositionSchreiben(const Komposition& k, base::SatzSchreiber& w, const std::string& wer) {
  // Counts as far as the arrays really reach, so the file always reads back.
  const int anzLinien = std::clamp<int>(k.anzLinien, 0, static_cast<int>(std::min(k.linien.size(), k.noten.size())));
  // Text objects are used from index 1, and slot 0 is never written, so the upper bound is size -
  // 1.
  const int anzTexte = std::clamp<int>(k.anzTextObjekte, 0, static_cast<int>(k.textObjekte.size()) - 1);
  // A 2 counts only the texts that are not empty, matching the loop below that skips empty ones.
  int geschriebeneTexte = 0;
  for (int i = 1; i <= anzTexte; ++i) geschriebeneTexte += k.textObjekte[i].text.empty() ? 0 : 1;

  w.Kennung("Korvalin, Version 2.6");
  // When `wer` is empty there is no trailing space after the fixed words.
  w.Satz("C", "KVL", "Gespeichert von" + (wer.empty() ? "" : " " + wer));
  w.Satz("S", 1, k.PapierBreite);
  w.Satz("S", 2, k.PapierHöhe);
  w.Satz("A", 1, anzLinien);
  w.Satz("A", 2, geschriebeneTexte);
  w.Satz("A", 3, 0);
  w.Satz("A", 4, int{k.reserveA4});
  w.Satz("A", 5, k.reserveA5);

  for (int i = 0; i < anzLinien; ++i) LinieSchreiben(w, k.linien[i], k.noten[i], i);

  for (int i = 1; i <= anzTexte; ++i) {
    const TextObjekt& t = k.textObjekte[i];
    if (t.text.empty()) continue;
    w.Satz("O", 1, t.fontBold);
    w.Satz("O", 2, t.fontItalic);
    w.Satz("O", 3, t.fontName);
    w.Satz("O", 4, int{t.fontSize});
    w.Satz("O", 5, t.hoehe);
    w.Satz("O", 6, t.posX);
    w.Satz("O", 7, t.text);
    w.Satz("O", 8, t.posY);
    w.Satz("O", 9, t.breite);
  }
}

// Builds the whole file in memory: the composition, then the options. The options go into the same
// writer only when speichern_SaveZeichnenOptionenInKVL is set; otherwise SaveOptionen receives
// nullptr.
std::string KompositionsDatei(const Komposition& k) {
  base::SatzSchreiber w;
  // About 330 bytes per note, 130 per bar, 500 per line and the options block.
  std::size_t grösse = 64 * 1024;
  // Negative counts add nothing. A line with 10 bars and 40 notes reserves 500 + 1300 + 13200 =
  // 15000 bytes on top of the 64 KiB base.
  for (const model::Linie& l : k.linien)
    grösse += 500 + 130 * std::size_t(std::max<int>(l.anzTakte, 0)) + 330 * std::size_t(std::max<int>(l.anzNoten, 0));
  w.Reservieren(grösse);
  KompositionSchreiben(k, w);
  const options::Optionen& o = options::aktuelleOptionen;
  options::SaveOptionen(o, o.speichern_SaveZeichnenOptionenInKVL ? &w : nullptr);
  return w.Nehmen();
}

// Inserts texts::GetText(0) before the part after the last '/', keeping the directory: "dir/a.kvl"
// becomes "dir/" + that text + "a.kvl", which KurzerDateiname then shortens.
std::string SicherungskopieName(const std::string& filename) {
  const std::size_t schrägstrich = filename.rfind('/');
  const std::size_t teilung = schrägstrich == std::string::npos ? 0 : schrägstrich + 1;
  return base::KurzerDateiname(filename.substr(0, teilung) + texts::GetText(0) + filename.substr(teilung));
}

bool SaveFileAs(dokument::Dokument& d, const std::string& filename) {
  base::LogAufruf("SaveFileAs", filename);
  std::optional<base::SchreibFehler> fehler;
  {
    // The hourglass object lives only inside this block, so it is gone before any message box
    // appears.
    base::Sanduhr sanduhr;
    const std::string inhalt = KompositionsDatei(d.komposition);
    // An empty backup name is passed when the backup option is off.
    fehler = base::DateiErsetzen(filename, inhalt, d.optionen.speichern_backupkvl ? SicherungskopieName(filename) : "");
  }
  // On failure the title and dirty flag stay as they were, and message 208 shows the error number
  // and description.
  if (fehler) {
    texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {}, {fehler->nummer, fehler->beschreibung});
    return false;
  }
  // Only a successful write renames the document and marks it clean.
  d.titel = filename;
  d.status.dirty = false;
  // The changed mark is gone: whoever shows it is told.
  d.beobachter.Melden([](dokument::Beobachter& b) { b.GeändertAnzeigen(); });
  return true;
}

}  // namespace files
