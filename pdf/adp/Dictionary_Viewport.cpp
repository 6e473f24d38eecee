#include "pdf/adp/Dictionary_Viewport.h"

#include "pdf/adp/Dictionary_Measure.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Viewport::Dictionary_Viewport() { SetDefaults(Table()); }

Dictionary_Viewport::Dictionary_Viewport(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Viewport::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Viewport::Table() {
  typedef Dictionary_Viewport C;
  static const KeyTable table{"Dictionary_Viewport",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::BBox>("BBox", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::Name>("Name", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::Measure>("Measure", KeyNeed::Optional, "1.6", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
