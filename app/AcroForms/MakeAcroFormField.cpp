/*
 * Turns a library form field into the application's field object that matches its kind. The
 * overload without a kind code reads the code from the field and passes it to the other, whose
 * switch pairs a library class with a wrapper class. The Wrap template then checks that pair
 * against the object's real class before it builds anything.
 */
#include "app/AcroForms/MakeAcroFormField.h"

#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Wrappers/PdfPage.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
// The wrapper of the library class the kind code names; a field object of
// another class under that code has no wrapper rather than a wrong one.
template <class Library, class Wrapper>
AcroFormPtr Wrap(const MUZ::DAL::FormField::Ptr& field, PdfDocument* document, const std::shared_ptr<PdfPage>& page) {
  // The kind code is just a number from the caller, so the cast confirms it: a field that is no
  // CheckBox, passed with the CheckBox code, casts to null.
  const auto typed = std::dynamic_pointer_cast<Library>(field);
  // Made with no QObject parent, so the shared pointer is the sole owner.
  return typed ? std::make_shared<Wrapper>(typed, document, page, nullptr) : nullptr;
}
} // namespace

AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, int32_t kind, PdfDocument* document,
                              std::shared_ptr<PdfPage> page) {
  if (!field)
    return nullptr;
  using Kind = MUZ::DAL::FormField::Type;
  switch (kind) {
  case Kind::PushButton:
    return Wrap<MUZ::DAL::PushButton, PushButtonAcroForm>(field, document, page);
  case Kind::RadioButton:
    return Wrap<MUZ::DAL::RadioButton, RadioButtonAcroForm>(field, document, page);
  case Kind::CheckBox:
    return Wrap<MUZ::DAL::CheckBox, CheckBoxAcroForm>(field, document, page);
  case Kind::Text:
    return Wrap<MUZ::DAL::Text, TextAcroForm>(field, document, page);
  case Kind::ComboBox:
    return Wrap<MUZ::DAL::ComboBox, ComboBoxAcroForm>(field, document, page);
  case Kind::ListBox:
    return Wrap<MUZ::DAL::ListBox, ListBoxAcroForm>(field, document, page);
  case Kind::Signature:
    return Wrap<MUZ::DAL::Signature, SignatureAcroForm>(field, document, page);
  default:
    return nullptr;
  }
}

AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page) {
  // The test comes first because GetType would otherwise be called through an empty pointer.
  return field ? MakeAcroFormField(field, field->GetType(), document, page) : nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
