/*
 * Checks and writes BT, which carries nothing but its keyword.
 */
#include "pdf/adp/content/Operator_BT.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_BT::Operator_BT(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_BT) {
  if (op.name != "BT")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_BT::SaveSerialize(COS::Content::Operator& out) const {
  // A caller may pass an out that was used before; operands left in it would make the constructor
  // refuse the result when read back.
  out.Clear();
  out.name = "BT";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
