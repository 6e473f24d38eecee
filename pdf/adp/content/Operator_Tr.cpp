#include "pdf/adp/content/Operator_Tr.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tr::Operator_Tr(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tr), mode(FillText) {
  if (op.name != "Tr")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !Operands::IsNumber(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  // A whole value written as a real (1.0) is that integer; a fraction is a
  // syntax error, like a mode outside the eight.
  const int64_t value = Operands::IntegerAt(op, 0);
  if (value < FillText || value > ClipOnly)
    MUZ_THROW(ERR_PDF_SYNTAX);
  mode = static_cast<TextRenderingMode>(value);
}

void Operator_Tr::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "Tr", 1);
  out.operands.push_back(Operands::Integer(mode));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
