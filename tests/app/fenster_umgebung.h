#pragma once
// Shared set-up of the window tests: one QApplication on the offscreen platform, an in-memory
// settings store, German texts and default options.

#include <QApplication>

#include "base/einstellungen.h"
#include "options/optionen.h"
#include "texts/texte.h"

namespace testsupport {

inline void QtAnwendungSicherstellen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

inline void StandardUmgebungSetzen(base::EinstellungsSpeicher& speicher) {
  base::SetzeEinstellungsSpeicher(&speicher);
  base::leseAnwendung = base::schreibAnwendung = "Korvalin 2.6";
  texts::sprache = texts::Deutsch;
  texts::InitTexte();
  options::FigurStandard(options::aktuelleOptionen);
  options::InitOptionen(options::aktuelleOptionen);
}

}  // namespace testsupport
