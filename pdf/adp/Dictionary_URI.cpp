/*
 * Maps a URI dictionary to its one typed member, Base, through a key table that both constructors
 * and Accepts share.
 */
#include "pdf/adp/Dictionary_URI.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_URI::Dictionary_URI() { SetDefaults(Table()); }

Dictionary_URI::Dictionary_URI(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_URI::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_URI::Table() {
  typedef Dictionary_URI C;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers. /Type is not checked, and /Base is optional, so Base may be empty after reading.
  static const KeyTable table{"Dictionary_URI",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Base>("Base", KeyNeed::Optional, "1.1", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
