#include "options/forms/optionen_befehl.h"

#include <QWidget>

#include "base/log.h"
#include "options/forms/frm_options.h"
#include "options/optionen_dialog_regeln.h"

namespace forms {

frmOptions& OptionenDialog(QWidget* besitzer, const app::Edition& edition) {
  if (besitzer)
    if (auto* vorhanden = besitzer->findChild<frmOptions*>(QStringLiteral("frmOptions"), Qt::FindDirectChildrenOnly))
      return *vorhanden;
  return *new frmOptions(edition, besitzer);
}

OptionenÜbernahme OptionenÜbernehmen(app::DokumentTabelle& tabelle, int aktiverSlot,
                                     const options::Optionen& arbeitsKopie, bool hasChanged) {
  OptionenÜbernahme ü;
  auto* aktiv = tabelle.Dokument(aktiverSlot);
  if (!aktiv) return ü;
  const bool inDatei = arbeitsKopie.speichern_SaveZeichnenOptionenInKVL;
  // The file holds the options, so a change of them is a change of the composition.
  ü.dirty = inDatei && hasChanged;
  options::CopyOptionenG2P(arbeitsKopie, aktiv->optionen);
  options::CopyOptionenG2P(arbeitsKopie, options::aktuelleOptionen);
  if (!inDatei) {
    for (int slot = 1; slot <= tabelle.AnzahlSlots(); ++slot) {
      auto* d = tabelle.Dokument(slot);
      if (slot == aktiverSlot || !d || d->status.frei || !d->optionen.speichern_SaveZeichnenOptionenInKVL) continue;
      options::CopyOptionenG2P(arbeitsKopie, d->optionen);
      ü.weitere.push_back(slot);
    }
  }
  return ü;
}

void mnuExtrasOptionen_Click(const OptionenBefehl& b) {
  base::LogAufruf("mnuExtrasOptionen_Click");
  frmOptions& dialog = OptionenDialog(b.besitzer, *b.edition);
  dialog.modalZeigen = b.zeigen;
  auto* aktiv = b.tabelle ? b.tabelle->Dokument(b.aktiverSlot) : nullptr;
  if (aktiv && aktiv->status.frei) aktiv = nullptr;
  options::CopyOptionenG2P(aktiv ? aktiv->optionen : options::aktuelleOptionen, dialog.Opt);
  // The recovery copies are the program's setting, whichever document's options are shown.
  dialog.Opt.speichern_wiederherstellung = options::aktuelleOptionen.speichern_wiederherstellung;
  dialog.okWasPressed = false;
  dialog.Anzeigen();
  if (b.zeigen)
    b.zeigen(dialog);
  else
    dialog.exec();
  if (!dialog.okWasPressed) return;

  // The name typed for the copyright line is the user's name from now on, in later runs too.
  if (dialog.Opt.copyrightBenutzer != options::benutzerName)
    options::BenutzerNameSpeichern(dialog.Opt.copyrightBenutzer);

  if (!aktiv) {
    options::CopyOptionenG2P(dialog.Opt, options::aktuelleOptionen);
    if (b.alleDokumenteNeuZeichnen) b.alleDokumenteNeuZeichnen();
    return;
  }
  const OptionenÜbernahme ü = OptionenÜbernehmen(*b.tabelle, b.aktiverSlot, dialog.Opt, dialog.hasChanged);
  if (ü.dirty && b.setDirty) b.setDirty(b.aktiverSlot);
  // Windows that took the options too show them at once, not only at their next redraw.
  if (b.dokumentNeuZeichnen)
    for (int slot : ü.weitere) b.dokumentNeuZeichnen(slot);
  if (b.aktivesDokumentNeuZeichnen) b.aktivesDokumentNeuZeichnen();
}

}  // namespace forms
