#include "options/optionen_dialog_regeln.h"

#include "base/einstellungen.h"
#include "base/zahlen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace options {

// Grid row r reads and writes the member at index r. GridWerteAus and GridWerteÜbernehmen rely
// only on this order, so reordering the table moves values between rows, and the row titles and
// descriptions, taken from text numbers by row index, would no longer match.
const std::array<float Optionen::*, kAnzahlGridZeilen> kGridFelder = {
    &Optionen::ausganghöhe,   &Optionen::ausganghöhe1,     &Optionen::balkenabstand, &Optionen::balkenabstand2,
    &Optionen::balkenhöhe,    &Optionen::balkenhöhe2,      &Optionen::betonunghöhe,  &Optionen::erstenote,
    &Optionen::fahnenbreite,  &Optionen::fahnenhöhe,       &Optionen::kopfabstand,   &Optionen::kopfdehnung,
    &Optionen::kopfhöhe,      &Optionen::kopfhöhe1,        &Optionen::kopfhöhe2,     &Optionen::pausenbreite1,
    &Optionen::pausenbreite2, &Optionen::pausenbreite4,    &Optionen::pausenhöhe,    &Optionen::pausenhöhe4,
    &Optionen::punktabstand,  &Optionen::punktdurchmesser, &Optionen::rolllänge,     &Optionen::schlepphöhe,
    &Optionen::stillänge,     &Optionen::stillänge2,       &Optionen::takthöhe,      &Optionen::kleine_note,
    &Optionen::bogen_höhe,
};

GridWerte GridWerteAus(const Optionen& o) {
  GridWerte werte{};
  for (int r = 0; r < kAnzahlGridZeilen; ++r) werte[r] = o.*kGridFelder[r];
  return werte;
}

void GridWerteÜbernehmen(Optionen& o, const GridWerte& werte) {
  for (int r = 0; r < kAnzahlGridZeilen; ++r) o.*kGridFelder[r] = werte[r];
}

// Note size is stem length plus head height, so passing these values back to ZeichnenAusEinfach
// gives stem length a - k again.
ZeichnenEinfach ZeichnenEinfachAus(const Optionen& o) { return {o.stillänge + o.kopfhöhe, o.kopfhöhe, o.kleine_note}; }

void ZeichnenAusEinfach(Optionen& o, float a, float k, float v) {
  // Each result is computed in double and narrowed to float once. With a = 10 and k = 2, d = 8
  // gives stillänge 8, stillänge2 4, balkenhöhe 0.8 and betonunghöhe 6.
  const double A = a, K = k;
  const double d = A - K;
  auto S = [](double x) { return static_cast<float>(x); };
  o.kleine_note = v;
  o.kopfdehnung = 1;
  o.kopfhöhe = o.kopfhöhe1 = o.pausenhöhe = k;
  o.kopfhöhe2 = S(K * 3 / 4);
  o.kopfabstand = o.erstenote = o.punktabstand = S(K / 2);
  o.schlepphöhe = S(K * 1.5);
  o.stillänge = S(d);
  o.stillänge2 = S(d / 2);
  o.takthöhe = S(d / 7);
  o.balkenabstand = o.balkenhöhe = S(d / 10);
  o.balkenabstand2 = o.balkenhöhe2 = S(d / 20);
  o.betonunghöhe = o.pausenbreite1 = o.pausenbreite2 = o.pausenhöhe4 = S(K * 3);
  o.fahnenbreite = S(K * 1.2);
  o.fahnenhöhe = o.pausenbreite4 = S(K * 2);
  o.punktdurchmesser = S(K / 5);
  o.rolllänge = S(K / 3);
  // This is head height plus 2.5 times the emphasis height: with k = 2 it is 1 + 1 + 2.5 * 6 = 17.
  o.ausganghöhe = S(K / 2 + K / 2 + 2.5 * (K * 3));
  o.ausganghöhe1 = S(A / 8);
  o.bogen_höhe = S(K * 1.3 / 0.9);
}

