// Entry point of korvalin, vestipol and lusmerot; edition.h is generated per executable.
#include "app/forms/frm_main.h"
#include "edition.h"

int main(int argc, char** argv) { return forms::GuiStart(argc, argv, programm::kEdition); }
