// Writes the data the manual is built from, taken from the program itself so that the manual
// cannot drift from it: the key reference (from the key tables of every program and of the
// editor) in German and French as HTML, and the text table (menu entries, dialog titles) that
// the pages quote.
//
//   handbuch_daten TASTEN_DE.html TASTEN_FR.html TEXTE.tsv
//
// Every row of the key tables needs a description here; a row without one fails the build.

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/tasten.h"
#include "edit/tasten_editor.h"
#include "texts/texte.h"

namespace {

using namespace edit;

// Builds the manual's key reference and text table from the program's own tables. Beschreibungen
// maps each key and Shift pattern to a German and a French description. main first checks every
// row of Tastentabelle and EditorTastentabelle against that map and against TastenName, and writes
// nothing if any row fails. For each language it then renders two HTML tables through Zeilen and
// Tabelle: first the rows shared by all programs, then the editor-only rows. Last, it writes every
// text with a German entry in both languages as tab-separated lines.
constexpr int D = texts::Deutsch, F = texts::Französisch;
constexpr int kStrgUmschalt = kCtrl | kShift;

std::string T(int nr, int sprache) { return texts::GetText(nr, sprache); }

struct Zweisprachig {
  std::string de, fr;
};

// The description of one row of the key tables, keyed by its key and Shift pattern.
using Schlüssel = std::pair<int, int>;

// Assigning through b[...] means a later setze for the same key and pattern replaces an earlier
// one. Any table row whose pair is missing here makes main stop with exit code 1.
std::map<Schlüssel, Zweisprachig> Beschreibungen() {
  std::map<Schlüssel, Zweisprachig> b;
  auto setze = [&](int taste, int muster, std::string de, std::string fr) {
    b[{taste, muster}] = {std::move(de), std::move(fr)};
  };
  // Both lambdas assume consecutive key codes from kTaste0 and kTasteA, as TastenName does; for
  // example Buchstabe('D') is kTasteA + 3.
  auto Ziffer = [](int z) { return kTaste0 + z; };
  auto Buchstabe = [](char c) { return kTasteA + (c - 'A'); };

  // Cursor and selection (every program).
  setze(kTasteEscape, 0, "Auswahl aufheben", "Annuler la sélection");
  // kJedesMuster marks a row that ignores modifiers: Kombination prints only the key name, and
  // Zeilen appends the "also with Shift, Ctrl or Alt" note.
  setze(kTasteEnd, kJedesMuster, "Cursor ans Ende der Linie", "Curseur à la fin de la ligne");
  setze(kTasteHome, kJedesMuster, "Cursor an den Anfang der Linie", "Curseur au début de la ligne");
  setze(kTasteLeft, 0, "Cursor eine Note nach links; am Linienanfang ans Ende der vorigen Linie",
        "Curseur d'une note à gauche ; au début de la ligne, à la fin de la ligne précédente");
  setze(kTasteRight, 0, "Cursor eine Note nach rechts; am Linienende an den Anfang der nächsten Linie",
        "Curseur d'une note à droite ; à la fin de la ligne, au début de la ligne suivante");
  setze(kTasteLeft, kShift, "Auswahl um eine Note nach links ändern (innerhalb der Linie)",
        "Modifier la sélection d'une note vers la gauche (dans la ligne)");
  setze(kTasteRight, kShift, "Auswahl um eine Note nach rechts ändern (innerhalb der Linie)",
        "Modifier la sélection d'une note vers la droite (dans la ligne)");
  // Four rows, Left and Right each with Ctrl and with Ctrl+Shift, share one text, so Zeilen merges
  // any of them that are adjacent in the tables.
  for (int t : {kTasteLeft, kTasteRight})
    for (int m : {kCtrl, kStrgUmschalt})
      setze(t, m, "nur die Statusleiste auffrischen; der Cursor bleibt stehen",
            "Actualise seulement la barre d'état ; le curseur ne bouge pas");
  setze(kTasteUp, 0, "Cursor auf die Linie darüber", "Curseur sur la ligne au-dessus");
  setze(kTasteDown, 0, "Cursor auf die Linie darunter", "Curseur sur la ligne au-dessous");

  // Writing notes (editor).
  setze(kTasteBackspace, 0, "Note vor dem Cursor löschen, oder die ausgewählten Noten",
        "Effacer la note avant le curseur, ou les notes sélectionnées");
  setze(kTasteDelete, 0, "Note nach dem Cursor löschen (am Linienende die letzte), oder die ausgewählten Noten",
        "Effacer la note après le curseur (en fin de ligne la dernière), ou les notes sélectionnées");
  setze(kTasteDelete, kShift, "Ausschneiden", "Couper");
  setze(kTasteInsert, kCtrl, "Kopieren", "Copier");
  setze(kTasteInsert, kShift, "Einfügen aus der Zwischenablage", "Coller");
  setze(kTasteUp, kCtrl, "Seite bzw. Tonhöhe eine Stufe höher", "Côté ou hauteur d'un cran plus haut");
  setze(kTasteDown, kCtrl, "Seite bzw. Tonhöhe eine Stufe tiefer", "Côté ou hauteur d'un cran plus bas");
  setze(kTasteUp, kCtrl | kAlt, "zweite Tonhöhe eine Stufe höher (Instrumente mit vier Tonhöhen)",
        "Deuxième hauteur d'un cran plus haut (instruments à quatre hauteurs)");
  setze(kTasteDown, kCtrl | kAlt, "zweite Tonhöhe eine Stufe tiefer (Instrumente mit vier Tonhöhen)",
        "Deuxième hauteur d'un cran plus bas (instruments à quatre hauteurs)");
  setze(kTasteUp, kStrgUmschalt, "nächste Notenkopfart", "Type de tête de note suivant");
  setze(kTasteDown, kStrgUmschalt, "vorige Notenkopfart", "Type de tête de note précédent");
  // Note values: the digit stands for the value's denominator (6 for 16, 3 for 32).
  const std::pair<int, int> werte[] = {{1, 6}, {2, 7}, {4, 8}, {8, 9}, {6, 10}, {3, 11}};
  // Each pair is a digit and a text number; for example {6, 10} gives key 6 the description
  // "Notenwert " followed by text 10.
  for (auto [ziffer, text] : werte) setze(Ziffer(ziffer), 0, "Notenwert " + T(text, D), "Valeur " + T(text, F));
  // Ruf: Ctrl without, Shift with the small preceding note; 0 takes it away.
  const std::pair<int, int> rufe[] = {{5, 23}, {7, 24}, {9, 25}, {1, 26}, {3, 27}};
  // Each Ruf digit gets two rows, Ctrl and Shift, built from the same text number with different
  // suffixes.
  for (auto [ziffer, text] : rufe) {
    setze(Ziffer(ziffer), kCtrl, T(text, D) + " (ohne kleine Vornote)", T(text, F) + " (sans petite note)");
    setze(Ziffer(ziffer), kShift, T(text, D) + " mit kleiner Vornote", T(text, F) + " avec petite note précédente");
  }
  setze(Ziffer(0), kCtrl, "Ruf entfernen", "Supprimer le ra");
  setze(Ziffer(0), kShift, "Ruf und kleine Vornote entfernen", "Supprimer le ra et la petite note");
  // The Ctrl+Shift pattern is a pattern of its own, separate from kCtrl and kShift, so it adds to
  // the rows above and replaces none of them; digits 0 to 9 take texts 680 to 689.
  for (int k = 0; k <= 9; ++k)
    setze(Ziffer(k), kStrgUmschalt, "Notenkopfart " + T(680 + k, D), "Tête de note " + T(680 + k, F));
  // Letters act with or without Shift.
  auto buchstabe = [&](char c, const std::string& de, const std::string& fr) {
    setze(Buchstabe(c), 0, de, fr);
    setze(Buchstabe(c), kShift, de, fr);
  };
  buchstabe('A', T(39, D) + " ein/aus", T(39, F) + " oui/non");
  buchstabe('B', T(40, D) + " (Akzent) ein/aus", T(40, F) + " oui/non");
  buchstabe('D', "nächste Dynamik: ohne, pp, p, mp, mf, f, ff", "Nuance suivante : sans, pp, p, mp, mf, f, ff");
  buchstabe('F', T(31, D) + " ein/aus", T(31, F) + " oui/non");
  buchstabe('G', "Ruf bzw. 32-tel Vorschläge mit Bogen gebunden ein/aus",
            "Ra ou triples-croches en levées liés oui/non");
  buchstabe('K', "nächste Dynamik der kleinen Note", "Nuance suivante de la petite note");
  buchstabe('L', "Seite " + T(5, D), "Côté " + T(5, F));
  buchstabe('P', T(30, D) + " oder Note", T(30, F) + " ou note");
  buchstabe('R', "Seite " + T(4, D), "Côté " + T(4, F));
  buchstabe('S', "nächste Schlagart: " + T(1, D) + ", " + T(2, D) + ", " + T(3, D),
            "Coup suivant : " + T(1, F) + ", " + T(2, F) + ", " + T(3, F));
  buchstabe('V', "32-tel Vorschläge ein/aus (zur rechten Hand l/l, zur linken r/r)",
            "Triples-croches en levées oui/non (main droite g/g, main gauche d/d)");
  buchstabe('W', "Seite wechseln (rechts und links tauschen, auch bei den Vorschlägen)",
            "Changer de côté (droite et gauche échangées, levées comprises)");
  setze(kTastePunkt, 0, "Punkte: keiner, 1, 2", "Points : aucun, 1, 2");
  return b;
}

// Returns an empty string for a key it does not know, and main counts an empty name as a missing
// description.
std::string TastenName(int taste, int sprache) {
  const bool de = sprache == D;
  switch (taste) {
    case kTasteBackspace:
      return de ? "Rücktaste" : "Retour arrière";
    case kTasteEscape:
      return de ? "Esc" : "Échap";
    case kTasteEnd:
      return de ? "Ende" : "Fin";
    case kTasteHome:
      return de ? "Pos1" : "Origine";
    case kTasteLeft:
      return "←";
    case kTasteRight:
      return "→";
    case kTasteUp:
      return "↑";
    case kTasteDown:
      return "↓";
    case kTasteInsert:
      return de ? "Einfg" : "Inser";
    case kTasteDelete:
      return de ? "Entf" : "Suppr";
    case kTastePunkt:
      return ".";
    default:
      break;
  }
  // A digit key becomes its character; for example kTaste0 + 7 gives "7".
  if (taste >= kTaste0 && taste <= kTaste0 + 9) return std::string(1, static_cast<char>('0' + taste - kTaste0));
  if (taste >= kTasteA && taste <= kTasteA + 25) return std::string(1, static_cast<char>('A' + taste - kTasteA));
  return {};
}

// Modifiers always come in the order Ctrl, Alt, Shift. For example, Up with kCtrl | kShift is
// "Ctrl+Shift+↑" in German and "Ctrl+Maj+↑" in French.
std::string Kombination(int taste, int muster, int sprache) {
  const std::string name = TastenName(taste, sprache);
  if (muster == kJedesMuster) return name;
  std::string s;
  if (muster & kCtrl) s += "Ctrl+";
  if (muster & kAlt) s += "Alt+";
  if (muster & kShift) s += sprache == D ? "Shift+" : "Maj+";
  return s + name;
}

// Only &, < and > are escaped. Both callers put the result into element content, never into an
// attribute.
std::string Html(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '>')
      r += "&gt;";
    else
      r += c;
  }
  return r;
}

