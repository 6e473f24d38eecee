/*
 * Checks and writes BX, a bare keyword whose checks ignore version and strictness.
 */
#include "pdf/adp/content/Operator_BX.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_BX::Operator_BX(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_BX) {
  if (op.name != "BX")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

// Clear goes before the name is set, since clearing afterwards would lose the keyword.
void Operator_BX::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "BX";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
