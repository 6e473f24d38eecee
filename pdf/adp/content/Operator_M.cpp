#include "pdf/adp/content/Operator_M.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_M::Operator_M(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_M) {
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "M", 1, &miterLimit));
}

void Operator_M::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "M", {miterLimit});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
