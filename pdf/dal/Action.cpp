#include "pdf/dal/Action.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/dal/GoToAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Action::Action(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : m_action(std::move(action)), m_core(std::move(core)) {
  if (m_action.IsEmpty() || !m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Action::~Action() {}

Action::Ptr Action::Create(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core) {
  if (action.IsEmpty() || !core)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (action->S == ADP::Dictionary_Action::S::GoTo)
    return std::make_shared<GoToAction>(action, core);
  return Ptr(new Action(action, core));
}

int32_t Action::GetType() const {
  typedef enum ADP::Dictionary_Action::S S;
  switch (m_action->S) {
  case S::GoTo: return GoTo;
  case S::GoToR: return GoToR;
  case S::Launch: return Launch;
  case S::URI: return URI;
  case S::Named: return Named;
  case S::SubmitForm: return SubmitForm;
  case S::ResetForm: return ResetForm;
  case S::JavaScript: return JavaScript;
  default: return Other;
  }
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> Action::MakeADPObject() const { return m_action; }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
