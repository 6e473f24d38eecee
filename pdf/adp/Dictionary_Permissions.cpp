#include "pdf/adp/Dictionary_Permissions.h"

#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Permissions::Dictionary_Permissions() { SetDefaults(Table()); }

Dictionary_Permissions::Dictionary_Permissions(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Permissions::~Dictionary_Permissions() {}

bool Dictionary_Permissions::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Permissions::Table() {
  typedef Dictionary_Permissions C;
  static const KeyTable table{"Dictionary_Permissions",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::DocMDP>("DocMDP", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::UR>("UR", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::UR3>("UR3", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
