#include "pdf/adp/Dictionary_WebCapture_Information.h"

#include "pdf/adp/Dictionary_WebCapture_Command.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_WebCapture_Information::Dictionary_WebCapture_Information() { SetDefaults(Table()); }

Dictionary_WebCapture_Information::Dictionary_WebCapture_Information(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_WebCapture_Information::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_WebCapture_Information::Table() {
  typedef Dictionary_WebCapture_Information C;
  static const KeyTable table{"Dictionary_WebCapture_Information",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.3", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
