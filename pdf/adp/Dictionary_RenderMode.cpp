#include "pdf/adp/Dictionary_RenderMode.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_RenderMode::Dictionary_RenderMode() { SetDefaults(Table()); }

Dictionary_RenderMode::Dictionary_RenderMode(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_RenderMode::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_RenderMode::Table() {
  typedef Dictionary_RenderMode C;
  static const KeyTable table{"Dictionary_RenderMode",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::FC>("FC", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::CV>("CV", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
