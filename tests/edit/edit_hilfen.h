#pragma once
// Documents with round measures and a window stand-in that keeps what was inverted, so that
// tests see the picture that cursor bar and selection leave behind.

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "dokument/dokument.h"
#include "edit/cursor.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"

namespace edittest {

// Lines 40 mm apart from y 40, starting at x 10, four 4/4 bars of 40 mm; anzNoten quarter notes
// per line. Bar above the staff 4 mm, bar length 15 mm, "Erste Note" 3 mm.
inline dokument::Dokument Dok(const std::vector<int>& anzNoten) {
  dokument::Dokument d;
  options::Optionen& o = d.optionen;
  o.erstenote = 3;
  o.kopfhöhe = 2;
  o.kopfabstand = 1;
  o.schlepphöhe = 1;
  o.stillänge = 10;
  o.kopfdehnung = 1;
  d.komposition.PapierBreite = 297;
  d.komposition.PapierHöhe = 210;
  d.komposition.LinienAnzahlSetzen(static_cast<int>(anzNoten.size()));
  for (size_t i = 0; i < anzNoten.size(); ++i) {
    model::Linie& l = d.komposition.linien[i];
    l.randAbstand = 10;
    l.posY = 40 + 40 * static_cast<float>(i);
    l.taktBreite = 40;
    l.zaehler = 4;
    l.nenner = 4;
    l.anzTakte = 4;
    l.tempo = 120;
    l.anzNoten = static_cast<int16_t>(anzNoten[i]);
  }
  layout::LinienBreiteNeuBerechnen(d, -1);
  layout::NotenNeuBerechnen(d, -1);
  return d;
}

// The place of note i of line l on the page.
inline double Platz(const dokument::Dokument& d, int l, int i) {
  return d.komposition.linien[l].randAbstand + layout::NotenPosX(d, i, l);
}

class TestAnzeige final : public dokument::Beobachter {
 public:
  explicit TestAnzeige(dokument::Dokument& d) : ansicht(d.ansicht), d_(d) {
    d.beobachter.Anmelden(this);
    // A window that shows the whole page without scroll bars.
    ansicht.innenBreite = 400;
    ansicht.innenHöhe = 300;
    layout::zoom(ansicht, "100%", d.komposition.PapierBreite, d.komposition.PapierHöhe);
  }
  ~TestAnzeige() override { d_.beobachter.Abmelden(this); }
  TestAnzeige(const TestAnzeige&) = delete;
  TestAnzeige& operator=(const TestAnzeige&) = delete;

  void CursorBalkenInvertieren(const model::CursorPosition& c) override {
    Kippen(balken_, std::pair{Mm(c.x), Mm(c.y)});
    ++balkenAufrufe;
  }
  void StreifenInvertieren(double x1, double x2, double, double) override {
    Kippen(kanten_, Mm(x1));
    Kippen(kanten_, Mm(x2));
    ++streifenAufrufe;
  }
  void ZeichneSeite() override {
    ++seitenGezeichnet;
    balken_.clear();
    kanten_.clear();
    if (auto r = edit::SelektionsRechteck(d_)) StreifenInvertieren(r->x1, r->x2, r->y, r->hoehe);
    if (d_.Cursor.sichtbar && d_.Cursor.linie >= 0) CursorBalkenInvertieren(d_.Cursor);
  }
  void ScrollBarsPositionieren() override { ++balkenPositioniert; }
  // A line drawn again: what was inverted on it is gone.
  void Wischen() {
    balken_.clear();
    kanten_.clear();
  }
  void TimerStoppen() override { timerLäuft = false; }
  void TimerStarten() override { timerLäuft = true; }

  // The x (µm) of every bar left on the picture.
  std::vector<long> Balken() const {
    std::vector<long> x;
    for (const auto& [p, n] : balken_)
      if (n % 2) x.push_back(p.first);
    return x;
  }
  // The inverted stretches (µm, half-open) left on the picture.
  std::vector<std::pair<long, long>> Streifen() const {
    std::vector<long> ränder;
    for (const auto& [x, n] : kanten_)
      if (n % 2) ränder.push_back(x);
    std::vector<std::pair<long, long>> s;
    for (size_t i = 0; i + 1 < ränder.size(); i += 2) s.emplace_back(ränder[i], ränder[i + 1]);
    return s;
  }

  static long Mm(double x) { return std::lround(x * 1000); }

  layout::SeitenAnsicht& ansicht;  // the document's view
  int balkenAufrufe = 0, streifenAufrufe = 0, seitenGezeichnet = 0, balkenPositioniert = 0;
  bool timerLäuft = true;

 private:
  template <typename K>
  static void Kippen(std::map<K, int>& m, const K& k) {
    if (++m[k] % 2 == 0) m.erase(k);
  }
  dokument::Dokument& d_;
  std::map<std::pair<long, long>, int> balken_;
  std::map<long, int> kanten_;
};

// What the picture must show for the document's state: the bar where the cursor is while it is
// visible, and the selection between anchor and end.
inline std::vector<long> ErwarteteBalken(const dokument::Dokument& d) {
  if (d.Cursor.linie < 0 || !d.Cursor.sichtbar) return {};
  return {TestAnzeige::Mm(d.Cursor.x)};
}
inline std::vector<std::pair<long, long>> ErwarteteStreifen(const dokument::Dokument& d) {
  if (!d.SelektionAktiv) return {};
  long a = TestAnzeige::Mm(d.SelektionAnfang.x), e = TestAnzeige::Mm(d.SelektionEnde.x);
  if (a == e) return {};
  return {{std::min(a, e), std::max(a, e)}};
}

}  // namespace edittest
