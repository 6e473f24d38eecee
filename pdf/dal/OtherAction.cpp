#include "pdf/dal/OtherAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

OtherAction::OtherAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(Other, action, core), m_core(std::move(core)), m_action(std::move(action)) {
  typedef enum ADP::Dictionary_Action::S S;
  switch (m_action->S) {
  case S::GoTo:
  case S::GoToR:
  case S::Launch:
  case S::URI:
  case S::SubmitForm:
  case S::ResetForm:
  case S::Rendition: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(m_action->S));
  default: break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
