/*
 * Converts n to and from its generic form; the keyword and an empty operand list are all there is
 * to check.
 */
#include "pdf/adp/content/Operator_n.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_n::Operator_n(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_n) {
  if (op.name != "n")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_n::SaveSerialize(COS::Content::Operator& out) const {
  // Drops whatever a reused out held, since a leftover operand would make the result unreadable as
  // n.
  out.Clear();
  out.name = "n";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
