/*
 * Hooks the editor's commands into the main window and carries out new composition, saving, export
 * and undo/redo for the document in a given slot. Anmelden must run first: it stores the main
 * window in f_, which every menu handler, FileNew and the export code read. The main window's
 * calls on activation, closing and undo changes go through UndoAnzeigen or straight to
 * UndoRedoZeigen to refresh the Undo/Redo menu entries and tool bar tips. Saving runs GetFileName
 * then Speichern, and export runs ExportFile, which picks the writer by the file name's ending.
 */
#include "app/forms/editor_teil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeySequence>
#include <algorithm>
#include <cmath>

#include "app/forms/audio_fortschritt.h"
#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_datei_neu.h"
#include "app/forms/frm_document.h"
#include "app/forms/frm_midi_mischen.h"
#include "app/forms/haken.h"
#include "app/neu.h"
#include "base/log.h"
#include "edit/cursor.h"
#include "edit/tasten_editor.h"
#include "edit/undo.h"
#include "files/kompositionsdatei.h"
#include "files/musicxml.h"
#include "layout/seite.h"
#include "midi/midi_export.h"
#include "midi/wav_export.h"
#include "options/optionen.h"
#include "render/export.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {}  // namespace

// Stores the main window for all later handlers, so nothing else here may run before this call.
// New file and New window are bound to the same handler, which calls FileNew(-1) and so takes a
// fresh slot.
void EditorTeil::Anmelden(frmMain& fenster) {
  f_ = &fenster;
  fenster.BefehlSetzen("mnuFileNew", [this] { mnuFileNew_Click(); });
  fenster.BefehlSetzen("mnuWindowNewWindow", [this] { mnuFileNew_Click(); });
  fenster.BefehlSetzen("mnuFileSave", [this] { mnuFileSave_Click(); });
  fenster.BefehlSetzen("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
  fenster.BefehlSetzen("mnuFileExport", [this] { mnuFileExport_Click(); });
  fenster.BefehlSetzen("mnuEditUndo", [this] { mnuEditUndo_Click(); });
  // Enabled once a document has something to undo.
  fenster.Aktion("mnuEditUndo")->setEnabled(false);
  // Redo: enabled once a step was undone; the desktop's two usual keys.
  fenster.BefehlSetzen("mnuEditRedo", [this] { mnuEditRedo_Click(); });
  fenster.Aktion("mnuEditRedo")->setEnabled(false);
  fenster.Aktion("mnuEditRedo")
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  fenster.editorTasten = edit::EditorTastentabelle();
}

void EditorTeil::StartOhneDatei(frmMain& fenster) {
  // Slot 1 is taken for the new composition; a cancel frees it again.
  fenster.tabelle().FindFreeIndex();
  auto* eins = fenster.tabelle().Dokument(1);
  eins->titel = app::UnbenanntTitel(1);
  eins->status.dirty = false;
  // An explicit slot makes FileNew use it instead of taking a free one, and free it again on
  // cancel.
  FileNew(1);
}

void EditorTeil::FensterAktiviert(frmMain& fenster, frmDocument& dok) { UndoAnzeigen(fenster, dok); }

void EditorTeil::FensterGeschlossen(frmMain& fenster) {
  // With no document left the two commands have nothing to act on.
  if (fenster.FindActivDocument()) return;
  // Both entries are disabled and get their plain texts 322 and 323, with no step named.
  UndoRedoZeigen(fenster, {false, texts::GetText(322)}, {false, texts::GetText(323)});
}

// Returns whether the window may close. Abbrechen on the save question keeps it open; Ja saves,
// asking for a name first when the document is still untitled; any other answer closes without
// saving.
bool EditorTeil::FensterSchliessen(frmMain&, frmDocument& fenster) {
  auto& d = fenster.dok();
  switch (app::SaveChanges(d, d.titel)) {
    case base::Antwort::Abbrechen:
      return false;
    case base::Antwort::Ja: {
      std::string name = app::IstUnbenannt(d.titel) ? GetFileName("") : d.titel;
      // Cancelling the file dialog is cancelling the closing, as "Abbrechen" is: the work stays.
      if (name.empty()) return false;
      // A failed save keeps the window open, so that the changes are not lost.
      if (!files::SaveFileAs(d, name)) {
        fenster.TitelAktualisieren();
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// Called for the document whose undo state changed or that was activated; a change in a background
// document leaves the menu as it is.
void EditorTeil::UndoAnzeigen(frmMain& fenster, frmDocument& dok) {
  // Only the active document's state shows in the menu.
  if (fenster.FindActivDocument() != dok.slot()) return;
  UndoRedoZeigen(fenster, edit::UndoBeschriftung(dok.dok()), edit::RedoBeschriftung(dok.dok()));
}

// Undo and Redo are paired with tool bar positions 12 and 13 by the position counter, which the
// loop raises once per entry. Each entry gets its text and enabled state, and the tool bar button
// gets the same text as its tool tip.
void EditorTeil::UndoRedoZeigen(frmMain& fenster, const edit::UndoStand& undo, const edit::UndoStand& redo) {
  const std::pair<const char*, const edit::UndoStand*> befehle[] = {{"mnuEditUndo", &undo}, {"mnuEditRedo", &redo}};
  int position = 12;  // the tool bar's "Undo", then "Redo"
  for (const auto& [name, stand] : befehle) {
    QAction* eintrag = fenster.Aktion(name);
    eintrag->setText(Q(stand->text));
    eintrag->setEnabled(stand->möglich);
    // ToolbarPosition may return null, in which case only the menu entry changes.
    if (QAction* knopf = fenster.ToolbarPosition(position++)) knopf->setToolTip(Q(stand->text));
  }
}

// Slot 0 counts as no active document; the null check also covers a slot without a document. Redo
// below follows the same rule.
void EditorTeil::mnuEditUndo_Click() {
  const int slot = f_->FindActivDocument();
  if (auto* d = f_->tabelle().Dokument(slot); d && slot) edit::Undo(*d);
}

void EditorTeil::mnuEditRedo_Click() {
  const int slot = f_->FindActivDocument();
  if (auto* d = f_->tabelle().Dokument(slot); d && slot) edit::Redo(*d);
}

void EditorTeil::mnuFileNew_Click() { FileNew(-1); }

// Created once on first use and reused afterwards; as a child of the main window it is not deleted
// here.
frmDateiNeu& EditorTeil::DateiNeuDialog() {
  if (!dateiNeu_) dateiNeu_ = new frmDateiNeu(f_);
  return *dateiNeu_;
}

// The exporter calls back with whether the target file exists; the callback shows the MIDI merge
// dialog modally and returns the action chosen there.
void EditorTeil::MidiExport(dokument::Dokument& d, const std::string& filename) {
  midi::ExportToMidi(d, filename, [&](bool existiert) {
    frmMidiMischen dialog(existiert, d.optionen, f_);
    ModalZeigen(dialog);
    return dialog.action;
  });
}

// buttonPressed decides the path: 0 cancels, 1 builds the document from the dialog's values, 2
// asks for a template file and builds from it. Returns false without a dialog when the edition
// cannot edit.
bool EditorTeil::FileNew(int slot) {
  base::LogAufruf("FileNew", slot);
  if (!f_->edition().kannBearbeiten) return false;
  frmDateiNeu& dialog = DateiNeuDialog();
  // Reset before showing, so a dialog closed without a button reads as 0, a cancel.
  dialog.buttonPressed = 0;
  ModalZeigen(dialog);
  const int ergebnis = dialog.buttonPressed;
  // Only a slot handed in by the caller is freed; with -1 no slot has been taken yet, because the
  // free slot is only taken after the dialog succeeded.
  auto freigeben = [&] {
    if (slot != -1) f_->tabelle().SetDeleted(slot);
  };
  if (ergebnis == 0) {
    freigeben();
    return false;
  }
  std::string vorlage;
  if (ergebnis == 2) {
    auto name = base::oberfläche().DateiÖffnen(texts::GetText(469), {texts::GetText(473)}, app::verzeichnisse.kvl);
    if (!name || name->empty()) {
      // Without this the given slot would stay taken with no window.
      freigeben();
      return false;
    }
    vorlage = *name;
    app::SaveKvlDirectorySetting(vorlage);
  }
  // From the New menu slot is -1 here; it becomes the table's next free index, e.g. 3, and that
  // slot gets the untitled title for 3 and starts unchanged.
  if (slot == -1) {
    slot = f_->tabelle().FindFreeIndex();
    auto& d = *f_->tabelle().Dokument(slot);
    d.titel = app::UnbenanntTitel(slot);
    d.status.dirty = false;
  }
  auto& d = *f_->tabelle().Dokument(slot);
  frmDocument* fenster = f_->FensterAnlegen(slot);
  // The hooks let the document building code move the cursor home and have the newly created
  // window compute its zoom, which is why the window is created before building.
  app::LinienHaken haken;
  haken.CursorHome = edit::CursorHome;
  haken.ZoomBerechnen = [fenster](dokument::Dokument&) { fenster->zoom(); };
  if (ergebnis == 1) {
    const app::SeitenFormat format = app::NeuSeitenFormat(dialog.Format());
    // The page size comes from the chosen format; the tempo box is converted to float, the other
    // boxes go in as Wert reads them.
    app::Neu(d, format.breite, format.höhe, dialog.Wert(dialog.txtAnzahlLinien), dialog.Wert(dialog.txtAnzahlTakte),
             dialog.Wert(dialog.txtTaktbreite), dialog.Wert(dialog.txtZähler), dialog.Wert(dialog.txtNenner),
             static_cast<float>(dialog.Wert(dialog.txtTempo)), dialog.chkWiederholt->isChecked(),
             dialog.chkPrimoScondo->isChecked(), dialog.chkZeilenNumerieren->isChecked(), haken);
    // Set after building so the fresh composition counts as unchanged.
    d.status.dirty = false;
  } else {
    app::NeuAbVorlage(
        d, vorlage,
        [](dokument::Dokument& dok, const std::string& pfad) {
          // Every read result except NichtGelesen counts as a loaded template.
          return files::KompositionLesenAusDatei(dok, pfad, true) != files::LeseErgebnis::NichtGelesen;
        },
        haken);
    d.status.dirty = false;
  }
  // The current program options are copied into the new document before it is shown.
  options::CopyOptionenG2P(options::aktuelleOptionen, d.optionen);
  f_->DokumentZeigen(slot);
  return true;
}

// Loops on the save dialog until a name is accepted. A cancelled or empty dialog and Abbrechen on
// the overwrite question return empty; Nein reopens the dialog with the rejected name as its
// proposal. The accepted name's directory is stored for the next dialog.
std::string EditorTeil::GetFileName(const std::string& standard) {
  base::LogAufruf("GetFileName", standard);
  std::string vorschlag = standard;
  for (;;) {
    auto name = base::oberfläche().DateiSpeichern(texts::GetText(470), {texts::GetText(473)}, app::verzeichnisse.kvl,
                                                  vorschlag);
    if (!name || name->empty()) return {};
    // The name has its ending now, so the question sees the file that would be replaced. "Nein"
    // goes back to the dialog for another name, as the desktop's own dialogs do.
    if (app::FileExist(*name)) {
      const base::Antwort antwort = texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage);
      if (antwort == base::Antwort::Abbrechen) return {};
      if (antwort != base::Antwort::Ja) {
        vorschlag = *name;
        continue;
      }
    }
    app::SaveKvlDirectorySetting(*name);
    return *name;
  }
}

// The window title is refreshed whether or not the save worked; the result tells the caller
// whether to add the name to the recent-files list.
bool EditorTeil::Speichern(int slot, const std::string& name) {
  auto& d = *f_->tabelle().Dokument(slot);
  const bool ok = files::SaveFileAs(d, name);
  if (auto* fenster = f_->DokumentFenster(slot)) fenster->TitelAktualisieren();
  return ok;
}

// Untitled documents get the save dialog first; a cancelled dialog saves nothing.
void EditorTeil::mnuFileSave_Click() {
  const int slot = f_->FindActivDocument();
  if (!slot || !f_->edition().kannBearbeiten) return;
  const auto& d = *f_->tabelle().Dokument(slot);
  std::string name = app::IstUnbenannt(d.titel) ? GetFileName("") : d.titel;
  if (!name.empty()) Speichern(slot, name);
}

void EditorTeil::mnuFileSaveAs_Click() {
  const int slot = f_->FindActivDocument();
  if (!slot || !f_->edition().kannBearbeiten) return;
  const auto& d = *f_->tabelle().Dokument(slot);
  // An untitled document proposes text 429 plus .kvl; a named one proposes its title, which is
  // used as the file name.
  std::string vorschlag = app::IstUnbenannt(d.titel) ? texts::GetText(429) + ".kvl" : d.titel;
  std::string name = GetFileName(vorschlag);
  if (name.empty()) return;
  if (Speichern(slot, name)) {
    // Only Save As, and only after a successful save, adds the name to the recent-files menu.
    app::UpdateFileMenu(f_->mru, name);
    f_->MruMenüAnzeigen();
  }
}

void EditorTeil::mnuFileExport_Click() {
  const std::string filter =
      texts::GetText(431) +
      "|PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|WAV (*.wav)|*.wav|FLAC (*.flac)|*.flac|Ogg Vorbis "
      "(*.ogg)|*.ogg|MusicXML (*.musicxml)|*.musicxml|MusicXML (*.mxl)|*.mxl";
  auto name = base::oberfläche().DateiSpeichern(texts::GetText(430), {filter}, app::verzeichnisse.midi, "");
  // The active slot is read after the dialog; with none active nothing is exported.
  const int slot = f_->FindActivDocument();
  if (name && !name->empty() && slot) {
    app::SaveMidiDirectorySetting(*name);
    ExportFile(slot, *name);
  }
  // The active document is redrawn in every case, also after a cancelled dialog.
  f_->AktivesDokumentNeuZeichnen();
}

// ende holds the last four characters, e.g. "lied.musicxml" gives "cxml", so .musicxml is matched
// on the whole name with ends_with. A name no branch matches is not exported. Most branches ask
// before replacing an existing file.
void EditorTeil::ExportFile(int slot, const std::string& filename) {
  base::LogAufruf("ExportFile", filename);
  const std::string ende = filename.size() >= 4 ? filename.substr(filename.size() - 4) : filename;
  auto& d = *f_->tabelle().Dokument(slot);
  if (ende == ".bmp") {
    Bildexport(slot, filename, "BMP");
  } else if (ende == ".png") {
    Bildexport(slot, filename, "PNG");
  } else if (ende == ".emf") {
    base::LogAufruf("ExportToEMF", filename);
    // Without the file dialog's own question only this one protects an existing file.
    if (app::FileExist(filename) &&
        texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return;
    base::Sanduhr sanduhr;
    render::ExportToEMF(d, filename);
  } else if (ende == ".mid") {
    MidiExport(d, filename);
  } else if (const auto audio = midi::AudioFormatFürDatei(filename); audio && f_->edition().hatMidi) {
    if (app::FileExist(filename) &&
        texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return;
    AudioExportieren(f_, d, filename, *audio);
  } else if (filename.ends_with(".musicxml") || ende == ".mxl") {
    if (app::FileExist(filename) &&
        texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
      return;
    base::Sanduhr sanduhr;
    std::string fehler;
    // The exporter reports its failure through fehler, which is shown as a message.
    if (!files::ExportToMusicXml(d, filename, fehler)) base::oberfläche().Meldung(fehler);
  } else if (ende == ".svg") {
    render::ExportToSVG(d, filename, true);
  } else if (ende == ".pdf") {
    render::ExportToPDF(d, filename, true);
  }
}

void EditorTeil::Bildexport(int slot, const std::string& filename, const char* format) {
  base::LogAufruf(std::string("ExportTo") + format, filename);
  if (app::FileExist(filename) &&
      texts::Meldung(217, base::Knöpfe::JaNeinAbbrechen, base::Symbol::Frage) != base::Antwort::Ja)
    return;
  QApplication::processEvents();
  frmDocument* fenster = f_->DokumentFenster(slot);
  if (!fenster) return;
  // The page at the current zoom, as large as the page area on screen.
  const double mm = fenster->PixelProMm();
  // The image takes the page area's size in mm times pixels per mm, e.g. 210 × 297 mm at 4 pixels
  // per mm gives 840 × 1188 pixels and 4000 dots per metre; max keeps each side at least one
  // pixel.
  QImage bild(std::max(1, static_cast<int>(std::lround(fenster->ansicht.breite * mm))),
              std::max(1, static_cast<int>(std::lround(fenster->ansicht.höhe * mm))), QImage::Format_RGB32);
  bild.setDotsPerMeterX(static_cast<int>(std::lround(mm * 1000)));
  bild.setDotsPerMeterY(static_cast<int>(std::lround(mm * 1000)));
  bild.fill(Qt::white);
  {
    base::Sanduhr sanduhr;
    render::SeiteAufGerätZeichnen(*f_->tabelle().Dokument(slot), bild, layout::kBildschirm);
  }
  // Written whole or not at all; a write error shows text 208.
  render::BildSpeichern(bild, filename, format);
}

}  // namespace forms
