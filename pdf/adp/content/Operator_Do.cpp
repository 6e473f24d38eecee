#include "pdf/adp/content/Operator_Do.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Do::Operator_Do(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Do) {
  if (op.name != "Do")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !op.operands[0] || op.operands[0]->type != COS::Object::Type::Name)
    MUZ_THROW(ERR_PDF_SYNTAX);
  xObjectName = op.operands[0]->text;
}

void Operator_Do::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "Do", 1);
  out.operands.push_back(Operands::Name(xObjectName));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
