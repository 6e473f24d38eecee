/*
 * Reads and writes DP, a tag with a property list that is either a resource name or an inline
 * dictionary; PropertyLists handles both forms.
 */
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
  // This runs first because it establishes the two operands that are indexed below.
  MUZ_READ_OPERANDS(Operands::RequireShape(op, "DP", 2, PDF_1_2, version, strict));
  if (!Operands::IsName(op, 0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  tag = op.operands[0]->text;
  MUZ_READ_OPERANDS(PropertyLists::Read(op.operands[1], propertiesName, properties));
}

// When propertiesName is set the copy gets an empty map, since the inline list is then not used.
Operator_DP::Operator_DP(const Operator_DP& other)
    : Operator(other), tag(other.tag),
      properties(other.propertiesName.empty() ? PropertyLists::Copy(other.properties) : PropertyMap()),
      propertiesName(other.propertiesName) {}

void Operator_DP::SaveSerialize(COS::Content::Operator& out) const {
  Operands::Begin(out, "DP", 2);
  out.operands.push_back(Operands::Name(tag));
  // An empty object is added first, and Fill then turns it into a name or a dictionary in place.
  out.operands.push_back(std::make_shared<COS::Object>());
  PropertyLists::Fill(*out.operands.back(), propertiesName, properties);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
