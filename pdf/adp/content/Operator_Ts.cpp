#include "pdf/adp/content/Operator_Ts.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Ts::Operator_Ts(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Ts), rise(0) {
  if (op.name != "Ts")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  rise = Operands::NumberAt(op, 0);
}

void Operator_Ts::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "Ts", {rise}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
