#pragma once
// The person at the desktop: message boxes, file dialogs, the clipboard and the status bar.

#include <functional>

#include <QString>

#include "base/oberflaeche.h"

class QWidget;

namespace forms {

class QtOberfläche final : public base::Oberfläche {
 public:
  // hauptfenster: the owner of dialogs (may be null); titel: the program's name.
  QtOberfläche(std::function<QWidget*()> hauptfenster, std::string titel);

  base::Antwort Meldung(const std::string& text, base::Knöpfe knöpfe, base::Symbol symbol,
                        const std::string& titel) override;
  void Piep() override;
  std::optional<std::string> DateiÖffnen(const std::string& titel, const base::DateiFilter& filter,
                                         const std::string& verzeichnis) override;
  std::optional<std::string> DateiSpeichern(const std::string& titel, const base::DateiFilter& filter,
                                            const std::string& verzeichnis, const std::string& name) override;
  int SpracheWählen() override;
  void Sanduhr(bool an) override;
  void StatusText(const std::string& text) override;
  void ZwischenablageSetzen(const std::string& text, const std::string& html) override;
  std::string ZwischenablageText() override;

  std::function<void(const std::string&)> statusAnzeige;

 private:
  std::function<QWidget*()> hauptfenster_;
  std::string titel_;
};

// Qt's own texts (file, print and font dialogs, the buttons of message boxes) in the language of
// the text table (texts::Deutsch or texts::Französisch); any other value removes them.
// Returns whether the translation was found.
bool QtÜbersetzungSetzen(int sprache);

// "Text (*.kvl)|*.kvl|..." pairs as the text table writes them, in Qt's filter form.
QString QtFilter(const std::string& filter);

}  // namespace forms
