/*
 * Converts sh between its generic form and the name of a shading; whether the resource exists is
 * not checked here.
 */
#include "pdf/adp/content/Operator_sh.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_sh::Operator_sh(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_sh) {
  if (op.name != "sh")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1)
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (!Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  // The count and kind checks above must come first: they ensure that operand 0 exists and that
  // its text is a name.
  shadingName = op.operands[0]->text;
}

void Operator_sh::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "sh", 1);
  out.operands.push_back(Operands::Name(shadingName));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
