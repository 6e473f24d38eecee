#include "pdf/adp/content/Operator_b_star.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_b_star::Operator_b_star(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_b_star) {
  if (op.name != "b*")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_b_star::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "b*";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
