#include "pdf/adp/content/Operator_J.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_J::Operator_J(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_J) {
  if (op.name != "J")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const int64_t value = Operands::IntegerAt(op, 0);
  if (value < ButtCap || value > ProjectingSquareCap)
    MUZ_THROW(ERR_PDF_SYNTAX);
  lineCap = static_cast<LineCapStyle>(value);
}

void Operator_J::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "J", 1);
  out.operands.push_back(Operands::Integer(lineCap));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
