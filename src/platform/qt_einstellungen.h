#pragma once
// The settings store as one INI file per application name in the user's config folder,
// e.g. ~/.config/Korvalin/Korvalin 2.6.ini; the section is the INI group.

#include <QString>

#include "base/einstellungen.h"

namespace platform {

class QtEinstellungsSpeicher final : public base::EinstellungsSpeicher {
 public:
  // ordner empty: the user's config folder ($XDG_CONFIG_HOME/Korvalin).
  explicit QtEinstellungsSpeicher(QString ordner = {});

  std::optional<std::string> Lesen(const std::string& anwendung, const std::string& abschnitt,
                                   const std::string& schlüssel) const override;
  void Schreiben(const std::string& anwendung, const std::string& abschnitt, const std::string& schlüssel,
                 const std::string& wert) override;
  std::vector<std::pair<std::string, std::string>> AlleLesen(const std::string& anwendung,
                                                             const std::string& abschnitt) const override;

  QString DateiFür(const std::string& anwendung) const;

 private:
  QString ordner_;
};

}  // namespace platform
