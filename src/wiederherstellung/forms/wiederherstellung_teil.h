#pragma once
// The editor's part that never lets an edit die with the program: while a document has unsaved
// changes, a copy of it goes into this run's recovery session right after the first change and
// then at most every kAbstand while changes go on (the window thread copies the records; the
// bytes are made and written on a thread of their own). Saving or closing the document removes its copy. At
// start, the copies that a run which did not end cleanly left are offered for restoring.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/forms/frm_main.h"
#include "wiederherstellung/hintergrund.h"
#include "wiederherstellung/speicher.h"

namespace forms {

class WiederherstellungTeil final : public Programmteil {
 public:
  using Uhr = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kAbstand{60};

  // ordner: where the sessions lie (wiederherstellung::StandardOrdner() in the program).
  explicit WiederherstellungTeil(std::filesystem::path ordner);
  // Writes what is still on its way; the session goes when its documents were all saved or
  // closed (a clean exit), otherwise it stays for the next start.
  ~WiederherstellungTeil() override;

  void Anmelden(frmMain& fenster) override;
  void VorStartDokumenten(frmMain& fenster) override;
  void FensterAktiviert(frmMain& fenster, frmDocument& dok) override;
  void FensterGeschlossen(frmMain& fenster) override;

  // The session of this run; nullptr when none could be made (then nothing is kept).
  const wiederherstellung::Sitzung* Sitzung() const { return sitzung_.get(); }
  // Returns once every copy given to the writing thread is on disk (or removed).
  void Warten();
  // The clock of the kAbstand rule (tests set their own).
  std::function<Uhr::time_point()> uhr = [] { return Uhr::now(); };
  QTimer takt;  // fires when the next copy is due

 private:
  class Wache;
  struct Stand {
    bool ausstehend = false;  // changed since the last copy
    bool kopie = false;       // a copy exists (or is on its way)
    bool geschrieben = false;
    Uhr::time_point letzte{};
  };

  bool Aktiv() const;
  void Beobachten(int slot);
  void Geändert(int slot);
  void Planen();
  void Fällige();
  // The copy's bytes from the document as it is now; empty when it needs none.
  std::string Inhalt(int slot);
  // The document's options as the "E" records of a composition file.
  static std::string OptionenBlock(const dokument::Dokument& d);
  void Schreiben(int slot);
  void Entfernen(int slot);
  void OptionenGeprüft();
  bool Wiederherstellen(const wiederherstellung::Kopie& kopie);

  frmMain* f_ = nullptr;
  std::filesystem::path ordner_;
  std::unique_ptr<wiederherstellung::Sitzung> sitzung_;
  std::map<int, Stand> stände_;
  std::map<int, std::unique_ptr<Wache>> wachen_;
  QObject empfänger_;  // the window thread's end of the writing thread's reports
  std::unique_ptr<wiederherstellung::Hintergrund> hintergrund_;
};

}  // namespace forms
