#include "pdf/adp/content/Operator_Tz.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tz::Operator_Tz(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tz), horScaling(0) {
  if (op.name != "Tz")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  horScaling = Operands::NumberAt(op, 0) / 100.0;
}

void Operator_Tz::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "Tz", {horScaling * 100.0});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
