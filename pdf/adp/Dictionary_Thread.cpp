/*
 * Maps an article thread to typed pointers to its first bead and its information dictionary, using
 * one key table for construction, reading and the Accepts test.
 */
#include "pdf/adp/Dictionary_Thread.h"

#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Thread::Dictionary_Thread() { SetDefaults(Table()); }

Dictionary_Thread::Dictionary_Thread(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Thread::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Thread::Table() {
  typedef Dictionary_Thread C;
  // CreatorCheck::Type lets a missing /Type pass but refuses a different name, and AsRead ties the
  // written /Type to what was read, so a thread that came without one is not given one.
  static const KeyTable table{"Dictionary_Thread",
                              "Thread",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.1"),
                                  Keys::Pointer<&C::I>("I", KeyNeed::Optional, "1.1"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
