#include "pdf/adp/Dictionary_OPI_Version.h"

#include "pdf/adp/Dictionary_OPI_1_3.h"
#include "pdf/adp/Dictionary_OPI_2_0.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_OPI_Version::Dictionary_OPI_Version() { SetDefaults(Table()); }

Dictionary_OPI_Version::Dictionary_OPI_Version(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_OPI_Version::~Dictionary_OPI_Version() {}

bool Dictionary_OPI_Version::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OPI_Version::Table() {
  typedef Dictionary_OPI_Version C;
  static const KeyTable table{"Dictionary_OPI_Version",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::_1_3>("1.3", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::_2_0>("2.0", KeyNeed::Optional, "1.2"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
