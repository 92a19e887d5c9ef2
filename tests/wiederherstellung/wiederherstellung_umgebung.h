#pragma once
// The window tests of the recovery part: an editor main window with the part, its copies in the
// test's folder and its clock in the test's hand.

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/fenster_umgebung.h"
#include "base/satzdatei.h"
#include "edit/bearbeitung.h"
#include "layout/notenlayout.h"
#include "wiederherstellung/forms/frm_wiederherstellung.h"
#include "wiederherstellung/forms/wiederherstellung_teil.h"

namespace wiederherstellungtest {

namespace fs = std::filesystem;

class Umgebung : public testsupport::FensterUmgebung {
 protected:
  fs::path Recovery() const { return ordner / "recovery"; }

  // An editor main window whose recovery part keeps its copies under Recovery() (or ort).
  std::unique_ptr<forms::frmMain> Editorfenster(const fs::path& ort = {}) {
    return Hauptfenster(app::kEditor, {1000, 700}, [this, ort](forms::frmMain& f) {
      teil = &f.TeilHinzufügen(std::make_unique<forms::WiederherstellungTeil>(ort.empty() ? Recovery() : ort));
      teil->uhr = [this] { return jetzt; };
    });
  }

  // Lets the due copies be made and waits until they are on disk.
  void Warten() {
    for (int i = 0; i < 20 && teil->takt.isActive() && teil->takt.remainingTime() == 0; ++i)
      QApplication::processEvents();
    teil->Warten();
  }

  // The copies of every session under ort, sorted.
  std::vector<fs::path> Kopien(const fs::path& ort = {}) const {
    std::vector<fs::path> liste;
    std::error_code egal;
    for (const auto& sitzung : fs::directory_iterator(ort.empty() ? Recovery() : ort, egal))
      for (const auto& e : fs::directory_iterator(sitzung.path(), egal))
        if (e.path().extension() == ".kvl") liste.push_back(e.path());
    std::sort(liste.begin(), liste.end());
    return liste;
  }

  static std::string Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
  }
  // The records a composition is written as (what "exactly the same" means for a file), every
  // line laid out as a window shows it: bar widths are the layout's where the file gives none.
  static std::string Geschrieben(const model::Komposition& k) {
    dokument::Dokument d;
    d.optionen = options::aktuelleOptionen;
    d.komposition = k;
    layout::NotenNeuBerechnen(d, -1);
    base::SatzSchreiber w;
    files::KompositionSchreiben(d.komposition, w);
    return w.Nehmen();
  }
  static model::Komposition Gelesen(const std::string& inhalt) {
    dokument::Dokument d;
    EXPECT_NE(files::KompositionLesen(d, inhalt, false), files::LeseErgebnis::NichtGelesen);
    return d.komposition;
  }

  // A change of the active document's first line label through the edit path.
  static void Ändern(forms::frmMain& f, const std::string& nummer) {
    auto* d = f.tabelle().Dokument(f.FindActivDocument());
    ASSERT_TRUE(d);
    edit::Bearbeiten(*d, {edit::Umfang::Linie, 0, 0, 1026}, [nummer](model::Komposition& k) {
      k.linien[0].nummer = nummer;
      return true;
    });
  }

  // The next recovery question: untick the copies in ohne, then press the button.
  void Antwort(QPushButton* forms::frmWiederherstellung::*knopf, std::vector<int> ohne = {},
               std::vector<std::string>* zeilen = nullptr) {
    dialoge.push_back([knopf, ohne, zeilen](QDialog& q) {
      auto& w = dynamic_cast<forms::frmWiederherstellung&>(q);
      if (zeilen)
        for (int i = 0; i < w.lstKopien->count(); ++i) zeilen->push_back(w.lstKopien->item(i)->text().toStdString());
      for (int i : ohne) w.lstKopien->item(i)->setCheckState(Qt::Unchecked);
      (w.*knopf)->click();
      return w.result();
    });
  }

  forms::WiederherstellungTeil* teil = nullptr;
  forms::WiederherstellungTeil::Uhr::time_point jetzt{};
};

}  // namespace wiederherstellungtest
