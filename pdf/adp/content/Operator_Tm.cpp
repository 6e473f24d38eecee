#include "pdf/adp/content/Operator_Tm.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tm::Operator_Tm(double a, double b, double c, double d, double e, double f)
    : Operator(OP_Tm), matrix{a, b, c, d, e, f} {}

Operator_Tm::Operator_Tm(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_Tm), matrix{1, 0, 0, 1, 0, 0} {
  if (op.name != "Tm")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 6)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // Every kind before any value, so that a string anywhere is a syntax error
  // whatever stands before it.
  MUZ_READ_OPERANDS(Operands::RequireNumbers(op));
  double values[6];
  for (size_t i = 0; i < 6; ++i)
    values[i] = Operands::NumberAt(op, i);
  for (size_t i = 0; i < 6; ++i)
    matrix[i] = values[i];
}

void Operator_Tm::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "Tm", {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
