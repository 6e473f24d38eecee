/*
 * Converts q to and from its generic form; it only checks and writes the operator, and saves no
 * graphics state itself.
 */
#include "pdf/adp/content/Operator_q.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_q::Operator_q(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_q) {
  if (op.name != "q")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_q::SaveSerialize(COS::Content::Operator& out) const {
  // Operands left from an earlier use of out must go, because q is read back only without
  // operands.
  out.Clear();
  out.name = "q";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
