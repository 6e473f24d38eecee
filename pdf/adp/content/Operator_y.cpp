/*
 * Converts y between its generic form and the two points it carries, through the shared number
 * helpers.
 */
#include "pdf/adp/content/Operator_y.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_y::Operator_y(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_y) {
  double values[4];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "y", 4, values));
  // The second pair is the end point, so it fills x3 and y3: "1 2 3 4 y" gives y1 2 and x3 3.
  x1 = values[0];
  y1 = values[1];
  x3 = values[2];
  y3 = values[3];
}

void Operator_y::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "y", {x1, y1, x3, y3});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
