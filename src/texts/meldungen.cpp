/*
 * Fills numbered placeholders in texts and shows numbered texts as messages through
 * base::oberfläche(). Both sprintf overloads pass a pointer and a count to one formatter, which
 * rewrites the format string in place. Meldung formats only when arguments are given. The three
 * value checks share one template that turns the limits into doubles and names the range in its
 * messages. The error handler keeps asking until the person chooses Retry, Ignore, or a confirmed
 * end.
 */
#include "texts/meldungen.h"

#include <optional>

#include "base/log.h"
#include "texts/texte.h"

namespace texts {

namespace {

// Reads anzahl entries from args. Example: "von %1 bis %2" with {3, 7} becomes "von 3 bis 7". With
// only {3}, %1 is replaced, the search finds %2, and since 1 < 2 text 205 is shown and "%2" stays
// in the result.
std::string Formatiere(std::string& format, const Argument* args, std::size_t anzahl) {
  base::LogAufruf("sprintf", format, "args");
  // Only %1 to %10 are looked at, so any arguments past the tenth are never used.
  for (std::size_t i = 1; i <= 10; ++i) {
    const std::string platzhalter = "%" + std::to_string(i);
    std::size_t pos = format.find(platzhalter);
    if (pos == std::string::npos) break;
    if (anzahl < i) {
      base::oberfläche().Meldung(GetText(205), base::Knöpfe::OK);
      break;
    }
    format.replace(pos, platzhalter.size(), args[i - 1].Text());
  }
  base::WriteLog("sprintf=" + format);
  return format;
}

template <typename T>
bool PrüfeWert(const char* name, const std::string& text, T min, T max) {
  base::LogAufruf(name, "cntl", min, max);
  if (text.empty()) {
    Meldung(203);
    return false;
  }
  // Empty text is handled before parsing, so it gets its own message 203 and not the "not a
  // number" text 204.
  if (std::optional<double> wert = base::TextZuZahl(text)) {
    // The limits are compared as doubles, so int16_t and int32_t limits convert without loss. Both
    // ends are inclusive: a value equal to min or max passes.
    if (*wert < static_cast<double>(min)) {
      // {min, max} become %1 and %2 of the range message.
      Meldung(201, base::Knöpfe::OK, base::Symbol::Keins, {}, {min, max});
      return false;
    }
    if (*wert > static_cast<double>(max)) {
      Meldung(200, base::Knöpfe::OK, base::Symbol::Keins, {}, {min, max});
      return false;
    }
    return true;
  }
  Meldung(204);
  return false;
}

}  // namespace

std::string sprintf(std::string& format, std::initializer_list<Argument> args) {
  // The list's elements lie next to each other, so begin() serves as the array the formatter
  // indexes.
  return Formatiere(format, args.begin(), args.size());
}

std::string sprintf(std::string& format, const std::vector<Argument>& args) {
  return Formatiere(format, args.data(), args.size());
}

std::string TextMitArgumenten(int textNr, const std::vector<Argument>& args) {
  std::string text = GetText(textNr);
  return sprintf(text, args);
}

base::Antwort Meldung(int textNr, base::Knöpfe knöpfe, base::Symbol symbol, const std::string& titel,
                      const std::vector<Argument>& args) {
  // Without arguments the text is taken unformatted, so a literal placeholder in it stays and text
  // 205 is not shown.
  std::string text = args.empty() ? GetText(textNr) : TextMitArgumenten(textNr, args);
  return base::oberfläche().Meldung(text, knöpfe, symbol, titel);
}

bool CheckIntValue(const std::string& text, int16_t min, int16_t max) {
  return PrüfeWert("CheckIntValue", text, min, max);
}

bool CheckLongValue(const std::string& text, int32_t min, int32_t max) {
  return PrüfeWert("CheckLongValue", text, min, max);
}

bool CheckDoubleValue(const std::string& text, double min, double max) {
  return PrüfeWert("CheckDoubleValue", text, min, max);
}

FehlerEntscheidung StandardErrorHandler(long fehlerNummer, const std::string& beschreibung,
                                        const std::string& programmTitel) {
  base::LogAufruf("StandardErrorHandler");
  // Loops because No on the end question must show text 208 again.
  for (;;) {
    // Text 208 gets the error number as %1 and the description as %2.
    base::Antwort a = Meldung(208, base::Knöpfe::AbbrechenWiederholenIgnorieren, base::Symbol::Keins, {},
                              {fehlerNummer, beschreibung});
    if (a == base::Antwort::Wiederholen) return FehlerEntscheidung::Wiederholen;
    if (a == base::Antwort::Ignorieren) return FehlerEntscheidung::Ignorieren;
    // Any other answer counts as Abort, which only ends the program after a Yes.
    if (Meldung(228, base::Knöpfe::JaNein, base::Symbol::Frage, {}, {programmTitel, programmTitel}) ==
        base::Antwort::Ja)
      return FehlerEntscheidung::Beenden;
  }
}

}  // namespace texts
