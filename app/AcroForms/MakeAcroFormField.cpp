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

AcroFormPtr MakeAcroFormField(MUZ::DAL::FormField::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page) {
  if (!field)
    return nullptr;
  if (auto text = std::dynamic_pointer_cast<MUZ::DAL::Text>(field))
    return std::make_shared<TextAcroForm>(text, document, page);
  if (auto box = std::dynamic_pointer_cast<MUZ::DAL::CheckBox>(field))
    return std::make_shared<CheckBoxAcroForm>(box, document, page);
  if (auto radio = std::dynamic_pointer_cast<MUZ::DAL::RadioButton>(field))
    return std::make_shared<RadioButtonAcroForm>(radio, document, page);
  if (auto combo = std::dynamic_pointer_cast<MUZ::DAL::ComboBox>(field))
    return std::make_shared<ComboBoxAcroForm>(combo, document, page);
  if (auto list = std::dynamic_pointer_cast<MUZ::DAL::ListBox>(field))
    return std::make_shared<ListBoxAcroForm>(list, document, page);
  if (auto button = std::dynamic_pointer_cast<MUZ::DAL::PushButton>(field))
    return std::make_shared<PushButtonAcroForm>(button, document, page);
  if (auto signature = std::dynamic_pointer_cast<MUZ::DAL::Signature>(field))
    return std::make_shared<SignatureAcroForm>(signature, document, page);
  // A kind without a wrapper of its own has no field object: callers skip it.
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
