#pragma once
// The main window of the three programs.

#include <QMainWindow>

#include "app/edition.h"

namespace forms {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(const app::Edition& edition, QWidget* eltern = nullptr);
  const app::Edition& edition() const { return edition_; }

 private:
  const app::Edition& edition_;
};

// Runs the program with the window system: start-up, main window, event loop.
int GuiStart(int argc, char** argv, const app::Edition& edition);

}  // namespace forms
