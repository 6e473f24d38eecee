#include "pdf/adp/Dictionary_DocumentInformation.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_DocumentInformationDetail {
// "Unknown" has no name: the name /Unknown (and any other) is not taken and
// comes back as read.
const char* const TrappedNames[] = {"True", "False", nullptr};

// Only True and False are written; no number raises.
KeyRule TrappedRow() {
  KeyRule rule = Keys::Choice<&Dictionary_DocumentInformation::Trapped>("Trapped", TrappedNames, 2,
                                                                        KeyWrite::UnlessDefault, KeyNeed::Optional, "1.3");
  rule.outOfListLeftOut = true;
  return rule;
}
} // namespace Dictionary_DocumentInformationDetail

Dictionary_DocumentInformation::Dictionary_DocumentInformation() { SetDefaults(Table()); }

Dictionary_DocumentInformation::Dictionary_DocumentInformation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_DocumentInformation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_DocumentInformation::Table() {
  typedef Dictionary_DocumentInformation C;
  using namespace Dictionary_DocumentInformationDetail;
  static const KeyTable table{
      "Dictionary_DocumentInformation",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Text<&C::Title>("Title", KeyNeed::Optional, "1.1"),
          Keys::Text<&C::Author>("Author"),
          Keys::Text<&C::Subject>("Subject", KeyNeed::Optional, "1.1"),
          Keys::Text<&C::Keywords>("Keywords", KeyNeed::Optional, "1.1"),
          Keys::Text<&C::Creator>("Creator"),
          Keys::Text<&C::Producer>("Producer"),
          Keys::Pointer<&C::CreationDate>("CreationDate"),
          Keys::Pointer<&C::ModDate>("ModDate"),
          TrappedRow(),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
