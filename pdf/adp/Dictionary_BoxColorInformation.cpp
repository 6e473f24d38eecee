/*
 * Maps four page boundary boxes to typed pointers, each to the box style that its guidelines use.
 * The styles are objects of their own, and this code only links them to their keys through the
 * table that reading, defaults and the acceptance test share.
 */
#include "pdf/adp/Dictionary_BoxColorInformation.h"

#include "pdf/adp/Dictionary_BoxStyle.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_BoxColorInformation::Dictionary_BoxColorInformation() { SetDefaults(Table()); }

Dictionary_BoxColorInformation::Dictionary_BoxColorInformation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_BoxColorInformation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_BoxColorInformation::Table() {
  typedef Dictionary_BoxColorInformation C;
  // The four members have the same type, so a row that paired a key with the wrong member would
  // still compile and would swap the styles of two boxes.
  static const KeyTable table{"Dictionary_BoxColorInformation",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::CropBox>("CropBox", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::BleedBox>("BleedBox", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::TrimBox>("TrimBox", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::ArtBox>("ArtBox", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
