/*
 * Latches a flag when the watched operator comes by, and answers each text-showing operator with
 * that flag.
 */
#include "pdf/dal/rendering/RenderingMonitor.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

RenderingMonitor::RenderingMonitor(const ADP::Content::Operator* watched) : op(watched) {
  if (!watched)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (watched->GetType() != ADP::Content::OP_TJ)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(watched->GetType())));
}

bool RenderingMonitor::ProcessingOperator(const ADP::Content::Operator& current, bool) {
  if (current.GetType() != ADP::Content::OP_TJ)
    return false;
  // The match is by address, so an equal copy never sets the flag, and nothing clears it
  // afterwards.
  if (&current == op)
    reached = true;
  return reached;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
