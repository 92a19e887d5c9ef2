/*
 * Puts the program's dialogs and desktop services on Qt. Each call of the base::Oberfläche
 * interface builds the matching Qt box or file dialog, owned by whatever window hauptfenster_
 * returns at that moment, and turns the button Qt reports back into a base::Antwort. QtFilter
 * turns the text table's pipe-separated filter pairs into Qt's filter string for both file
 * dialogs. QtÜbersetzungSetzen swaps one process-wide translator for Qt's own texts. The status
 * text goes through the statusAnzeige callback, which may be left unset.
 */
#include "app/forms/qt_oberflaeche.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include "app/forms/frm_sprache_waehlen.h"
#include "texts/texte.h"

namespace forms {

namespace {
// fromStdString reads the std::string as UTF-8, so every text crossing into Qt must be UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QString QtFilter(const std::string& filter) {
  const QStringList teile = Q(filter).split(QLatin1Char('|'));
  QStringList qt;
  // The parts are taken two at a time, as description and pattern; an odd last part has no pattern
  // and is dropped. Example: "Noten|*.kvl;*.txt|Alle (*.*)|*.*" gives "Noten (*.kvl *.txt);;Alle
  // (*.*)".
  for (int i = 0; i + 1 < teile.size(); i += 2) {
    QString text = teile[i];
    QString muster = teile[i + 1];
    muster.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt takes the patterns from the parentheses in each text, so a description without them gets
    // its pattern appended. One that already has them is kept as written, and its pattern part is
    // not used.
    if (!text.contains(QLatin1Char('('))) text += QStringLiteral(" (") + muster + QLatin1Char(')');
    qt << text;
  }
  return qt.join(QStringLiteral(";;"));
}

bool QtÜbersetzungSetzen(int sprache) {
  // A QPointer, so a translator deleted along with qApp, its parent, reads as null here instead of
  // dangling.
  static QPointer<QTranslator> übersetzer;
  if (!qApp) return false;
  // The previous translator is always removed first, so at most one is installed, and an
  // unsupported language falls back to Qt's built-in texts.
  if (übersetzer) {
    QCoreApplication::removeTranslator(übersetzer);
    delete übersetzer;
  }
  if (sprache != texts::Deutsch && sprache != texts::Französisch) return false;
  übersetzer = new QTranslator(qApp);
  // Debian's qt6-translations-l10n; without it Qt's dialogs stay English.
  const QString name = sprache == texts::Deutsch ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_fr");
  // A failed load leaves the new translator created but not installed, and the false result tells
  // the caller so.
  if (!übersetzer->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  return QCoreApplication::installTranslator(übersetzer);
}

QtOberfläche::QtOberfläche(std::function<QWidget*()> hauptfenster, std::string titel)
    : hauptfenster_(std::move(hauptfenster)), titel_(std::move(titel)) {}

base::Antwort QtOberfläche::Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                                    const std::string& titel) {
  // hauptfenster_ is asked again on each call, so the box belongs to the current main window; a
  // null owner gives a top-level box.
  QMessageBox box(hauptfenster_());
  // An empty titel falls back to the program name given to the constructor.
  box.setWindowTitle(Q(titel.empty() ? titel_ : titel));
  box.setText(Q(text));
  switch (symbol) {
    case base::Symbol::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case base::Symbol::Frage:
      box.setIcon(QMessageBox::Question);
      break;
    case base::Symbol::Ausrufezeichen:
      box.setIcon(QMessageBox::Warning);
      break;
    case base::Symbol::Fehler:
      box.setIcon(QMessageBox::Critical);
      break;
    case base::Symbol::Keins:
      break;
  }
  using B = QMessageBox::StandardButton;
  switch (knöpfe) {
    case base::Knöpfe::OK:
      box.setStandardButtons(B::Ok);
      break;
    case base::Knöpfe::OKAbbrechen:
      box.setStandardButtons(B::Ok | B::Cancel);
      break;
    case base::Knöpfe::JaNein:
      box.setStandardButtons(B::Yes | B::No);
      break;
    case base::Knöpfe::JaNeinAbbrechen:
      box.setStandardButtons(B::Yes | B::No | B::Cancel);
      break;
    case base::Knöpfe::AbbrechenWiederholenIgnorieren:
      box.setStandardButtons(B::Abort | B::Retry | B::Ignore);
      break;
    case base::Knöpfe::WiederholenAbbrechen:
      box.setStandardButtons(B::Retry | B::Cancel);
      break;
  }
  // exec returns the clicked standard button, which maps to its base::Antwort; any other value
  // falls through to the Escape handling below.
  switch (box.exec()) {
    case B::Ok:
      return base::Antwort::OK;
    case B::Cancel:
      return base::Antwort::Abbrechen;
    case B::Yes:
      return base::Antwort::Ja;
    case B::No:
      return base::Antwort::Nein;
    case B::Abort:
      return base::Antwort::Abbruch;
    case B::Retry:
      return base::Antwort::Wiederholen;
    case B::Ignore:
      return base::Antwort::Ignorieren;
    default:
      break;
  }
  // Closing the box with Escape counts as its cancelling button.
  if (knöpfe == base::Knöpfe::JaNein) return base::Antwort::Nein;
  // With OK alone, or with Abort/Retry/Ignore, an unmatched result is reported as OK.
  if (knöpfe == base::Knöpfe::JaNeinAbbrechen || knöpfe == base::Knöpfe::OKAbbrechen ||
      knöpfe == base::Knöpfe::WiederholenAbbrechen)
    return base::Antwort::Abbrechen;
  return base::Antwort::OK;
}

void QtOberfläche::Piep() { QApplication::beep(); }

std::optional<std::string> QtOberfläche::DateiÖffnen(const std::string& titel, const base::DateiFilter& filter,
                                                     const std::string& verzeichnis) {
  QString name = QFileDialog::getOpenFileName(hauptfenster_(), Q(titel), Q(verzeichnis), QtFilter(filter.text));
  // An empty name means the dialog was cancelled, which is returned as no value.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtOberfläche::DateiSpeichern(const std::string& titel, const base::DateiFilter& filter,
                                                        const std::string& verzeichnis, const std::string& name) {
  QString start = Q(verzeichnis);
  // The start path joins folder and proposed name; an absolute name or an empty folder uses the
  // name alone. Example: "noten" and "lied.kvl" give "noten/lied.kvl".
  if (!name.empty())
    start = start.isEmpty() || QFileInfo(Q(name)).isAbsolute() ? Q(name) : start + QLatin1Char('/') + Q(name);
  QString gewählterFilter;
  // Qt's own overwrite question would see the name before its ending is added, and come on top
  // of the program's question (text 217, the MIDI new/mix dialog): the commands ask themselves.
  QString gewählt = QFileDialog::getSaveFileName(hauptfenster_(), Q(titel), start, QtFilter(filter.text),
                                                 &gewählterFilter, QFileDialog::DontConfirmOverwrite);
  if (gewählt.isEmpty()) return std::nullopt;
  // A name typed without an ending gets the chosen type's ending, as the desktop's own save
  // dialogs do (the commands choose by the ending).
  if (QFileInfo(gewählt).suffix().isEmpty()) {
    // The first "*.ext" in the chosen filter supplies the ending. Example: filter "Noten (*.kvl
    // *.txt)" and the typed name "lied" give "lied.kvl". A filter such as "Alle (*.*)" does not
    // match, so the name stays as typed.
    static const QRegularExpression muster(QStringLiteral("\\*(\\.[A-Za-z0-9]+)"));
    const QRegularExpressionMatch treffer = muster.match(gewählterFilter);
    if (treffer.hasMatch()) gewählt += treffer.captured(1);
  }
  return gewählt.toStdString();
}

int QtOberfläche::SpracheWählen() {
  frmSpracheWählen dialog(hauptfenster_());
  // The result of exec is not checked; the language returned is whatever the dialog reports
  // afterwards.
  dialog.exec();
  return dialog.GewählteSprache();
}

void QtOberfläche::Sanduhr(bool an) {
  // Qt stacks override cursors, so each Sanduhr(true) needs its own Sanduhr(false) to undo it.
  if (an)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtOberfläche::StatusText(const std::string& text) {
  // Without a connected statusAnzeige the text is dropped.
  if (statusAnzeige) statusAnzeige(text);
}

void QtOberfläche::ZwischenablageSetzen(const std::string& text, const std::string& html) {
  // setMimeData hands ownership of this object to the clipboard, so it is not deleted here.
  auto* daten = new QMimeData;
  // HTML alone (the drum-font copy) offers no empty plain text beside it.
  if (!text.empty() || html.empty()) daten->setText(Q(text));
  if (!html.empty()) daten->setHtml(Q(html));
  QApplication::clipboard()->setMimeData(daten);
}

// Only the plain-text form is read, so HTML placed by ZwischenablageSetzen is not returned.
std::string QtOberfläche::ZwischenablageText() { return QApplication::clipboard()->text().toStdString(); }

}  // namespace forms
