#include "pdf/adp/content/Operator_DP.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_DP::Operator_DP(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_DP) {
  if (op.name != "DP")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 2)
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (strict && version < PDF_1_2)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
  if (!Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  tag = op.operands[0]->text;
  PropertyLists::Read(op.operands[1], propertiesName, properties);
}

Operator_DP::Operator_DP(const Operator_DP& other)
    : Operator(other), tag(other.tag),
      properties(other.propertiesName.empty() ? PropertyLists::Copy(other.properties) : PropertyMap()),
      propertiesName(other.propertiesName) {}

void Operator_DP::SaveSerialize(COS::Content::Operator& out) const {
  COS::ObjectPtr name = Operands::Name(tag);
  COS::ObjectPtr list = PropertyLists::Make(propertiesName, properties);
  out.Clear();
  out.name = "DP";
  out.operands.push_back(name);
  out.operands.push_back(list);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
