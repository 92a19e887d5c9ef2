// The recovery part in the editor's main window: when copies are written and removed, the
// option, and the question at start with each of its answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <fstream>

#include "app/forms/frm_datei_neu.h"
#include "base/sicher_schreiben.h"
#include "options/forms/frm_options.h"
#include "wiederherstellung_umgebung.h"

// Fontconfig keeps its caches for the life of the process; LeakSanitizer must not count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace std::chrono_literals;
using forms::frmWiederherstellung;
namespace fs = std::filesystem;
using fs::path;

class WiederherstellungFensterTest : public wiederherstellungtest::Umgebung {
 protected:
  // A session left by a run that was killed: its copies, as that run wrote them.
  path VerwaisteSitzung(const std::vector<std::pair<std::string, model::Komposition>>& kopien) {
    std::string fehler;
    auto sitzung = wiederherstellung::Sitzung::Anlegen(Recovery(), fehler);
    EXPECT_TRUE(sitzung) << fehler;
    int slot = 1;
    for (const auto& [pfad, k] : kopien) {
      EXPECT_FALSE(base::DateiErsetzen(sitzung->KopiePfad(slot).string(),
                                       wiederherstellung::KopieInhalt(k, pfad, slot, 1765600000 + slot)));
      ++slot;
    }
    return sitzung->Ordner();  // the object goes, the copies stay: as after a crash
  }
  static model::Komposition Komposition(const std::string& pfad) {
    dokument::Dokument d;
    EXPECT_EQ(files::KompositionLesenAusDatei(d, pfad, false), files::LeseErgebnis::Gelesen);
    return d.komposition;
  }
  static int AnzahlFenster(forms::frmMain& f) { return static_cast<int>(f.mdiArea->subWindowList().size()); }
  void NeuDialogOK() {
    dialoge.push_back([](QDialog& d) {
      auto& neu = dynamic_cast<forms::frmDateiNeu&>(d);
      neu.cmdOK_Click();
      return neu.result();
    });
  }
};

TEST_F(WiederherstellungFensterTest, KopieNachDerErstenÄnderungDannHöchstensJedeMinute) {
  auto f = Editorfenster();
  ASSERT_TRUE(teil->Sitzung());
  const std::string pfad = Datei("marsch.kvl");
  f->OpenFile(pfad);
  Warten();
  EXPECT_TRUE(Kopien().empty());  // opened, not changed

  Ändern(*f, "eins");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  const path kopie = Kopien()[0];
  EXPECT_EQ(kopie.parent_path(), teil->Sitzung()->Ordner());
  auto beschreibung = wiederherstellung::KopieLesen(Lesen(kopie));
  ASSERT_TRUE(beschreibung);
  EXPECT_EQ(beschreibung->pfad, pfad);
  EXPECT_EQ(Gelesen(Lesen(kopie)).linien[0].nummer, "eins");

  // Half a minute later the next change waits for the minute to be full.
  jetzt += 30s;
  Ändern(*f, "zwei");
  Warten();
  EXPECT_EQ(Gelesen(Lesen(kopie)).linien[0].nummer, "eins");
  EXPECT_TRUE(teil->takt.isActive());
  EXPECT_GT(teil->takt.remainingTime(), 25000);
  jetzt += 30s;
  Ändern(*f, "drei");
  Warten();
  EXPECT_EQ(Gelesen(Lesen(kopie)).linien[0].nummer, "drei");
  EXPECT_EQ(Geschrieben(Gelesen(Lesen(kopie))),
            Geschrieben(f->tabelle().Dokument(f->FindActivDocument())->komposition));
}

TEST_F(WiederherstellungFensterTest, DieKopieTrägtDieOptionenMitDenenDieKompositionGezeichnetWird) {
  // A file that brings its own copyright line: big and bold.
  const std::string pfad = Datei("marsch.kvl");
  {
    std::ofstream aus(pfad, std::ios::binary | std::ios::app);
    aus << "\"E\",2,28\r\n\"E\",3,\"T\"\r\n";
  }
  auto f = Editorfenster();
  f->OpenFile(pfad);
  const auto& offen = *f->tabelle().Dokument(f->FindActivDocument());
  ASSERT_EQ(offen.optionen.copyright_fontsize, 28);
  Ändern(*f, "eins");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);

  // Read back as a restore reads it: on top of the program's options, the window gets its own.
  dokument::Dokument d;
  d.optionen = options::aktuelleOptionen;
  ASSERT_EQ(files::KompositionLesen(d, Lesen(Kopien()[0]), false), files::LeseErgebnis::Gelesen);
  EXPECT_EQ(d.optionen.copyright_fontsize, 28);
  EXPECT_TRUE(d.optionen.copyright_fontbold);
  EXPECT_EQ(d.komposition.linien[0].nummer, "eins");
  auto beschreibung = wiederherstellung::KopieLesen(Lesen(Kopien()[0]));
  ASSERT_TRUE(beschreibung);
  EXPECT_EQ(beschreibung->pfad, pfad);
}

