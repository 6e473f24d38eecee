#pragma once
// One operand of the PostScript calculator's stack: an integer, a real or a
// boolean. Only the field of the operand's type is meaningful; the others
// stay zero. The default operand is Boolean false.
#include "pdf/Raise.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct PSOperand {
  enum Type : int32_t { Integer = 0, Real = 1, Boolean = 2 };

  Type type = Boolean;
  int32_t intValue = 0;
  double realValue = 0.0;
  bool boolValue = false;

  // The value of a number; "MUZ::ERR_PS_TYPE_CHECK" (the type number) for a
  // boolean. Inline: calculator programs ask for it at every operator.
  double AsReal() const {
    if (type == Real)
      return realValue;
    if (type == Integer)
      return static_cast<double>(intValue);
    MUZ_THROW(ERR_PS_TYPE_CHECK, static_cast<int32_t>(type));
  }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
