#include "pdf/adp/content/Operator_EX.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_EX::Operator_EX(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_EX) {
  if (op.name != "EX")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_EX::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "EX";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
