#pragma once
// Free text objects on the page: inserting, editing in the text dialog, deleting and moving.
// Objects are numbered from 1 and never reused; one whose text is empty counts as deleted.
// Each change is one undoable edit through the edit path (edit/bearbeitung.h).

#include <cstdint>
#include <functional>

#include "dokument/dokument.h"
#include "model/komposition.h"

namespace edit {

// The text dialog: shown with the object's text and font, it changes them and returns true for
// OK; false (cancelled) leaves the object as it was.
using TextDialog = std::function<bool(model::TextObjekt&)>;

// Whether textobjekt is an existing, not deleted object of the composition.
bool TextObjektVorhanden(const model::Komposition& k, int textobjekt);

// Appends text object anzTextObjekte + 1, "Text <number>" in Arial 10, at (x, y) when both are
// non-zero, else 10 mm above the cursor, or 10 mm into the visible page without a line; then
// the dialog edits it (Cancel keeps the default text). One undo step. Returns the new number,
// 0 when none could be added (a beep).
int16_t TextObjektEinfügen(dokument::Dokument& d, double x, double y, const TextDialog& dialog);

// Edits an object in the dialog; Cancel changes nothing. The font size is held to 1..999.
void TextObjektÄndern(dokument::Dokument& d, int textobjekt, const TextDialog& dialog);

// Deletes an object (its text becomes empty).
void TextObjektLöschen(dokument::Dokument& d, int textobjekt);

// Moves an object's top left corner to (x, y), page mm.
void TextObjektVerschieben(dokument::Dokument& d, int textobjekt, double x, double y);

// The first existing object whose last drawn box contains the page point (bounds included); 0
// for none.
int16_t FindeTextObjektXY(const dokument::Dokument& d, double x, double y);

}  // namespace edit
