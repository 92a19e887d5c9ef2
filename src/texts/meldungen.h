#pragma once
// Message helpers: the numbered-placeholder formatter, the input checks of text boxes and the
// start-up error handler. Every message goes through base::oberfläche().

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/oberflaeche.h"
#include "base/zahlen.h"

namespace texts {

// One value for a placeholder: a number (shown in its default text form) or a text.
class Argument {
 public:
  template <typename T>
  requires(std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) Argument(T v)
      : zahl_(true), text_(base::ZahlText(v)) {}
  Argument(float v) : zahl_(true), text_(base::ZahlText(v)) {}
  Argument(double v) : zahl_(true), text_(base::ZahlText(v)) {}
  Argument(std::string v) : text_(std::move(v)) {}
  Argument(std::string_view v) : text_(v) {}
  Argument(const char* v) : text_(v) {}

  bool IstZahl() const { return zahl_; }
  const std::string& Text() const { return text_; }

 private:
  bool zahl_ = false;
  std::string text_;
};

// Replaces "%1" .. "%10" in turn by the arguments, each only at its first occurrence in the text
// as changed so far. Stops at the first placeholder that is missing (so "%2" stays when "%1" is
// absent; "%10" is "%1" followed by "0"). Too few arguments: text 205 is shown and formatting
// stops. The format holds the result afterwards; the result is also returned.
std::string sprintf(std::string& format, std::initializer_list<Argument> args);
std::string sprintf(std::string& format, const std::vector<Argument>& args);

// Text textNr in the current language, formatted with sprintf.
std::string TextMitArgumenten(int textNr, const std::vector<Argument>& args);

// Shows text textNr, formatted with args when there are any, and returns the answer.
base::Antwort Meldung(int textNr, base::Knöpfe knöpfe = base::Knöpfe::OK, base::Symbol symbol = base::Symbol::Keins,
                      const std::string& titel = {}, const std::vector<Argument>& args = {});

// Input checks of a text box's text against [min, max]. Empty text: text 203; numeric (with
// "." or ","): below min text 201, above max text 200, both naming the range; otherwise
// text 204. Each message has an OK button only. A fractional value inside the range passes;
// the caller rounds it. On false the caller must put the input focus back on the text box.
bool CheckIntValue(const std::string& text, int16_t min, int16_t max);
bool CheckLongValue(const std::string& text, int32_t min, int32_t max);
bool CheckDoubleValue(const std::string& text, double min, double max);

// What the start-up procedure does after an error.
enum class FehlerEntscheidung {
  Wiederholen,  // run the failing step again
  Ignorieren,   // go on with the step after it
  Beenden,      // end the program at once: no save questions, no settings written
};

// Shows text 208 (error number and description) with Abort/Retry/Ignore; Abort asks text 228
// (Yes/No) whether to end the program, and No shows text 208 again.
FehlerEntscheidung StandardErrorHandler(long fehlerNummer, const std::string& beschreibung,
                                        const std::string& programmTitel = "Korvalin");

}  // namespace texts
