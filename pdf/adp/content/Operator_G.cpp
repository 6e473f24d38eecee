#include "pdf/adp/content/Operator_G.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_G::Operator_G(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_G), gray(0) {
  double values[1];
  MUZ_READ_OPERANDS(Operands::ReadNumbers(op, "G", 1, values));
  gray = values[0];
}

void Operator_G::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "G", {gray});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
