#include "pdf/adp/content/Operator_SC.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operator_SC::Operator_SC(const std::vector<double>& values) : Operator(OP_SC) {
  if (values.size() > 4)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(values.size()));
  componentCount = static_cast<uint8_t>(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    components[i] = values[i];
}

Operator_SC::Operator_SC(const COS::Content::Operator& op, PDFVersion version, bool strict) : Operator(OP_SC) {
  MUZ_READ_OPERANDS(componentCount = Operands::ReadComponents(op, "SC", version, strict, components));
}

void Operator_SC::SaveSerialize(COS::Content::Operator& out) const {
  Operands::WriteComponents(out, "SC", "SCN", componentCount, components);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
