#include "pdf/dal/RenditionAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

RenditionAction::RenditionAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(Rendition, action, core), m_action(action) {
  if (m_action->S != ADP::Dictionary_Action::S::Rendition)
    MUZ_THROW(ERR_INCONSISTENCY);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
