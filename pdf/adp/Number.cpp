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
  if (object->text.find('.') != std::string::npos)
    SetDouble(object->ToDouble());
  else
    SetInteger(object->ToInt());
}

bool Number::Accepts(Document&, const COS::Object& object) { return object.type == COS::Object::Type::Number; }

int64_t Number::GetInteger() const {
  if (!m_real)
    return m_value.integer;
  const double real = m_value.real;
  if (std::isnan(real))
    return 0;
  // 2^63 is exactly representable; every double below it converts safely.
  if (real >= 9223372036854775808.0)
    return std::numeric_limits<int64_t>::max();
  if (real < -9223372036854775808.0)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(real);
}

bool Number::IsIdentical(const Number& other) const {
  if (m_real != other.m_real)
    return false;
  if (!m_real)
    return m_value.integer == other.m_value.integer;
  return m_value.real == other.m_value.real || (std::isnan(m_value.real) && std::isnan(other.m_value.real));
}

COS::ObjectPtr Number::SaveSerialize() const {
  if (!m_real)
    return std::make_shared<COS::Object>(m_value.integer);
  if (!std::isfinite(m_value.real))
    MUZ_THROW(ERR_INCONSISTENCY);
  return std::make_shared<COS::Object>(m_value.real);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
