#include "pdf/adp/Dictionary_Signature.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Signature::Dictionary_Signature(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  KeepAllEntries(*object);
}

COS::ObjectPtr Dictionary_Signature::SaveSerialize() const {
  return SerializeKeptEntries();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
