#include "pdf/adp/Dictionary_ObjectReference.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_ObjectReference::Dictionary_ObjectReference() { SetDefaults(Table()); }

Dictionary_ObjectReference::Dictionary_ObjectReference(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_ObjectReference::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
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
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
