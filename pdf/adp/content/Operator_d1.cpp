#include "pdf/adp/content/Operator_d1.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_d1::Operator_d1(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_d1) {
  double values[6];
  MUZ_READ_OPERANDS(Operands::ReadNumbersInTurn(op, "d1", 6, values));
  wx = values[0];
  wy = values[1];
  llx = values[2];
  lly = values[3];
  urx = values[4];
  ury = values[5];
}

void Operator_d1::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteNumbers(out, "d1", {wx, wy, llx, lly, urx, ury});
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
