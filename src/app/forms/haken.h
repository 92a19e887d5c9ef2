#pragma once
// Showing a dialog modally, in one place, so that tests can answer dialogs instead of a person.

#include <functional>

class QDialog;

namespace forms {

// Shows a dialog modally and returns its result. Tests replace the way it is shown.
int ModalZeigen(QDialog& dialog);
std::function<int(QDialog&)>& modalAnzeige();

}  // namespace forms
