#include "pdf/adp/Dictionary_Measure.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Measure::Dictionary_Measure() { SetDefaults(Table()); }

Dictionary_Measure::Dictionary_Measure(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Measure::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Measure::Table() {
  typedef Dictionary_Measure C;
  static const KeyTable table{"Dictionary_Measure",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
