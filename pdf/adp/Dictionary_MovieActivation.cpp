#include "pdf/adp/Dictionary_MovieActivation.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_MovieActivationDetail {
const char* const ModeNames[] = {"Once", "Open", "Repeat", "Palindrome"};

// Open, Repeat and Palindrome are written; Once, and a number without a
// name, write no key.
KeyRule ModeRow() {
  KeyRule rule = Keys::Choice<&Dictionary_MovieActivation::ModeValue>(
      "Mode", ModeNames, Dictionary_MovieActivation::Once, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2");
  rule.outOfListLeftOut = true;
  return rule;
}
} // namespace Dictionary_MovieActivationDetail

Dictionary_MovieActivation::Dictionary_MovieActivation() { SetDefaults(Table()); }

Dictionary_MovieActivation::Dictionary_MovieActivation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_MovieActivation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_MovieActivation::Table() {
  typedef Dictionary_MovieActivation C;
  using namespace Dictionary_MovieActivationDetail;
  static const KeyTable table{
      "Dictionary_MovieActivation",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Rate>("Rate", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Volume>("Volume", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::ShowControls>("ShowControls", KeyNeed::Optional, "1.2"),
          // A name outside the four (or not a name) is refused and kept as
          // read: a bad play mode does not cost the whole annotation.
          ModeRow(),
          Keys::Pointer<&C::Synchronous>("Synchronous", KeyNeed::Optional, "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
