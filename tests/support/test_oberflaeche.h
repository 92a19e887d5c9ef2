#pragma once
// A scripted person for tests: queued answers, recorded messages, beeps and status texts.

#include <deque>
#include <string>
#include <vector>

#include "base/oberflaeche.h"

namespace testsupport {

struct AufgezeichneteMeldung {
  std::string text;
  base::Knöpfe knöpfe;
  base::Symbol symbol;
  std::string titel;
};

class TestOberfläche final : public base::Oberfläche {
 public:
  // Installs itself as the user interface for its lifetime; the one before comes back after.
  TestOberfläche() : vorherige_(&base::oberfläche()) { base::SetzeOberfläche(this); }
  ~TestOberfläche() override { base::SetzeOberfläche(vorherige_); }
  TestOberfläche(const TestOberfläche&) = delete;
  TestOberfläche& operator=(const TestOberfläche&) = delete;

  // Answers given to the next message boxes, in order; when the queue is empty the first
  // button's answer is given (OK, Yes, Abort, Retry).
  std::deque<base::Antwort> antworten;
  std::deque<std::string> dateiAntworten;  // file dialogs; "" means cancel
  int sprachWahl = 0;

  std::vector<AufgezeichneteMeldung> meldungen;
  int pieps = 0;
  std::vector<std::string> statusTexte;
  int sanduhrTiefe = 0;
  std::string zwischenablageText, zwischenablageHtml;
  int sprachDialoge = 0;

  base::Antwort Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                        const std::string& titel) override;
  void Piep() override { ++pieps; }
  std::optional<std::string> DateiÖffnen(const std::string&, const base::DateiFilter&, const std::string&) override {
    return NächsteDatei();
  }
  std::optional<std::string> DateiSpeichern(const std::string&, const base::DateiFilter&, const std::string&,
                                            const std::string&) override {
    return NächsteDatei();
  }
  int SpracheWählen() override {
    ++sprachDialoge;
    return sprachWahl;
  }
  void Sanduhr(bool an) override { sanduhrTiefe += an ? 1 : -1; }
  void StatusText(const std::string& text) override { statusTexte.push_back(text); }
  void ZwischenablageSetzen(const std::string& text, const std::string& html) override {
    zwischenablageText = text;
    zwischenablageHtml = html;
  }
  std::string ZwischenablageText() override { return zwischenablageText; }

  // The texts of all messages shown so far.
  std::vector<std::string> MeldungsTexte() const;

 private:
  std::optional<std::string> NächsteDatei();
  base::Oberfläche* vorherige_;
};

}  // namespace testsupport
