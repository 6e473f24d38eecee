#include "pdf/adp/content/Operator_d0.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_d0::Operator_d0(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_d0) {
  double values[2];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "d0", 2, values));
  wx = values[0];
  wy = values[1];
}

void Operator_d0::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "d0", {wx, wy}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