TEST_F(WiederherstellungFensterTest, SpeichernSchliessenUndSauberesEndeLassenKeineKopie) {
  auto f = Editorfenster();
  const path sitzung = teil->Sitzung()->Ordner();
  const std::string pfad = Datei("marsch.kvl");
  f->OpenFile(pfad);
  Ändern(*f, "eins");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  Editor(*f).mnuFileSave_Click();
  Warten();
  EXPECT_TRUE(Kopien().empty());

  // Changed again, then closed without saving.
  Ändern(*f, "zwei");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  person.antworten = {base::Antwort::Nein};
  f->mnuFileClose_Click();
  QApplication::processEvents();
  Warten();
  EXPECT_TRUE(Kopien().empty());

  // An untitled composition's copy names its slot.
  NeuDialogOK();
  Editor(*f).mnuFileNew_Click();
  const int slot = f->FindActivDocument();
  Ändern(*f, "neu");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  auto beschreibung = wiederherstellung::KopieLesen(Lesen(Kopien()[0]));
  ASSERT_TRUE(beschreibung);
  EXPECT_EQ(beschreibung->pfad, "");
  EXPECT_EQ(beschreibung->slot, slot);

  // Quitting, the person gives the changes up: nothing is left, the session neither.
  person.antworten = {base::Antwort::Nein};
  EXPECT_TRUE(f->close());
  f.reset();
  EXPECT_FALSE(fs::exists(sitzung));
  EXPECT_TRUE(fs::is_empty(Recovery()));
}

TEST_F(WiederherstellungFensterTest, EinFehlerBeimSchreibenStehtInDerStatuszeileDieNächsteÄnderungVersuchtEsWieder) {
  auto f = Editorfenster();
  f->OpenFile(Datei("marsch.kvl"));
  const path sitzung = teil->Sitzung()->Ordner();
  fs::remove_all(sitzung);  // the folder is gone under the program (a cleaner, a full disk)
  Ändern(*f, "eins");
  Warten();
  QApplication::processEvents();  // the writing thread's report
  EXPECT_EQ(f->lblStatus->text().toStdString().rfind(
                "Die Sicherung zur Wiederherstellung kann nicht geschrieben werden: ", 0),
            0u)
      << f->lblStatus->text().toStdString();
  EXPECT_TRUE(person.meldungen.empty());  // no box interrupts the work

  fs::create_directories(sitzung);
  jetzt += 60s;
  Ändern(*f, "zwei");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  EXPECT_EQ(Gelesen(Lesen(Kopien()[0])).linien[0].nummer, "zwei");
}

TEST_F(WiederherstellungFensterTest, DieOptionSchaltetDieKopienAbUndAn) {
  auto f = Editorfenster();
  f->OpenFile(Datei("marsch.kvl"));
  options::aktuelleOptionen.speichern_wiederherstellung = false;
  Ändern(*f, "eins");
  Warten();
  EXPECT_TRUE(Kopien().empty());

  // Switched on in the options dialog: the changed document gets its copy at once.
  dialoge.push_back([](QDialog& q) {
    auto& d = dynamic_cast<forms::frmOptions&>(q);
    d.tbsOptions->setCurrentIndex(2);  // the page "Speichern"
    EXPECT_FALSE(d.chkSpeichernWiederherstellung->isChecked());
    d.chkSpeichernWiederherstellung->click();
    d.cmdOK_Click();
    return d.result();
  });
  f->Aktion("mnuExtrasOptionen")->trigger();
  EXPECT_TRUE(options::aktuelleOptionen.speichern_wiederherstellung);
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);

  // Switched off again: the copy goes.
  dialoge.push_back([](QDialog& q) {
    auto& d = dynamic_cast<forms::frmOptions&>(q);
    d.tbsOptions->setCurrentIndex(2);
    d.chkSpeichernWiederherstellung->click();
    d.cmdOK_Click();
    return d.result();
  });
  f->Aktion("mnuExtrasOptionen")->trigger();
  Warten();
  EXPECT_TRUE(Kopien().empty());
}

