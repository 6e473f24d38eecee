#pragma once
// The application's field object of the library field's kind (text, check
// box, radio button, combo box, list box, push button, signature), over the
// field on page of document; none for any other kind.
#include "app/AcroForms/AcroFormField.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class PdfPage;

// A new object on every call, chosen by the library's kind code (0 push
// button to 6 signature); empty for an empty field or another code.
AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, int32_t kind, PdfDocument* document,
                              std::shared_ptr<PdfPage> page);
// The same with the field's own kind code.
AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page);

} // namespace Vyk
} // namespace Brevanteclor
