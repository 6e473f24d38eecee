#include "pdf/adp/content/Operator_Tw.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tw::Operator_Tw(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tw), wordSpacing(0) {
  if (op.name != "Tw")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  wordSpacing = op.operands[0]->ToDouble();
}

void Operator_Tw::SaveSerialize(COS::Content::Operator& out) const { Operands::WriteNumbers(out, "Tw", {wordSpacing}); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
