#include "pdf/adp/content/Operator_cs.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_cs::Operator_cs(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_cs) {
  MUZ_READ_OPERANDS(colorSpaceName = Operands::ReadName(op, "cs", PDF_1_1, version, strict));
}

void Operator_cs::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "cs", 1);
  out.operands.push_back(Operands::Name(colorSpaceName));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
