/*
 * Converts i between its generic form and a single double, leaving operand checks and number
 * formatting to the shared Operands helpers.
 */
#include "pdf/adp/content/Operator_i.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_i::Operator_i(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_i) {
  // A count of 1 lets the field's own address serve as the output array.
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "i", 1, &flatness));
}

void Operator_i::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "i", {flatness});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
