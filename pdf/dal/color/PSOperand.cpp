#include "pdf/dal/color/PSOperand.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

double PSOperand::AsReal() const {
  switch (type) {
  case Integer: return static_cast<double>(intValue);
  case Real: return realValue;
  default: MUZ_THROW(ERR_PS_TYPE_CHECK, static_cast<int32_t>(type));
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
