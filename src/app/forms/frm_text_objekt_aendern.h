#pragma once
// The text dialog "Textobjekt ändern": the text of a text object and its font, chosen with the
// desktop's font dialog. It stays loaded once shown; its command fills it every time.

#include <QFont>
#include <functional>
#include <optional>

#include "app/forms/ok_dialog.h"
#include "model/komposition.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {

class frmTextObjektÄndern : public OkDialog {
 public:
  explicit frmTextObjektÄndern(QWidget* eltern = nullptr);

  // The object's text and font into the controls, and back after OK (size rounded, 1..999).
  void Füllen(const model::TextObjekt& t);
  void Lesen(model::TextObjekt& t) const;

  void cmdSchriftart_Click();
  void SetStrings();

  // The desktop's font dialog; tests answer it instead. Empty when cancelled.
  std::function<std::optional<QFont>(const QFont& vorher, QWidget* eltern)> schriftWählen;

  QLabel* txtLabel;
  QLineEdit* txtText;
  QPushButton* cmdSchriftart;

 protected:
  void showEvent(QShowEvent* ereignis) override;
};

}  // namespace forms
