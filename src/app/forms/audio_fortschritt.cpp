/*
 * Runs the audio export under a window-modal progress dialog. The exporter reports the fraction
 * done through a callback, which moves the bar and handles pending events at most every 40 ms. The
 * callback returns false once Cancel is pressed. An error text from the exporter is shown only for
 * the Fehler result.
 */
#include "app/forms/audio_fortschritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include "base/oberflaeche.h"
#include "texts/texte.h"

namespace forms {

midi::AudioErgebnis AudioExportieren(QWidget* eltern, dokument::Dokument& d, const std::string& datei,
                                     midi::AudioFormat format) {
  const QString name = QFileInfo(QString::fromStdString(datei)).fileName();
  const QString text = texts::sprache == texts::Französisch ? QStringLiteral("Écriture de « %1 » …").arg(name)
                                                            : QStringLiteral("«%1» wird geschrieben …").arg(name);
  constexpr int kSchritte = 1000;
  QProgressDialog dialog(text, QString::fromStdString(texts::GetText(723)), 0, kSchritte, eltern);
  dialog.setObjectName("dlgAudioFortschritt");
  dialog.setWindowTitle(QString::fromStdString(texts::GetText(430)));
  dialog.setWindowModality(Qt::WindowModal);
  // Without these two settings the dialog would reset and hide itself on reaching the maximum,
  // before the export has returned.
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.setMinimumDuration(300);
  dialog.setValue(0);
  // The window stays responsive: events are handled at once and then a few times a second, not
  // after every block.
  QElapsedTimer uhr;
  std::string fehler;
  const midi::AudioErgebnis ergebnis = midi::ExportToAudio(d, datei, format, fehler, [&](double anteil) {
    if (!uhr.isValid() || uhr.elapsed() >= 40) {
      uhr.restart();
      // A fraction of 0.437 becomes step 437 of 1000.
      dialog.setValue(static_cast<int>(anteil * kSchritte));
      QCoreApplication::processEvents();
    }
    return !dialog.wasCanceled();
  });
  dialog.hide();
  if (ergebnis == midi::AudioErgebnis::Fehler) base::oberfläche().Meldung(fehler);
  return ergebnis;
}

}  // namespace forms
