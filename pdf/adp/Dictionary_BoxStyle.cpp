/*
 * Maps the width and style of a guideline to their keys through one table, used alike for
 * defaults, reading and the acceptance test.
 */
#include "pdf/adp/Dictionary_BoxStyle.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_BoxStyle::Dictionary_BoxStyle() { SetDefaults(Table()); }

Dictionary_BoxStyle::Dictionary_BoxStyle(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_BoxStyle::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_BoxStyle::Table() {
  typedef Dictionary_BoxStyle C;
  // Both rows hold pointers to objects and carry no default value, unlike /W in
  // Dictionary_BorderStyle, where a plain number starts at 1. A key without a row here has no
  // member to land in.
  static const KeyTable table{"Dictionary_BoxStyle",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::W>("W", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
