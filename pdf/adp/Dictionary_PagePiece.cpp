#include "pdf/adp/Dictionary_PagePiece.h"

#include "pdf/adp/Dictionary_ApplicationData.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_PagePiece::Dictionary_PagePiece() {}

Dictionary_PagePiece::Dictionary_PagePiece(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  const uint64_t count = TypedContainerSupport::DictionarySize(object);
  for (uint64_t i = 0; i < count; ++i) {
    const std::string& key = TypedContainerSupport::DictionaryKey(object, i);
    const COS::ConstObjectPtr value = TypedContainerSupport::DictionaryValue(object, i);
    if (!value)
      continue;
    // A data dictionary, or a Reference bound unread; anything else is not
    // application data and stays as read.
    const bool isData = value->type == COS::Object::Type::Reference || value->type == COS::Object::Type::Dictionary;
    Memory::SwapablePtr<Dictionary_ApplicationData> data;
    if (isData)
      data = Memory::SwapablePtr<Dictionary_ApplicationData>(document, value, false);
    if (data.IsEmpty()) {
      TypedContainerSupport::KeepItem(Unmodelled, object, i);
      Warn("Dictionary_PagePiece /" + key + ": value refused, kept as read");
      continue;
    }
    Unmodelled.Forget(key);
    items[key] = std::move(data);
  }
}

Dictionary_PagePiece::~Dictionary_PagePiece() {}

bool Dictionary_PagePiece::Accepts(Document& document, const COS::Object& object) {
  return DictionaryBase::Accepts(document, object);
}

COS::ObjectPtr Dictionary_PagePiece::SaveSerialize() const {
  COS::ObjectPtr result = TypedContainerSupport::NewDictionary();
  for (const auto& entry : items)
    SetDictionaryValue(*result, entry.first, entry.second);
  TypedContainerSupport::AppendUnmodelled(*result, Unmodelled);
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
