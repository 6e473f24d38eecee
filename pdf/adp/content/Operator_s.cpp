/*
 * Converts s to and from its generic form, accepting the exact lower-case keyword and no operands.
 */
#include "pdf/adp/content/Operator_s.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_s::Operator_s(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_s) {
  if (op.name != "s")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_s::SaveSerialize(COS::Content::Operator& out) const {
  // Starts from an empty operator, as operands remaining in out would be refused when s is read
  // again.
  out.Clear();
  out.name = "s";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
