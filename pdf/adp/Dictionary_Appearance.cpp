#include "pdf/adp/Dictionary_Appearance.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_AppearanceDetail {

// A form member takes a stream that may be a form XObject, or a reference to
// one (resolved once, the stream data left alone); the states member of the
// same key takes dictionaries. Anything else is refused by both and kept as
// read.
template <auto M>
bool ReadFormMember(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool strict) {
  COS::ConstObjectPtr target = value;
  if (value->type == COS::Object::Type::Reference)
    target = ResolveCOSObjectUndecoded(document, value, false);
  if (!target || !Dictionary_Appearance::IsFormXObject(document, *target))
    return false;
  return KeyRulesSupport::ReadPointer<M>(rule, document, object, value, strict);
}

// The states member of a key whose form member took the value has nothing to
// look at: skipping it saves resolving the same stream a second time.
template <auto States, auto Form>
bool ReadStatesMember(const KeyRule& rule, Document& document, TypedDictionary& object,
                      const COS::ConstObjectPtr& value, bool strict) {
  if (!KeyRulesSupport::Member<Form>(object).IsEmpty())
    return false;
  return KeyRulesSupport::ReadPointer<States>(rule, document, object, value, strict);
}

template <auto States, auto Form> KeyRule StatesRow(const char* key) {
  KeyRule rule = Keys::Pointer<States>(key, KeyNeed::Optional, "1.2", true);
  rule.read = &ReadStatesMember<States, Form>;
  return rule;
}

template <auto M> KeyRule FormRow(const char* key) {
  KeyRule rule = Keys::Pointer<M>(key, KeyNeed::Optional, "1.2", false);
  rule.read = &ReadFormMember<M>;
  return rule;
}

} // namespace Dictionary_AppearanceDetail

Dictionary_Appearance::Dictionary_Appearance() { SetDefaults(Table()); }

Dictionary_Appearance::Dictionary_Appearance(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Appearance::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

bool Dictionary_Appearance::IsFormXObject(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Stream)
    return false;
  const bool typeOk = CheckDictionaryType(document, object, "XObject", false, true) ||
                      CheckDictionaryType(document, object, "Xobject", false, true);
  return typeOk && CheckDictionaryNameValue(document, object, "Subtype", "Form", false, true);
}

const KeyTable& Dictionary_Appearance::Table() {
  typedef Dictionary_Appearance C;
  using namespace Dictionary_AppearanceDetail;
  // Each key twice: the form row first, the states row second, so that a
  // program that sets both gets the states dictionary written.
  static const KeyTable table{"Dictionary_Appearance",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  FormRow<&C::N_Form>("N"),
                                  StatesRow<&C::N_Dictionary, &C::N_Form>("N"),
                                  FormRow<&C::R_Form>("R"),
                                  StatesRow<&C::R_Dictionary, &C::R_Form>("R"),
                                  FormRow<&C::D_Form>("D"),
                                  StatesRow<&C::D_Dictionary, &C::D_Form>("D"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