AnwendenErgebnis ZeichnenAnwenden(Optionen& o, bool& zeichnenGeändert, bool& zeichnenErwGeändert,
                                  const std::function<ZeichnenWahl()>& frage,
                                  const std::function<std::optional<ZeichnenEinfach>()>& einfach,
                                  const std::function<std::optional<GridWerte>()>& grid) {
  // Each mark says which form was edited. When both are set, the question keeps one and drops the
  // other; Abbrechen returns before any reader runs, so both marks stay set.
  bool einfachGilt = zeichnenGeändert, gridGilt = zeichnenErwGeändert;
  if (einfachGilt && gridGilt) {
    switch (frage()) {
      case ZeichnenWahl::Zeichnen:
        gridGilt = false;
        break;
      case ZeichnenWahl::Erweitert:
        einfachGilt = false;
        break;
      case ZeichnenWahl::Abbrechen:
        return AnwendenErgebnis::Abgebrochen;
    }
  }
  // When neither mark is set, no reader runs and nothing is written, yet the marks are cleared and
  // the result is Übernommen.
  if (einfachGilt) {
    const auto werte = einfach();
    // A refused input returns before the marks are cleared, leaving both as they were.
    if (!werte) return AnwendenErgebnis::Abgelehnt;
    ZeichnenAusEinfach(o, werte->notengrösse, werte->kopfdurchmesser, werte->verhältnis);
  } else if (gridGilt) {
    const auto werte = grid();
    if (!werte) return AnwendenErgebnis::Abgelehnt;
    GridWerteÜbernehmen(o, *werte);
  }
  zeichnenGeändert = zeichnenErwGeändert = false;
  return AnwendenErgebnis::Übernommen;
}

std::optional<float> ZahlOderMeldung(const std::string& text) {
  // The double from base::TextZuZahl is narrowed to float.
  if (auto z = base::TextZuZahl(text)) return static_cast<float>(*z);
  // Empty or not a number: the check shows text 203 or 204.
  texts::CheckDoubleValue(text, 0, 0);
  return std::nullopt;
}

// This is the inverse of the list order in TonhöhenAuflisten: counts 1, 2 and 4 map to entries 0,
// 1 and 2.
int AnzahlSeitenEintrag(int anzahltonhöhen) {
  switch (anzahltonhöhen) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

std::vector<int> TonhöhenAuflisten(Instrument& in, int eintrag) {
  struct Liste {
    int16_t anzahl;
    std::vector<int> slots;
    std::vector<int> texte;  // default texts of the slots, in the same order
  };
  // Slot s lives at array index s + 2. Even entry 2 lists only slots -2, -1, 1 and 2, so slot 0
  // (index 2) is never listed. The texts are numbers in the text table.
  static const Liste kListen[] = {
      {1, {-1}, {875}},
      {2, {-1, 1}, {875, 877}},
      {4, {-2, -1, 1, 2}, {875, 877, 879, 880}},
  };
  if (eintrag < 0 || eintrag > 2) return {};
  const Liste& l = kListen[eintrag];
  for (std::size_t i = 0; i < l.slots.size(); ++i) {
    std::string& text = in.textprotonhöhe[l.slots[i] + 2];
    // Only empty texts are filled, so a text already set for a pitch survives a change of count.
    if (text.empty()) text = texts::GetText(l.texte[i]);
  }
  in.anzahltonhöhen = l.anzahl;
  return l.slots;
}

// This must follow the slot order of the lists in TonhöhenAuflisten. For example, count 4 with
// index 2 gives slot 1, and an index outside 0..3 with count 4 gives 0.
int TonhöhenSlot(int anzahltonhöhen, int listIndex) {
  switch (anzahltonhöhen) {
    case 1:
      return -1;
    case 2:
      return listIndex == 0 ? -1 : 1;
    case 4: {
      constexpr int kSlots[] = {-2, -1, 1, 2};
      return listIndex >= 0 && listIndex < 4 ? kSlots[listIndex] : 0;
    }
    default:
      return 0;
  }
}

int16_t CopyrightSchriftgrösse(double grösse, bool& zuKlein) {
  zuKlein = grösse < 8;
  // A size of 7.5 gives 8 with zuKlein set; a size of exactly 8 is not too small and goes through
  // RundeZu.
  return zuKlein ? int16_t{8} : base::RundeZu<int16_t>(grösse);
}

namespace {
const char* const kBenutzerAbschnitt = "Settings";
const char* const kBenutzerSchlüssel = "Benutzername";
}  // namespace

void BenutzerNameSpeichern(const std::string& name) {
  benutzerName = name;
  base::MySaveSetting(kBenutzerAbschnitt, kBenutzerSchlüssel, name);
}

void BenutzerNameLesen(Optionen& Opt) {
  const std::string name = base::MyGetSetting(kBenutzerAbschnitt, kBenutzerSchlüssel, "");
  if (name.empty()) return;
  benutzerName = name;
  Opt.copyrightBenutzer = name;
  CopyrightTextBerechnen(Opt);
}

}  // namespace options
