#include "pdf/adp/Dictionary_MarkInformation.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_MarkInformation::Dictionary_MarkInformation() { SetDefaults(Table()); }

Dictionary_MarkInformation::Dictionary_MarkInformation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_MarkInformation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_MarkInformation::Table() {
  typedef Dictionary_MarkInformation C;
  static const KeyTable table{"Dictionary_MarkInformation",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Marked>("Marked", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::UserProperties>("UserProperties", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::Suspects>("Suspects", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
