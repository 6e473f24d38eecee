#include "pdf/adp/content/Operator_Tw.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_Tw::Operator_Tw(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_Tw), wordSpacing(0) {
  if (op.name != "Tw")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 1 || !op.operands[0] || op.operands[0]->type != COS::Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  wordSpacing = op.operands[0]->ToDouble();
}

void Operator_Tw::SaveSerialize(COS::Content::Operator& out) const { out.Make_Tw(wordSpacing); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
