#include "pdf/adp/content/Operator_S.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_S::Operator_S(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_S) {
  if (op.name != "S")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_S::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "S";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
