#include "pdf/adp/Dictionary_CS_DeviceN_MixingHints.h"

#include "pdf/adp/Function.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CS_DeviceN_MixingHints::Dictionary_CS_DeviceN_MixingHints() { SetDefaults(Table()); }

Dictionary_CS_DeviceN_MixingHints::Dictionary_CS_DeviceN_MixingHints(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CS_DeviceN_MixingHints::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CS_DeviceN_MixingHints::Table() {
  typedef Dictionary_CS_DeviceN_MixingHints C;
  static const KeyTable table{"Dictionary_CS_DeviceN_MixingHints",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Solidities>("Solidities", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::PrintingOrder>("PrintingOrder", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::DotGain>("DotGain", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
