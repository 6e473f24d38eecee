/*
 * Converts l between its generic form and the end point of a line segment, through the shared
 * number helpers.
 */
#include "pdf/adp/content/Operator_l.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_l::Operator_l(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_l) {
  double values[2];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "l", 2, values));
  // Fields are filled only after the read succeeds; "10 20 l" gives x 10 and y 20.
  x = values[0];
  y = values[1];
}

void Operator_l::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "l", {x, y}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
