#include "pdf/adp/content/Operator_Null.h"

#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

void Operator_Null::SaveSerialize(COS::Content::Operator& out) const { out.Clear(); }

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
