#include "pdf/adp/content/Operator_T_star.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_T_star::Operator_T_star(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_T_star) {
  if (op.name != "T*")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_T_star::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "T*";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
