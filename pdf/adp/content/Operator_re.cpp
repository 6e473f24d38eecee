/*
 * Converts re between its generic form and a corner with a size, through the shared number
 * helpers.
 */
#include "pdf/adp/content/Operator_re.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_re::Operator_re(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_re) {
  double values[4];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "re", 4, values));
  // The last two operands are a size, not an opposite corner: "10 20 30 -5 re" gives width 30 and
  // height -5, unnormalised.
  x = values[0];
  y = values[1];
  width = values[2];
  height = values[3];
}

void Operator_re::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "re", {x, y, width, height});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
