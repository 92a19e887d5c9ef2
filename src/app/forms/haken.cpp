#include "app/forms/haken.h"

#include <QDialog>

namespace forms {

std::function<int(QDialog&)>& modalAnzeige() {
  static std::function<int(QDialog&)> f;
  return f;
}

int ModalZeigen(QDialog& dialog) {
  if (modalAnzeige()) return modalAnzeige()(dialog);
  return dialog.exec();
}

}  // namespace forms
