/*
 * Converts h to and from its generic form; with no operands to keep, reading is validation alone.
 */
#include "pdf/adp/content/Operator_h.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_h::Operator_h(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_h) {
  if (op.name != "h")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_h::SaveSerialize(COS::Content::Operator& out) const {
  // out may still hold an earlier operator, whose operands would make the reading constructor
  // refuse this one.
  out.Clear();
  out.name = "h";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
