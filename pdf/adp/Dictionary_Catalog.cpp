#include "pdf/adp/Dictionary_Catalog.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Catalog::Dictionary_Catalog(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  KeepAllEntries(*object);
}

COS::ObjectPtr Dictionary_Catalog::SaveSerialize() const {
  return SerializeKeptEntries();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
