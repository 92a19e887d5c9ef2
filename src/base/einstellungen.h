#pragma once
// The per-user settings store: application name, section, key and a string value.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace base {

class SatzSchreiber;

class EinstellungsSpeicher {
 public:
  virtual ~EinstellungsSpeicher() = default;
  virtual std::optional<std::string> Lesen(const std::string& anwendung, const std::string& abschnitt,
                                           const std::string& schlüssel) const = 0;
  virtual void Schreiben(const std::string& anwendung, const std::string& abschnitt, const std::string& schlüssel,
                         const std::string& wert) = 0;
  // All key/value pairs of a section in the store's order; empty when there is none.
  virtual std::vector<std::pair<std::string, std::string>> AlleLesen(const std::string& anwendung,
                                                                     const std::string& abschnitt) const = 0;
};

// A store in memory: tests, and runs without a settings file (the command line).
class SpeicherImArbeitsspeicher final : public EinstellungsSpeicher {
 public:
  std::optional<std::string> Lesen(const std::string& anwendung, const std::string& abschnitt,
                                   const std::string& schlüssel) const override;
  void Schreiben(const std::string& anwendung, const std::string& abschnitt, const std::string& schlüssel,
                 const std::string& wert) override;
  std::vector<std::pair<std::string, std::string>> AlleLesen(const std::string& anwendung,
                                                             const std::string& abschnitt) const override;

 private:
  // application -> section -> keys in insertion order
  std::map<std::string, std::map<std::string, std::vector<std::pair<std::string, std::string>>>> daten_;
};

// The store in use (an in-memory one until the program installs its own).
EinstellungsSpeicher& einstellungsSpeicher();
void SetzeEinstellungsSpeicher(EinstellungsSpeicher* speicher);  // nullptr: back to the in-memory one

// Application names: set by CheckSettings.
extern std::string leseAnwendung;
extern std::string schreibAnwendung;
// "Korvalin 2.6" for this version.
std::string VersionierterAnwendungsname();

// A value of a setting that may go to the store or, as an "E" record, into a composition file.
class SettingWert {
 public:
  SettingWert(int v) : art_(Art::Ganz), ganz_(v) {}
  SettingWert(float v) : art_(Art::Reell), reell_(v) {}
  SettingWert(std::string v) : art_(Art::Text), text_(std::move(v)) {}
  SettingWert(const char* v) : art_(Art::Text), text_(v) {}
  std::string Text() const;  // default text form, as the store keeps it
  void Schreiben(SatzSchreiber& datei, int index) const;

 private:
  enum class Art { Ganz, Reell, Text } art_;
  int ganz_ = 0;
  float reell_ = 0;
  std::string text_;
};

std::string MyGetSetting(const std::string& section, const std::string& key, const std::string& standard);
// Without a file the value goes to the store under schreibAnwendung; with one, as the record
// "E", index, value into that file.
void MySaveSetting(const std::string& section, const std::string& key, const SettingWert& value,
                   SatzSchreiber* datei = nullptr, int index = 0);
std::vector<std::pair<std::string, std::string>> MyGetAllSettings(const std::string& section);
bool GetBoolSetting(const std::string& section, const std::string& key, bool standard);
void SaveBoolSetting(const std::string& section, const std::string& key, bool value, SatzSchreiber* datei = nullptr,
                     int index = 0);

}  // namespace base
