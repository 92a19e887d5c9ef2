#include "app/forms/frm_main.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>

#include "app/forms/qt_oberflaeche.h"
#include "app/start.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "platform/pfade.h"
#include "platform/qt_einstellungen.h"

namespace forms {

frmMain::frmMain(const app::Edition& edition, QWidget* eltern) : QMainWindow(eltern), edition_(edition) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(edition.name));
  statusBar();
  resize(1000, 700);
}

int GuiStart(int argc, char** argv, const app::Edition& edition) {
  QApplication anwendung(argc, argv);
  anwendung.setApplicationName(QString::fromUtf8(edition.name));

  platform::QtEinstellungsSpeicher speicher;
  base::SetzeEinstellungsSpeicher(&speicher);
  base::SetzeLogDatei(platform::LogDateiPfad().toStdString());

  frmMain* fenster = nullptr;
  QtOberfläche oberfläche([&fenster]() -> QWidget* { return fenster; }, edition.name);
  oberfläche.statusAnzeige = [&fenster](const std::string& text) {
    if (fenster) fenster->statusBar()->showMessage(QString::fromStdString(text));
  };
  base::SetzeOberfläche(&oberfläche);

  std::vector<std::string> argumente(argv + 1, argv + argc);
  app::ProgrammStart(app::Kommandozeile(argumente));

  frmMain hauptfenster(edition);
  fenster = &hauptfenster;
  hauptfenster.show();
  // KORVALIN_AUTOQUIT=ms closes the window after a while (smoke tests of the installed programs).
  if (int ms = qEnvironmentVariableIntValue("KORVALIN_AUTOQUIT"); ms > 0)
    QTimer::singleShot(ms, &hauptfenster, &QWidget::close);
  int ergebnis = anwendung.exec();
  fenster = nullptr;
  base::SetzeOberfläche(nullptr);
  base::SetzeEinstellungsSpeicher(nullptr);
  return ergebnis;
}

}  // namespace forms
