#include "pdf/adp/Dictionary_Media_ScreenParameters.h"

#include "pdf/adp/Dictionary_Media_ScreenParameters_MH_BE.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_ScreenParameters::Dictionary_Media_ScreenParameters() { SetDefaults(Table()); }

Dictionary_Media_ScreenParameters::Dictionary_Media_ScreenParameters(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Media_ScreenParameters::~Dictionary_Media_ScreenParameters() {}

bool Dictionary_Media_ScreenParameters::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_ScreenParameters::Table() {
  typedef Dictionary_Media_ScreenParameters C;
  static const KeyTable table{"Dictionary_Media_ScreenParameters",
                              "MediaScreenParams",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::MH>("MH", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::BE>("BE", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
