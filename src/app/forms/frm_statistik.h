#pragma once
// The statistics window: strokes, large notes and playing time of a composition.

#include <QDialog>
#include <string>

class QLabel;

namespace forms {

// "m Minuten s.d Sekunden" for a time in milliseconds (texts 432 and 433).
// The duration text of the statistics ("1 Minuten 1.2 Sekunden").
std::string DauerText(double statTime);

class frmStatistik : public QDialog {
 public:
  frmStatistik(int anzSchläge, int anzGrosseNoten, const std::string& dauer, QWidget* eltern = nullptr);
  int anzSchläge;
  int anzGrosseNoten;
  std::string dauer;
  QLabel* lblAnzSchläge;
  QLabel* lblAnzGrosseNoten;
  QLabel* lblDauer;
};

}  // namespace forms
