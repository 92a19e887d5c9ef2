#include "wiederherstellung/forms/wiederherstellung_teil.h"

#include <QAction>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/dokument_tabelle.h"
#include "app/forms/frm_document.h"
#include "app/forms/haken.h"
#include "base/log.h"
#include "base/satzdatei.h"
#include "base/sicher_schreiben.h"
#include "files/kompositionsdatei.h"
#include "options/optionen.h"
#include "texts/meldungen.h"
#include "wiederherstellung/forms/frm_wiederherstellung.h"

namespace forms {

namespace fs = std::filesystem;

// Sees every change of one document: each edit marks it changed, saving marks it clean.
class WiederherstellungTeil::Wache final : public dokument::Beobachter {
 public:
  Wache(WiederherstellungTeil& teil, int slot) : teil_(teil), slot_(slot) {}
  void GeändertAnzeigen() override { teil_.Geändert(slot_); }

 private:
  WiederherstellungTeil& teil_;
  int slot_;
};

WiederherstellungTeil::WiederherstellungTeil(fs::path ordner)
    : ordner_(std::move(ordner)), hintergrund_(std::make_unique<wiederherstellung::Hintergrund>()) {
  takt.setSingleShot(true);
  QObject::connect(&takt, &QTimer::timeout, &empfänger_, [this] { Fällige(); });
}

WiederherstellungTeil::~WiederherstellungTeil() {
  takt.stop();
  // The documents are gone by now (the table goes before the parts): the watches are not
  // signed off, only the files are finished.
  hintergrund_.reset();
  sitzung_.reset();
}

void WiederherstellungTeil::Warten() { hintergrund_->Warten(); }

bool WiederherstellungTeil::Aktiv() const { return sitzung_ && options::aktuelleOptionen.speichern_wiederherstellung; }

void WiederherstellungTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  std::string fehler;
  sitzung_ = wiederherstellung::Sitzung::Anlegen(ordner_, fehler);
  if (!sitzung_) base::WriteLog("Wiederherstellung: " + fehler);
  // The options dialog may switch the copies off or on: looked at once it has closed.
  if (QAction* optionen = fenster.Aktion("mnuExtrasOptionen"))
    QObject::connect(optionen, &QAction::triggered, &empfänger_, [this] { OptionenGeprüft(); });
}

void WiederherstellungTeil::FensterAktiviert(frmMain&, frmDocument& dok) { Beobachten(dok.slot()); }

void WiederherstellungTeil::FensterGeschlossen(frmMain&) {
  // A closed document's slot is free: its copy goes, whether it was saved or given up.
  std::vector<int> belegt;
  for (const auto& [slot, stand] : stände_) belegt.push_back(slot);
  for (int slot : belegt) Geändert(slot);
}

void WiederherstellungTeil::Beobachten(int slot) {
  auto* d = f_ ? f_->tabelle().Dokument(slot) : nullptr;
  if (!d) return;
  auto& wache = wachen_[slot];
  if (!wache) wache = std::make_unique<Wache>(*this, slot);
  d->beobachter.Anmelden(wache.get());  // once only, however often the window is activated
}

void WiederherstellungTeil::Geändert(int slot) {
  auto* d = f_ ? f_->tabelle().Dokument(slot) : nullptr;
  if (!d || d->status.frei || !d->status.dirty || !Aktiv()) {
    Entfernen(slot);
    return;
  }
  stände_[slot].ausstehend = true;
  Planen();
}

void WiederherstellungTeil::Planen() {
  const Uhr::time_point jetzt = uhr();
  std::optional<Uhr::time_point> nächste;
  for (const auto& [slot, s] : stände_) {
    if (!s.ausstehend) continue;
    const Uhr::time_point fällig = s.geschrieben ? s.letzte + kAbstand : jetzt;
    if (!nächste || fällig < *nächste) nächste = fällig;
  }
  if (!nächste) {
    takt.stop();
    return;
  }
  const auto warten = std::chrono::duration_cast<std::chrono::milliseconds>(*nächste - jetzt).count();
  // After the edit has run to its end: the copy holds the whole change.
  takt.start(static_cast<int>(std::max<long long>(0, warten)));
}

void WiederherstellungTeil::Fällige() {
  const Uhr::time_point jetzt = uhr();
  std::vector<int> fällig;
  for (const auto& [slot, s] : stände_)
    if (s.ausstehend && (!s.geschrieben || jetzt - s.letzte >= kAbstand)) fällig.push_back(slot);
  for (int slot : fällig) Schreiben(slot);
  Planen();
}

std::string WiederherstellungTeil::Inhalt(int slot) {
  auto* d = f_ ? f_->tabelle().Dokument(slot) : nullptr;
  if (!d || d->status.frei || !d->status.dirty || !Aktiv()) return {};
  const std::string pfad = app::IstUnbenannt(d->titel) ? std::string() : d->titel;
  return wiederherstellung::KopieInhalt(d->komposition, pfad, slot, static_cast<std::int64_t>(std::time(nullptr)),
                                        OptionenBlock(*d));
}

std::string WiederherstellungTeil::OptionenBlock(const dokument::Dokument& d) {
  // The options a file brought along are the window's own: a restored composition is drawn and
  // played with them again, not with the program's.
  base::SatzSchreiber w;
  options::OptionenBlockSchreiben(d.optionen, w);
  return w.Nehmen();
}

