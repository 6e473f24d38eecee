#include "pdf/adp/Dictionary_3D_Activation.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_Activation::Dictionary_3D_Activation() { SetDefaults(Table()); }

Dictionary_3D_Activation::Dictionary_3D_Activation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_Activation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_Activation::Table() {
  typedef Dictionary_3D_Activation C;
  static const KeyTable table{"Dictionary_3D_Activation",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::A>("A", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::AIS>("AIS", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::DIS>("DIS", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::TB>("TB", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::NP>("NP", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
