/*
 * Converts gs between its generic keyword-and-operands form and a typed operator holding the
 * resource name; the name is not looked up here.
 */
#include "pdf/adp/content/Operator_gs.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_gs::Operator_gs(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_gs) {
  if (op.name != "gs")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // Sits between the count and kind checks, so a strict PDF 1.1 read of one non-name operand
  // reports the unsupported feature, not a syntax error.
  if (strict && version < PDF_1_2)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
  if (!Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  dictName = op.operands[0]->text;
}

void Operator_gs::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "gs", 1);
  out.operands.push_back(Operands::Name(dictName));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
