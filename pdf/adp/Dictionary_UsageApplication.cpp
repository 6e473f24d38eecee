#include "pdf/adp/Dictionary_UsageApplication.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_UsageApplication::Dictionary_UsageApplication() { SetDefaults(Table()); }

Dictionary_UsageApplication::Dictionary_UsageApplication(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_UsageApplication::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_UsageApplication::Table() {
  typedef Dictionary_UsageApplication C;
  static const KeyTable table{"Dictionary_UsageApplication",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Event>("Event", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
