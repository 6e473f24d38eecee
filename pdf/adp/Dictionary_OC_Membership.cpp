/*
 * Reads and writes a membership dictionary through one static key table, in which /OCGs has two
 * rows because its value may be a single group or an array of groups.
 */
#include "pdf/adp/Dictionary_OC_Membership.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_OC_MembershipDetail {
// Indexed by VisibilityPolicy, so the order must follow the enum values: "AnyOff" is at index 2
// because AnyOff is 2. A policy added to one must be added to the other.
const char* const PolicyNames[] = {"AllOn", "AnyOn", "AnyOff", "AllOff"};
} // namespace Dictionary_OC_MembershipDetail

Dictionary_OC_Membership::Dictionary_OC_Membership() { SetDefaults(Table()); }

Dictionary_OC_Membership::Dictionary_OC_Membership(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_OC_Membership::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OC_Membership::Table() {
  typedef Dictionary_OC_Membership C;
  using namespace Dictionary_OC_MembershipDetail;
  // The default given in the /P row must equal the initializer of P in the class: AnyOn is the
  // value for which no key is written.
  static const KeyTable table{
      "Dictionary_OC_Membership",
      "OCMD",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          // One group or an array of them: a reference is read to tell which.
          Keys::Pointer<&C::OCGs_Group>("OCGs", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::OCGs_Array>("OCGs", KeyNeed::Optional, "1.5", true),
          Keys::Choice<&C::P>("P", PolicyNames, AnyOn, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::VE>("VE", KeyNeed::Optional, "1.6"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
