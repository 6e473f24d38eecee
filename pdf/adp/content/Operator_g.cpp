#include "pdf/adp/content/Operator_g.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_g::Operator_g(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_g), gray(0) {
  double values[1];
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "g", 1, values));
  gray = values[0];
}

void Operator_g::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "g", {gray});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
