#include "pdf/adp/Dictionary_Rendition_MH_BE.h"

#include "pdf/adp/Dictionary_Media_Criteria.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Rendition_MH_BE::Dictionary_Rendition_MH_BE() { SetDefaults(Table()); }

Dictionary_Rendition_MH_BE::Dictionary_Rendition_MH_BE(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Rendition_MH_BE::~Dictionary_Rendition_MH_BE() {}

bool Dictionary_Rendition_MH_BE::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Rendition_MH_BE::Table() {
  typedef Dictionary_Rendition_MH_BE C;
  static const KeyTable table{"Dictionary_Rendition_MH_BE",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
