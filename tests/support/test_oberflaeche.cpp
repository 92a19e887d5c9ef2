/*
 * Answers the program's user-interface calls from scripts for tests. Meldung records each message
 * box, then answers from the queue `antworten` or, once it is empty, with the answer of the first
 * button. The file dialogs take names from `dateiAntworten` in order.
 */
#include "support/test_oberflaeche.h"

namespace testsupport {

base::Antwort TestOberfläche::Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                                      const std::string& titel) {
  // The message is recorded before any answer is chosen, so queued answers and default answers
  // both leave a record.
  meldungen.push_back({text, knöpfe, symbol, titel});
  if (!antworten.empty()) {
    base::Antwort a = antworten.front();
    antworten.pop_front();
    return a;
  }
  switch (knöpfe) {
    case base::Knöpfe::JaNein:
    case base::Knöpfe::JaNeinAbbrechen:
      return base::Antwort::Ja;
    case base::Knöpfe::AbbrechenWiederholenIgnorieren:
      return base::Antwort::Abbruch;
    case base::Knöpfe::WiederholenAbbrechen:
      return base::Antwort::Wiederholen;
    default:
      return base::Antwort::OK;
  }
}

std::vector<std::string> TestOberfläche::MeldungsTexte() const {
  std::vector<std::string> texte;
  for (const auto& m : meldungen) texte.push_back(m.text);
  return texte;
}

std::optional<std::string> TestOberfläche::NächsteDatei() {
  if (dateiAntworten.empty()) return std::nullopt;
  std::string d = dateiAntworten.front();
  dateiAntworten.pop_front();
  // An empty queued name gives the same result as an empty queue: the dialog counts as cancelled.
  if (d.empty()) return std::nullopt;
  return d;
}

}  // namespace testsupport
