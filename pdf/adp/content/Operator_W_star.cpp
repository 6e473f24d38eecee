#include "pdf/adp/content/Operator_W_star.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_W_star::Operator_W_star(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_W_star) {
  if (op.name != "W*")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_W_star::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "W*";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
