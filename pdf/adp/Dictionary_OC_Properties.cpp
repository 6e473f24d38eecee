#include "pdf/adp/Dictionary_OC_Properties.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Dictionary_OC_Configuration.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_OC_Properties::Dictionary_OC_Properties() { SetDefaults(Table()); }

Dictionary_OC_Properties::Dictionary_OC_Properties(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_OC_Properties::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OC_Properties::Table() {
  typedef Dictionary_OC_Properties C;
  static const KeyTable table{"Dictionary_OC_Properties",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::OCGs>("OCGs", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Configs>("Configs", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
