/*
 * Converts sc between its generic form and a fixed array of up to four components with a count.
 */
#include "pdf/adp/content/Operator_sc.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_sc::Operator_sc(const std::vector<double>& values) : Operator(OP_sc) {
  // Must precede the copy, which would otherwise run past the four-element array; an empty vector
  // passes and leaves the count 0.
  if (values.size() > 4)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(values.size()));
  componentCount = static_cast<uint8_t>(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    components[i] = values[i];
}

Operator_sc::Operator_sc(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_sc) {
  MUZ_READ_OPERANDS(componentCount = Operands::ReadComponents(op, "sc", version, strict, components));
}

void Operator_sc::SaveSerialize(COS::Content::Operator& out) const {
  // Both keywords are handed over because the count decides: three components go out as sc, two as
  // scn.
  Operands::WriteComponents(out, "sc", "scn", componentCount, components);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
