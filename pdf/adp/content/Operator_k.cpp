/*
 * Converts k between its generic form and four colour components, using the shared number helpers
 * in both directions.
 */
#include "pdf/adp/content/Operator_k.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_k::Operator_k(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_k), cyan(0), magenta(0), yellow(0), black(0) {
  double values[4];
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "k", 4, values));
  // The operand order fixes this mapping, and SaveSerialize must list the fields the same way: "0
  // 0 0 1 k" gives black 1 and the rest 0.
  cyan = values[0];
  magenta = values[1];
  yellow = values[2];
  black = values[3];
}

void Operator_k::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "k", {cyan, magenta, yellow, black});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
