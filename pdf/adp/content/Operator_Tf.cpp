#include "pdf/adp/content/Operator_Tf.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tf::Operator_Tf(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tf), fontSize(0) {
  if (op.name != "Tf")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 2 || !Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  fontName = op.operands[0]->text;
  if (!Operands::IsNumber(op, 1))
    MUZ_THROW(ERR_PDF_SYNTAX);
  fontSize = Operands::NumberAt(op, 1);
}

void Operator_Tf::SaveSerialize(COS::Content::Operator& out) const {
  // An empty font name is written as the empty name: it was read that way,
  // and a reader takes it back.
  Operands::Begin(out, "Tf", 2);
  out.operands.push_back(Operands::Name(fontName));
  out.operands.push_back(Operands::Real(fontSize));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
