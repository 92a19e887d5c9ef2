// The main window's file commands of every edition: open, close, recent files, printing, page
// set-up and statistics, and the document opened at start.
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_seite_einrichten.h"
#include "app/forms/frm_statistik.h"
#include "app/forms/haken.h"
#include "app/forms/seiten_zeichner.h"
#include "base/log.h"
#include "files/kompositionsdatei.h"
#include "layout/seite.h"
#include "midi/statistik.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {}  // namespace

void frmMain::DokumentBeimStartÖffnen(const app::Startdaten& start) {
  if (!start.embedding) {
    TeileMelden([this](Programmteil& t) { t.VorStartDokumenten(*this); });
    if (!start.dateiName.empty()) {
      OpenFile(start.dateiName);
    } else if (!tabelle_->AnyPadsLeft()) {
      // Documents brought back at start are enough: no new composition is offered besides.
      TeileMelden([this](Programmteil& t) { t.StartOhneDatei(*this); });
    }
  }
  app::GetFilesMRU(mru);
  MruMenüAnzeigen();
  TeileMelden([this](Programmteil& t) { t.FensterGeschlossen(*this); });
}

void frmMain::FOpenProc() {
  base::LogAufruf("FOpenProc");
  auto name = base::oberfläche().DateiÖffnen(texts::GetText(474), {texts::GetText(473)}, app::verzeichnisse.kvl);
  if (!name || name->empty()) return;
  app::SaveKvlDirectorySetting(*name);
  OpenFile(*name);
  app::UpdateFileMenu(mru, *name);
  MruMenüAnzeigen();
}

void frmMain::OpenFile(const std::string& pfad) {
  base::LogAufruf("OpenFile", pfad);
  if (int offen = tabelle_->FindOpenDocument(pfad)) {
    if (auto it = fenster_.find(offen); it != fenster_.end()) mdiArea->setActiveSubWindow(it->second);
    return;
  }
  if (!files::DateiÖffnenbar(pfad)) {  // a FIFO or device must not make the open wait
    texts::Meldung(218, base::Knöpfe::OK, base::Symbol::Keins, {}, {pfad});
    return;
  }
  base::Sanduhr sanduhr;
  const int slot = tabelle_->FindFreeIndex();
  auto& d = *tabelle_->Dokument(slot);
  if (files::KompositionLesenAusDatei(d, pfad, false) == files::LeseErgebnis::NichtGelesen) {
    tabelle_->SetDeleted(slot);
    return;
  }
  d.titel = pfad;
  d.status.dirty = false;
  DokumentZeigen(slot);
}

void frmMain::mnuFileOpen_Click() { FOpenProc(); }

void frmMain::mnuFileClose_Click() {
  if (QMdiSubWindow* fenster = mdiArea->currentSubWindow()) fenster->close();
}

void frmMain::mnuFileMRU_Click(int index) {
  base::LogAufruf("mnuFileMRU_Click", index);
  OpenFile(app::MruPfad(mru, index));
  app::GetFilesMRU(mru);
  MruMenüAnzeigen();
}

void frmMain::MruMenüAnzeigen() {
  for (int i = 0; i < app::kMruEinträge; ++i) {
    QAction* aktion = mruAktionen_[i];
    const std::string& text = mru.captions[i];
    aktion->setSeparator(text == "-");
    QString anzeige = text == "-" ? QString() : Q(text);
    // A long path is shortened in its middle ("&1 " stays whole), so that the menu keeps a
    // width the screen can show with its shortcuts; the entry still opens the whole path.
    if (anzeige.size() > 3) {
      const QFontMetrics masse(aktion->font());
      anzeige = anzeige.left(3) + masse.elidedText(anzeige.mid(3), Qt::ElideMiddle, masse.averageCharWidth() * 80);
    }
    aktion->setText(anzeige);
    aktion->setVisible(mru.sichtbar[i]);
  }
}

void frmMain::mnuFileExit_Click() { close(); }

// ---- printing, page set-up, statistics ----

void frmMain::mnuFilePrint_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& k = tabelle_->Dokument(slot)->komposition;
  if (!drucker_) drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& drucker = *drucker_;
  drucker.setPageOrientation(k.PapierBreite > k.PapierHöhe ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&drucker, this);
  dialog.setWindowTitle(T(439));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (ModalZeigen(dialog) != QDialog::Accepted) return;
  const int kopien = std::max(1, drucker.copyCount());
  drucker.setCopyCount(1);
  for (int i = 0; i < kopien; ++i) {
    if (!DruckeSeite(slot, drucker)) {
      texts::Meldung(208, base::Knöpfe::OK, base::Symbol::Keins, {},
                     {static_cast<int>(drucker.printerState()), std::string("QPrinter")});
      return;
    }
  }
}

bool frmMain::DruckeSeite(int slot, QPrinter& drucker) {
  base::LogAufruf("DruckeSeite");
  return SeiteAufGerätZeichnen(*tabelle_->Dokument(slot), drucker, layout::kDrucker);
}

void frmMain::mnuFileSeiteEinrichten_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& k = tabelle_->Dokument(slot)->komposition;
  frmSeiteEinrichten& dialog = SeiteEinrichtenDialog();
  dialog.Vorbelegen(k.PapierHöhe, k.PapierBreite);
  dialog.okWasPressed = false;
  ModalZeigen(dialog);
  if (!dialog.okWasPressed) return;
  const float breite = static_cast<float>(layout::ZahlWert(dialog.txtSeiteBreite->text().toStdString()));
  const float höhe = static_cast<float>(layout::ZahlWert(dialog.txtSeiteHöhe->text().toStdString()));
  const float alteBreite = k.PapierBreite, alteHöhe = k.PapierHöhe;
  frmDocument* fenster = DokumentFenster(slot);
  if (!fenster) return;
  fenster->SeiteÜbernehmen(breite, höhe);
  // A new page size is a change that saving keeps; closing must not drop it unasked.
  if (k.PapierBreite != alteBreite || k.PapierHöhe != alteHöhe) dokument::SetDirty(*tabelle_->Dokument(slot));
  fenster->picDocument->setFocus();
}

void frmMain::mnuFileStatistik_Click() {
  const int slot = FindActivDocument();
  if (!slot) return;
  auto& d = *tabelle_->Dokument(slot);
  auto& k = d.komposition;
  k.statAnzSchläge = k.statAnzGrossenoten = 0;
  k.statTime = 0;
  // Counting needs no output device, so the viewer counts too (a silent sequencer would show 0).
  midi::StatistikZählen(d);
  frmStatistik fenster(k.statAnzSchläge, k.statAnzGrossenoten, DauerText(k.statTime), this);
  ModalZeigen(fenster);
  AktivesDokumentNeuZeichnen();
}

frmSeiteEinrichten& frmMain::SeiteEinrichtenDialog() {
  if (!seiteEinrichten_) seiteEinrichten_ = new frmSeiteEinrichten(this);
  return *seiteEinrichten_;
}

}  // namespace forms
