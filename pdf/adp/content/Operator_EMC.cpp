#include "pdf/adp/content/Operator_EMC.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_EMC::Operator_EMC(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_EMC) {
  if (op.name != "EMC")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_EMC::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "EMC";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
