#include "pdf/adp/Dictionary_URL_Alias.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_URL_Alias::Dictionary_URL_Alias() { SetDefaults(Table()); }

Dictionary_URL_Alias::Dictionary_URL_Alias(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_URL_Alias::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_URL_Alias::Table() {
  typedef Dictionary_URL_Alias C;
  static const KeyTable table{"Dictionary_URL_Alias",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::U>("U", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
