/*
 * Maps an article bead to its keys: typed pointers for the thread, the neighbouring beads and the
 * page, and four numbers for the rectangle. Construction, reading and the acceptance test all work
 * from the one table.
 */
#include "pdf/adp/Dictionary_Bead.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Bead::Dictionary_Bead() { SetDefaults(Table()); }

Dictionary_Bead::Dictionary_Bead(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Bead::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Bead::Table() {
  typedef Dictionary_Bead C;
  // CreatorCheck::Type makes Accepts look at /Type as well. Dictionary_BorderStyle also names a
  // type but passes None, and there a wrong /Type fails only in the constructor.
  static const KeyTable table{"Dictionary_Bead",
                              "Bead",
                              CreatorCheck::Type,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::T>("T", KeyNeed::Optional, "1.1"),
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.1"),
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.1"),
                                  Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.1"),
                                  Keys::RealArray<&C::R>("R", KeyWrite::Always, KeyNeed::Optional, "1.1"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
