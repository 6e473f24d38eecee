/*
 * Converts w between its generic form and a line width, with the shared helpers doing the checks
 * and the formatting.
 */
#include "pdf/adp/content/Operator_w.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_w::Operator_w(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_w) {
  // The single field stands in for a one-element array, so no temporary is needed.
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "w", 1, &lineWidth));
}

void Operator_w::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "w", {lineWidth});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
