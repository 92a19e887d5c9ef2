/*
 * Keeps settings in an in-memory store by application, section and key, and routes the helpers to
 * the installed store, reading under leseAnwendung and writing under schreibAnwendung. A
 * SettingWert becomes text for the store or, when a record writer is given, an "E" record in that
 * file instead. Booleans are kept as "T" or "F".
 */
#include "base/einstellungen.h"

#include "base/divers.h"
#include "base/log.h"
#include "base/satzdatei.h"
#include "base/zahlen.h"

namespace base {

std::optional<std::string> SpeicherImArbeitsspeicher::Lesen(const std::string& anwendung, const std::string& abschnitt,
                                                            const std::string& schlüssel) const {
  auto a = daten_.find(anwendung);
  if (a == daten_.end()) return std::nullopt;
  auto s = a->second.find(abschnitt);
  if (s == a->second.end()) return std::nullopt;
  // The lookup is linear; Schreiben never adds a key twice, so the first match is the only one.
  for (const auto& [k, w] : s->second)
    if (k == schlüssel) return w;
  return std::nullopt;
}

void SpeicherImArbeitsspeicher::Schreiben(const std::string& anwendung, const std::string& abschnitt,
                                          const std::string& schlüssel, const std::string& wert) {
  auto& einträge = daten_[anwendung][abschnitt];
  for (auto& [k, w] : einträge)
    if (k == schlüssel) {
      w = wert;
      return;
    }
  // A new key goes to the end, so AlleLesen returns keys in the order they were first written;
  // overwriting a key keeps its place.
  einträge.emplace_back(schlüssel, wert);
}

std::vector<std::pair<std::string, std::string>> SpeicherImArbeitsspeicher::AlleLesen(
    const std::string& anwendung, const std::string& abschnitt) const {
  auto a = daten_.find(anwendung);
  if (a == daten_.end()) return {};
  auto s = a->second.find(abschnitt);
  if (s == a->second.end()) return {};
  return s->second;
}

namespace {
SpeicherImArbeitsspeicher& standardSpeicher() {
  static SpeicherImArbeitsspeicher speicher;
  return speicher;
}
EinstellungsSpeicher* aktuellerSpeicher = nullptr;
}  // namespace

// Without an installed store, the function-local static in-memory store is used, created on the
// first call.
EinstellungsSpeicher& einstellungsSpeicher() { return aktuellerSpeicher ? *aktuellerSpeicher : standardSpeicher(); }
void SetzeEinstellungsSpeicher(EinstellungsSpeicher* speicher) { aktuellerSpeicher = speicher; }

std::string VersionierterAnwendungsname() { return "Korvalin " + VersionText(); }

// Both names start as the versioned name ("Korvalin 2.6" for version 2.6.0), so reads and writes
// use the same application until one of them is changed.
std::string leseAnwendung = VersionierterAnwendungsname();
std::string schreibAnwendung = VersionierterAnwendungsname();

std::string SettingWert::Text() const {
  switch (art_) {
    case Art::Ganz:
      return ZahlText(ganz_);
    case Art::Reell:
      return ZahlText(reell_);
    case Art::Text:
      break;
  }
  return text_;
}

void SettingWert::Schreiben(SatzSchreiber& datei, int index) const {
  switch (art_) {
    case Art::Ganz:
      datei.Satz("E", index, ganz_);
      break;
    case Art::Reell:
      datei.Satz("E", index, reell_);
      break;
    case Art::Text:
      datei.Satz("E", index, text_);
      break;
  }
}

std::string MyGetSetting(const std::string& section, const std::string& key, const std::string& standard) {
  LogAufruf("MyGetSetting", section, key, standard);
  return einstellungsSpeicher().Lesen(leseAnwendung, section, key).value_or(standard);
}

void MySaveSetting(const std::string& section, const std::string& key, const SettingWert& value, SatzSchreiber* datei,
                   int index) {
  // Only whether a file was given is logged, as 1 or -1.
  LogAufruf("MySaveSetting", section, key, value.Text(), datei ? 1 : -1, index);
  // With a file the store is not touched at all: the record carries only the index and the value,
  // not the section or the key.
  if (datei) {
    value.Schreiben(*datei, index);
    return;
  }
  einstellungsSpeicher().Schreiben(schreibAnwendung, section, key, value.Text());
}

std::vector<std::pair<std::string, std::string>> MyGetAllSettings(const std::string& section) {
  LogAufruf("MyGetAllSettings", section);
  return einstellungsSpeicher().AlleLesen(leseAnwendung, section);
}

bool GetBoolSetting(const std::string& section, const std::string& key, bool standard) {
  LogAufruf("GetBoolSetting", section, key, standard);
  // The default is turned into "T" or "F" so that a missing key gives it back; any stored text
  // other than "T" reads as false.
  return MyGetSetting(section, key, standard ? "T" : "F") == "T";
}

void SaveBoolSetting(const std::string& section, const std::string& key, bool value, SatzSchreiber* datei, int index) {
  LogAufruf("SaveBoolSetting", section, key, value, datei ? 1 : -1, index);
  MySaveSetting(section, key, value ? "T" : "F", datei, index);
}

}  // namespace base
