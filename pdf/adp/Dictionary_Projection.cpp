#include "pdf/adp/Dictionary_Projection.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Projection::Dictionary_Projection() { SetDefaults(Table()); }

Dictionary_Projection::Dictionary_Projection(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Projection::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Projection::Table() {
  typedef Dictionary_Projection C;
  static const KeyTable table{"Dictionary_Projection",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::CS>("CS", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::FOV>("FOV", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::PS_Number>("PS", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::PS_Name>("PS", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::OS>("OS", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::OB>("OB", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
