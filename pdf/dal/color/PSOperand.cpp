#include "pdf/dal/color/PSOperand.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

double PSOperand::NotANumber() const { MUZ_THROW(ERR_PS_TYPE_CHECK, static_cast<int32_t>(type)); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