void WiederherstellungTeil::Schreiben(int slot) {
  auto* d = f_ ? f_->tabelle().Dokument(slot) : nullptr;
  if (!d || d->status.frei || !d->status.dirty || !Aktiv()) {
    Entfernen(slot);
    return;
  }
  base::LogAufruf("WiederherstellungSchreiben", slot);
  Stand& s = stände_[slot];
  s.ausstehend = false;
  s.kopie = s.geschrieben = true;
  s.letzte = uhr();
  // The window thread only copies the records; the file's bytes are made with the writing.
  auto komposition = std::make_shared<const model::Komposition>(d->komposition);
  const std::string pfad = app::IstUnbenannt(d->titel) ? std::string() : d->titel;
  const auto zeit = static_cast<std::int64_t>(std::time(nullptr));
  std::string optionen = OptionenBlock(*d);
  frmMain* fenster = f_;
  QObject* empfänger = &empfänger_;
  hintergrund_->Auftrag([ziel = sitzung_->KopiePfad(slot).string(), komposition, pfad, slot, zeit,
                         optionen = std::move(optionen), fenster, empfänger] {
    const std::string inhalt = wiederherstellung::KopieInhalt(*komposition, pfad, slot, zeit, optionen);
    const std::optional<base::SchreibFehler> fehler = base::DateiErsetzen(ziel, inhalt);
    if (!fehler) return;
    // Told in the status bar, not in a box: the next change tries again.
    const std::string text = texts::TextMitArgumenten(968, {fehler->beschreibung});
    QMetaObject::invokeMethod(
        empfänger, [fenster, text] { fenster->SetStatusText(text); }, Qt::QueuedConnection);
  });
}

void WiederherstellungTeil::Entfernen(int slot) {
  auto it = stände_.find(slot);
  if (it == stände_.end()) return;
  if (it->second.kopie && sitzung_)
    hintergrund_->Auftrag([ziel = sitzung_->KopiePfad(slot)] { wiederherstellung::KopieEntfernen(ziel); });
  stände_.erase(it);
  Planen();
}

void WiederherstellungTeil::OptionenGeprüft() {
  if (!f_) return;
  // Switched off: the copies go now. Switched on: changed documents get theirs.
  for (const auto& [slot, wache] : wachen_) Geändert(slot);
}

void WiederherstellungTeil::VorStartDokumenten(frmMain& fenster) {
  f_ = &fenster;
  if (ordner_.empty()) return;
  std::vector<wiederherstellung::VerwaisteSitzung> verwaist = wiederherstellung::VerwaisteSitzungen(ordner_);
  std::vector<wiederherstellung::Kopie> kopien;
  for (const auto& v : verwaist) kopien.insert(kopien.end(), v.kopien.begin(), v.kopien.end());
  if (kopien.empty()) return;
  base::LogAufruf("Wiederherstellung", static_cast<int>(kopien.size()));

  frmWiederherstellung dialog(kopien, &fenster);
  ModalZeigen(dialog);
  const std::vector<bool> gewählt = dialog.Gewählt();
  if (dialog.wahl == frmWiederherstellung::Wahl::Verwerfen &&
      texts::Meldung(966, base::Knöpfe::JaNein, base::Symbol::Frage) == base::Antwort::Ja) {
    for (std::size_t i = 0; i < kopien.size(); ++i)
      if (gewählt[i]) wiederherstellung::KopieEntfernen(kopien[i].datei);
  } else if (dialog.wahl == frmWiederherstellung::Wahl::Wiederherstellen) {
    for (std::size_t i = 0; i < kopien.size(); ++i)
      if (gewählt[i] && Wiederherstellen(kopien[i])) wiederherstellung::KopieEntfernen(kopien[i].datei);
  }
  // What is left waits for the next start; the locks go with the list.
  for (const auto& v : verwaist) wiederherstellung::Aufräumen(v.ordner);
}

bool WiederherstellungTeil::Wiederherstellen(const wiederherstellung::Kopie& kopie) {
  base::LogAufruf("Wiederherstellen", kopie.datei.string());
  std::ifstream ein(kopie.datei, std::ios::binary);
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  auto& tabelle = f_->tabelle();
  const int slot = tabelle.FindFreeIndex();
  auto& d = *tabelle.Dokument(slot);
  const files::LeseErgebnis ergebnis = files::KompositionLesen(d, puffer.str(), false);
  if (ergebnis == files::LeseErgebnis::NichtGelesen) {
    tabelle.SetDeleted(slot);
    return false;
  }
  // Under its own name and changed: Save writes it where it belongs.
  d.titel = kopie.pfad.empty() ? app::UnbenanntTitel(slot) : kopie.pfad;
  d.status.dirty = true;
  f_->DokumentZeigen(slot);
  Beobachten(slot);
  // The copy of this run is on disk before the old one goes; a copy read only in part stays, and
  // so does one that this run has no session to take over (copies switched off: it goes).
  if (!sitzung_) return false;
  const std::string inhalt = Inhalt(slot);
  if (!inhalt.empty()) {
    if (base::DateiErsetzen(sitzung_->KopiePfad(slot).string(), inhalt)) return false;
    Stand& s = stände_[slot];
    s.kopie = s.geschrieben = true;
    s.letzte = uhr();
  }
  return ergebnis == files::LeseErgebnis::Gelesen;
}

}  // namespace forms
