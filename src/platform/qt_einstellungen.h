#pragma once
// The settings store as one INI file per application name in the user's config folder,
// e.g. ~/.config/Korvalin/Korvalin 2.6.ini; the section is the INI group. Each file is opened
// once per store and written back when the store goes (and by Qt's event loop meanwhile), so
// that the hundreds of keys written at exit cost one write, not one each.

#include <QString>
#include <map>
#include <memory>

#include "base/einstellungen.h"

class QSettings;

namespace platform {

class QtEinstellungsSpeicher final : public base::EinstellungsSpeicher {
 public:
  // ordner empty: the user's config folder ($XDG_CONFIG_HOME/Korvalin).
  explicit QtEinstellungsSpeicher(QString ordner = {});
  ~QtEinstellungsSpeicher() override;
  // Writes what is pending to the files.
  void Sync();

  std::optional<std::string> Lesen(const std::string& anwendung, const std::string& abschnitt,
                                   const std::string& schlüssel) const override;
  void Schreiben(const std::string& anwendung, const std::string& abschnitt, const std::string& schlüssel,
                 const std::string& wert) override;
  std::vector<std::pair<std::string, std::string>> AlleLesen(const std::string& anwendung,
                                                             const std::string& abschnitt) const override;

  QString DateiFür(const std::string& anwendung) const;

 private:
  QSettings& Ini(const std::string& anwendung) const;

  QString ordner_;
  mutable std::map<std::string, std::unique_ptr<QSettings>> ini_;
};

}  // namespace platform
