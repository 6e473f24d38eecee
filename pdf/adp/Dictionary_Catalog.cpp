#include "pdf/adp/Dictionary_Catalog.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Catalog::Dictionary_Catalog(Document& document, const COS::ConstObjectPtr& object)
    : DictionaryBase(document, object) {
  Unmodelled.KeepAllBut(object->dictionary, {});
}

COS::ObjectPtr Dictionary_Catalog::SaveSerialize() const {
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  Unmodelled.AppendTo(result->dictionary);
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
