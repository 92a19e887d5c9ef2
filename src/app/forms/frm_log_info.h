#pragma once
// The system-information window: the drawing capabilities of the current printer.

#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPlainTextEdit;

namespace forms {

// Names of the set bits in list order joined by ",", then " (value)"; the value with the
// none-text when it equals the none-value.
std::string BitCaps(int wert, int keinWert, const std::string& keinText,
                    const std::vector<std::pair<int, std::string>>& bits);
// Appends text to a ","-separated list.
void AddCaps(std::string& liste, const std::string& text);
// One line "NAME=value text" for a capability index.
std::string LogDeviceCaps(int wert, const std::string& name, int index);
// All lines, with the device's value for each capability index (0 without a printer).
std::string LogAllDeviceCaps(const std::function<int(int index)>& gerät);

class frmLogInfo : public QDialog {
 public:
  explicit frmLogInfo(QWidget* eltern = nullptr);
  QPlainTextEdit* txtAusgabe;
};

}  // namespace forms
