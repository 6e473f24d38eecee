/*
 * Ties the optional keys F, D, O and P to the members of a typed dictionary through one static
 * table. Setting defaults, reading and the kind test all take that table, so an edit to it reaches
 * all three.
 */
#include "pdf/adp/Dictionary_WindowsLaunchParameter.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_WindowsLaunchParameter::Dictionary_WindowsLaunchParameter() { SetDefaults(Table()); }

Dictionary_WindowsLaunchParameter::Dictionary_WindowsLaunchParameter(Document& document,
                                                                     const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Runs in this body, not in the base constructor: the members are constructed only after the
  // base, so values stored earlier would be lost.
  ReadKeys(document, object, Table());
}

bool Dictionary_WindowsLaunchParameter::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_WindowsLaunchParameter::Table() {
  typedef Dictionary_WindowsLaunchParameter C;
  // Built once, on the first call, even when threads race for it; callers share the reference.
  static const KeyTable table{"Dictionary_WindowsLaunchParameter",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.0", false),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.0", false),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.0", false),
                                  Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.0", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
