#include "pdf/adp/Dictionary_ObjectReference.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_ObjectReference::Dictionary_ObjectReference() { SetDefaults(Table()); }

Dictionary_ObjectReference::Dictionary_ObjectReference(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  m_objRead = object->dictionary.Get("Obj");
}

COS::ObjectPtr Dictionary_ObjectReference::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (!result->dictionary.Contains("Obj")) {
    if (!m_objRead)
      MUZ_THROW(ERR_INCONSISTENCY, "Dictionary_ObjectReference", "Obj");
    result->dictionary.Set("Obj", std::make_shared<COS::Object>(*m_objRead));
  }
  return result;
}

bool Dictionary_ObjectReference::Accepts(Document& document, const COS::Object& object) {
  if (!AcceptsTable(document, object, Table()))
    return false;
  // Neither /Type nor /Obj: a child of another kind (an element, a
  // marked-content reference) that shares the key.
  if (CheckDictionaryType(document, object, "OBJR", false, false))
    return true;
  return !object.dictionary.Get("Type") && object.dictionary.Get("Obj");
}

const KeyTable& Dictionary_ObjectReference::Table() {
  typedef Dictionary_ObjectReference C;
  static const KeyTable table{"Dictionary_ObjectReference",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Pg>("Pg", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Obj>("Obj", KeyNeed::Required, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
