/*
 * Implements the settings store over QSettings in INI format. Ini opens one QSettings per
 * application name on first use and caches it in ini_, so every read, write and listing for that
 * name shares one object. Sync and the destructor write that object's pending changes.
 */
#include "platform/qt_einstellungen.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QtEinstellungsSpeicher::QtEinstellungsSpeicher(QString ordner) : ordner_(std::move(ordner)) {
  // An empty argument selects the generic config location plus /Korvalin; the folder itself is
  // created only on the first write.
  if (ordner_.isEmpty())
    ordner_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Korvalin");
}

QtEinstellungsSpeicher::~QtEinstellungsSpeicher() { Sync(); }

void QtEinstellungsSpeicher::Sync() {
  for (auto& [name, ini] : ini_) ini->sync();
}

QSettings& QtEinstellungsSpeicher::Ini(const std::string& anwendung) const {
  // operator[] inserts an empty pointer for a new name, which the next line fills. Because ini_ is
  // mutable, const readers can open files too.
  auto& ini = ini_[anwendung];
  if (!ini) ini = std::make_unique<QSettings>(DateiFür(anwendung), QSettings::IniFormat);
  return *ini;
}

QString QtEinstellungsSpeicher::DateiFür(const std::string& anwendung) const {
  return ordner_ + QLatin1Char('/') + Q(anwendung) + QStringLiteral(".ini");
}

std::optional<std::string> QtEinstellungsSpeicher::Lesen(const std::string& anwendung, const std::string& abschnitt,
                                                         const std::string& schlüssel) const {
  // The key is "section/key", so the section becomes the INI group. A missing key gives an invalid
  // QVariant and nullopt, while a stored empty string is returned as a value.
  QVariant wert = Ini(anwendung).value(Q(abschnitt) + QLatin1Char('/') + Q(schlüssel));
  if (!wert.isValid()) return std::nullopt;
  return wert.toString().toStdString();
}

void QtEinstellungsSpeicher::Schreiben(const std::string& anwendung, const std::string& abschnitt,
                                       const std::string& schlüssel, const std::string& wert) {
  if (!QDir(ordner_).exists()) QDir().mkpath(ordner_);
  Ini(anwendung).setValue(Q(abschnitt) + QLatin1Char('/') + Q(schlüssel), Q(wert));
}

std::vector<std::pair<std::string, std::string>> QtEinstellungsSpeicher::AlleLesen(const std::string& anwendung,
                                                                                   const std::string& abschnitt) const {
  QSettings& ini = Ini(anwendung);
  // Only the group's direct childKeys are listed, not subgroups. endGroup must follow so the
  // shared QSettings returns to the root for later path lookups.
  ini.beginGroup(Q(abschnitt));
  std::vector<std::pair<std::string, std::string>> alle;
  for (const QString& schlüssel : ini.childKeys())
    alle.emplace_back(schlüssel.toStdString(), ini.value(schlüssel).toString().toStdString());
  ini.endGroup();
  return alle;
}

}  // namespace platform
