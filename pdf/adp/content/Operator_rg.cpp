/*
 * Converts rg between its generic form and three colour components, through the shared number
 * helpers.
 */
#include "pdf/adp/content/Operator_rg.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_rg::Operator_rg(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_rg), red(0), green(0), blue(0) {
  double values[3];
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "rg", 3, values));
  // Operand order is red, green, blue, and SaveSerialize repeats it; "1 0 0 rg" gives red 1 and
  // the others 0.
  red = values[0];
  green = values[1];
  blue = values[2];
}

void Operator_rg::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "rg", {red, green, blue});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
