#include "pdf/adp/content/Operator_TL.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_TL::Operator_TL(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_TL), leading(0) {
  if (op.name != "TL")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  leading = Operands::NumberAt(op, 0);
}

void Operator_TL::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "TL", {leading}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
