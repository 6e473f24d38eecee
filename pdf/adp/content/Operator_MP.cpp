#include "pdf/adp/content/Operator_MP.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_MP::Operator_MP(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_MP) {
  MUZ_READ_OPERANDS(tag = Operands::ReadName(op, "MP", PDF_1_0, version, strict));
}

void Operator_MP::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "MP", 1);
  out.operands.push_back(Operands::Name(tag));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
