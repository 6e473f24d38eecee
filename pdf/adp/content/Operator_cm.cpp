#include "pdf/adp/content/Operator_cm.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_cm::Operator_cm(double a, double b, double c, double d, double e, double f)
    : Operator(OP_cm), matrix{a, b, c, d, e, f} {}

Operator_cm::Operator_cm(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_cm), matrix{1, 0, 0, 1, 0, 0} {
  if (op.name != "cm")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 6)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // Every kind is checked before any value is converted, so that a string
  // among the operands is a syntax error whatever stands before it.
  for (const COS::ObjectPtr& operand : op.operands)
    if (!operand || operand->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
  for (size_t i = 0; i < 6; ++i)
    matrix[i] = op.operands[i]->ToDouble();
}

void Operator_cm::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "cm", {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
