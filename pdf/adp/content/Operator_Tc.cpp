#include "pdf/adp/content/Operator_Tc.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tc::Operator_Tc(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tc), charSpacing(0) {
  if (op.name != "Tc")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  charSpacing = op.operands[0]->ToDouble();
}

void Operator_Tc::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "Tc", {charSpacing}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
