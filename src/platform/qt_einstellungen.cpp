#include "platform/qt_einstellungen.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QtEinstellungsSpeicher::QtEinstellungsSpeicher(QString ordner) : ordner_(std::move(ordner)) {
  if (ordner_.isEmpty())
    ordner_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Korvalin");
}

QString QtEinstellungsSpeicher::DateiFür(const std::string& anwendung) const {
  return ordner_ + QLatin1Char('/') + Q(anwendung) + QStringLiteral(".ini");
}

std::optional<std::string> QtEinstellungsSpeicher::Lesen(const std::string& anwendung, const std::string& abschnitt,
                                                         const std::string& schlüssel) const {
  QSettings ini(DateiFür(anwendung), QSettings::IniFormat);
  QVariant wert = ini.value(Q(abschnitt) + QLatin1Char('/') + Q(schlüssel));
  if (!wert.isValid()) return std::nullopt;
  return wert.toString().toStdString();
}

void QtEinstellungsSpeicher::Schreiben(const std::string& anwendung, const std::string& abschnitt,
                                       const std::string& schlüssel, const std::string& wert) {
  QDir().mkpath(ordner_);
  QSettings ini(DateiFür(anwendung), QSettings::IniFormat);
  ini.setValue(Q(abschnitt) + QLatin1Char('/') + Q(schlüssel), Q(wert));
}

std::vector<std::pair<std::string, std::string>> QtEinstellungsSpeicher::AlleLesen(const std::string& anwendung,
                                                                                   const std::string& abschnitt) const {
  QSettings ini(DateiFür(anwendung), QSettings::IniFormat);
  ini.beginGroup(Q(abschnitt));
  std::vector<std::pair<std::string, std::string>> alle;
  for (const QString& schlüssel : ini.childKeys())
    alle.emplace_back(schlüssel.toStdString(), ini.value(schlüssel).toString().toStdString());
  return alle;
}

}  // namespace platform
