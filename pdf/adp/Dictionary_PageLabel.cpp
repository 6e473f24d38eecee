#include "pdf/adp/Dictionary_PageLabel.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_PageLabelDetail {
// Style None has no name: it is written as no /S. Names are compared with
// case (/r and /R are different styles; /d is none of them).
const char* const StyleNames[] = {nullptr, "D", "R", "r", "A", "a"};

// Only a first number above 0 is a page number; 0 or a negative one is
// refused (kept as read) and the default 1 stays.
bool ReadStart(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  int32_t start = 0;
  if (!GetInteger(document, value, start, strict))
    return false;
  if (start <= 0) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  static_cast<Dictionary_PageLabel&>(object).St = start;
  return true;
}

COS::ObjectPtr WriteStart(const KeyRule&, const TypedDictionary& object) {
  const int32_t start = static_cast<const Dictionary_PageLabel&>(object).St;
  return start > 1 ? MakeCOSObject(start) : nullptr;
}

void ResetStart(const KeyRule&, TypedDictionary& object) { static_cast<Dictionary_PageLabel&>(object).St = 1; }
} // namespace Dictionary_PageLabelDetail

Dictionary_PageLabel::Dictionary_PageLabel() { SetDefaults(Table()); }

Dictionary_PageLabel::Dictionary_PageLabel(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_PageLabel::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_PageLabel::Table() {
  typedef Dictionary_PageLabel C;
  using namespace Dictionary_PageLabelDetail;
  static const KeyTable table{
      "Dictionary_PageLabel",
      "PageLabel",
      CreatorCheck::Type,
      // A dictionary read without /Type is written without it (nothing
      // unedited changes); new ones carry it.
      TypeWrite::AsRead,
      {
          Keys::Choice<&C::S>("S", StyleNames, 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.3"),
          Keys::Custom("St", &ReadStart, &WriteStart, &ResetStart, KeyNeed::Optional, "1.3"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
