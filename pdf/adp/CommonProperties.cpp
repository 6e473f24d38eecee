/*
 * Gives typed classes a shared construction step that refuses an empty object pointer before a
 * derived constructor's body dereferences it.
 */
#include "pdf/adp/CommonProperties.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

CommonProperties::CommonProperties(SwappingPriority priority, Document&, const COS::ConstObjectPtr& object)
    : Swapable(priority) {
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
