#pragma once
// How a form command brings the views in line with the document after its
// change, its undo or its redo: the changed page is recorded, the field's
// item redraws itself, and on undo and redo the field is brought into sight
// in the mode in which fields take input.
#include "app/AcroForms/AcroFormField.h"

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
class PdfDocument;

class FormViewRefresh {
public:
  // Records pageNo as content-changed and lets the view redraw field.
  static void Field(MainDocView* view, PdfDocument* document, int pageNo, const AcroFormPtr& field);
  // Scrolls to the centre of field and sets the plain selection mode.
  static void Reveal(MainDocView* view, int pageNo, const AcroFormPtr& field);
  // After a form reset: every page is content-changed, every item redrawn.
  static void All(MainDocView* view, PdfDocument* document);
};

} // namespace Vyk
} // namespace Brevanteclor
