#include "pdf/adp/content/Operator_c.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_c::Operator_c(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_c) {
  double values[6];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "c", 6, values));
  x1 = values[0];
  y1 = values[1];
  x2 = values[2];
  y2 = values[3];
  x3 = values[4];
  y3 = values[5];
}

void Operator_c::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "c", {x1, y1, x2, y2, x3, y3});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
