/*
 * Keeps the numbered texts in a two-column static table, one column per language, that fills
 * itself on first lookup. GetText checks the number and the language before it touches the table,
 * so bad input gets a shared empty string. SetTexte refills the table. TextFürTag turns a
 * control's Tag into a lookup. MenüTexte pairs menu object names with caption numbers.
 */
#include "texts/texte.h"

#include <array>

#include "base/log.h"
#include "base/zahlen.h"
#include "texts/texte_tabelle.h"

namespace texts {

// German until CheckSettings or a language command sets it.
int sprache = Deutsch;
std::string hilfeDatei;

namespace {

struct Tabelle {
  // Indexed by the Sprache values, so spalten[0] is German and spalten[1] is French.
  std::array<detail::Spalte, 2> spalten;
  // False until the first Fülle, so GetText can fill on demand.
  bool gefüllt = false;
};

Tabelle& tabelle() {
  // Function-local static, built on the first call.
  static Tabelle t;
  return t;
}

void Fülle() {
  Tabelle& t = tabelle();
  // Start from empty columns so that refilling never keeps stale entries.
  for (auto& spalte : t.spalten)
    for (auto& s : spalte) s.clear();
  detail::FülleDeutsch(t.spalten[Deutsch]);
  detail::FülleFranzösisch(t.spalten[Französisch]);
  t.gefüllt = true;
}

const std::string& Leer() {
  // Static, so the reference GetText returns for rejected input stays valid after the call.
  static const std::string leer;
  return leer;
}

}  // namespace

void InitTexte() {
  base::LogAufruf("InitTexte");
  Fülle();
}

const std::string& GetText(int n, int inSprache) {
  // Example: GetText(1030, Deutsch) and GetText(5, 2) both return the empty string without filling
  // the table.
  if (n < 0 || n >= kAnzahlTexte || (inSprache != Deutsch && inSprache != Französisch)) return Leer();
  Tabelle& t = tabelle();
  if (!t.gefüllt) Fülle();
  // The reference points into the static table. Fülle clears these same strings, so a caller that
  // needs the wording after a SetTexte must copy it.
  return t.spalten[inSprache][n];
}

const std::string& GetText(int n) {
  base::LogAufruf("GetText", n);
  return GetText(n, sprache);
}

void SetTexte() {
  base::LogAufruf("SetTexte");
  // Refills every time, not only on the first call.
  InitTexte();
  hilfeDatei = "Korvalin.hlp";
}

std::optional<std::string> TextFürTag(std::string_view tag) {
  std::optional<double> zahl = base::TextZuZahl(tag);
  if (!zahl) return std::nullopt;
  // A fractional Tag is rounded to a whole number before it is used as an index.
  double n = base::RundeGerade(*zahl);
  // An index outside the table is an error of that one control, which keeps its text.
  if (!(n >= 0 && n < kAnzahlTexte)) return std::nullopt;
  // After the range check, n fits in int.
  return GetText(static_cast<int>(n), sprache);
}

std::vector<MenüText> MenüTexte(int infoTextNr) {
  // Built anew on each call. Number 327 serves both mnuEinfügenText and
  // mnuPopupOhneObjektTextEinfügen, and only the about entry depends on infoTextNr.
  return {
      {"mnuFile", 300},
      {"mnuFileNew", 301},
      {"mnuFileOpen", 302},
      {"mnuFileClose", 303},
      {"mnuFileSave", 304},
      {"mnuFileSaveAs", 305},
      {"mnuFileExport", 306},
      {"mnuFileStatistik", 307},
      {"mnuFileSeiteEinrichten", 308},
      {"mnuFilePrint", 309},
      {"mnuFileExit", 310},
      {"mnuEdit", 315},
      {"mnuEditCut", 316},
      {"mnuEditCopy", 317},
      {"mnuEditCopyTrommelFont", 321},
      {"mnuEditPaste", 318},
      {"mnuEditLinie", 319},
      {"mnuEditLinieLöschen", 320},
      {"mnuEditUndo", 322},
      {"mnuEditRedo", 323},
      {"mnuEinfügen", 325},
      {"mnuEinfügenLinie", 326},
      {"mnuEinfügenText", 327},
      {"mnuEinfügenNote", 328},
      {"mnuView", 333},
      {"mnuViewToolbar", 334},
      {"mnuViewToolbarNoten", 335},
      {"mnuViewToolbarNoten1", 336},
      {"mnuViewToolbarNoten2", 337},
      {"mnuAnsichtFiguren", 338},
      {"mnuViewStatusBar", 339},
      {"mnuViewRefresh", 340},
      {"mnuViewZoomMenu", 341},
      {"mnuViewZoomSeitenbreite", 342},
      {"mnuViewZoomGanzeSeite", 343},
      {"mnuMidi", 346},
      {"mnuMidiAllesAbspielen", 347},
      {"mnuMidiLinieAbspielen", 348},
      {"mnuMidiSelektionAbspielen", 349},
      {"mnuMidiAbCursorAbspielen", 350},
      {"mnuMidiStoppen", 351},
      {"mnuMidiWiederholen", 352},
      {"mnuExtras", 356},
      {"mnuExtrasCrescendo", 357},
      {"mnuExtrasDecrescendo", 358},
      {"mnuExtrasCrescAufheben", 359},
      {"mnuExtrasTeilung", 360},
      {"mnuExtrasSprache", 361},
      {"mnuExtrasSpracheD", 362},
      {"mnuExtrasSpracheF", 363},
      {"mnuExtrasOptionen", 364},
      {"mnuWindow", 367},
      {"mnuWindowNewWindow", 368},
      {"mnuWindowCascade", 369},
      {"mnuWindowTileHorizontal", 370},
      {"mnuWindowTileVertical", 371},
      {"mnuWindowArrangeIcons", 372},
      {"mnuHelp", 375},
      {"mnuHelpContents", 376},
      {"mnuHelpSearch", 377},
      {"mnuHelpAbout", infoTextNr},
      {"mnuPopupFigurenEinfügen", 382},
      {"mnuPopupFigurenLöschen", 383},
      {"mnuPopupFigurenUmbenennen", 384},
      {"mnuPopupFigurenSpeichern", 385},
      {"mnuPopupFigurenSpeichernUnter", 386},
      {"mnuPopupObjekteBearbeiten", 390},
      {"mnuPopupObjekteLöschen", 391},
      {"mnuPopupNotenObjekteStandardPosition", 395},
      {"mnuPopupOhneObjektTextEinfügen", 327},
  };
}

}  // namespace texts
