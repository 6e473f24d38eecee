/*
 * Ties the key /BU to a typed member through one static key table, which the reading constructor,
 * the accept test and GetKeyTable share. Another key would take a new member and a row in that
 * table; the constructors would stay as they are.
 */
#include "pdf/adp/Dictionary_Media_ClipData_MH_BE.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_ClipData_MH_BE::Dictionary_Media_ClipData_MH_BE() { SetDefaults(Table()); }

Dictionary_Media_ClipData_MH_BE::Dictionary_Media_ClipData_MH_BE(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Reading waits for the constructor body because BU is constructed only after the base class; a
  // value stored earlier would be lost.
  ReadKeys(document, object, Table());
}

Dictionary_Media_ClipData_MH_BE::~Dictionary_Media_ClipData_MH_BE() {}

bool Dictionary_Media_ClipData_MH_BE::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_ClipData_MH_BE::Table() {
  typedef Dictionary_Media_ClipData_MH_BE C;
  static const KeyTable table{"Dictionary_Media_ClipData_MH_BE",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::BU>("BU", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
