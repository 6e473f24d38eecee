#include "pdf/adp/Dictionary_IconFit.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_IconFitDetail {
const char* const ScaleWhenNames[] = {"A", "B", "S", "N"};
const char* const ScaleKindNames[] = {"A", "P"};
const double DefaultPlace[] = {0.5, 0.5};

// /A must be two numbers, each from 0 to 1. Anything else is refused (kept as
// read by the table) and the member keeps the centred default, rather than
// a half-read pair of zeros.
bool ReadPlace(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  double place[2] = {0, 0};
  bool ok = GetArrayOfDouble(document, value, place, 2, strict);
  if (ok)
    for (double fraction : place)
      if (!(fraction >= 0 && fraction <= 1))
        ok = false;
  if (!ok) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  Dictionary_IconFit& fit = static_cast<Dictionary_IconFit&>(object);
  fit.A[0] = place[0];
  fit.A[1] = place[1];
  return true;
}

// A number outside the names writes no key.
KeyRule OutOfListLeftOut(KeyRule rule) {
  rule.outOfListLeftOut = true;
  return rule;
}

KeyRule PlaceRow() {
  KeyRule rule =
      Keys::RealArray<&Dictionary_IconFit::A>("A", KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2", DefaultPlace, 2);
  rule.read = &ReadPlace;
  return rule;
}
} // namespace Dictionary_IconFitDetail

Dictionary_IconFit::Dictionary_IconFit() { SetDefaults(Table()); }

Dictionary_IconFit::Dictionary_IconFit(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_IconFit::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_IconFit::Table() {
  typedef Dictionary_IconFit C;
  using namespace Dictionary_IconFitDetail;
  static const KeyTable table{
      "Dictionary_IconFit",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          OutOfListLeftOut(
              Keys::Choice<&C::SW>("SW", ScaleWhenNames, 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2")),
          OutOfListLeftOut(
              Keys::Choice<&C::S>("S", ScaleKindNames, 1, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2")),
          PlaceRow(),
          Keys::Flag<&C::FB>("FB", false, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
