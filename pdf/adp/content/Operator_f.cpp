#include "pdf/adp/content/Operator_f.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_f::Operator_f(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_f) {
  if (op.name != "f" && op.name != "F")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_f::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "f";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
