#include "pdf/adp/Dictionary_FixedPrint.h"

#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/KeyRules.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_FixedPrintDetail {
const double IdentityMatrix[] = {1, 0, 0, 1, 0, 0};

// Six numbers or nothing: a refused matrix leaves the identity in the member
// (never a half-read matrix), and the value read is kept for writing back.
bool ReadMatrix(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  double read[6];
  if (!GetArrayOfDouble(document, value, read, 6, strict))
    return false;
  std::copy(read, read + 6, static_cast<Dictionary_FixedPrint&>(object).Matrix);
  return true;
}

KeyRule MatrixRow() {
  typedef Dictionary_FixedPrint C;
  KeyRule rule =
      Keys::RealArray<&C::Matrix>("Matrix", KeyWrite::UnlessDefault, KeyNeed::Optional, "1.6", IdentityMatrix, 6);
  rule.read = &ReadMatrix;
  return rule;
}
} // namespace Dictionary_FixedPrintDetail

Dictionary_FixedPrint::Dictionary_FixedPrint() { SetDefaults(Table()); }

Dictionary_FixedPrint::Dictionary_FixedPrint(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_FixedPrint::Accepts(Document& document, const COS::Object& object) {
  // No /Type test of its own: the constructor's required /Type decides.
  return DictionaryBase::Accepts(document, object);
}

const KeyTable& Dictionary_FixedPrint::Table() {
  typedef Dictionary_FixedPrint C;
  static const KeyTable table{"Dictionary_FixedPrint",
                              "FixedPrint",
                              CreatorCheck::RequiredType,
                              TypeWrite::Always,
                              {
                                  // A malformed matrix is refused as a whole (kept as read) rather
                                  // than read as zeros, which would make the watermark vanish on print.
                                  Dictionary_FixedPrintDetail::MatrixRow(),
                                  Keys::Real<&C::H>("H", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.6"),
                                  Keys::Real<&C::V>("V", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.6"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
