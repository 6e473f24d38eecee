#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_CS_DeviceN_MixingHints.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Process.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CS_DeviceN_Attributes::Dictionary_CS_DeviceN_Attributes() { SetDefaults(Table()); }

Dictionary_CS_DeviceN_Attributes::Dictionary_CS_DeviceN_Attributes(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CS_DeviceN_Attributes::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CS_DeviceN_Attributes::Table() {
  typedef Dictionary_CS_DeviceN_Attributes C;
  static const KeyTable table{"Dictionary_CS_DeviceN_Attributes",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::Colorants>("Colorants", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Process>("Process", KeyNeed::Optional, "1.6"),
                                  Keys::Pointer<&C::MixingHints>("MixingHints", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
