/*
 * Converts scn between its generic form and a list of components with an optional pattern name.
 */
#include "pdf/adp/content/Operator_scn.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_scn::Operator_scn(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_scn) {
  MUZ_READ_OPERANDS(Operands::ReadPatternColour(op, "scn", version, strict, components, patternName, hasPatternName));
}

void Operator_scn::SaveSerialize(COS::Content::Operator& out) const {
  // The flag travels beside the name because an empty patternName alone cannot tell an empty name
  // operand from none at all.
  Operands::WritePatternColour(out, "scn", components, patternName, hasPatternName);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
