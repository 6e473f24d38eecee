#include "pdf/adp/Dictionary_Destination.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Destination::Dictionary_Destination() { SetDefaults(Table()); }

Dictionary_Destination::Dictionary_Destination(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Destination::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Destination::Table() {
  typedef Dictionary_Destination C;
  // No /Type of its own: one found in a file is an ordinary entry, kept as read.
  static const KeyTable table{"Dictionary_Destination",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.1"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
