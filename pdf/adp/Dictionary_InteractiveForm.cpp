#include "pdf/adp/Dictionary_InteractiveForm.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/FormKeyRules.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

struct Dictionary_InteractiveFormAccess {
  static bool ReadWithoutFields(const Dictionary_InteractiveForm& form) { return form.m_readWithoutFields; }
};

namespace Dictionary_InteractiveFormDetail {
// /Fields is written also when empty, except for a form read without it.
COS::ObjectPtr WriteFields(const KeyRule& rule, const TypedDictionary& object) {
  const auto& form = static_cast<const Dictionary_InteractiveForm&>(object);
  if (form.Fields.empty() && Dictionary_InteractiveFormAccess::ReadWithoutFields(form))
    return nullptr;
  return FormKeyRulesSupport::WriteHeldArray<&Dictionary_InteractiveForm::Fields>(rule, object);
}
} // namespace Dictionary_InteractiveFormDetail

Dictionary_InteractiveForm::Dictionary_InteractiveForm() { SetDefaults(Table()); }

Dictionary_InteractiveForm::Dictionary_InteractiveForm(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  m_readWithoutFields = !object->dictionary.Contains("Fields");
  ReadKeys(document, object, Table());
}

bool Dictionary_InteractiveForm::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_InteractiveForm::Table() {
  typedef Dictionary_InteractiveForm C;
  static const KeyTable table{"Dictionary_InteractiveForm",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  // Always written: a form without fields has /Fields [].
                                  [] {
                                    KeyRule rule = FormKeys::HeldArray<&C::Fields>("Fields", KeyWrite::Always);
                                    rule.write = &Dictionary_InteractiveFormDetail::WriteFields;
                                    return rule;
                                  }(),
                                  Keys::Flag<&C::NeedAppearances>("NeedAppearances", false, KeyWrite::UnlessDefault),
                                  FormKeys::Flags32<&C::SigFlags>("SigFlags", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::CO>("CO", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::DR>("DR"),
                                  Keys::Pointer<&C::DA>("DA"),
                                  Keys::Pointer<&C::Q>("Q"),
                                  // One stream or packets: a reference is read to tell which.
                                  Keys::Pointer<&C::XFA_Stream>("XFA", KeyNeed::Optional, "1.5", true),
                                  Keys::Pointer<&C::XFA_Array>("XFA", KeyNeed::Optional, "1.5", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
