// The editor's window program: every part of the main window, and the command line's work on
// files including the sound export. "korvalin" hands over to it what needs a window or the
// synthesizer.
#include "app/forms/editor_teil.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_tools_figuren.h"
#include "app/forms/linien_teil.h"
#include "app/forms/noten_teil.h"
#include "app/forms/seiten_maus_teil.h"
#include "app/forms/trommelfont_teil.h"
#include "app/forms/wiedergabe.h"
#include "app/forms/zwischenablage_teil.h"
#include "app/kommandozeile.h"
#include "app/kommandozeile_editor.h"
#include "app/kommandozeile_klang.h"
#include "edition.h"
#include "wiederherstellung/forms/wiederherstellung_teil.h"

int main(int argc, char** argv) {
  // "--..." options run without a window (and without a display).
  const bool kommandozeile = app::IstKommandozeile(argc, argv);
  app::QtMeldungenFiltern(programm::kEdition, !kommandozeile);
  if (kommandozeile)
    return app::KommandozeileAusführen(argc, argv, programm::kEdition, app::EditorBefehle(app::AudioExportieren));
  return forms::GuiStart(argc, argv, programm::kEdition, [](forms::frmMain& fenster) {
    fenster.TeilHinzufügen(std::make_unique<forms::EditorTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::LinienTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::WiedergabeTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::NotenTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::TrommelfontTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::FigurenTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::ZwischenablageTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::SeitenMausTeil>());
    fenster.TeilHinzufügen(std::make_unique<forms::WiederherstellungTeil>(wiederherstellung::StandardOrdner()));
  });
}
