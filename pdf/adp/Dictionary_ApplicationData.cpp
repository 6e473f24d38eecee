/*
 * Binds the two members of an application data dictionary to their PDF keys through one key table.
 * The default constructor, the reading constructor and the acceptance test hand that same table to
 * the shared TypedDictionary helpers, so a new key needs a member and a row and no further code
 * here.
 */
#include "pdf/adp/Dictionary_ApplicationData.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_ApplicationData::Dictionary_ApplicationData() { SetDefaults(Table()); }

Dictionary_ApplicationData::Dictionary_ApplicationData(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_ApplicationData::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_ApplicationData::Table() {
  typedef Dictionary_ApplicationData C;
  // Built on the first call and shared by all objects after that. The null in second place means
  // that no /Type name is asked for.
  static const KeyTable table{"Dictionary_ApplicationData",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::LastModified>("LastModified", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Private>("Private", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
