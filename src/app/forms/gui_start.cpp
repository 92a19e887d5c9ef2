// Start of the programs with the window system: settings, person interface, the reader's call
// points, splash window, main window and event loop.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_splash.h"
#include "app/forms/qt_oberflaeche.h"
#include "app/start.h"
#include "base/einstellungen.h"
#include "base/log.h"
#include "files/haken.h"
#include "layout/notenlayout.h"
#include "layout/seite.h"
#include "options/optionen.h"
#include "options/optionen_dialog_regeln.h"
#include "platform/pfade.h"
#include "platform/qt_einstellungen.h"
#include "render/schrift_pruefung.h"
#include "texts/texte.h"

namespace forms {

int GuiStart(int argc, char** argv, const app::Edition& edition, const std::function<void(frmMain&)>& teileAnlegen) {
  QApplication anwendung(argc, argv);
  anwendung.setApplicationName(QString::fromUtf8(edition.name));
  anwendung.setWindowIcon(QIcon(QStringLiteral(":/icons/korvalin.svg")));

  platform::QtEinstellungsSpeicher speicher;
  base::SetzeEinstellungsSpeicher(&speicher);
  base::SetzeLogDatei(platform::LogDateiPfad().toStdString());

  frmMain* fenster = nullptr;
  QtOberfläche oberfläche([&fenster]() -> QWidget* { return fenster; }, edition.name);
  oberfläche.statusAnzeige = [&fenster](const std::string& text) {
    if (fenster) fenster->SetStatusText(text);
  };
  base::SetzeOberfläche(&oberfläche);

  // What the reader reads is laid out; a page size of 0 becomes the default page.
  layout::LeserVerbinden();
  // Fonts of text objects: an installed family, or a name that fontconfig resolves to some
  // other family than its fallback for unknown names (so "Arial" counts through Liberation Sans).
  files::haken().SchriftVorhanden = [](const std::string& name) {
    const QString gesucht = QString::fromStdString(name);
    if (QFontDatabase::families().contains(gesucht, Qt::CaseSensitive)) return true;
    const QString aufgelöst = QFontInfo(QFont(gesucht)).family();
    const QString ersatz = QFontInfo(QFont(QStringLiteral("Korvalin-keine-solche-Schrift"))).family();
    return !gesucht.isEmpty() && aufgelöst != ersatz;
  };
  files::haken().ErsteSchrift = []() -> std::string {
    const QStringList familien = QFontDatabase::families();
    return familien.isEmpty() ? std::string("Arial") : familien.first().toStdString();
  };
  std::vector<std::string> argumente(argv + 1, argv + argc);
  const app::Startdaten start = app::ProgrammStart(app::Kommandozeile(argumente));
  QtÜbersetzungSetzen(texts::sprache);
  options::BenutzerNameLesen(options::aktuelleOptionen);
  app::GetDirectorySettings();

  auto* splash = new frmSplash(edition, true);
  splash->show();
  QApplication::processEvents();

  frmMain hauptfenster(edition);
  fenster = &hauptfenster;
  // The notation font ships with the program and is loaded from its data folder.
  hauptfenster.CheckKorvalinFont = [&edition](frmMain&) {
    render::SchriftUmgebung umgebung = render::QtSchriftUmgebung();
    return render::CheckKorvalinFont(
        umgebung, render::KorvalinSchriftDatei(platform::ProgrammDatenOrdner().toStdString()), edition.name);
  };
  hauptfenster.SpracheGewechselt = [](int sprache) { QtÜbersetzungSetzen(sprache); };
  if (teileAnlegen) teileAnlegen(hauptfenster);
  hauptfenster.MDIForm_Load();
  if (hauptfenster.maximiertStarten) {
    // Laid out at the screen's size at once: the window manager maximizes later, and a document
    // opened meanwhile is placed by the workspace's size.
    if (QScreen* schirm = QGuiApplication::primaryScreen()) hauptfenster.setGeometry(schirm->availableGeometry());
    hauptfenster.showMaximized();
  } else
    hauptfenster.show();
  QPointer<frmSplash> vorne(splash);
  if (vorne) vorne->raise();
  QTimer::singleShot(0, &hauptfenster, [&hauptfenster, start, vorne] {
    // The splash stays on top: it goes before a dialog (the new composition) would lie under it.
    if (vorne && start.dateiName.empty() && !start.embedding) vorne->close();
    hauptfenster.DokumentBeimStartÖffnen(start);
  });

  // KORVALIN_TASTEN=text types the text into the active document once the start-up has opened
  // it, key by key as the keyboard would (scripted runs of the installed program).
  if (const QString tasten = qEnvironmentVariable("KORVALIN_TASTEN"); !tasten.isEmpty()) {
    QTimer::singleShot(0, &hauptfenster, [&hauptfenster, tasten] {
      frmDocument* dok = hauptfenster.DokumentFenster(hauptfenster.FindActivDocument());
      if (!dok) return;
      for (const QChar zeichen : tasten) {
        const QChar gross = zeichen.toUpper();
        const int taste = gross.unicode();  // Qt's codes of digits and capitals are their ASCII codes
        for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease}) {
          QKeyEvent ereignis(art, taste, Qt::NoModifier, QString(zeichen));
          QApplication::sendEvent(dok->picDocument, &ereignis);
        }
      }
    });
  }
  // KORVALIN_SCREENSHOT=file.png saves the screen after KORVALIN_SCREENSHOT_MS (default 2000) ms,
  // also while a modal dialog is open (to look at the program on a virtual display).
  if (const QString foto = qEnvironmentVariable("KORVALIN_SCREENSHOT"); !foto.isEmpty()) {
    const int ms = qEnvironmentVariableIsSet("KORVALIN_SCREENSHOT_MS")
                       ? qEnvironmentVariableIntValue("KORVALIN_SCREENSHOT_MS")
                       : 2000;
    QTimer::singleShot(ms, &hauptfenster, [foto] {
      if (QScreen* schirm = QGuiApplication::primaryScreen()) schirm->grabWindow(0).save(foto);
    });
  }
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
