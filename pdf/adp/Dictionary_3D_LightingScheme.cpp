#include "pdf/adp/Dictionary_3D_LightingScheme.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_LightingScheme::Dictionary_3D_LightingScheme() { SetDefaults(Table()); }

Dictionary_3D_LightingScheme::Dictionary_3D_LightingScheme(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_LightingScheme::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_LightingScheme::Table() {
  typedef Dictionary_3D_LightingScheme C;
  static const KeyTable table{"Dictionary_3D_LightingScheme",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
