#include "pdf/adp/Dictionary_BorderStyle.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_BorderStyleDetail {
const char* const StyleNames[] = {"S", "D", "B", "I", "U"};
const double DefaultDash[] = {3};
} // namespace Dictionary_BorderStyleDetail

Dictionary_BorderStyle::Dictionary_BorderStyle() { SetDefaults(Table()); }

Dictionary_BorderStyle::Dictionary_BorderStyle(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_BorderStyle::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_BorderStyle::Table() {
  typedef Dictionary_BorderStyle C;
  using namespace Dictionary_BorderStyleDetail;
  static const KeyTable table{
      "Dictionary_BorderStyle",
      "Border",
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Real<&C::W>("W", 1, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
          Keys::Choice<&C::S>("S", StyleNames, 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
          // An empty list is written as no key, except that a /D [] read
          // from the file comes back as read.
          Keys::RealList<&C::D>("D", DefaultDash, 1, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
