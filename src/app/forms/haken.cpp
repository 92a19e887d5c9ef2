#include "app/forms/haken.h"

#include <QDialog>

namespace forms {

std::function<int(QDialog&)>& modalAnzeige() {
  static std::function<int(QDialog&)> f;
  return f;
}

int ModalZeigen(QDialog& dialog) {
  if (modalAnzeige()) return modalAnzeige()(dialog);
  // A dialog shown again is centred over its window anew, like the first time, instead of
  // where the window manager last put it, which drifts by the frame on every showing.
  dialog.setAttribute(Qt::WA_Moved, false);
  return dialog.exec();
}

}  // namespace forms
