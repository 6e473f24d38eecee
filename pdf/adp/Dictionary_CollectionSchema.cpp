#include "pdf/adp/Dictionary_CollectionSchema.h"

#include "pdf/adp/Name.h"
#include "pdf/adp/Dictionary_CollectionField.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CollectionSchema::Dictionary_CollectionSchema() {}

Dictionary_CollectionSchema::Dictionary_CollectionSchema(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  using namespace TypedContainerSupport;
  if (const COS::ConstObjectPtr type = object->dictionary.Get("Type"))
    Type = Memory::SwapablePtr<Name>(document, type, false);
  // Every entry that is (or leads to) a dictionary is a field, /Type
  // included; the others are kept as read. A reference is resolved once to
  // learn its kind; the field object itself is not built.
  const uint64_t count = DictionarySize(object);
  for (uint64_t i = 0; i < count; ++i) {
    const std::string& key = DictionaryKey(object, i);
    const COS::ConstObjectPtr value = DictionaryValue(object, i);
    if (!value)
      continue;
    FieldPtr field;
    if (FollowContainer(document, value, false, false))
      field = FieldPtr(document, value, false);
    if (!field.IsEmpty()) {
      Fields[key] = field;
      continue;
    }
    if (key == "Type" && !Type.IsEmpty())
      continue;
    KeepItem(Unmodelled, object, i);
  }
}

Dictionary_CollectionSchema::~Dictionary_CollectionSchema() {}

bool Dictionary_CollectionSchema::Accepts(Document& document, const COS::Object& object) {
  return DictionaryBase::Accepts(document, object);
}

COS::ObjectPtr Dictionary_CollectionSchema::SaveSerialize() const {
  using namespace TypedContainerSupport;
  COS::ObjectPtr result = NewDictionary();
  if (!Type.IsEmpty())
    SetObject(*result, "Type", SerializeValue(Type));
  // A field named Type takes the place of the name written before it.
  for (const auto& field : Fields)
    if (!field.second.IsEmpty())
      SetObject(*result, field.first, SerializeValue(field.second));
  AppendUnmodelled(*result, Unmodelled);
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
