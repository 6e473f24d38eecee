#pragma once
// The application's field object of the library field's kind (text, check
// box, radio button, combo box, list box, push button, signature; the plain
// object for any other kind), over the field on page of document.
#include "app/AcroForms/AcroFormField.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class PdfPage;

// A new object on every call; empty for an empty field.
AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page);

} // namespace Vyk
} // namespace Brevanteclor
