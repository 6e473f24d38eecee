#include "pdf/dal/rendering/RenderingMonitor.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

RenderingMonitor::RenderingMonitor(const ADP::Content::Operator* op) : m_op(op) {
  if (!op)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op->GetType() != ADP::Content::OP_TJ)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(op->GetType())));
}

bool RenderingMonitor::ProcessingOperator(const ADP::Content::Operator& op, bool) {
  if (op.GetType() != ADP::Content::OP_TJ)
    return false;
  if (&op == m_op)
    m_reached = true;
  return m_reached;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
