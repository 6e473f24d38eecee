#include "pdf/adp/content/Operator_Td.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Td::Operator_Td(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Td), tx(0), ty(0) {
  if (op.name != "Td")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 2 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  tx = Operands::NumberAt(op, 0);
  if (!Operands::IsNumber(op, 1))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ty = Operands::NumberAt(op, 1);
}

void Operator_Td::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "Td", {tx, ty}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
