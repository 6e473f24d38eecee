/*
 * Checks and writes the bare keyword B*.
 */
#include "pdf/adp/content/Operator_B_star.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_B_star::Operator_B_star(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_B_star) {
  // The whole keyword is compared, so "B", which fills by the other winding rule, is refused here
  // and not taken for this operator.
  if (op.name != "B*")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_B_star::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "B*";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
