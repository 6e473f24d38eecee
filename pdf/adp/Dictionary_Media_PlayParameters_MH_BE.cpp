#include "pdf/adp/Dictionary_Media_PlayParameters_MH_BE.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Media_Duration.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_PlayParameters_MH_BE::Dictionary_Media_PlayParameters_MH_BE() { SetDefaults(Table()); }

Dictionary_Media_PlayParameters_MH_BE::Dictionary_Media_PlayParameters_MH_BE(Document& document,
                                                                             const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Media_PlayParameters_MH_BE::~Dictionary_Media_PlayParameters_MH_BE() {}

bool Dictionary_Media_PlayParameters_MH_BE::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_PlayParameters_MH_BE::Table() {
  typedef Dictionary_Media_PlayParameters_MH_BE C;
  static const KeyTable table{"Dictionary_Media_PlayParameters_MH_BE",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::A>("A", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::RC>("RC", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
