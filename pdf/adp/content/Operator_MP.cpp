#include "pdf/adp/content/Operator_MP.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_MP::Operator_MP(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_MP) {
  if (op.name != "MP")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1)
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (!Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  tag = op.operands[0]->text;
}

void Operator_MP::SaveSerialize(COS::Content::Operator& out) const {
  COS::ObjectPtr name = Operands::Name(tag);
  out.Clear();
  out.name = "MP";
  out.operands.push_back(name);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
