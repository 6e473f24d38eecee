#include "pdf/adp/Dictionary_MarkedContentReference.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_MarkedContentReference::Dictionary_MarkedContentReference() { SetDefaults(Table()); }

Dictionary_MarkedContentReference::Dictionary_MarkedContentReference(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_MarkedContentReference::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_MarkedContentReference::Table() {
  typedef Dictionary_MarkedContentReference C;
  static const KeyTable table{"Dictionary_MarkedContentReference",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Pg>("Pg", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Stm>("Stm", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::MCID>("MCID", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
