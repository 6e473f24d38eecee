/*
 * Reads and writes the lock dictionary of a signature field through a static key table that both
 * constructors and Accepts share.
 */
#include "pdf/adp/Dictionary_SignatureFieldLock.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_SignatureFieldLock::Dictionary_SignatureFieldLock() { SetDefaults(Table()); }

Dictionary_SignatureFieldLock::Dictionary_SignatureFieldLock(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_SignatureFieldLock::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SignatureFieldLock::Table() {
  typedef Dictionary_SignatureFieldLock C;
  // The nullptr means that the table names no required /Type; /Type is read like an ordinary key
  // into a member instead. Both keys are Optional, so a missing one does not fail the dictionary.
  static const KeyTable table{"Dictionary_SignatureFieldLock",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::Action>("Action", KeyNeed::Optional, "1.5", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
