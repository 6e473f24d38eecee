#include "pdf/adp/Dictionary_3D_Background.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_Background::Dictionary_3D_Background() { SetDefaults(Table()); }

Dictionary_3D_Background::Dictionary_3D_Background(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_Background::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_Background::Table() {
  typedef Dictionary_3D_Background C;
  static const KeyTable table{"Dictionary_3D_Background",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::CS>("CS", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::EA>("EA", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
