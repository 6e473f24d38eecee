/*
 * Converts j between its generic form and a line join enumerator, rejecting numbers outside the
 * three styles.
 */
#include "pdf/adp/content/Operator_j.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_j::Operator_j(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_j) {
  if (op.name != "j")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const int64_t value = Operands::IntegerAt(op, 0);
  // Checked at 64 bits before narrowing: 4294967296 cast straight to the 32-bit enum would become
  // 0 and pass as MiterJoin, while here it is refused.
  if (value < MiterJoin || value > BevelJoin)
    MUZ_THROW(ERR_PDF_SYNTAX);
  lineJoin = static_cast<LineJoinStyle>(value);
}

void Operator_j::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "j", 1);
  out.operands.push_back(Operands::Integer(lineJoin));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
