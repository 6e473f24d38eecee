#include "pdf/adp/Dictionary_UserProperty.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_UserProperty::Dictionary_UserProperty() { SetDefaults(Table()); }

Dictionary_UserProperty::Dictionary_UserProperty(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_UserProperty::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_UserProperty::Table() {
  typedef Dictionary_UserProperty C;
  static const KeyTable table{"Dictionary_UserProperty",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::H>("H", KeyNeed::Optional, "1.6", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
