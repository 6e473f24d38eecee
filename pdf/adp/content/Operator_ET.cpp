#include "pdf/adp/content/Operator_ET.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_ET::Operator_ET(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_ET) {
  if (op.name != "ET")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!op.operands.empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Operator_ET::SaveSerialize(COS::Content::Operator& out) const {
  out.Clear();
  out.name = "ET";
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
