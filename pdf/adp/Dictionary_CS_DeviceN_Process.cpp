#include "pdf/adp/Dictionary_CS_DeviceN_Process.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CS_DeviceN_Process::Dictionary_CS_DeviceN_Process() { SetDefaults(Table()); }

Dictionary_CS_DeviceN_Process::Dictionary_CS_DeviceN_Process(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CS_DeviceN_Process::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CS_DeviceN_Process::Table() {
  typedef Dictionary_CS_DeviceN_Process C;
  static const KeyTable table{"Dictionary_CS_DeviceN_Process",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::ColorSpace>("ColorSpace", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::Components>("Components", KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
