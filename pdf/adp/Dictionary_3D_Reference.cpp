#include "pdf/adp/Dictionary_3D_Reference.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_Reference::Dictionary_3D_Reference() { SetDefaults(Table()); }

Dictionary_3D_Reference::Dictionary_3D_Reference(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_Reference::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_Reference::Table() {
  typedef Dictionary_3D_Reference C;
  static const KeyTable table{"Dictionary_3D_Reference",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::_3DD>("3DD", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
