/*
 * Converts between COS number objects and the two-form value. The isReal flag tells which union
 * member is live, so it is tested before the slot is read.
 */
#include "pdf/adp/Number.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Number::Number(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
  if (object->type != COS::Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // The text "3.0" becomes a real and "3" an integer, although their values are equal.
  if (object->text.find('.') != std::string::npos)
    SetDouble(object->ToDouble());
  else
    SetInteger(object->ToInt());
}

bool Number::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Number; }

int64_t Number::GetInteger() const {
  if (!isReal)
    return slot.integer;
  const double real = slot.real;
  if (std::isnan(real))
    return 0;
  // 2^63 is exactly representable; every double below it converts safely.
  if (real >= 9223372036854775808.0)
    return std::numeric_limits<int64_t>::max();
  // Strictly less, because -2^63 itself fits an int64_t and needs no clamp.
  if (real < -9223372036854775808.0)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(real);
}

// An integer 1 and a real 1.0 differ here, so replacing one with the other counts as a change when
// a Rectangle is saved.
bool Number::IsIdentical(const Number& other) const {
  if (isReal != other.isReal)
    return false;
  if (!isReal)
    return slot.integer == other.slot.integer;
  // A NaN never equals itself; without the second test an untouched NaN would look changed.
  return slot.real == other.slot.real || (std::isnan(slot.real) && std::isnan(other.slot.real));
}

COS::ObjectPtr Number::SaveSerialize() const {
  if (!isReal)
    return std::make_shared<COS::Object>(slot.integer);
  if (!std::isfinite(slot.real))
    MUZ_THROW(ERR_INCONSISTENCY);
  return std::make_shared<COS::Object>(slot.real);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
