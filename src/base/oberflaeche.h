#pragma once
// Everything the core asks of a person goes through this one interface: the GUI implements
// it with Qt widgets, tests with a script, the command line by printing.

#include <optional>
#include <string>

namespace base {

enum class Knöpfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen, AbbrechenWiederholenIgnorieren, WiederholenAbbrechen };
enum class Symbol { Keins, Information, Frage, Ausrufezeichen, Fehler };
enum class Antwort { OK, Abbrechen, Ja, Nein, Abbruch, Wiederholen, Ignorieren };

struct DateiFilter {
  std::string text;  // e.g. "Tambourenkompositionen (*.kvl)|*.kvl" as the text table gives it
  int index = 1;     // the filter chosen first
};

class Oberfläche {
 public:
  virtual ~Oberfläche() = default;

  // A message box; the title is the program's name when empty.
  virtual Antwort Meldung(const std::string& text, Knöpfe knöpfe = Knöpfe::OK, Symbol symbol = Symbol::Keins,
                          const std::string& titel = {}) = 0;
  virtual void Piep() = 0;

  // File dialogs; empty when the person cancels.
  virtual std::optional<std::string> DateiÖffnen(const std::string& titel, const DateiFilter& filter,
                                                 const std::string& verzeichnis) = 0;
  virtual std::optional<std::string> DateiSpeichern(const std::string& titel, const DateiFilter& filter,
                                                    const std::string& verzeichnis, const std::string& name) = 0;

  // The first-start language choice: 0 German, 1 French.
  virtual int SpracheWählen() = 0;

  virtual void Sanduhr(bool an) = 0;
  virtual void StatusText(const std::string& text) = 0;

  virtual void ZwischenablageSetzen(const std::string& text, const std::string& html = {}) = 0;
  virtual std::string ZwischenablageText() = 0;

  // The application-wide Insert toggle: the person interface is its one owner, so the core
  // and the window that shows it read the same value.
  bool EinfügeModus() const { return einfügeModus_; }
  void SetzeEinfügeModus(bool an) { einfügeModus_ = an; }

 private:
  bool einfügeModus_ = false;
};

// Nobody to ask: questions get their first button's answer (Yes, OK, Abort), dialogs are
// cancelled, the rest does nothing. The default until an interface is installed, and the base
// of the command line's, which prints the messages.
class StilleOberfläche : public Oberfläche {
 public:
  Antwort Meldung(const std::string& text, Knöpfe knöpfe, Symbol symbol, const std::string& titel) override;
  void Piep() override {}
  std::optional<std::string> DateiÖffnen(const std::string&, const DateiFilter&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> DateiSpeichern(const std::string&, const DateiFilter&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  int SpracheWählen() override { return 0; }
  void Sanduhr(bool) override {}
  void StatusText(const std::string&) override {}
  void ZwischenablageSetzen(const std::string&, const std::string&) override {}
  std::string ZwischenablageText() override { return {}; }
};

// The interface in use; a silent one (German) until one is installed.
Oberfläche& oberfläche();
void SetzeOberfläche(Oberfläche* o);  // nullptr restores the silent default

// Keeps the hourglass on for a scope.
class Sanduhr {
 public:
  Sanduhr() { oberfläche().Sanduhr(true); }
  ~Sanduhr() { oberfläche().Sanduhr(false); }
  Sanduhr(const Sanduhr&) = delete;
  Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace base
