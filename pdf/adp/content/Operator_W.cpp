#include "pdf/adp/content/Operator_W.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_W::Operator_W(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_W) {
  if (op.name != "W")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_W::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "W";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
