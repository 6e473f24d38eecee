#include "pdf/adp/content/Operator_SCN.h"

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

Operator_SCN::Operator_SCN(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_SCN) {
  MUZ_READ_OPERANDS(Operands::ReadPatternColour(op, "SCN", version, strict, components, patternName, hasPatternName));
}

void Operator_SCN::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WritePatternColour(out, "SCN", components, patternName, hasPatternName);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