TEST_F(WiederherstellungFensterTest, WasEinAbgestürzterLaufLiessWirdAngebotenUndWiederhergestellt) {
  const std::string pfad = Datei("marsch.kvl");
  model::Komposition gerettet = Komposition(pfad);
  gerettet.linien[0].nummer = "gerettet";
  model::Komposition unbenannt = Komposition(Datei("leer.kvl", 2));
  unbenannt.linien[1].tempo = 77;
  const path alt = VerwaisteSitzung({{pfad, gerettet}, {"", unbenannt}});

  auto f = Editorfenster();
  std::vector<std::string> zeilen;
  Antwort(&frmWiederherstellung::cmdWiederherstellen, {}, &zeilen);
  app::Startdaten start;
  start.dateiName = pfad;  // the file of the command line is the one restored
  f->DokumentBeimStartÖffnen(start);
  EXPECT_EQ(modaleDialoge, 1);
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0].rfind(pfad + " (Stand ", 0), 0u) << zeilen[0];
  EXPECT_EQ(zeilen[1].rfind("Unbenannt:2 (Stand ", 0), 0u) << zeilen[1];

  ASSERT_EQ(AnzahlFenster(*f), 2);
  std::vector<std::string> titel;
  for (int slot = 1; slot <= f->tabelle().AnzahlSlots(); ++slot) {
    auto* d = f->tabelle().Dokument(slot);
    if (d->status.frei) continue;
    titel.push_back(d->titel);
    EXPECT_TRUE(d->status.dirty);
    EXPECT_EQ(Geschrieben(d->komposition), Geschrieben(d->titel == pfad ? gerettet : unbenannt)) << d->titel;
  }
  EXPECT_EQ(titel, (std::vector<std::string>{pfad, "Unbenannt:2"}));
  // The old session is gone; this run keeps copies of its own until the documents are saved.
  EXPECT_FALSE(fs::exists(alt));
  Warten();
  EXPECT_EQ(Kopien().size(), 2u);

  // Save writes the restored composition where it belongs.
  f->mdiArea->setActiveSubWindow(f->mdiArea->subWindowList()[0]);
  Editor(*f).mnuFileSave_Click();
  EXPECT_EQ(Komposition(pfad).linien[0].nummer, "gerettet");
}

TEST_F(WiederherstellungFensterTest, VerwerfenNurMitJaSpäterBehältAlles) {
  const std::string pfad = Datei("marsch.kvl");
  model::Komposition k = Komposition(pfad);
  const path alt = VerwaisteSitzung({{pfad, k}, {"", k}});
  struct Fall {
    const char* name;
    QPushButton* frmWiederherstellung::*knopf;
    std::vector<int> ohne;
    std::vector<base::Antwort> antworten;
    int übrig;
  };
  const Fall fälle[] = {
      {"discard, then No", &frmWiederherstellung::cmdVerwerfen, {1}, {base::Antwort::Nein}, 2},
      {"later", &frmWiederherstellung::cmdSpäter, {}, {}, 2},
      {"discard the first, Yes", &frmWiederherstellung::cmdVerwerfen, {1}, {base::Antwort::Ja}, 1},
  };
  for (const Fall& fall : fälle) {
    SCOPED_TRACE(fall.name);
    auto f = Editorfenster();
    modaleDialoge = 0;
    Antwort(fall.knopf, fall.ohne);
    person.antworten = {fall.antworten.begin(), fall.antworten.end()};
    f->DokumentBeimStartÖffnen({});
    // Nothing restored: the new composition is offered as at every start.
    EXPECT_EQ(modaleDialoge, 2);
    EXPECT_EQ(AnzahlFenster(*f), 0);
    EXPECT_EQ(Kopien(alt.parent_path()).size(), static_cast<std::size_t>(fall.übrig));
    dialoge.clear();
  }
  auto übrig = wiederherstellung::KopieLesen(Lesen(Kopien()[0]));
  ASSERT_TRUE(übrig);
  EXPECT_EQ(übrig->pfad, "");
}

TEST_F(WiederherstellungFensterTest, DieFrageAufFranzösisch) {
  texts::sprache = texts::Französisch;
  wiederherstellung::Kopie kopie;
  kopie.slot = 3;
  kopie.zeit = 1765600000;
  frmWiederherstellung dialog({kopie});
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Récupération");
  EXPECT_EQ(dialog.cmdWiederherstellen->text().toStdString(), "&Récupérer");
  EXPECT_EQ(dialog.cmdVerwerfen->text().toStdString(), "&Abandonner");
  EXPECT_EQ(dialog.cmdSpäter->text().toStdString(), "&Plus tard");
  const std::string zeile = dialog.lstKopien->item(0)->text().toStdString();
  EXPECT_EQ(zeile.rfind("Sans nom:3 (état du ", 0), 0u) << zeile;
  // Untick the only one: there is nothing to restore or give up.
  dialog.lstKopien->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(dialog.cmdWiederherstellen->isEnabled());
  EXPECT_FALSE(dialog.cmdVerwerfen->isEnabled());
  EXPECT_TRUE(dialog.cmdSpäter->isEnabled());
}

TEST_F(WiederherstellungFensterTest, EinZweitesLaufendesProgrammBietetNichtsAn) {
  auto erstes = Editorfenster();
  erstes->OpenFile(Datei("marsch.kvl"));
  Ändern(*erstes, "eins");
  Warten();
  ASSERT_EQ(Kopien().size(), 1u);
  auto* ersterTeil = teil;

  auto zweites = Editorfenster();
  modaleDialoge = 0;
  zweites->DokumentBeimStartÖffnen({});
  EXPECT_EQ(modaleDialoge, 1);  // only the new composition
  EXPECT_EQ(Kopien().size(), 1u);
  teil = ersterTeil;
}

}  // namespace