// One line of the HTML table: the key combinations that share an effect, and that effect.
struct Zeile {
  std::vector<std::string> tasten;
  std::string wirkung;
};

// The rows of one part of the reference, in the tables' order; rows with the same effect that
// follow each other share a line ("A, Shift+A").
std::vector<Zeile> Zeilen(bool nurEditor, int sprache, const std::map<Schlüssel, Zweisprachig>& b) {
  std::vector<Zeile> zeilen;
  for (auto tabelle : {Tastentabelle(), EditorTastentabelle()}) {
    for (const Tastenbefehl& t : tabelle) {
      if (t.nurEditor != nurEditor) continue;
      // at() throws for a missing pair; main has checked every row beforehand, so this lookup
      // always finds one.
      const Zweisprachig& z = b.at({t.KeyCode, t.muster});
      std::string wirkung = sprache == D ? z.de : z.fr;
      // The note is added before the comparison below, so a kJedesMuster row merges only with rows
      // carrying the same note.
      if (t.muster == kJedesMuster)
        wirkung += sprache == D ? " (auch mit Shift, Ctrl oder Alt)" : " (aussi avec Maj, Ctrl ou Alt)";
      const std::string taste = Kombination(t.KeyCode, t.muster, sprache);
      // Only the immediately preceding line is compared, so two rows with the same effect but
      // another row between them stay separate lines.
      if (!zeilen.empty() && zeilen.back().wirkung == wirkung)
        zeilen.back().tasten.push_back(taste);
      else
        zeilen.push_back({{taste}, wirkung});
    }
  }
  return zeilen;
}

