/*
 * Reads and writes BMC through the shared Operands helpers, with the tag as its one operand.
 */
#include "pdf/adp/content/Operator_BMC.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_BMC::Operator_BMC(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_BMC) {
  MUZ_READ_OPERANDS(tag = Operands::ReadName(op, "BMC", PDF_1_0, version, strict));
}

void Operator_BMC::SaveSerialize(COS::Content::Operator& out) const {
  // Begin has to come before the push, as it prepares out for the keyword; the 1 matches the
  // single operand added below.
  Operands::Begin(out, "BMC", 1);
  out.operands.push_back(Operands::Name(tag));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
