#include "pdf/adp/content/Operator_Q.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Q::Operator_Q(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Q) {
  if (op.name != "Q")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_Q::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "Q";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