std::string Tabelle(bool nurEditor, int sprache, const std::map<Schlüssel, Zweisprachig>& b) {
  const bool de = sprache == D;
  // Both tables share one fixed header; only the two column titles change with the language.
  std::string s = "<table class=\"tasten\">\n<thead><tr><th>";
  s += de ? "Taste" : "Touche";
  s += "</th><th>";
  s += de ? "Wirkung" : "Effet";
  s += "</th></tr></thead>\n<tbody>\n";
  for (const Zeile& z : Zeilen(nurEditor, sprache, b)) {
    s += "<tr><td>";
    for (size_t i = 0; i < z.tasten.size(); ++i) s += (i ? ", <kbd>" : "<kbd>") + Html(z.tasten[i]) + "</kbd>";
    s += "</td><td>" + Html(z.wirkung) + "</td></tr>\n";
  }
  return s + "</tbody>\n</table>\n";
}

// The stream is closed before it is tested, so a failure while flushing also counts. On failure a
// message goes to stderr and false is returned.
bool Schreiben(const char* pfad, const std::string& inhalt) {
  std::ofstream aus(pfad, std::ios::binary);
  aus << inhalt;
  aus.close();
  if (!aus) std::fprintf(stderr, "handbuch_daten: cannot write %s\n", pfad);
  return static_cast<bool>(aus);
}

