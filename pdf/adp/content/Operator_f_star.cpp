#include "pdf/adp/content/Operator_f_star.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_f_star::Operator_f_star(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_f_star) {
  if (op.name != "f*")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_f_star::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "f*";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
