#include "pdf/adp/Dictionary_OC_Usage.h"

#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_OC_Usage::Dictionary_OC_Usage() { SetDefaults(Table()); }

Dictionary_OC_Usage::Dictionary_OC_Usage(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_OC_Usage::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OC_Usage::Table() {
  typedef Dictionary_OC_Usage C;
  static const KeyTable table{"Dictionary_OC_Usage",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::CreatorInfo>("CreatorInfo", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Language>("Language", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Export>("Export", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Zoom>("Zoom", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Print>("Print", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::View>("View", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::User>("User", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::PageElement>("PageElement", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