// Fields of the text table as a tab-separated line, tabs and line breaks escaped.
std::string Feld(const std::string& s) {
  std::string r;
  for (char c : s) {
    // Backslashes are doubled first so that a written "\t" or "\n" cannot be mistaken for literal
    // text. For example, a tab between a and b becomes a, backslash, t, b. Carriage returns are
    // dropped.
    if (c == '\\')
      r += "\\\\";
    else if (c == '\t')
      r += "\\t";
    else if (c == '\n')
      r += "\\n";
    else if (c != '\r')
      r += c;
  }
  return r;
}

}  // namespace

// Exits with 2 on a wrong argument count, with 1 on a missing description or a failed write, and
// with 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: handbuch_daten TASTEN_DE.html TASTEN_FR.html TEXTE.tsv\n");
    return 2;
  }
  const auto b = Beschreibungen();
  bool vollständig = true;
  // Every row is checked before any file is written, and each failing row is reported, so one run
  // names all missing descriptions.
  for (auto tabelle : {Tastentabelle(), EditorTastentabelle()})
    for (const Tastenbefehl& t : tabelle)
      if (!b.count({t.KeyCode, t.muster}) || TastenName(t.KeyCode, D).empty()) {
        std::fprintf(stderr,
                     "handbuch_daten: the key %d with the Shift pattern %d has no description for the manual; "
                     "add one to Beschreibungen() in resources/handbuch/handbuch_daten.cpp\n",
                     t.KeyCode, t.muster);
        vollständig = false;
      }
  if (!vollständig) return 1;

  for (int sprache : {D, F}) {
    const bool de = sprache == D;
    std::string s =
        de ? "<h2 id=\"alle\">In allen drei Programmen</h2>\n" : "<h2 id=\"alle\">Dans les trois programmes</h2>\n";
    s += Tabelle(false, sprache, b);
    s += de ? "<h2 id=\"editor\">Nur in Korvalin: Noten schreiben und ändern</h2>\n"
            : "<h2 id=\"editor\">Seulement dans Korvalin : écrire et modifier les notes</h2>\n";
    s += Tabelle(true, sprache, b);
    // The German reference goes to argv[1 + D] and the French to argv[1 + F]; a failed write stops
    // the run before the text table is written.
    if (!Schreiben(argv[1 + sprache], s)) return 1;
  }
  std::string texte;
  // A number whose German text is empty is skipped. Each line holds the number, the German text
  // and the French text.
  for (int nr = 0; nr < texts::kAnzahlTexte; ++nr)
    if (!T(nr, D).empty()) texte += std::to_string(nr) + "\t" + Feld(T(nr, D)) + "\t" + Feld(T(nr, F)) + "\n";
  return Schreiben(argv[3], texte) ? 0 : 1;
}
