/*
 * Converts v between its generic form and the two points it carries, through the shared number
 * helpers.
 */
#include "pdf/adp/content/Operator_v.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_v::Operator_v(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_v) {
  double values[4];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "v", 4, values));
  // The operands start at the second control point, hence no x1 or y1: "1 2 3 4 v" gives x2 1 and
  // y3 4.
  x2 = values[0];
  y2 = values[1];
  x3 = values[2];
  y3 = values[3];
}

void Operator_v::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "v", {x2, y2, x3, y3});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
